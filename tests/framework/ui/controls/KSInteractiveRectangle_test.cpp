// Interactive rectangles: which touches they take, when the owner and the end
// target are called in normal and touch-only mode, the press sound, and a
// rectangle given up by its owner's callback.
#include "framework/ui/controls/KSInteractiveRectangle.h"

#include "audio/AudioRecorder.h"
#include "engine/AutoreleasePool.h"
#include "framework/ui/controls/KSButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSInteractiveRectangle;

// Records the callbacks it receives as strings, so a test can compare which calls arrived, in what
// order and how often. The fixture makes a rectangle around such an owner, the tests feed touch
// points straight into its three handlers, and the results are read from the return values, the
// owner's list and the audio recorder. A second Owner serves as the end target where one is
// needed, which keeps the two kinds of call apart.
class Owner : public zobrin::ZBRTouchable {
public:
    // The touch overrides record nothing, so the list holds callbacks alone.
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int, int) override { return false; }
    bool HandleTouchMoveAtX(int, int) override { return false; }
    bool HandleTouchEndAtX(int, int) override { return false; }
    virtual void Touched() { calls.push_back("touched"); }
    void Ended() { calls.push_back("ended"); }
    std::vector<std::string> calls;
};

// The callback names the virtual function; the override is what runs.
class DerivedOwner : public Owner {
public:
    void Touched() override { calls.push_back("derived"); }
};

class KSInteractiveRectangleTest : public ::testing::Test {
protected:
    void SetUp() override { engine::hosttest::resetAudio(); }
    // This runs after the test body, when the owners on its stack are already gone. The drain then
    // releases the rectangles from Make(), so their destruction must not reach into an owner.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::hosttest::resetAudio();
    }
    // Framed at (10, 20), 100 × 50; autoreleased.
    static KSInteractiveRectangle* Make(Owner* owner, KSInteractiveRectangle::Report report) {
        // The callback is cast from a member of Owner, so the target passed with it must really be
        // an Owner.
        auto* rect = new KSInteractiveRectangle(
            owner, static_cast<KSInteractiveRectangle::Callback>(&Owner::Touched), report);
        rect->autorelease();
        rect->CreateFrom(10, 20, 100, 50);
        return rect;
    }
    // Picks the effects out of the recorded audio calls and keeps their order; other audio actions
    // are ignored.
    static std::vector<std::string> EffectsPlayed() {
        std::vector<std::string> played;
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect") played.push_back(call.path);
        return played;
    }
};

TEST_F(KSInteractiveRectangleTest, CallsTheOwnerOnEveryTouchInsideAndTheEndTargetOnTouchUp) {
    Owner owner;
    Owner end;
    KSInteractiveRectangle* rect = Make(&owner, KSInteractiveRectangle::Report::kEveryTouch);
    rect->SetTouchCallback(&end, static_cast<KSInteractiveRectangle::Callback>(&Owner::Ended));
    // The frame spans x 10 to 110 and y 20 to 70, so the first and last touches lie on opposite
    // corners.
    EXPECT_TRUE(rect->HandleTouchAtX(10, 20));  // edges included
    EXPECT_TRUE(rect->HandleTouchMoveAtX(60, 40));
    EXPECT_TRUE(rect->HandleTouchEndAtX(110, 70));
    // Down, move and up each report to the owner; the up also reaches the end target, once.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"touched", "touched", "touched"}));
    EXPECT_EQ(end.calls, (std::vector<std::string>{"ended"}));

    // Down inside, up outside: the up calls nobody.
    owner.calls.clear();
    end.calls.clear();
    EXPECT_TRUE(rect->HandleTouchAtX(50, 30));
    // x 200 is beyond the right edge at 110, so neither the move nor the up is taken and only the
    // touch down stays recorded.
    EXPECT_FALSE(rect->HandleTouchMoveAtX(200, 30));
    EXPECT_FALSE(rect->HandleTouchEndAtX(200, 30));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"touched"}));
    EXPECT_TRUE(end.calls.empty());
}

TEST_F(KSInteractiveRectangleTest, TouchOnlyModeCallsTheOwnerOnceWhenTheTouchEndsInside) {
    Owner owner;
    KSInteractiveRectangle* rect = Make(&owner, KSInteractiveRectangle::Report::kTouchEndOnly);
    EXPECT_TRUE(rect->HandleTouchAtX(50, 30));
    EXPECT_TRUE(rect->HandleTouchMoveAtX(51, 31));
    EXPECT_TRUE(owner.calls.empty());
    // Without an end target only the owner hears of it.
    EXPECT_TRUE(rect->HandleTouchEndAtX(52, 32));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"touched"}));
}

TEST_F(KSInteractiveRectangleTest, PlaysItsSoundOnTouchDownOnly) {
    Owner owner;
    // The buttons' generic sound at the time it is made.
    const std::string saved = zobrin::KSButton::genericSound;
    // The generic sound is shared by the whole program, so it is put back straight after
    // construction. The check that follows then also shows that the rectangle keeps the name it
    // was made with.
    zobrin::KSButton::SetGenericButtonSound("generic.wav");
    KSInteractiveRectangle* rect = Make(&owner, KSInteractiveRectangle::Report::kEveryTouch);
    zobrin::KSButton::SetGenericButtonSound(saved);
    EXPECT_EQ(rect->getButtonSound(), "generic.wav");
    rect->setButtonSound("click.wav");
    EXPECT_EQ(rect->getButtonSound(), "click.wav");
    rect->HandleTouchAtX(50, 30);
    rect->HandleTouchMoveAtX(50, 30);
    rect->HandleTouchEndAtX(50, 30);
    rect->HandleTouchAtX(500, 30);  // outside: silent
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"click.wav"}));

    // An empty sound plays nothing and the touch still goes through.
    engine::hosttest::resetAudio();
    owner.calls.clear();
    rect->setButtonSound("");
    EXPECT_TRUE(rect->HandleTouchAtX(50, 30));
    EXPECT_TRUE(EffectsPlayed().empty());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"touched"}));
}

TEST_F(KSInteractiveRectangleTest, ADisabledRectangleTakesNothingAndStaysSilent) {
    Owner owner;
    KSInteractiveRectangle* rect = Make(&owner, KSInteractiveRectangle::Report::kEveryTouch);
    rect->setButtonSound("click.wav");
    rect->DisableTouch();
    EXPECT_FALSE(rect->IsTouchEnabled());
    // One point inside and one outside: disabling has to refuse both.
    for (int x : {50, 500}) {
        EXPECT_FALSE(rect->HandleTouchAtX(x, 30));
        EXPECT_FALSE(rect->HandleTouchMoveAtX(x, 30));
        EXPECT_FALSE(rect->HandleTouchEndAtX(x, 30));
    }
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(EffectsPlayed().empty());
    rect->EnableTouch();
    EXPECT_TRUE(rect->HandleTouchAtX(50, 30));
}

TEST_F(KSInteractiveRectangleTest, AVirtualCallbackRunsTheOwnersOverride) {
    DerivedOwner owner;
    KSInteractiveRectangle* rect = Make(&owner, KSInteractiveRectangle::Report::kEveryTouch);
    rect->HandleTouchAtX(50, 30);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"derived"}));
}

// An owner that gives up the rectangle from its callback, as a closing view does.
class ReleasingOwner : public Owner {
public:
    void Touched() override {
        calls.push_back("touched");
        // Drops the reference and clears the pointer, while the rectangle is still inside its
        // touch handler.
        engine::safeRelease(held);
    }
    KSInteractiveRectangle* held = nullptr;
};

TEST_F(KSInteractiveRectangleTest, SurvivesBeingGivenUpByTheOwnersCallbackDuringTouchUp) {
    ReleasingOwner owner;
    Owner end;
    // Not autoreleased, unlike those from Make(): the owner holds the test's only reference, so
    // the callback gives it up in the middle of the call.
    owner.held =
        new KSInteractiveRectangle(&owner, static_cast<KSInteractiveRectangle::Callback>(&Owner::Touched),
                                   KSInteractiveRectangle::Report::kTouchEndOnly);
    owner.held->CreateFrom(0, 0, 10, 10);
    owner.held->SetTouchCallback(&end, static_cast<KSInteractiveRectangle::Callback>(&Owner::Ended));
    // A separate copy is needed because the callback clears owner.held.
    KSInteractiveRectangle* rect = owner.held;
    // Under the address sanitizer a use after the release would fail here.
    EXPECT_TRUE(rect->HandleTouchEndAtX(5, 5));
    EXPECT_EQ(owner.held, nullptr);
    // The end target must still be called although the owner has let go during the same touch up.
    // No touch down came first; the up alone is enough.
    EXPECT_EQ(end.calls, (std::vector<std::string>{"ended"}));
}

}  // namespace
