// JSON animation sequences over a layout's named objects: group timing, init
// states, actions without amounts, sounds, chaining and the end callback,
// pause, skip and speed-up, delays, malformed files, and sequencers destroyed
// while their tweens and holders are still running.
#include "framework/display/KSAnimationSequenceV2.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "audio/AudioRecorder.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSAnimationSequenceV2;
using zobrin::Tweener;
using zobrin::ZBRBasicObject;

class SceneLayouter : public zobrin::ZBRLayouter {
public:
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

// Records end callbacks; can destroy the sequencer from inside one.
class EndListener : public engine::Object {
public:
    void OnEnd(engine::Object* name) {
        auto* text = dynamic_cast<engine::String*>(name);
        ends.push_back(text ? text->getString() : "(not a string)");
        if (releaseOnEnd) engine::safeRelease(releaseOnEnd);
    }
    std::vector<std::string> ends;
    KSAnimationSequenceV2* releaseOnEnd = nullptr;
};

std::string Fixture(const std::string& name) {
    return std::string(ZBR_FIXTURES_DIR) + "/display/animations/" + name;
}

std::vector<std::string> PlayedSounds() {
    std::vector<std::string> sounds;
    for (const auto& call : engine::hosttest::audioCalls())
        if (call.action == "playEffect") sounds.push_back(call.path + (call.loop ? " (loop)" : ""));
    return sounds;
}

class KSAnimationSequenceV2Test : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        Tweener::RemoveAllTweens();
        engine::hosttest::resetAudio();
        layouter = new SceneLayouter();
        layouter->LoadLayout("Reward", 2);
        bg = layouter->GetLayoutObjectByName("bg");
        star = layouter->GetLayoutObjectByName("star");
        glow = layouter->GetLayoutObjectByName("glow");
        ASSERT_TRUE(bg && star && glow);
        listener = new EndListener();
        sequence = new KSAnimationSequenceV2(layouter);
        ASSERT_TRUE(sequence->PreLoadAnimations(Fixture("Sequences.json")));
    }
    void TearDown() override {
        engine::safeRelease(sequence);
        Tweener::RemoveAllTweens();
        delete layouter;
        engine::safeRelease(listener);
        DisplayTestScene::TearDown();
    }
    void ListenForEnd() {
        sequence->SetAnimationEndCallback(listener, engine::callfuncO_selector(&EndListener::OnEnd));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Tweener::UpdateTweens();
    }
    // Frames run until the listener has heard an end, at most `limit`.
    int FramesUntilEnd(int limit) {
        size_t heard = listener->ends.size();
        for (int i = 1; i <= limit; ++i) {
            Tweener::UpdateTweens();
            if (listener->ends.size() > heard) return i;
        }
        return -1;
    }

    SceneLayouter* layouter = nullptr;
    ZBRBasicObject* bg = nullptr;
    ZBRBasicObject* star = nullptr;
    ZBRBasicObject* glow = nullptr;
    EndListener* listener = nullptr;
    KSAnimationSequenceV2* sequence = nullptr;
};

TEST_F(KSAnimationSequenceV2Test, GroupTimerRunsOneFramePastTheLongestActionThenStartsTheNextGroup) {
    const float bgX = bg->GetCenterX(), starX = star->GetCenterX(), starY = star->GetCenterY();
    sequence->PlayAnimationWithoutInit("Timing", 0);
    // Only the group's own sound, once and not looping; the empty one is silent.
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"whoosh.mp3"}));
    EXPECT_EQ(sequence->getHolderCount(), 2u);  // the unknown object is ignored

    // A tween delivers its last value on its last frame and completes one frame later.
    Frames(20);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), bgX + 100);
    EXPECT_LT(star->GetCenterY(), starY + 50);
    EXPECT_EQ(sequence->getHolderCount(), 2u);
    Frames(1);
    EXPECT_EQ(sequence->getHolderCount(), 1u);
    Frames(9);
    EXPECT_FLOAT_EQ(star->GetCenterY(), starY + 50);
    Frames(1);
    EXPECT_EQ(sequence->getHolderCount(), 0u);
    EXPECT_FLOAT_EQ(star->GetCenterX(), starX);
    EXPECT_EQ(sequence->getRemainingGroups(), 2);

    // The 31-frame group timer completes on the 32nd frame, and the second
    // group's tween takes its first step in that same frame.
    Frames(1);
    EXPECT_EQ(sequence->getRemainingGroups(), 1);
    EXPECT_FLOAT_EQ(star->GetCenterX(), starX + 10);
    Frames(9);
    EXPECT_FLOAT_EQ(star->GetCenterX(), starX + 100);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), bgX + 100);
    EXPECT_EQ(PlayedSounds().size(), 1u);
}

TEST_F(KSAnimationSequenceV2Test, InitStatesAddToTheCurrentStateEachTimeTheyAreApplied) {
    const float x = bg->GetCenterX();
    ASSERT_TRUE(glow->IsAnimated());
    sequence->InitObjectStates();
    sequence->InitObjectStates();
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 200);
    EXPECT_TRUE(bg->IsFlipHorizontal());
    EXPECT_TRUE(bg->IsFlipVertical());
    EXPECT_TRUE(bg->IsVisible());
    // "an" 0 switches the frame animation off.
    EXPECT_FALSE(glow->IsAnimated());
}

TEST_F(KSAnimationSequenceV2Test, PlayingWithInitAppliesItOnceBeforeTheFirstGroup) {
    const float x = bg->GetCenterX();
    sequence->PlayAnimationAndInit("Intro", 0);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 100);  // init, before the first step
    Frames(5);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 200);
}

TEST_F(KSAnimationSequenceV2Test, ActionWithoutAmountsSetsFrameAndVisibilityAtOnceAndEndsItsHolder) {
    ASSERT_TRUE(bg->IsVisible());
    sequence->PlayAnimationWithoutInit("Still", 0);
    EXPECT_EQ(sequence->getHolderCount(), 0u);
    EXPECT_EQ(glow->GetFrame(), 2);
    EXPECT_TRUE(glow->IsVisible());
    // An action without "v" hides its object.
    EXPECT_FALSE(bg->IsVisible());
}

TEST_F(KSAnimationSequenceV2Test, FrameAnimationsRunForwardFromTheirFrameOrBackwardFromTheLast) {
    glow->SetAnimated(false);
    sequence->PlayAnimationWithoutInit("Frames", 0);
    EXPECT_TRUE(glow->IsAnimated());
    EXPECT_FALSE(glow->GetAnimReverse());
    EXPECT_EQ(glow->GetFrame(), 1);
    // The star is a single frame: backward animation shows its last (only) frame.
    EXPECT_TRUE(star->IsAnimated());
    EXPECT_TRUE(star->GetAnimReverse());
    EXPECT_EQ(star->GetFrame(), 0);
    // Half a frame per drawn frame, as "aniSpeed" says.
    glow->Draw();
    EXPECT_EQ(glow->GetFrame(), 1);
    glow->Draw();
    EXPECT_EQ(glow->GetFrame(), 2);
}

TEST_F(KSAnimationSequenceV2Test, ColourRotationAndScaleTweenByTheirAmounts) {
    star->SetColor(1, 1, 1, 0.75f);
    sequence->PlayAnimationWithoutInit("Looks", 0);
    EXPECT_EQ(sequence->getHolderCount(), 2u);
    Frames(10);
    engine::Color4F c = star->GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_FLOAT_EQ(bg->GetRotation(), 90);
    EXPECT_FLOAT_EQ(bg->GetScaleFromCenter(), 1.5f);
    Frames(1);
    EXPECT_EQ(sequence->getHolderCount(), 0u);
}

TEST_F(KSAnimationSequenceV2Test, FollowUpAnimationsPlayWithInitAndOnlyTheLastEndIsReported) {
    ListenForEnd();
    const float x = bg->GetCenterX();
    sequence->PlayAnimationWithoutInit("Intro", 0);
    Frames(5 + 1 + 1);  // Intro's move, its 6-frame timer completing
    EXPECT_EQ(sequence->getAnimationName(), "Outro");
    EXPECT_TRUE(listener->ends.empty());
    // Outro played with init: the init shift landed on top of Intro's move.
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 200);
    EXPECT_EQ(FramesUntilEnd(100), 6);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"Outro"}));
    EXPECT_FLOAT_EQ(star->GetColor().a, 0);
    Frames(50);
    EXPECT_EQ(listener->ends.size(), 1u);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(KSAnimationSequenceV2Test, WithoutAnEndCallbackTheChainStopsAfterTheFirstAnimation) {
    sequence->PlayAnimationWithoutInit("Intro", 0);
    Frames(50);
    EXPECT_EQ(sequence->getAnimationName(), "Intro");
    EXPECT_FLOAT_EQ(star->GetColor().a, 1);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(KSAnimationSequenceV2Test, SkipFinishesEveryLaterGroupWithinTwoFramesWithoutSound) {
    ListenForEnd();
    const float x = bg->GetCenterX();
    sequence->PlayAnimationWithoutInit("Four", 0);
    Frames(12 + 3);  // into the second group
    ASSERT_EQ(sequence->getRemainingGroups(), 3);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"one", "two"}));
    sequence->Skip();
    // The second group's move and timer jump; groups three and four take at
    // most two frames each.
    int frames = FramesUntilEnd(100);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"Four"}));
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 400);
    EXPECT_EQ(PlayedSounds(), (std::vector<std::string>{"one", "two"}));
    // Skipping stays in force for later animations.
    EXPECT_TRUE(sequence->isSkipping());
}

TEST_F(KSAnimationSequenceV2Test, PauseFreezesGroupsAndResumeContinues) {
    const float x = bg->GetCenterX();
    sequence->PlayAnimationWithoutInit("Four", 0);
    Frames(5);
    sequence->Pause();
    const float frozen = bg->GetCenterX();
    Frames(100);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), frozen);
    EXPECT_EQ(sequence->getRemainingGroups(), 4);
    sequence->Resume();
    Frames(5);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 100);
}

TEST_F(KSAnimationSequenceV2Test, SpeedUpStepsEveryTweenFasterAndSilencesLaterGroups) {
    ListenForEnd();
    glow->SetAnimated(false);
    sequence->SpeedUp(2);
    sequence->PlayAnimationWithoutInit("Four", 0);
    EXPECT_TRUE(PlayedSounds().empty());
    // Each group: a 10-frame move and an 11-frame timer at two frames a step.
    EXPECT_EQ(FramesUntilEnd(200), 7 + 3 * 6);
    sequence->PlayAnimationWithoutInit("Frames", 0);
    glow->Draw();
    EXPECT_EQ(glow->GetFrame(), 2);  // 1 + 0.5 × 2
}

TEST_F(KSAnimationSequenceV2Test, DelayedPlayStartsWhenItsDelayTweenCompletesOrSoonerWhenSkipped) {
    const float x = bg->GetCenterX();
    sequence->PlayAnimationAndInit("Intro", 30);
    Frames(30);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x);
    Frames(1);
    // The 31st frame: init applied and the first step taken.
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 100 + 20);

    Frames(20);
    bg->SetCenterX(x);
    sequence->PlayAnimationWithoutInit("Intro", 30);
    Frames(3);
    sequence->Skip();
    Frames(2);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x + 100);
}

TEST_F(KSAnimationSequenceV2Test, ANewPlayReplacesTheRunningAnimationsTimer) {
    ListenForEnd();
    sequence->PlayAnimationWithoutInit("Four", 0);
    Frames(5);
    sequence->PlayAnimationWithoutInit("Still", 0);
    // Still's 6-frame timer ends it; Four's old timer does not step its groups.
    EXPECT_EQ(FramesUntilEnd(200), 7);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"Still"}));
    Frames(100);
    EXPECT_EQ(listener->ends.size(), 1u);
}

TEST_F(KSAnimationSequenceV2Test, MissingAndMalformedAnimationsEndAtOnceWithoutInit) {
    ListenForEnd();
    const float x = bg->GetCenterX();
    zbrtest::ClearErrorReports();
    sequence->PlayAnimationAndInit("NoSuchAnimation", 0);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"NoSuchAnimation"}));
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
    sequence->PlayAnimationAndInit("Broken", 0);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"NoSuchAnimation", "Broken"}));
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x);
}

TEST_F(KSAnimationSequenceV2Test, UnknownActionIsReportedAndTheRestOfTheGroupPlays) {
    const float x = star->GetCenterX();
    zbrtest::ClearErrorReports();
    sequence->PlayAnimationWithoutInit("UnknownAction", 0);
    EXPECT_EQ(sequence->getHolderCount(), 1u);
    Frames(10);
    EXPECT_FLOAT_EQ(star->GetCenterX(), x + 100);
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("noSuchAction"), std::string::npos);
}

TEST_F(KSAnimationSequenceV2Test, UnreadableOrMalformedFilesAreReportedFailuresAndNothingPlays) {
    ListenForEnd();
    struct Case {
        const char* file;
    } cases[] = {{"Missing.json"}, {"NotAnObject.json"}, {"Truncated.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zbrtest::ClearErrorReports();
        EXPECT_FALSE(sequence->PreLoadAnimations(Fixture(c.file)));
        auto reports = zbrtest::QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].message.find(c.file), std::string::npos);
        sequence->PlayAnimationAndInit("Intro", 0);
        sequence->PlayAnimationWithoutInit("Intro", 10);
        sequence->PlayAnimation();
        Frames(20);
        EXPECT_TRUE(listener->ends.empty());
        EXPECT_FALSE(Tweener::IsTweenerActive());
    }
}

TEST_F(KSAnimationSequenceV2Test, AtTheTweenLimitActionsAndGroupsArePlayedOutAtOnce) {
    ListenForEnd();
    engine::Object filler;
    for (int i = 0; i < Tweener::kMaxTweens; ++i)
        Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 1000, &filler, nullptr, nullptr, 0);
    sequence->PlayAnimationWithoutInit("Looks", 0);
    // Every tween of the holders and the group timer ran out inside the call.
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"Looks"}));
    EXPECT_EQ(sequence->getHolderCount(), 0u);
    EXPECT_FLOAT_EQ(bg->GetRotation(), 90);
    EXPECT_FLOAT_EQ(star->GetColor().r, 0.5f);
    Tweener::RemoveTweensInAScreen(&filler);
}

TEST_F(KSAnimationSequenceV2Test, DestroyedMidAnimationLeavesNoTweenOrCallbackBehind) {
    ListenForEnd();
    sequence->PlayAnimationWithoutInit("Timing", 0);
    sequence->PlayAnimationWithoutInit("Four", 20);
    Frames(3);
    ASSERT_TRUE(Tweener::IsTweenerActive());
    engine::safeRelease(sequence);
    EXPECT_FALSE(Tweener::IsTweenerActive());
    Frames(100);
    EXPECT_TRUE(listener->ends.empty());
}

TEST_F(KSAnimationSequenceV2Test, AnEndCallbackMayDestroyTheSequencerEvenInsideAFollowUp) {
    ListenForEnd();
    // Dangling chains into an animation the file lacks: its end is reported
    // from inside the group timer's completion.
    listener->releaseOnEnd = sequence;
    sequence->PlayAnimationWithoutInit("Dangling", 0);
    sequence = nullptr;
    EXPECT_GT(FramesUntilEnd(20), 0);
    EXPECT_EQ(listener->ends, (std::vector<std::string>{"NotInTheFile"}));
    EXPECT_EQ(listener->releaseOnEnd, nullptr);
    Frames(20);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

}  // namespace
