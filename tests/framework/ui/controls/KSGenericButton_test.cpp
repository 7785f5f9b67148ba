// The captioned button: the caption drawn on the button's centre in its
// transform, following moves, rotation and visibility, and tinted with the
// enabled and disabled states.
#include "framework/ui/controls/KSGenericButton.h"

#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::KSGenericButton;
namespace hosttest = gl::hosttest;

class KSGenericButtonTest : public zbrtest::UITestScene {
protected:
    // A 100 × 40 button centred at (200, 100).
    static KSGenericButton* Make() {
        auto* button = new KSGenericButton();
        button->autorelease();
        button->InitializeSimple(0, 0, 100, 40, nullptr);
        button->SetCenter(200, 100);
        return button;
    }
    static zbrtest::DrawnBounds DrawBounds(KSGenericButton* button) {
        hosttest::BeginFrame();
        button->Draw();
        return TextBounds();
    }
};

TEST_F(KSGenericButtonTest, TheCaptionIsHiddenUntilLoaded) {
    KSGenericButton* button = Make();
    ASSERT_NE(button->GetButtonLabel(), nullptr);
    EXPECT_FALSE(button->GetButtonLabel()->IsVisible());
    EXPECT_FALSE(DrawBounds(button).drawn);
    // No text node yet: state changes leave the caption alone.
    button->DisableButton();
    button->EnableButton();
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateNormal);
}

TEST_F(KSGenericButtonTest, TheCaptionSitsOnTheButtonsCentre) {
    KSGenericButton* button = Make();
    button->LoadBtnLabel("Play", zbrtest::kTestFont, 0.5f);
    EXPECT_TRUE(button->GetButtonLabel()->IsVisible());
    EXPECT_EQ(button->GetButtonLabel()->getLabel()->getAlignment(), 1);
    EXPECT_FLOAT_EQ(button->GetButtonLabel()->GetScale(), 0.5f);
    zbrtest::DrawnBounds bounds = DrawBounds(button);
    ASSERT_TRUE(bounds.drawn);
    // HD window pixels: the centre (200, 100) is at (400, 200); "Play" is 80
    // pixels of advances, halved.
    EXPECT_FLOAT_EQ(bounds.MidX(), 400);
    EXPECT_FLOAT_EQ(bounds.MidY(), 200);
    EXPECT_FLOAT_EQ(bounds.right - bounds.left, 38);

    button->SetCenter(300, 150);
    bounds = DrawBounds(button);
    EXPECT_FLOAT_EQ(bounds.MidX(), 600);
    EXPECT_FLOAT_EQ(bounds.MidY(), 300);

    button->SetButtonLabelText("Go");
    EXPECT_EQ(button->GetButtonLabel()->GetText(), "Go");
    EXPECT_FLOAT_EQ(DrawBounds(button).MidX(), 600);
}

TEST_F(KSGenericButtonTest, TheCaptionTurnsWithTheButton) {
    KSGenericButton* button = Make();
    button->LoadBtnLabel("Play", zbrtest::kTestFont, 1);
    button->SetRotation(90);
    zbrtest::DrawnBounds bounds = DrawBounds(button);
    // 76 × 32 glyph pixels stand on end about the centre.
    EXPECT_NEAR(bounds.right - bounds.left, 32, 1e-3);
    EXPECT_NEAR(bounds.top - bounds.bottom, 76, 1e-3);
    EXPECT_NEAR(bounds.MidX(), 400, 1e-3);
    EXPECT_NEAR(bounds.MidY(), 200, 1e-3);
}

TEST_F(KSGenericButtonTest, VisibilityCoversButtonAndCaption) {
    KSGenericButton* button = Make();
    button->LoadBtnLabel("Play", zbrtest::kTestFont, 1);
    button->SetVisible(false);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->GetButtonLabel()->IsVisible());
    EXPECT_FALSE(DrawBounds(button).drawn);
    EXPECT_FALSE(button->HandleTouchAtX(200, 100));
    button->SetVisible(true);
    EXPECT_TRUE(DrawBounds(button).drawn);
}

TEST_F(KSGenericButtonTest, StatesTintTheCaption) {
    KSGenericButton* button = Make();
    button->LoadBtnLabel("Play", zbrtest::kTestFont, 1);
    button->DisableButton();
    EXPECT_EQ(button->GetButtonLabel()->getLabel()->getColor().r, 127);
    EXPECT_EQ(button->GetButtonLabel()->GetAlpha(), 255);
    // The caption's tint does not depend on the colour-code flag.
    EXPECT_FALSE(button->getDisableWithColorCode());
    EXPECT_EQ(button->GetColor().r, 1);
    button->EnableButton();
    EXPECT_EQ(button->GetButtonLabel()->getLabel()->getColor().r, 255);
    // The touch list switches go through the same states.
    button->DisableTouch();
    EXPECT_EQ(button->GetButtonLabel()->getLabel()->getColor().g, 127);
    EXPECT_EQ(button->getCurrentState(), zobrin::kButtonStateDisabled);
}

}  // namespace
