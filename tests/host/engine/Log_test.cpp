// The log stand-in's standard error: lines and the library's own writes there
// keep their order, are all out by the frame's end, and are not lost when the
// process dies.
#include "engine/Log.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Reads everything written to a pipe's write end so far.
std::string Drain(int readEnd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(readEnd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Standard error goes into a pipe while it lives.
class StandardErrorPipe {
public:
    StandardErrorPipe() {
        std::fflush(stderr);
        if (pipe(m_ends) != 0) return;
        fcntl(m_ends[0], F_SETFL, O_NONBLOCK);
        m_saved = dup(STDERR_FILENO);
        dup2(m_ends[1], STDERR_FILENO);
    }
    ~StandardErrorPipe() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
        close(m_ends[0]);
        close(m_ends[1]);
    }
    bool Ready() const { return m_saved >= 0; }
    std::string Written() { return Drain(m_ends[0]); }

private:
    int m_ends[2] = {-1, -1};
    int m_saved = -1;
};

TEST(LogStandardError, LinesAndOtherWritesKeepTheirOrderAndAreOutByTheFrameEnd) {
    StandardErrorPipe pipe;
    ASSERT_TRUE(pipe.Ready());
    engine::log("[LogTest] first %d", 1);
    std::fprintf(stderr, "\n%s was already loaded", "Sheet_00.json");
    engine::log("[LogTest] third");
    std::fputs("fourth\n", stderr);
    engine::Director::getInstance().drawFrame();
    EXPECT_EQ(pipe.Written(),
              "[LogTest] first 1\n\nSheet_00.json was already loaded[LogTest] third\nfourth\n");
}

// How a child process ends after it logged its last line.
enum class Death { kAbort, kFault, kTerminate, kTerminated, kExit };

class LogLastWords : public testing::TestWithParam<Death> {};

TEST_P(LogLastWords, AreWrittenWhenTheProcessDies) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        engine::log("[LogTest] last words");
        std::fprintf(stderr, "and a raw one\n");
        switch (GetParam()) {
            case Death::kAbort:
                std::abort();
            case Death::kFault: {
                // A write to a read-only page: a real fault, not undefined
                // behaviour a sanitizer would report before the signal.
                void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (page != MAP_FAILED) *static_cast<volatile int*>(page) = 1;
                break;
            }
            case Death::kTerminate:
                // As an exception nothing catches ends it.
                std::terminate();
            case Death::kTerminated:
                raise(SIGTERM);
                break;
            case Death::kExit:
                std::exit(3);
        }
        _exit(0);  // not reached unless the death failed
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string written;
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0) written.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    // A sanitizer's own report of the death may come first.
    EXPECT_NE(written.find("[LogTest] last words\nand a raw one\n"), std::string::npos) << written;
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, LogLastWords,
                         testing::Values(Death::kAbort, Death::kFault, Death::kTerminate, Death::kTerminated,
                                         Death::kExit));

}  // namespace
