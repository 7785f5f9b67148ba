// Test support: a program run to its end as a child process, with what it
// printed, for tests of the desktop run's scripts and binaries; and a lock
// held on a file as a run holds its data folder.
#pragma once

#include <string>
#include <vector>

namespace zbrtest {

struct ChildRun {
    // The exit status; -1 when it did not start, 128 + the signal when one
    // ended it (a child that outlasted the time limit is killed: 128 + 9).
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (a path) with the arguments, standard input empty, and waits at
// most `limitSeconds` for its end.
ChildRun RunChild(const std::vector<std::string>& argv, int limitSeconds);

// An exclusive flock on `path` (created when missing) with `pid` written into
// it, as the run and the host hold theirs; released on destruction.
class HeldFileLock {
public:
    HeldFileLock(const std::string& path, const std::string& pid);
    ~HeldFileLock();
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace zbrtest
