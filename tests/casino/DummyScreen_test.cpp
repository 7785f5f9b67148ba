// The placeholder screen: a full-screen opaque black cover drawn after its
// display list, gone on its third (or, with the long wait, 51st) frame, and
// the machine launched once, when it unloads.
#include "casino/DummyScreen.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gl/GLRecorder.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using whitelabel::DummyScreen;

class DummyScreenTest : public zbrtest::ScreenTestScene {
protected:
    static size_t Launches(const engine::hosttest::LogCapture& lines) {
        std::vector<std::string> all = lines.lines();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const std::string& line) {
            return line.find("[MachineLoader] LoadMachine category 2 machine room7") != std::string::npos;
        }));
    }
    // Frames until the screen has left the stack (at most `limit`); the number of frames drawn with it.
    int FramesShown(int limit) {
        int drawn = 0;
        for (int i = 0; i < limit && manager->GetScreenCount() > 0; ++i) {
            Frame();
            if (manager->GetScreenCount() > 0) ++drawn;
        }
        return drawn;
    }
};

TEST_F(DummyScreenTest, CoversTheScreenInOpaqueBlack) {
    auto* screen = new DummyScreen("room7", static_cast<kestova::KSMachineCategory>(2), false);
    EXPECT_FLOAT_EQ(screen->GetCoverRect().size.width, 960);
    EXPECT_FLOAT_EQ(screen->GetCoverRect().size.height, 640);
    gl::hosttest::BeginFrame();
    screen->Draw();
    const auto& calls = gl::hosttest::DrawCalls();
    ASSERT_FALSE(calls.empty());
    float maxX = 0, maxY = 0;
    for (size_t i = 0; i < calls.back().vertexCount; ++i) {
        const auto& v = gl::hosttest::Corner(calls.back(), i);
        EXPECT_FLOAT_EQ(v.r + v.g + v.b, 0);
        EXPECT_FLOAT_EQ(v.a, 1);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_GE(maxX, 960);
    EXPECT_GE(maxY, 640);
    screen->release();
}

TEST_F(DummyScreenTest, LeavesOnItsThirdOrFiftyFirstFrameAndThenLaunchesTheMachine) {
    struct Case {
        bool longWait;
        int framesDrawnBeforeExit;
    } cases[] = {{false, 3}, {true, 51}};
    for (const Case& c : cases) {
        engine::hosttest::LogCapture lines;
        auto* screen = new DummyScreen("room7", static_cast<kestova::KSMachineCategory>(2), c.longWait);
        manager->AddScreen(screen);
        EXPECT_EQ(Launches(lines), 0u) << "nothing is launched while it covers";
        // The screen exits while drawing that frame; the stack drops it at its next update.
        EXPECT_EQ(FramesShown(100), c.framesDrawnBeforeExit) << c.longWait;
        EXPECT_EQ(manager->GetScreenCount(), 0);
        EXPECT_EQ(Launches(lines), 1u);
        auto* bingo = dynamic_cast<lvb::BingoMachineLoader*>(
            whitelabel::MachineLoader::getInstance()->GetCurrentLoader());
        ASSERT_NE(bingo, nullptr);
        EXPECT_EQ(bingo->GetMachineId(), "room7");
        whitelabel::MachineLoader::getInstance()->ResetMachine();
    }
}

TEST_F(DummyScreenTest, UnloadedTwiceTheMachineIsLaunchedOnce) {
    engine::hosttest::LogCapture lines;
    auto* screen = new DummyScreen("room7", static_cast<kestova::KSMachineCategory>(2), false);
    screen->UnloadContent();
    screen->UnloadContent();
    EXPECT_EQ(Launches(lines), 1u);
    screen->release();
}

}  // namespace
