// The configuration-driven animation sequencer and its animators: counted
// frame passes with their sounds, entry glides, endless items, exit moves
// that outlast the item, items played back to back, malformed configuration
// files, and sequencers destroyed or emptied while they play.
#include "framework/display/KSAnimationSequencer.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "audio/AudioRecorder.h"
#include "engine/LogCapture.h"
#include "framework/display/AnimationConfigVO.h"
#include "framework/display/KSAnimator.h"
#include "framework/display/Tweener.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSAnimationSequencer;
using kestova::KSAnimator;
using zobrin::Tweener;
using zobrin::ZBRBasicObject;

// Completion delegate that loads the layout, owns the sequencer under test and counts finished
// sequences. Its two flags let the handler empty or destroy the sequencer while that sequencer is
// still calling it.
class Owner : public kestova::AnimationCompletionDelegate {
public:
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    // The count goes up first, so a completion is recorded whatever happens to the sequencer next.
    // Emptying has to come before destroying, as the pointer is null afterwards.
    void OnDone() {
        ++done;
        if (removeOnDone) sequencer->RemoveAllAnimations();
        if (destroyOnDone) sequencer.reset();
    }
    int done = 0;
    bool removeOnDone = false;
    bool destroyOnDone = false;
    // Members are destroyed before the base class, so the sequencer goes while the layouter part
    // of its owner still exists.
    std::unique_ptr<KSAnimationSequencer> sequencer;
};

std::string Fixture(const std::string& name) {
    return std::string(ZBR_FIXTURES_DIR) + "/display/animations/" + name;
}

// Counts one-shot plays of exactly this name; looping plays are left out.
int SoundCount(const std::string& name) {
    int count = 0;
    for (const auto& call : engine::hosttest::audioCalls())
        if (call.action == "playEffect" && call.path == name && !call.loop) ++count;
    return count;
}

// Loads the layout and the configuration anew for each test. The three object pointers are
// borrowed from the owner's layout and must not be used once the owner is gone.
class KSAnimationSequencerTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        // The tweens are shared by the whole program, so any left from an earlier test would be
        // stepped by Frames too.
        Tweener::RemoveAllTweens();
        engine::hosttest::resetAudio();
        owner = std::make_unique<Owner>();
        owner->LoadLayout("Reward", 2);
        bg = owner->GetLayoutObjectByName("bg");
        star = owner->GetLayoutObjectByName("star");
        glow = owner->GetLayoutObjectByName("glow");
        ASSERT_TRUE(bg && star && glow);
        owner->sequencer = std::make_unique<KSAnimationSequencer>(owner.get());
        sequencer()->LoadAnimConfigFile(Fixture("Sequencer.json"), "custom/path");
        ASSERT_TRUE(sequencer()->ValidateLoadedData());
    }
    void TearDown() override {
        // Destroys the sequencer along with its owner first; the call after it clears any tween
        // still left before the scene is torn down.
        owner.reset();
        Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }
    KSAnimationSequencer* sequencer() { return owner->sequencer.get(); }
    // Every sequence gets the same handler, so the done count does not tell which one finished.
    void Register(const std::string& id) {
        sequencer()->RegisterSequence(id, kestova::animcomplete_selector(&Owner::OnDone));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Tweener::UpdateTweens();
    }
    // Counts frames from the call, not from the start of the animation, and gives -1 if nothing
    // finishes within the limit. It reads only the owner, so it still works when the handler
    // destroys the sequencer.
    int FramesUntilDone(int limit) {
        int before = owner->done;
        for (int i = 1; i <= limit; ++i) {
            Tweener::UpdateTweens();
            if (owner->done > before) return i;
        }
        return -1;
    }

    std::unique_ptr<Owner> owner;
    ZBRBasicObject* bg = nullptr;
    ZBRBasicObject* star = nullptr;
    ZBRBasicObject* glow = nullptr;
};

TEST_F(KSAnimationSequencerTest, CountedItemPlaysEachPassAsAFrameTweenWithItsSoundThenHides) {
    Register("Twice");
    ASSERT_TRUE(sequencer()->IsSequenceReady("Twice"));
    // Hidden beforehand, so that being visible after the call is the doing of PlayAnim.
    glow->SetVisible(false);
    sequencer()->PlayAnim("Twice");
    EXPECT_TRUE(glow->IsVisible());
    EXPECT_EQ(glow->GetFrame(), 0);
    EXPECT_EQ(SoundCount("spin.wav"), 1);

    // Each pass: a 30-frame tween of the frame index from 0 to the last (2).
    Frames(15);
    EXPECT_EQ(glow->GetFrame(), 1);
    Frames(15);
    EXPECT_EQ(glow->GetFrame(), 2);
    EXPECT_EQ(SoundCount("spin.wav"), 1);
    // A tween gives its last value on frame 30 and completes on frame 31. The second pass starts
    // in that same frame, with its sound and frame 0.
    Frames(1);
    EXPECT_EQ(SoundCount("spin.wav"), 2);
    EXPECT_EQ(glow->GetFrame(), 0);
    EXPECT_TRUE(glow->IsVisible());
    // The second pass takes its first step on frame 31 and its last on frame 60, so it completes
    // on frame 61, which is 31 + 30.
    EXPECT_EQ(FramesUntilDone(100), 30);
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_EQ(owner->done, 1);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(KSAnimationSequencerTest, EntryMoveGlidesInFromItsOffset) {
    Register("Slide");
    const float x = bg->GetCenterX();
    sequencer()->PlayAnim("Slide");
    Frames(1);
    // The glide starts 200 points to the left and covers 10 a frame for 20 frames: -190 after one,
    // -100 after ten, 0 after twenty.
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x - 190);
    Frames(9);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x - 100);
    Frames(10);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x);
    // The 30-frame pass ends the item.
    EXPECT_EQ(FramesUntilDone(20), 11);
    EXPECT_FALSE(bg->IsVisible());
}

TEST_F(KSAnimationSequencerTest, PassesEndingDuringTheEntryMoveWaitForItThenGoOn) {
    Register("ShortSlide");
    const float x = bg->GetCenterX();
    sequencer()->PlayAnim("ShortSlide");
    Frames(11);
    // The last pass hid the background and dropped it: the glide leaves it be.
    EXPECT_FALSE(bg->IsVisible());
    // The eleventh step still counted: -200 + 11 × 10 = -90. From here on the object stays where
    // it is, although the glide's tween runs on.
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x - 90);
    Frames(9);
    EXPECT_FLOAT_EQ(bg->GetCenterX(), x - 90);
    EXPECT_EQ(owner->done, 0);
    // The 20-frame glide completes on frame 21, that is 11 + 9 + 1, and only then is the sequence
    // done.
    EXPECT_EQ(FramesUntilDone(10), 1);
}

TEST_F(KSAnimationSequencerTest, ItemsWithoutMovesPlayBackToBackAndTheHandlerRunsOnce) {
    Register("BackToBack");
    sequencer()->PlayAnim("BackToBack");
    // 2 × 30 frames, then one 9-frame pass (a count of 0 plays once), then 4 frames.
    EXPECT_EQ(FramesUntilDone(300), 61 + 9 + 4);
    // Runs on to catch a handler called a second time.
    Frames(100);
    EXPECT_EQ(owner->done, 1);
    EXPECT_EQ(sequencer()->GetAnimator("BackToBack")->getCurrentIndex(), 0);
    // Idle at the first item again: it plays anew.
    sequencer()->PlayAnim("BackToBack");
    EXPECT_EQ(FramesUntilDone(300), 74);
}

TEST_F(KSAnimationSequencerTest, EndlessItemsGoOnWhileTheirFrameAnimationKeepsRunning) {
    Register("Forever");
    sequencer()->PlayAnim("Forever");
    EXPECT_TRUE(glow->IsAnimated());
    EXPECT_FLOAT_EQ(glow->GetScaleFromCenter(), 2);
    KSAnimator* animator = sequencer()->GetAnimator("Forever");
    EXPECT_TRUE(animator->isOffsetMoving());
    Frames(20);
    EXPECT_EQ(animator->getCurrentIndex(), 0);
    // The entry glide's end moves on; the star has no moves (and its exit
    // moves nothing), so the sequence reaches the sliding background at once.
    Frames(1);
    EXPECT_EQ(animator->getCurrentIndex(), 3);
    EXPECT_TRUE(glow->IsAnimated());
    EXPECT_TRUE(star->IsAnimated());
    EXPECT_TRUE(star->IsVisible());
    // Only asks that the sequence ends within the limit, as a timeout gives -1. The glow's frame
    // animation outlives even that.
    EXPECT_GT(FramesUntilDone(100), 0);
    EXPECT_TRUE(glow->IsAnimated());
}

TEST_F(KSAnimationSequencerTest, ExitMovesThatOutlastTheItemNeverTouchItsDroppedObject) {
    Register("LongExit");
    KSAnimator* animator = sequencer()->GetAnimator("LongExit");
    sequencer()->PlayAnim("LongExit");
    // The fade starts 10 frames in and lasts 40; the single pass lasts 30.
    Frames(20);
    // Ten frames into the fade, so the alpha has dropped but the item is still showing.
    EXPECT_LT(glow->GetAlpha(), 1);
    EXPECT_TRUE(animator->isOffsetMoving());
    // Frame 31 completes the 30-frame pass, which hides the sprite and clears the current object
    // while the fade has about 20 frames to go.
    Frames(11);
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_EQ(animator->getCurrentObject(), nullptr);
    const float alpha = glow->GetAlpha();
    Frames(15);
    EXPECT_FLOAT_EQ(glow->GetAlpha(), alpha);
    EXPECT_EQ(animator->getCurrentIndex(), 0);
    // The fade's end starts the next item (the same sprite, shown again).
    Frames(5);
    EXPECT_EQ(animator->getCurrentIndex(), 1);
    EXPECT_TRUE(glow->IsVisible());
    // Showing the sprite again does not reset its alpha; the next item begins with the half-faded
    // value.
    EXPECT_FLOAT_EQ(glow->GetAlpha(), alpha);
    EXPECT_EQ(FramesUntilDone(20), 9);
}

TEST_F(KSAnimationSequencerTest, EntryWaitDelaysTheMainStep) {
    Register("Delayed");
    const float y = star->GetCenterY();
    sequencer()->PlayAnim("Delayed");
    // The entry move arrives at the current state from 50 points above it.
    Frames(1);
    EXPECT_FLOAT_EQ(star->GetCenterY(), y + 45);
    Frames(9);
    EXPECT_FLOAT_EQ(star->GetCenterY(), y);
    // 15 frames of waiting, then a 4-frame pass.
    EXPECT_EQ(FramesUntilDone(50), 20 - 10);
}

TEST_F(KSAnimationSequencerTest, UnknownItemsAndObjectsAreSkipped) {
    Register("Skips");
    // The list is read before anything plays and already holds just the two usable items.
    EXPECT_EQ(sequencer()->GetAnimator("Skips")->getAnimationSequence()->getItems()->count(), 2u);
    sequencer()->PlayAnim("Skips");
    EXPECT_EQ(FramesUntilDone(50), 10);
    // Actions the table lacks leave the item without moves.
    Register("BackToBack");
    sequencer()->PlayAnim("BackToBack");
    EXPECT_EQ(FramesUntilDone(300), 74);
}

TEST_F(KSAnimationSequencerTest, RegisteringTwiceDoesNotRepeatTheItems) {
    Register("BackToBack");
    Register("BackToBack");
    // Three items, not six. A doubled list would finish on frame 74 + 73 = 147 instead of 74.
    EXPECT_EQ(sequencer()->GetAnimator("BackToBack")->getAnimationSequence()->getItems()->count(), 3u);
    sequencer()->PlayAnim("BackToBack");
    EXPECT_EQ(FramesUntilDone(300), 74);
}

TEST_F(KSAnimationSequencerTest, UnregisteredIdsAndAnimatorsWithoutASequence) {
    engine::hosttest::LogCapture log;
    sequencer()->PlayAnim("Nothing");
    EXPECT_TRUE(log.contains("no sequence Nothing registered"));
    Register("NotInTheFile");
    EXPECT_FALSE(sequencer()->IsSequenceReady("NotInTheFile"));
    Register("Twice");
    // With no sequence to play, PlayAnim reports completion at once, without a frame being run.
    // The total of 1 also shows that the unregistered id called no handler.
    sequencer()->GetAnimator("Twice")->setAnimationSequence(nullptr);
    sequencer()->PlayAnim("Twice");
    EXPECT_EQ(owner->done, 1);
}

TEST_F(KSAnimationSequencerTest, ConfigurationsLackingATableLeaveNone) {
    Register("Twice");
    engine::hosttest::LogCapture log;
    sequencer()->LoadAnimConfigFile(Fixture("NoSequence.json"), "");
    EXPECT_TRUE(log.contains("Cannot find anims array definition!"));
    // The failed load also discards the tables read in SetUp, which is why Slide, known to the
    // first file, is not ready when registered next.
    EXPECT_FALSE(sequencer()->ValidateLoadedData());
    Register("Slide");
    EXPECT_FALSE(sequencer()->IsSequenceReady("Slide"));
    // Animators registered before keep their data.
    sequencer()->PlayAnim("Twice");
    EXPECT_EQ(FramesUntilDone(100), 61);

    // Cleared here so that the count covers the next two loads, one report for each unreadable
    // file.
    zbrtest::ClearErrorReports();
    sequencer()->LoadAnimConfigFile(Fixture("NotAnObject.json"), "");
    sequencer()->LoadAnimConfigFile(Fixture("Missing.json"), "");
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 2u);
    EXPECT_FALSE(sequencer()->ValidateLoadedData());

    // An empty name only stores the names.
    sequencer()->LoadAnimConfigFile(Fixture("Sequencer.json"), "");
    sequencer()->LoadAnimConfigFile("", "elsewhere");
    EXPECT_TRUE(sequencer()->ValidateLoadedData());
    EXPECT_EQ(sequencer()->getCustomPath(), "elsewhere");
    EXPECT_EQ(sequencer()->getFontConfigFile(), "");
}

TEST_F(KSAnimationSequencerTest, DestroyedOrEmptiedWhilePlayingLeavesNoTweenOrCallback) {
    Register("LongExit");
    Register("Forever");
    sequencer()->PlayAnim("LongExit");
    // Two sequences run at once, both on the glow sprite, so destroying the sequencer has to stop
    // the tweens of more than one animator.
    sequencer()->PlayAnim("Forever");
    Frames(5);
    owner->sequencer.reset();
    EXPECT_FALSE(Tweener::IsTweenerActive());
    Frames(100);
    EXPECT_EQ(owner->done, 0);

    // From inside the completion handler.
    owner->sequencer = std::make_unique<KSAnimationSequencer>(owner.get());
    sequencer()->LoadAnimConfigFile(Fixture("Sequencer.json"), "");
    Register("BackToBack");
    owner->removeOnDone = true;
    sequencer()->PlayAnim("BackToBack");
    EXPECT_EQ(FramesUntilDone(300), 74);
    // The handler removed the very animator that was calling it, and its id is no longer known.
    EXPECT_FALSE(sequencer()->IsSequenceReady("BackToBack"));

    // Registering works without another load, because removing the animations leaves the
    // configuration tables in place.
    Register("Twice");
    owner->removeOnDone = false;
    owner->destroyOnDone = true;
    sequencer()->PlayAnim("Twice");
    EXPECT_EQ(FramesUntilDone(300), 61);
    EXPECT_EQ(owner->sequencer, nullptr);
    // Stepping on after the sequencer was destroyed in its own callback checks that no tween of it
    // is left to run.
    Frames(10);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

}  // namespace
