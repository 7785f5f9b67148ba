// Coin-collection flights: control points on either side, the staggered
// delays, the Bezier curve and its end, the HUD update marked once per run,
// completion when the last coin's animation has played, missing sheets,
// hidden emitters, a second flight before the first ends, and emitters
// destroyed by their own delegate.
#include "lobby/CoinCollectionEmitter.h"

#include "engine/LogCapture.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"
#include "support/ParticleFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using lvb::CoinCollectionEmitter;
using lvb::CoinCollectionEmitterElement;
namespace glt = gl::hosttest;

// Records the tag of each completion in order, and can destroy the emitter from inside the call.
class Delegate : public lvb::MagicEmiterDelegate {
public:
    void OnTweenComplete(std::string tag) override {
        tags.push_back(tag);
        // The release also sets the pointer to null, which the destruction test uses to see that
        // the emitter is gone.
        if (releaseOnComplete) engine::safeRelease(releaseOnComplete);
    }
    std::vector<std::string> tags;
    CoinCollectionEmitter* releaseOnComplete = nullptr;
};

class CoinCollectionEmitterTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        zbrtest::PackageParticleFixtures(folders);
        // A fixed seed makes anything drawn from rand the same in each run.
        srand(5);
        // 4 frames at an eighth of a frame per drawing: one pass lasts 32 frames.
        emitter = new CoinCollectionEmitter(30, 0.125f, "Coins");
    }
    void TearDown() override {
        engine::safeRelease(emitter);
        DisplayTestScene::TearDown();
    }
    // Stopping first ends a run still under way, but its coins stay in the list and fly on. The
    // points are set before the start so that the new coins leave from the new place.
    void Fly(engine::Point from, engine::Point to, Delegate* listener, const std::string& tag) {
        emitter->StopEmitter();
        emitter->SetPoints(from, to);
        emitter->StartEmitter(from.x, from.y, listener, tag);
    }
    // Coins leave the list when their animation ends, so an index is tied to one coin only until
    // the first has gone. The cast is unchecked and the index must be in range.
    CoinCollectionEmitterElement* Element(size_t i) const {
        return static_cast<CoinCollectionEmitterElement*>(emitter->getElements()->objectAtIndex(i));
    }
    void Frame() {
        emitter->Update();
        emitter->Draw();
    }
    // Returns the number of the frame, counted from 1, in which a new tag arrived, or -1 when the
    // limit passes without one. Tags received before the call are not counted.
    int FramesUntilTold(Delegate& listener, int limit) {
        size_t before = listener.tags.size();
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (listener.tags.size() > before) return i;
        }
        return -1;
    }

    CoinCollectionEmitter* emitter = nullptr;
    Delegate delegate;
};

TEST_F(CoinCollectionEmitterTest, ControlPointsTurnHalfARoundWithTheTargetsSide) {
    emitter->SetPoints({400, 100}, {50, 300});
    // The first control point lies 350 from the start at 10 degrees to the horizontal: 350 cos 10
    // = 344.68 and 350 sin 10 = 60.78. The second lies 81 from the target at 35 degrees, giving
    // 66.35 and 46.46.
    EXPECT_NEAR(emitter->getControlPoint1().x, 400 - 344.68, 0.05);
    EXPECT_NEAR(emitter->getControlPoint1().y, 100 + 60.78, 0.05);
    EXPECT_NEAR(emitter->getControlPoint2().x, 50 + 66.35, 0.05);
    EXPECT_NEAR(emitter->getControlPoint2().y, 300 + 46.46, 0.05);
    // With the target on the right both offsets change sign in x and in y, which is a half turn
    // and not a mirror image.
    emitter->SetPoints({50, 100}, {400, 300});
    EXPECT_NEAR(emitter->getControlPoint1().x, 50 + 344.68, 0.05);
    EXPECT_NEAR(emitter->getControlPoint1().y, 100 - 60.78, 0.05);
    EXPECT_NEAR(emitter->getControlPoint2().x, 400 - 66.35, 0.05);
    EXPECT_NEAR(emitter->getControlPoint2().y, 300 - 46.46, 0.05);
    EXPECT_EQ(emitter->getStartVariance(), 2);
}

TEST_F(CoinCollectionEmitterTest, TwelveCoinsWaitInAStaggeredStream) {
    EXPECT_EQ(emitter->getNumberOfElements(), 12);
    Fly({400, 100}, {50, 300}, &delegate, "coins");
    ASSERT_EQ(emitter->getElements()->count(), 12u);
    // The gaps between coins are 2 at first, then 5, 8, 11 and 14, and stay at 14: 10, 15, 23, 34,
    // 48, 62. The last delay, 90, is also the emitter's delay total.
    const float delays[12] = {2, 4, 6, 8, 10, 15, 23, 34, 48, 62, 76, 90};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(Element(i)->startDelay, delays[i]) << i;
        EXPECT_FLOAT_EQ(Element(i)->GetCenterX(), 400) << i;
        EXPECT_FALSE(Element(i)->scaling);
    }
    EXPECT_EQ(emitter->getDelayTotal(), 90);

    // Only coins whose delay is over are drawn; the first moves after 2 frames.
    CoinCollectionEmitterElement* last = Element(11);
    last->retain();  // the early coins are gone by the time it flies
    glt::BeginFrame();
    Frame();
    EXPECT_TRUE(glt::DrawCalls().empty());
    Frame();
    // The second frame uses up the delay of 2 but does not move the coin; its first step comes in
    // the third.
    EXPECT_EQ(Element(0)->stepsFlown, 0);
    Frame();
    EXPECT_EQ(Element(0)->stepsFlown, 1);
    // The first step puts the coin at position 0 of the curve, which is the start itself, so it
    // has not visibly moved.
    EXPECT_FLOAT_EQ(Element(0)->GetCenterX(), 400);
    EXPECT_FLOAT_EQ(Element(0)->GetCenterY(), 100);
    // Frame 90 uses up the last coin's delay, and frame 91 is its first step, the same pattern as
    // for the first coin.
    for (int frame = 4; frame <= 90; ++frame) Frame();
    EXPECT_EQ(last->stepsFlown, 0);
    Frame();
    EXPECT_EQ(last->stepsFlown, 1);
    last->release();
}

TEST_F(CoinCollectionEmitterTest, TheCurveEndsExactlyOnTheTarget) {
    CoinCollectionEmitterElement element;
    element.start = {400, 100};
    element.target = {50, 300};
    element.control1 = {55, 160};
    element.control2 = {116, 346};
    element.flightLength = 30;
    // Steps at or past the flight length stay on the target, so a coin whose animation outlasts
    // its flight does not overshoot.
    for (int n : {30, 31, 1000}) {
        EXPECT_FLOAT_EQ(element.CurveXY(n).x, 50) << n;
        EXPECT_FLOAT_EQ(element.CurveXY(n).y, 300) << n;
    }
    EXPECT_FLOAT_EQ(element.CurveXY(0).x, 400);
    EXPECT_FLOAT_EQ(element.HelixXY(15).x, element.CurveXY(15).x);
    // Halfway: (P0 + 3 P1 + 3 P2 + P3) / 8.
    EXPECT_NEAR(element.CurveXY(15).x, (400 + 3 * 55 + 3 * 116 + 50) / 8.0, 1e-3);
    // The straight line is halfway at ((400 + 50) / 2, (100 + 300) / 2) = (225, 200).
    EXPECT_NEAR(element.LineXY(15).x, 225, 1e-3);
    EXPECT_NEAR(element.LineXY(15).y, 200, 1e-3);
    // A flight of no length is already there.
    element.flightLength = 0;
    // The length is the divisor of the progress along the path, so zero needs its own answer: the
    // target, even at step 0.
    EXPECT_FLOAT_EQ(element.CurveXY(0).x, 50);
    EXPECT_FLOAT_EQ(element.LineXY(0).y, 300);
}

TEST_F(CoinCollectionEmitterTest, TheLastCoinsAnimationEndsTheFlightAndTellsTheDelegateOnce) {
    engine::hosttest::LogCapture log;
    Fly({400, 100}, {50, 300}, &delegate, "coins");
    // The first coin's 29th step raises the HUD update, once, with the delay total.
    for (int frame = 1; frame <= 30; ++frame) Frame();
    // The first coin takes step s in frame s + 2, so step 29 falls in frame 31 and thirty frames
    // are one too few.
    EXPECT_FALSE(emitter->getHUDUpdateSent());
    Frame();
    EXPECT_TRUE(emitter->getHUDUpdateSent());
    EXPECT_EQ(emitter->getDelayTotal(), 90);
    EXPECT_TRUE(log.contains("machine event UPDATE_HUD_COINS 90 0"));
    // The first coin shows from frame 2 for 32 drawings and goes at frame 34;
    // the last shows from frame 90 and goes at frame 122.
    for (int frame = 32; frame <= 33; ++frame) Frame();
    EXPECT_EQ(emitter->getElements()->count(), 12u);
    Frame();
    EXPECT_EQ(emitter->getElements()->count(), 11u);
    // 34 frames have run, and the last coin goes at 90 + 32 = 122, so the delegate hears of it 88
    // frames later.
    EXPECT_EQ(FramesUntilTold(delegate, 200), 122 - 34);
    EXPECT_EQ(delegate.tags, (std::vector<std::string>{"coins"}));
    EXPECT_FALSE(emitter->isRunning());
    // The emitter forgets its delegate and tag once it has told it, so a finished run holds no
    // pointer to an object that may go away.
    EXPECT_EQ(emitter->getDelegate(), nullptr);
    EXPECT_TRUE(emitter->getTag().empty());
    for (int frame = 0; frame < 50; ++frame) Frame();
    EXPECT_EQ(delegate.tags.size(), 1u);
    int raised = 0;
    // Twelve coins pass the same step, yet the whole log must hold one such event.
    for (const std::string& line : log.lines()) raised += line.find("UPDATE_HUD_COINS") != std::string::npos;
    EXPECT_EQ(raised, 1);

    // The next run starts its delays and its HUD update afresh.
    Fly({400, 100}, {50, 300}, &delegate, "again");
    EXPECT_FALSE(emitter->getHUDUpdateSent());
    EXPECT_FLOAT_EQ(Element(0)->startDelay, 2);
    // The same 122 frames as before; had the delays continued from 90, this run would take longer.
    EXPECT_EQ(FramesUntilTold(delegate, 200), 122);
    EXPECT_EQ(delegate.tags.back(), "again");
}

TEST_F(CoinCollectionEmitterTest, AFlightWhoseSheetIsMissingCompletesAtOnce) {
    engine::safeRelease(emitter);
    emitter = new CoinCollectionEmitter(30, 0.125f, "NoSuchSheet");
    Fly({0, 0}, {100, 100}, &delegate, "none");
    // No coin has an animation to wait for, so the first frame already completes the run and a
    // caller waiting on the delegate is not left hanging.
    EXPECT_EQ(FramesUntilTold(delegate, 5), 1);
    EXPECT_EQ(delegate.tags, (std::vector<std::string>{"none"}));
}

TEST_F(CoinCollectionEmitterTest, AHiddenEmitterNeitherMovesNorDrawsNorCompletes) {
    Fly({400, 100}, {50, 300}, &delegate, "coins");
    emitter->setIsVisible(false);
    glt::BeginFrame();
    // Far more than the 122 frames a visible flight needs, so silence here means that the run is
    // paused.
    for (int frame = 0; frame < 300; ++frame) Frame();
    EXPECT_TRUE(glt::DrawCalls().empty());
    EXPECT_TRUE(delegate.tags.empty());
    EXPECT_FLOAT_EQ(Element(0)->startDelay, 2);
}

TEST_F(CoinCollectionEmitterTest, ASecondFlightJoinsTheFirstAndOnlyTheLatestDelegateIsTold) {
    Delegate second;
    Fly({400, 100}, {50, 300}, &delegate, "first");
    for (int frame = 0; frame < 50; ++frame) Frame();
    // A coin goes 32 frames after its delay. By frame 50 those with delays up to 15 are gone (15 +
    // 32 = 47), while the one with 23 lasts until 55.
    const size_t left = emitter->getElements()->count();
    Fly({300, 100}, {50, 300}, &second, "second");
    EXPECT_EQ(emitter->getElements()->count(), left + 12);
    EXPECT_GT(FramesUntilTold(second, 300), 0);
    // Starting the second run replaced the first delegate, which is therefore not told even though
    // its coins finished.
    EXPECT_TRUE(delegate.tags.empty());
    EXPECT_EQ(second.tags, (std::vector<std::string>{"second"}));
}

TEST_F(CoinCollectionEmitterTest, TheDelegateMayDestroyTheEmitterWhenTold) {
    delegate.releaseOnComplete = emitter;
    Fly({400, 100}, {50, 300}, &delegate, "coins");
    CoinCollectionEmitter* flying = emitter;
    // The fixture gives up its pointer, because the delegate will release the emitter and TearDown
    // must not do so again.
    emitter = nullptr;
    for (int frame = 0; frame < 200 && delegate.releaseOnComplete; ++frame) {
        flying->Update();
        // The emitter may be destroyed during Update. The delegate's pointer is then null, and
        // nothing may touch the emitter after that, not even Draw.
        if (delegate.releaseOnComplete) flying->Draw();
    }
    EXPECT_EQ(delegate.tags, (std::vector<std::string>{"coins"}));
    EXPECT_EQ(delegate.releaseOnComplete, nullptr);
}

TEST_F(CoinCollectionEmitterTest, DestructionGivesBackTheSheet) {
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Coins"), 1);
    ASSERT_NE(zobrin::ZBRSpriteFrameCache::SpriteAnimationByName("Coins"), nullptr);
    Fly({400, 100}, {50, 300}, &delegate, "coins");
    for (int frame = 0; frame < 40; ++frame) Frame();
    // Released in the middle of a flight: the sheet's use count must fall to 0, and the delegate
    // must not hear of a flight that never finished.
    engine::safeRelease(emitter);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Coins"), 0);
    EXPECT_EQ(zobrin::ZBRSpriteFrameCache::SpriteAnimationByName("Coins"), nullptr);
    EXPECT_TRUE(delegate.tags.empty());
}

}  // namespace
