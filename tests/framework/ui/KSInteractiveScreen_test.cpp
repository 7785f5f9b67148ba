// Interactive screens: touches go to the screen's own touch list (the last
// registered first), buttons are switched off and on with exceptions given as
// an engine array, laid-out buttons are found by name, and a fader can be put
// behind the content.
#include "framework/ui/KSInteractiveScreen.h"

#include "engine/Array.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/KSScreenFader.h"
#include "framework/ui/controls/KSButton.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSInteractiveScreen;

// A touchable engine object, so it can travel in an engine array.
class Switch final : public engine::Object, public zobrin::ZBRTouchable {
public:
    // The log is borrowed and shared by both switches, so it records the order in which they were
    // reached.
    Switch(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void EnableTouch() override { enabled = true; }
    void DisableTouch() override { enabled = false; }
    bool HandleTouchAtX(int, int) override { return Note("down"); }
    bool HandleTouchMoveAtX(int, int) override { return Note("move"); }
    bool HandleTouchEndAtX(int, int) override { return Note("up"); }
    // Public so that a test can switch one object off directly, without going through the screen.
    bool enabled = true;

private:
    // A switched-off object returns false and logs nothing, which lets the screen offer the touch
    // to the next one.
    bool Note(const char* what) {
        if (!enabled) return false;
        m_log->push_back(m_name + ":" + what);
        return true;
    }
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Builds real buttons from the layout, so that the lookup by name has something to find.
class InteractiveScreen : public KSInteractiveScreen {
public:
    using KSInteractiveScreen::CreateCustomObject;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frame, const zobrin::layoutData& entry,
                                            bool animated) override {
        // Entries of other types are declined with null, so "bg" does not become a button.
        if (entry.type != "Button") return nullptr;
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frame, entry, animated);
        addDisplayChild(button);
        return button;
    }
};

class KSInteractiveScreenTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        screen = new InteractiveScreen();
        first = new Switch("first", &log);
        second = new Switch("second", &log);
        screen->AddToInteractiveList(first);
        screen->AddToInteractiveList(second);
    }
    // The screen goes first because its touch list refers to the switches, which must still exist
    // while it is destroyed.
    void TearDown() override {
        screen->release();
        first->release();
        second->release();
        ScreenTestScene::TearDown();
    }
    InteractiveScreen* screen = nullptr;
    Switch* first = nullptr;
    Switch* second = nullptr;
};

TEST_F(KSInteractiveScreenTest, TouchesReachTheTouchListLastRegisteredFirst) {
    EXPECT_TRUE(screen->HandleTouchAtX(1, 1));
    // With "second" off, the next touch falls through to "first". Once both are off nobody takes
    // it and the screen returns false.
    second->enabled = false;
    EXPECT_TRUE(screen->HandleTouchMoveAtX(1, 1));
    first->enabled = false;
    EXPECT_FALSE(screen->HandleTouchEndAtX(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"second:down", "first:move"}));
}

TEST_F(KSInteractiveScreenTest, ButtonsAreSwitchedWithExceptionsFromAnEngineArray) {
    engine::Array* except = engine::Array::create();
    except->addObject(second);
    except->addObject(engine::Array::create());  // not a touchable: counts as none
    screen->DisableAllButtonsExcept(except);
    EXPECT_FALSE(first->enabled);
    EXPECT_TRUE(second->enabled);
    // Exceptions are not merely skipped but get the opposite state: "second" was on before this
    // call and is off after it.
    screen->EnableAllButtonsExcept(except);
    EXPECT_TRUE(first->enabled);
    EXPECT_FALSE(second->enabled);
    // A null array means no exceptions, so everything is switched off.
    screen->DisableAllButtonsExcept(nullptr);
    EXPECT_FALSE(first->enabled || second->enabled);
    screen->EnableAllButtons();
    EXPECT_TRUE(first->enabled && second->enabled);
    screen->DisableAllButtons();
    EXPECT_FALSE(first->enabled || second->enabled);
}

TEST_F(KSInteractiveScreenTest, LaidOutButtonsAreFoundByName) {
    screen->LayoutScreen("Reward", 1);
    zobrin::KSButton* ok = screen->GetButtonByName("okButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getName(), "okButton");
    // A name alone is not enough, since the object must also be a button; callers get null in both
    // failing cases.
    EXPECT_EQ(screen->GetButtonByName("bg"), nullptr) << "a sprite that is not a button";
    EXPECT_EQ(screen->GetButtonByName("nothing"), nullptr);
}

TEST_F(KSInteractiveScreenTest, AFaderGoesIntoTheDisplayList) {
    screen->AddScreenFaderWithAlpha(0.3f);
    ASSERT_EQ(screen->getNumberOfChildren(), 1);
    // The fader is the one child, so the front of the list must be it.
    auto* fader = dynamic_cast<zobrin::KSScreenFader*>(screen->getChildren().front());
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->getAlpha(), 0.3f);
}

}  // namespace
