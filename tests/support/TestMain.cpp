// Shared main of every test executable: one GoogleTest run, with the
// autorelease pool drained after each test so that objects created by one
// test never outlive it.
#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {
class DrainPoolListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::shared().drain(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolListener());
    return RUN_ALL_TESTS();
}
