/*
 * Runs a program with its output sent to files in a temporary folder, polls for its end up to a
 * deadline, then reads the files and removes the folder. The file lock is separate: it lives as
 * long as its object's descriptor stays open.
 */
#include "support/ChildRun.h"

#include "support/TestFiles.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace zbrtest {

ChildRun RunChild(const std::vector<std::string>& argv, int limitSeconds) {
    ChildRun run;
    char folderTemplate[] = "/tmp/zbr-child-XXXXXX";
    if (!mkdtemp(folderTemplate)) return run;
    const std::string folder = folderTemplate;
    const std::string outPath = folder + "/out";
    const std::string errPath = folder + "/err";
    std::vector<char*> args;
    // The pointers refer to the caller's strings, which outlive the spawn; the list has to end
    // with a null.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // After SIGKILL this wait blocks until the child is reaped, so no zombie stays and
                // the status below reads 128 + 9 = 137.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    // rmdir removes only an empty folder, hence the two files go first.
    rmdir(folder.c_str());
    return run;
}

HeldFileLock::HeldFileLock(const std::string& path, const std::string& pid) {
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor, which would
    // hold the lock beyond this object.
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) return;
    // The order matters: the file is emptied only once the lock is won, so a failed try leaves the
    // other holder's pid in place.
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(m_fd, 0) != 0 ||
        pwrite(m_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        close(m_fd);
        m_fd = -1;
    }
}

HeldFileLock::~HeldFileLock() {
    // Closing the descriptor gives up the lock; the file and the pid in it remain.
    if (m_fd >= 0) close(m_fd);
}

}  // namespace zbrtest
