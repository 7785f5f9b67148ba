// Shared main of every test executable: one GoogleTest run, with the
// library's process state reset and the autorelease pool drained after each
// test, so that what one test made never reaches the next, and the process's
// exit held until the library's detached workers have ended.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRProcessState.h"
#include "net/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
class ResetBetweenTestsListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        zobrin::ZBRProcessState::Reset();
        engine::AutoreleasePool::shared().drain();
    }
};

// A test may end while a worker it started (a picture download, a server
// call) is still running. Exiting under it would tear down what it uses
// (libcurl's and OpenSSL's global state, statics) and crash the process
// after the tests passed, or be reported by the leak checker.
void WaitForWorkers() {
    for (int i = 0; i < 3000 && system_util::Thread::RunningCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The threads' own exit (thread-local clean-up) follows their routine.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTestsListener());
    const int result = RUN_ALL_TESTS();
    WaitForWorkers();
    return result;
}
