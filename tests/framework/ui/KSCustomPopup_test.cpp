// The custom popup: the generic frame (or not), the named layout with widgets
// made by name through the game delegate, the close button guarded by a
// cover and by the hosted widgets' agreement, the hosted widgets' way back to
// the popup, the events forwarded to them, and the web-game views hidden
// while it is open.
#include "framework/ui/KSCustomPopup.h"

#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/hub/KSGame.h"

#include "support/HubTestKit.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zobrin::KSCustomPopup;
using Lines = std::vector<std::string>;

// One list is shared by all hosted widgets, so the order of calls between widgets can be checked
// as well. It lives on between tests, which is why SetUp clears it.
Lines& Journal() {
    static Lines journal;
    return journal;
}

// A hosted widget that is a parent wrapper; whether it lets the popup close is set per name.
class HostedWidget : public zobrin::KSWidgetPanel, public zobrin::KSWidgetViewParentWrapper {
public:
    HostedWidget(const std::string& id, bool agrees) : KSWidgetPanel(id), m_agrees(agrees) {}
    void ParentRevealed() override { Note("revealed"); }
    void ClosingParent() override { Note("closing"); }
    // The question is noted before the answer is given, so a refusal leaves its trace in the
    // journal too.
    bool ShouldInitiateCloseAction() override {
        Note("asked");
        return m_agrees;
    }
    void Minimised() override { Note("minimised"); }
    void Maximised() override { Note("maximised"); }

private:
    // An entry is the widget's id and the event, as in "InfoWidget asked".
    void Note(const std::string& what) { Journal().push_back(GetWidgetId() + " " + what); }
    bool m_agrees;
};

// The product delegate with a widget factory: the names it knows, and whether each agrees to close.
class WidgetDelegate : public zbrtest::RecordingDelegate {
public:
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override {
        // Recorded before the lookup, so names the factory does not know are seen as well. Those
        // go on to the base delegate.
        asked.push_back(name);
        auto it = known.find(name);
        if (it == known.end()) return RecordingDelegate::CreateWidgetView(name);
        return new HostedWidget(name, it->second);
    }
    // The value is what the widget answers when asked whether the popup may close. It is read when
    // the widget is made, so a test has to change it before Show. The third name serves the prefix
    // test.
    std::map<std::string, bool> known{
        {"InfoWidget", true}, {"OtherWidget", true}, {"GenericDeleteInfoWidget", true}};
    Lines asked;
};

class KSCustomPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        zbrtest::PackageUIFixtures(folders);
        // A new delegate for each test, so changes to the known names and the list of names asked
        // for do not carry over.
        delegate = new WidgetDelegate();
        kestova::KSGame::SetDelegate(delegate);
        Journal().clear();
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
    }
    KSCustomPopup* Show(KSCustomPopup* made) {
        popup = made;
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        // Enough steps to bring the popup all the way up: by then the hosted widgets have been
        // told that it is revealed. Tests that look at later events clear the journal after this.
        for (int i = 0; i < 32; ++i) Step();
        return popup;
    }
    // The popup is only configured here, not shown, so a test can still change its fields before
    // Show loads the layout.
    KSCustomPopup* Make(bool closeEnabled = true) {
        auto* made = new KSCustomPopup(true);
        made->layoutName = "popups/CustomTest";
        made->closeEnabled = closeEnabled;
        return made;
    }
    static void Step() {
        // One step delivers the waiting notifications, moves the tweens on and then runs a frame,
        // so the frame sees what the first two have changed.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    // The button belongs to the frame and carries the frame's name in its own. The result is null
    // when no frame was laid out.
    zobrin::KSButton* CloseButton() const {
        return popup->GetLayoutObjectByName<zobrin::KSButton>("CloseBtnMediumBg");
    }
    bool Open() const { return manager->GetTopScreen() == popup; }
    void Back() {
        manager->HandleBackButton();
        Step();
    }

    WidgetDelegate* delegate = nullptr;
    KSCustomPopup* popup = nullptr;
    zobrin::ZBRScreenManager* manager = nullptr;
};

TEST_F(KSCustomPopupTest, TheFrameAndTheLayoutWithWidgetsMadeByName) {
    engine::hosttest::LogCapture lines;
    Show(Make());
    EXPECT_EQ(popup->GetBackgroundName(), "MediumBg");
    EXPECT_NE(popup->GetLayoutObjectByName("MediumBg"), nullptr);
    ASSERT_NE(CloseButton(), nullptr);
    EXPECT_TRUE(CloseButton()->IsVisible());
    EXPECT_EQ(popup->GetLayoutObjectByName("CoverMediumBg"), nullptr) << "no cover while closing is enabled";
    // All three names in the layout are asked for in order, but NoSuchWidget gives no widget,
    // which leaves two hosted views.
    EXPECT_EQ(delegate->asked, (Lines{"InfoWidget", "OtherWidget", "NoSuchWidget"}));
    ASSERT_EQ(popup->GetHostedViews().size(), 2u) << "an unknown name gives no widget";
    for (zobrin::KSWidgetView* view : popup->GetHostedViews()) {
        EXPECT_EQ(dynamic_cast<HostedWidget*>(view)->GetParent(), popup);
        // The widgets and the close button are on the same layer.
        EXPECT_FLOAT_EQ(view->getObjectLayer(), 1);
    }
    EXPECT_FLOAT_EQ(CloseButton()->getObjectLayer(), 1);
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views hidden"));
    EXPECT_EQ(Journal(), (Lines{"InfoWidget revealed", "OtherWidget revealed"}));

    popup->TriggerClose();  // without asking the widgets
    for (int i = 0; i < 8; ++i) Step();
    // The journal has not grown: TriggerClose goes past both the "closing" notice and the question
    // that CloseButtonClick puts to the widgets.
    EXPECT_EQ(Journal(), (Lines{"InfoWidget revealed", "OtherWidget revealed"}));
    // The fixture holds no reference of its own to the popup, so after the close the manager is
    // asked and not the popup.
    EXPECT_EQ(manager->GetScreenCount(), 0);
    EXPECT_TRUE(lines.contains("[KSCasinoManager] web-game views shown"));
}

TEST_F(KSCustomPopupTest, WithClosingDisabledTheCoverHidesTheDisabledCloseButtonAndBackDoesNothing) {
    Show(Make(false));
    ASSERT_NE(CloseButton(), nullptr);
    EXPECT_FALSE(CloseButton()->IsVisible());
    // The button is hidden and disabled as well, so it is not merely out of sight behind the
    // cover.
    EXPECT_EQ(CloseButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_NE(popup->GetLayoutObjectByName("CoverMediumBg"), nullptr);
    Back();
    EXPECT_FALSE(popup->getExitingPopUp());
    EXPECT_TRUE(Open());
}

TEST_F(KSCustomPopupTest, AWidgetHoldingTheCloseBackIsToldButTheNextIsNotAsked) {
    delegate->known["InfoWidget"] = false;
    Show(Make());
    Journal().clear();
    popup->CloseButtonClick(nullptr);
    // Every widget is told of the closing, but the asking stops at the first refusal: InfoWidget
    // says no, so OtherWidget has a "closing" entry and no "asked".
    EXPECT_EQ(Journal(), (Lines{"InfoWidget closing", "InfoWidget asked", "OtherWidget closing"}));
    EXPECT_FALSE(popup->getExitingPopUp());
    EXPECT_TRUE(Open());
}

TEST_F(KSCustomPopupTest, WhenAllAgreeTheCloseButtonClosesUnlessKeptOpen) {
    for (bool keepOpen : {true, false}) {
        KSCustomPopup* made = Make();
        made->keepOpenOnClose = keepOpen;
        Show(made);
        // Clears the "revealed" entries from Show, leaving only what the click causes.
        Journal().clear();
        popup->CloseButtonClick(nullptr);
        EXPECT_EQ(Journal(), (Lines{"InfoWidget closing", "InfoWidget asked", "OtherWidget closing",
                                    "OtherWidget asked"}));
        // The widgets are asked in both rounds and agree; keepOpenOnClose alone decides whether
        // the popup then starts to leave.
        EXPECT_EQ(popup->getExitingPopUp(), !keepOpen);
        // The first round leaves its popup open, so everything is reset before the next one, and
        // the delegate has to be set again.
        ResetAll();
        delegate = new WidgetDelegate();
        kestova::KSGame::SetDelegate(delegate);
    }
}

TEST_F(KSCustomPopupTest, AWidgetDisablingTheCloseButtonLeavesTheBackButtonWorking) {
    Show(Make());
    zobrin::KSWidgetViewParent* parent = dynamic_cast<HostedWidget*>(popup->GetHostedViews()[0])->GetParent();
    parent->DisableCloseButton();
    EXPECT_EQ(CloseButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    // A touch on the very centre of the button is refused, so it is the disabled state that stops
    // it and not a miss.
    EXPECT_FALSE(CloseButton()->HandleTouchAtX(static_cast<int>(CloseButton()->GetCenterX()),
                                               static_cast<int>(CloseButton()->GetCenterY())));
    // Unlike closeEnabled set to false, which blocks the back button too, this switches off the
    // button alone.
    Back();
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(KSCustomPopupTest, WithoutTheFrameOnlyTheOwnLayoutIsLaidOut) {
    KSCustomPopup* made = Make();
    made->loadFrameLayout = false;
    Show(made);
    EXPECT_EQ(popup->GetLayoutObjectByName("MediumBg"), nullptr);
    // The close button comes with the frame, so without the frame there is none, while the widgets
    // of the own layout are still made.
    EXPECT_EQ(CloseButton(), nullptr);
    EXPECT_EQ(popup->GetHostedViews().size(), 2u);
}

TEST_F(KSCustomPopupTest, ThePrefixCompletesTheWidgetName) {
    KSCustomPopup* made = Make();
    made->widgetNamePrefix = "GenericDelete";
    Show(made);
    EXPECT_EQ(delegate->asked[0], "GenericDeleteInfoWidget");
    // OtherWidget would be known without the prefix, so a single view shows that the prefix is put
    // before that name as well.
    ASSERT_EQ(popup->GetHostedViews().size(), 1u);
    EXPECT_EQ(popup->GetHostedViews()[0]->GetWidgetId(), "GenericDeleteInfoWidget");
}

TEST_F(KSCustomPopupTest, CoveredAndUncoveredTheWidgetsAreTold) {
    Show(Make());
    Journal().clear();
    auto* over = new zbrtest::RecordingPopup("Over", nullptr, false);
    zobrin::KSPopupManager::GetInstance()->AddPopup(over, true);
    // Checked without a step in between: adding with true puts the new popup on top at once, and
    // the widgets below hear of it during the call.
    EXPECT_EQ(Journal(), (Lines{"InfoWidget minimised", "OtherWidget minimised"}));
    over->ClosePopUp();
    // One step after the close is enough for the widgets to be told that their popup is on top
    // again.
    Step();
    EXPECT_EQ(Journal(), (Lines{"InfoWidget minimised", "OtherWidget minimised", "InfoWidget maximised",
                                "OtherWidget maximised"}));
}

TEST_F(KSCustomPopupTest, ASizeOutOfRangeMakesNoFrameButStillTheWidgets) {
    // Closing is disabled on purpose: with a frame this would bring a cover, so the missing cover
    // is a further sign that no frame was made.
    KSCustomPopup* made = Make(false);
    made->size = 9;
    Show(made);
    EXPECT_EQ(popup->GetBackgroundName(), "");
    EXPECT_EQ(popup->GetLayoutObjectByName("CoverMediumBg"), nullptr);
    EXPECT_EQ(popup->GetHostedViews().size(), 2u);
}

}  // namespace
