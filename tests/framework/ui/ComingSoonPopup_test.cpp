// The coming-soon notice: the "ComingSoon" layout with its pictures as they
// are and one close button whatever its type; closing by the button (with the
// closing tween) or the back button; the web-game views hidden while it is
// open and shown again once it has unloaded.
#include "framework/ui/ComingSoonPopup.h"

#include "engine/LogCapture.h"
#include "framework/ui/controls/KSButton.h"

#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::ComingSoonPopup;

class ComingSoonPopupTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        zbrtest::PackageSysPopupFixtures(
            folders, {"Banner", "CloseBtn"},
            zbrtest::ScreenLayout("ComingSoon", {
                                                    {"Banner", "bo", 240, 160},
                                                    {"CloseBtn", "Image", 300, 220},
                                                    {"Title", "Label", 240, 100},
                                                }));
        popup = new ComingSoonPopup();
        popup->retain();  // kept for the checks after it has left the stack
    }
    void TearDown() override {
        popup->release();
        SysPopupTest::TearDown();
    }
    std::vector<zobrin::KSButton*> Buttons() const {
        std::vector<zobrin::KSButton*> buttons;
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (auto* button = dynamic_cast<zobrin::KSButton*>(child)) buttons.push_back(button);
        return buttons;
    }

    ComingSoonPopup* popup = nullptr;
};

TEST_F(ComingSoonPopupTest, ShowsTheLayoutWithOneCloseButtonAndHidesTheWebGames) {
    engine::hosttest::LogCapture lines;
    Show(popup);
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views hidden"));
    EXPECT_NE(popup->GetLayoutObjectByName("Banner"), nullptr) << "plain pictures are built by the layout";
    ASSERT_EQ(Buttons().size(), 1u) << "CloseBtn is a button whatever its type";
    EXPECT_EQ(popup->GetLayoutObjectByName("CloseBtn"), nullptr) << "it cannot be looked up";
    EXPECT_EQ(popup->GetLayoutObjectByName("Title"), nullptr);
    EXPECT_EQ(popup->getChildren().size(), 2u);
}

TEST_F(ComingSoonPopupTest, TheCloseButtonClosesWithTheTweenAndTheWebGamesComeBackAfterUnloading) {
    Show(popup);
    engine::hosttest::LogCapture lines;
    Tap(300, 220);
    EXPECT_TRUE(popup->getExitingPopUp()) << "tweening out";
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_FALSE(lines.contains("web-game views shown")) << "not before it has unloaded";
    Steps(10);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views shown"));
}

TEST_F(ComingSoonPopupTest, TheBackButtonClosesItToo) {
    Show(popup);
    Back();
    EXPECT_TRUE(popup->getExitingPopUp());
    Steps(10);
    EXPECT_FALSE(IsOpen(popup));
}

}  // namespace
