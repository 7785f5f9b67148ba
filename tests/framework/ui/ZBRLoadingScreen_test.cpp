// The loading-screen transition frame by frame: the fade to black over the
// old screens, the stack emptied only once covered, one texture preloaded per
// frame, the push of the next screen, the fade back once it asks to be
// revealed, and the three notifications; the delegate's cover in place of the
// fade and its wait time; texture drops with a keep list; and a transition
// started while another runs, which never pushes a released screen.
#include "framework/ui/ZBRLoadingScreen.h"

#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/ZBRLoadingScreenDelegate.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gl/GLRecorder.h"

#include "support/NotificationCatcher.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::RecordingScreen;
using zobrin::ZBRLoadingScreen;
using Lines = std::vector<std::string>;

class ZBRLoadingScreenTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        loading = ZBRLoadingScreen::GetInstance();
        // A step of 0.25 adds up exactly.
        loading->SetTransitionTime(4);
    }
    RecordingScreen* Next(const std::string& name, bool reveal, bool* destroyed = nullptr) {
        auto* screen = new RecordingScreen(name, &log, destroyed);
        screen->revealOnLoad = reveal;
        return screen;
    }
    // The alpha of the last draw of the frame when it is the black cover, else -1.
    static float CoverAlphaDrawn() {
        const auto& calls = gl::hosttest::DrawCalls();
        if (calls.empty()) return -1;
        const auto& v = gl::hosttest::Corner(calls.back(), 0);
        return v.r == 0 && v.g == 0 && v.b == 0 ? v.a : -1;
    }
    ZBRLoadingScreen* loading = nullptr;
};

TEST_F(ZBRLoadingScreenTest, ATransitionFadesEmptiesPreloadsPushesAndRevealsFrameByFrame) {
    zbrtest::NotificationCatcher removed(ZBRLoadingScreen::kScreenRemovedNotification);
    zbrtest::NotificationCatcher revealing(ZBRLoadingScreen::kScreenRevealingNotification);
    zbrtest::NotificationCatcher revealed(ZBRLoadingScreen::kScreenRevealedNotification);
    manager->AddScreen(new RecordingScreen("Old", &log));
    RecordingScreen* next = Next("Next", true);
    engine::Array* textures = engine::Array::create();
    textures->addObject(engine::String::create("Reward_00"));
    textures->addObject(engine::String::create("Second"));
    next->m_textures = textures;
    loading->AddTextureForNextScreen("Early");
    loading->AddTextureForNextScreen("Early");  // listed already: no change
    loading->LoadScreen(next, false, nullptr);
    EXPECT_TRUE(loading->IsLoadingSomething());
    ASSERT_EQ(loading->GetTextureArray()->count(), 3u);
    log.clear();

    // Covering: the old screen is drawn under a growing fade, and not updated.
    const float covering[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (float alpha : covering) {
        Frame();
        EXPECT_EQ(log, (Lines{"Old:Draw"}));
        EXPECT_FLOAT_EQ(CoverAlphaDrawn(), alpha);
        log.clear();
    }
    EXPECT_EQ(removed.Count(), 1u);

    // Covered: the stack is emptied only now.
    Frame();
    EXPECT_EQ(log, (Lines{"Old:UnloadContent"}));
    EXPECT_EQ(manager->GetScreenCount(), 0);
    EXPECT_TRUE(loading->IsPreloading());
    EXPECT_FLOAT_EQ(CoverAlphaDrawn(), 1);
    log.clear();

    // One texture per frame, in list order.
    Frame();
    EXPECT_NE(zobrin::ZBRTextureCache::GetTextureWithName("Early"), nullptr);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"), nullptr);
    Frame();
    EXPECT_NE(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"), nullptr);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetTextureWithName("Second"), nullptr);
    Frame();
    EXPECT_NE(zobrin::ZBRTextureCache::GetTextureWithName("Second"), nullptr);
    EXPECT_TRUE(log.empty());

    // The push, from the loading screen's update; the screen reveals itself on load.
    Frame();
    EXPECT_EQ(log, (Lines{"Next:LoadContent", "Next:Draw"}));
    EXPECT_EQ(manager->GetTopScreen(), next);
    EXPECT_EQ(loading->GetTextureArray()->count(), 0u);
    EXPECT_FLOAT_EQ(CoverAlphaDrawn(), 0.75f);
    EXPECT_EQ(revealing.Count(), 0u);
    log.clear();

    // Uncovering.
    for (float alpha : {0.5f, 0.25f, 0.0f}) {
        Frame();
        EXPECT_EQ(log, (Lines{"Next:Draw"})) << "still not updated";
        EXPECT_FLOAT_EQ(CoverAlphaDrawn(), alpha);
        log.clear();
    }
    EXPECT_EQ(revealing.Count(), 1u);
    Frame();
    EXPECT_EQ(log, (Lines{"Next:ScreenRevealed", "Next:Draw"}));
    EXPECT_FALSE(loading->IsLoadingSomething());
    EXPECT_EQ(loading->GetNextScreen(), nullptr);
    EXPECT_EQ(CoverAlphaDrawn(), -1) << "no cover drawn any more";
    log.clear();
    Frame();
    EXPECT_EQ(log, (Lines{"Next:Update", "Next:Draw"}));
    EXPECT_EQ(revealed.Count(), 1u);
}

TEST_F(ZBRLoadingScreenTest, TheCoverRectangleIsTheWholeWindowWithItsMargins) {
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    u->setscreenWidthOffset(40);
    u->setscreenHeightOffset(10);
    loading->ResetForTesting();
    engine::Rect cover = loading->GetCoverRect();
    EXPECT_FLOAT_EQ(cover.origin.x, -40);
    EXPECT_FLOAT_EQ(cover.origin.y, -10);
    EXPECT_FLOAT_EQ(cover.size.width, 960);
    EXPECT_FLOAT_EQ(cover.size.height, 640);
}

TEST_F(ZBRLoadingScreenTest, ANextScreenThatNeverRevealsKeepsTheCoverAndTheInput) {
    RecordingScreen* next = Next("Silent", false);
    loading->LoadScreen(next, false, nullptr);
    Frames(6);  // 4 covering, 1 covered, 1 push (no textures, no wait time)
    EXPECT_EQ(manager->GetTopScreen(), next);
    log.clear();
    manager->HandleTouchAtX(10, 10);
    manager->HandleTouchEndAtX(10, 10);
    manager->HandleBackButton();
    Frames(30);
    EXPECT_TRUE(loading->IsLoadingSomething());
    EXPECT_FLOAT_EQ(CoverAlphaDrawn(), 1);
    EXPECT_TRUE(Matching("Silent:Touch").empty());
    EXPECT_TRUE(Matching("Silent:Back").empty());
    EXPECT_TRUE(Matching("Silent:Update").empty());
    EXPECT_EQ(Matching("Silent:Draw").size(), 30u);
}

class CoverDelegate : public zobrin::ZBRLoadingScreenDelegate {
public:
    CoverDelegate(int wait, Lines* log) : ZBRLoadingScreenDelegate(wait), m_log(log) {}
    void ScreenAnimatingIn() override { m_log->push_back("In"); }
    void ScreenAnimatingOut() override { m_log->push_back("Out"); }

private:
    Lines* m_log;
};

TEST_F(ZBRLoadingScreenTest, ADelegateDrawsTheCoverAndItsWaitTimeDelaysThePush) {
    Lines cover;
    loading->SetDelegate(new CoverDelegate(10, &cover));
    RecordingScreen* next = Next("Next", true);
    loading->LoadScreen(next, false, nullptr);
    EXPECT_EQ(loading->GetWaitTime(), 10);
    int frames = 0;
    while (!manager->GetTopScreen() && frames < 50) {
        Frame();
        ++frames;
        EXPECT_EQ(CoverAlphaDrawn(), -1) << "no black rectangle with a delegate";
    }
    EXPECT_EQ(frames, 10) << "pushed once ten frames have passed since the start";
    Lines expected(9, "In");
    expected.push_back("Out");
    EXPECT_EQ(cover, expected);
}

TEST_F(ZBRLoadingScreenTest, TexturesAreDroppedOnlyWithAKeepList) {
    zobrin::ZBRTextureCache::LoadTexture("Keep", false, "png", false);
    zobrin::ZBRTextureCache::LoadTexture("Drop", false, "png", false);
    // Both held once: only a drop frees them.

    loading->LoadScreen(Next("A", true), true, nullptr);
    Frames(5);
    EXPECT_NE(zobrin::ZBRTextureCache::GetTextureWithName("Drop"), nullptr)
        << "no keep list: nothing dropped";
    Frames(6);
    ASSERT_FALSE(loading->IsLoadingSomething());

    engine::Array* keep = engine::Array::create();
    keep->addObject(engine::String::create("Keep"));
    loading->LoadScreen(Next("B", true), true, keep);
    Frames(5);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetTextureWithName("Drop"), nullptr);
    EXPECT_NE(zobrin::ZBRTextureCache::GetTextureWithName("Keep"), nullptr);
}

// ---- A transition started while another runs ----

TEST_F(ZBRLoadingScreenTest, ReplacedBeforeItsPushTheEarlierScreenIsReleasedUnloaded) {
    bool& firstGone = destroyed[0];
    bool& secondGone = destroyed[1];
    manager->AddScreen(new RecordingScreen("Old", &log));
    loading->LoadScreen(Next("First", true, &firstGone), false, nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(loading->GetCoverAlpha(), 0.5f);
    RecordingScreen* second = Next("Second", true, &secondGone);
    loading->LoadScreen(second, false, nullptr);
    EXPECT_TRUE(firstGone) << "never pushed: released with the replacement";
    EXPECT_FLOAT_EQ(loading->GetCoverAlpha(), 0.5f) << "the cover goes on from where it was";

    Frames(2);  // alpha 0.75, 1
    Frame();    // covered: the old screen leaves
    Frame();    // pushed
    EXPECT_EQ(manager->GetTopScreen(), second);
    Frames(5);
    EXPECT_FALSE(loading->IsLoadingSomething());
    EXPECT_TRUE(Matching("First").empty()) << "the replaced screen was never loaded or revealed";
    EXPECT_EQ(Matching("Second:ScreenRevealed").size(), 1u);
    EXPECT_FALSE(secondGone);
}

TEST_F(ZBRLoadingScreenTest, ReplacedAfterItsPushTheEarlierScreenLeavesWithTheStack) {
    bool& firstGone = destroyed[0];
    RecordingScreen* first = Next("First", false, &firstGone);
    loading->LoadScreen(first, false, nullptr);
    Frames(6);
    ASSERT_EQ(manager->GetTopScreen(), first);
    RecordingScreen* second = Next("Second", true);
    loading->LoadScreen(second, false, nullptr);
    EXPECT_FALSE(firstGone) << "still on the stack";

    // A reveal before the new screen is up is ignored.
    loading->RevealScreen();
    EXPECT_FALSE(loading->IsRevealing());

    Frame();  // covered already: the stack (with the first screen) is emptied
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(Matching("First:UnloadContent").size(), 1u);
    Frame();
    EXPECT_EQ(manager->GetTopScreen(), second);
    EXPECT_EQ(manager->GetScreenCount(), 1);
    Frames(5);
    EXPECT_FALSE(loading->IsLoadingSomething());
    EXPECT_TRUE(Matching("First:ScreenRevealed").empty());
    EXPECT_EQ(Matching("Second:ScreenRevealed").size(), 1u);
}

TEST_F(ZBRLoadingScreenTest, TheSameScreenTwiceIsPushedOnceAndKeptAlive) {
    bool& gone = destroyed[0];
    RecordingScreen* screen = Next("Same", true, &gone);
    screen->retain();  // the caller's second reference, handed over by the second call
    loading->LoadScreen(screen, false, nullptr);
    Frames(2);
    loading->LoadScreen(screen, false, nullptr);
    Frames(12);
    EXPECT_FALSE(loading->IsLoadingSomething());
    EXPECT_EQ(Matching("Same:LoadContent").size(), 1u);
    EXPECT_EQ(manager->GetTopScreen(), screen);
    manager->RemoveAllScreens();
    EXPECT_TRUE(gone) << "no reference left over";
}

// A screen that starts the next transition from its own LoadContent.
class RedirectScreen : public RecordingScreen {
public:
    RedirectScreen(Lines* log, RecordingScreen* target)
        : RecordingScreen("Redirect", log), m_target(target) {}
    void LoadContent() override {
        RecordingScreen::LoadContent();
        ZBRLoadingScreen::GetInstance()->LoadScreen(m_target, false, nullptr);
    }

private:
    RecordingScreen* m_target;
};

TEST_F(ZBRLoadingScreenTest, ATransitionStartedByThePushedScreenRunsToTheEnd) {
    RecordingScreen* target = Next("Target", true);
    target->m_textures = engine::Array::create();
    target->m_textures->retain();
    target->m_textures->addObject(engine::String::create("TargetTexture"));
    loading->LoadScreen(new RedirectScreen(&log, target), false, nullptr);
    Frames(6);
    EXPECT_EQ(loading->GetTextureArray()->count(), 1u) << "the new transition keeps its textures";
    Frames(12);
    EXPECT_FALSE(loading->IsLoadingSomething());
    EXPECT_EQ(manager->GetTopScreen(), target);
    EXPECT_EQ(manager->GetScreenCount(), 1);
    EXPECT_EQ(Matching("Target:ScreenRevealed").size(), 1u);
    target->m_textures->release();
    target->m_textures = nullptr;
}

}  // namespace
