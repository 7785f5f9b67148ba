// The toggle: each completed tap flips the selection before the callback
// sees it, the image shows the selection instead of the press state, and a
// callback that lets the toggle go does not leave it in use.
#include "framework/ui/controls/KSRadioButton.h"

#include "engine/String.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/layoutData.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::KSRadioButton;

class SelectionTarget : public engine::Object {
public:
    void OnTap(engine::Object* value) {
        auto* toggle = dynamic_cast<KSRadioButton*>(value);
        seen.push_back(toggle && toggle->GetSelectionState());
        if (toggle && releaseOnTap) toggle->release();
    }
    std::vector<bool> seen;
    bool releaseOnTap = false;
};

class KSRadioButtonTest : public zbrtest::UITestScene {
protected:
    // A toggle on the fixture sheet's three-frame image, handing itself to
    // the callback. Holds one reference, the caller's.
    KSRadioButton* MakeToggle() {
        LoadSheet("Reward_00");
        zobrin::layoutData entry;
        entry.type = "Button";
        entry.name = "musicToggle";
        entry.x = 200;
        entry.y = 100;
        entry.w = 40;
        entry.h = 40;
        KSRadioButton* toggle = zobrin::CreateObjectFromLayout<KSRadioButton>(
            engine::String::create("Reward_00/glow"), entry, true);
        toggle->SetCallback(&target, engine::callfuncO_selector(&SelectionTarget::OnTap));
        toggle->ReturnSelf();
        return toggle;
    }
    static bool Tap(KSRadioButton* toggle) {
        return toggle->HandleTouchAtX(200, 100) && toggle->HandleTouchEndAtX(200, 100);
    }
    SelectionTarget target;
};

TEST_F(KSRadioButtonTest, TapsFlipTheSelectionBeforeTheCallback) {
    KSRadioButton* toggle = MakeToggle();
    toggle->autorelease();
    EXPECT_FALSE(toggle->GetSelectionState());
    ASSERT_TRUE(Tap(toggle));
    EXPECT_TRUE(toggle->GetSelectionState());
    EXPECT_EQ(toggle->GetFrame(), 1);
    // Holding it keeps showing the selection.
    ASSERT_TRUE(toggle->HandleTouchAtX(200, 100));
    EXPECT_EQ(toggle->getCurrentState(), zobrin::kButtonStateHeld);
    EXPECT_EQ(toggle->GetFrame(), 1);
    ASSERT_TRUE(toggle->HandleTouchEndAtX(200, 100));
    EXPECT_FALSE(toggle->GetSelectionState());
    EXPECT_EQ(toggle->GetFrame(), 0);
    EXPECT_EQ(target.seen, (std::vector<bool>{true, false}));
}

TEST_F(KSRadioButtonTest, SelectionWithoutATap) {
    KSRadioButton* toggle = MakeToggle();
    toggle->autorelease();
    toggle->EnableSelection();
    EXPECT_TRUE(toggle->GetSelectionState());
    EXPECT_EQ(toggle->GetFrame(), 1);
    EXPECT_TRUE(target.seen.empty());
    // Disabling stores the state but keeps the selection's frame, and takes no taps.
    toggle->DisableButton();
    EXPECT_EQ(toggle->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_EQ(toggle->GetFrame(), 1);
    EXPECT_FALSE(Tap(toggle));
}

TEST_F(KSRadioButtonTest, ACallbackMayLetTheToggleGo) {
    KSRadioButton* toggle = MakeToggle();
    target.releaseOnTap = true;
    // The callback drops the only reference; the toggle finishes its tap first.
    EXPECT_TRUE(Tap(toggle));
    EXPECT_EQ(target.seen, std::vector<bool>{true});
}

}  // namespace
