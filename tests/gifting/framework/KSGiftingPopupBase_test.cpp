// The framework gifting popup base: the frame layout's objects and touch
// order, the titles, tab and analytics of each screen type with and without a
// Facebook login, the footer, tab switching and closing, the Facebook login
// and the mobile share sheet.
#include "gifting/framework/KSGiftingPopupBase.h"

#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingManager.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::GiftingScreenSrc;
using zobrin::KSButton;
using zobrin::KSGiftingPopupBase;

std::string Defaults(const std::string& imageUrl = "") {
    return R"({"giftSendLimit": "10", "giftRequestLimit": "10", "giftInviteLimit": "10",
               "sendTitleNonFB": "Send\\nGifts", "sendSubTitleNonFB": "to friends",
               "requestTitleNonFB": "Ask", "requestSubTitleNonFB": "for\\ngifts",
               "collectTitleNonFB": "Collect", "collectSubTitleNonFB": "your gifts",
               "inviteTitleNonFB": "Invite", "inviteSubTitleNonFB": "your friends",
               "mobileInviteTitle": "Play with me", "mobileInviteSubject": "https://game.example/join",
               "mobileInviteImgUrl": ")" +
           imageUrl + R"("})";
}

// The smallest screen of a tab: its type, and a note of each hook the base calls.
class TabPopup : public KSGiftingPopupBase {
public:
    TabPopup(GiftingScreenSrc type, std::vector<std::string>* journal, bool applyTween = false)
        : KSGiftingPopupBase(false, applyTween), journal(journal) {
        // Set in the constructor's body, after the base has been built, so the base's constructor
        // cannot depend on it. It has to be in place before the popup is pushed, because loading
        // chooses the disabled tab, the titles and the tracked view by it.
        currentScreenType = type;
    }
    void OnScrollObjectTouch(engine::Object*, bool) override {}
    void PopupScreenRevealed() override { journal->push_back("revealed"); }
    void OnSendTabClick() override { Note("send tab"); }
    void OnCollectTabClick() override { Note("collect tab"); }
    void OnRequestTabClick() override { Note("request tab"); }
    void OnInviteTabClick() override { Note("invite tab"); }
    // Writes its entry before the base runs, so the entry shows the tween setting as the caller
    // left it: "close" after a tab click, "close tweened" after the close button.
    void ClosePopUp() override {
        journal->push_back(std::string("close") + (getApplyTween() ? " tweened" : ""));
        KSGiftingPopupBase::ClosePopUp();
    }
    // The suffix turns a wrong order into a failed comparison: a handler run too late would leave
    // "collect tab after close" where the test expects exactly "collect tab".
    void Note(const std::string& what) {
        // A tab's handler runs while the popup is still open.
        journal->push_back(what + (getExitingPopUp() || getExited() ? " after close" : ""));
    }
    // Points to the fixture's list and is not owned. Popups opened in one test share it, so a test
    // clears it before the step it wants to observe.
    std::vector<std::string>* journal;
};

class KSGiftingPopupBaseTest : public zbrtest::FrameworkGiftingScreenTest<zbrtest::HubTest> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        // Analytics start afresh for each test, since the tests expect exact numbers of events,
        // one in some and none in others.
        zbrtest::RestartAnalytics();
        world.Install(Defaults());
        // Logged out is the starting point, which is what makes the NonFB titles appear. The
        // logged-in test switches this flag before it opens its popup.
        world.facebook.state().loggedIn = false;
        FrameworkGiftingWorld::InitWithFixtureLayouts();
    }
    void TearDown() override {
        FrameworkGiftingWorld::Finish();
        HubTest::TearDown();
        ReleaseKept();
    }
    TabPopup* Open(GiftingScreenSrc type, bool applyTween = false) {
        return Push(new TabPopup(type, &journal, applyTween));
    }
    // Keeps the events of the gift centre that also contain the given text. Passing "giftcenter"
    // itself makes the second condition hold whenever the first does, so it returns every gift
    // centre event.
    static std::vector<std::string> GuiEventsOf(const std::string& screen) {
        std::vector<std::string> found;
        for (const std::string& event : zbrtest::GuiEvents())
            if (event.find("|giftcenter|") != std::string::npos && event.find(screen) != std::string::npos)
                found.push_back(event);
        return found;
    }
    FrameworkGiftingWorld world;
    std::vector<std::string> journal;
};

TEST_F(KSGiftingPopupBaseTest, LoadingBuildsTheFrameAndTakesTheFooterAndFrameOutOfTheDisplayList) {
    TabPopup* popup = Open(zobrin::GiftingScreenSrcSend);
    ASSERT_EQ(Top(), popup);
    // The order matters, as this array is compared with the popup's touch list further down.
    KSButton* buttons[] = {popup->getCloseButton(), popup->getSendTab(),   popup->getCollectTab(),
                           popup->getRequestTab(),  popup->getInviteTab(), popup->getFbConnectBtn(),
                           popup->getMobileInvite()};
    for (KSButton* button : buttons) ASSERT_NE(button, nullptr);
    ASSERT_NE(popup->getTitleLbl(), nullptr);
    ASSERT_NE(popup->getSubTitleLbl(), nullptr);
    ASSERT_NE(popup->getGiftingFooterText(), nullptr);
    ASSERT_NE(popup->getBgFrame(), nullptr);
    ASSERT_NE(popup->getGiftingFooterBase(), nullptr);
    ASSERT_NE(popup->getGiftingDefaultsVO(), nullptr);
    // The defaults still hold a backslash and an n here; the line break is made when the title is
    // shown.
    EXPECT_EQ(popup->getGiftingDefaultsVO()->sendTitleNonFB, "Send\\nGifts");

    // The popup draws these itself, over the child's list.
    for (zobrin::ZBRDrawable* own : {static_cast<zobrin::ZBRDrawable*>(popup->getGiftingFooterText()),
                                     static_cast<zobrin::ZBRDrawable*>(popup->getGiftingFooterBase()),
                                     static_cast<zobrin::ZBRDrawable*>(popup->getBgFrame())})
        EXPECT_EQ(popup->getIndexOfDisplayChild(own), -1) << own->getName();
    EXPECT_GE(popup->getIndexOfDisplayChild(popup->getCloseButton()), 0);
    EXPECT_GE(popup->getIndexOfDisplayChild(popup->getTitleLbl()), 0);

    // Comparing whole lists checks the order and also that nothing else takes touches. The hidden
    // mobile invite button is in the list all the same.
    std::vector<zobrin::ZBRTouchable*> expected(std::begin(buttons), std::end(buttons));
    EXPECT_EQ(popup->GetInteractionList(), expected) << "close, the four tabs, Facebook, mobile invite";
    EXPECT_FALSE(popup->getMobileInvite()->IsVisible()) << "hidden unless a subclass shows it";
    EXPECT_TRUE(popup->getFbConnectBtn()->IsVisible());
    EXPECT_FALSE(popup->getGiftingFooterText()->IsVisible());
    EXPECT_FALSE(popup->getGiftingFooterBase()->IsVisible());
    ASSERT_NE(popup->getTitleLbl()->GetTextNode(), nullptr);
    EXPECT_EQ(popup->getTitleLbl()->GetTextNode()->getWidth(),
              zobrin::BMFontNodeLabel::GetHDWidth(KSGiftingPopupBase::kTitleLineWidth));
    // Each tab carries its screen type as a string for OnTabClick, and 3 is the send screen. A tab
    // without a value would give -1 and fail.
    EXPECT_EQ(popup->getSendTab()->getCallbackValue()
                  ? dynamic_cast<engine::String*>(popup->getSendTab()->getCallbackValue())->intValue()
                  : -1,
              3);
    // Two frames are run because one could not show that the second update leaves the hook alone.
    Frame();
    Frame();
    EXPECT_TRUE(popup->getIsRevealed());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "revealed"), 1)
        << "the hook runs at the first update only";
}

TEST_F(KSGiftingPopupBaseTest, EachScreenTypeDisablesItsTabTracksItsViewAndShowsItsTitles) {
    struct Case {
        GiftingScreenSrc type;
        const char* tracked;
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {{zobrin::GiftingScreenSrcCollect, "collect", "Collect", "your gifts"},
                          {zobrin::GiftingScreenSrcRequest, "request", "Ask", "for\ngifts"},
                          {zobrin::GiftingScreenSrcSend, "send", "Send\nGifts", "to friends"},
                          {zobrin::GiftingScreenSrcInvite, "invite", "Invite", "your friends"}};
    for (const Case& c : cases) {
        zbrtest::ClearAnalyticsRecords();
        TabPopup* popup = Open(c.type);
        // Listed in the order of the screen types, which start at 1, so tab i belongs to type i +
        // 1. For the send screen, type 3, only i = 2 may be disabled.
        KSButton* tabs[] = {popup->getCollectTab(), popup->getRequestTab(), popup->getSendTab(),
                            popup->getInviteTab()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tabs[i]->getCurrentState() == zobrin::kButtonStateDisabled, i + 1 == c.type)
                << c.tracked << " tab " << i + 1;
        EXPECT_EQ(popup->getTitleLbl()->GetText(), c.title) << c.tracked;
        EXPECT_EQ(popup->getSubTitleLbl()->GetText(), c.subtitle) << c.tracked;
        EXPECT_FLOAT_EQ(popup->getTitleLbl()->GetScaleFromCenter(),
                        world.Manager()->getGiftPopupTitleFontScale());
        EXPECT_FLOAT_EQ(popup->getSubTitleLbl()->GetScaleFromCenter(),
                        world.Manager()->getGiftPopupSubTitleFontScale());
        // The name is enclosed in bars so that it matches a whole field, as in "|send|click". One
        // event is expected for each opening.
        const std::vector<std::string> events = GuiEventsOf(std::string("|") + c.tracked + "|click");
        EXPECT_EQ(events.size(), 1u) << c.tracked;
        // Each popup is closed and given frames to leave before the next case opens its own.
        popup->OnCloseBtnClick(nullptr);
        Frames(10);
    }
}

TEST_F(KSGiftingPopupBaseTest, AnUnknownTypeEnablesEveryTabTracksNothingAndEmptiesTheTitles) {
    // The types in use run from 1 to 4, so 7 matches no tab, and so does the 0 used below.
    TabPopup* popup = Open(static_cast<GiftingScreenSrc>(7));
    for (KSButton* tab :
         {popup->getCollectTab(), popup->getRequestTab(), popup->getSendTab(), popup->getInviteTab()})
        EXPECT_NE(tab->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_TRUE(GuiEventsOf("giftcenter").empty());
    // The labels are filled first, so that finding them empty afterwards proves that the unknown
    // type cleared them and that they were not simply never set.
    popup->SetPopupTitleAndSubTitle("x", "y");
    popup->SetCurrentScreenType(static_cast<GiftingScreenSrc>(0));
    EXPECT_EQ(popup->getTitleLbl()->GetText(), "");
    EXPECT_EQ(popup->getSubTitleLbl()->GetText(), "");
}

TEST_F(KSGiftingPopupBaseTest, LoggedInToFacebookTheConnectButtonGoesAndTheBaseSetsNoTitles) {
    world.facebook.state().loggedIn = true;
    TabPopup* popup = Open(zobrin::GiftingScreenSrcSend);
    EXPECT_TRUE(popup->getIsFbLoggedIn());
    EXPECT_FALSE(popup->getFbConnectBtn()->IsVisible());
    // The button is disabled as well as hidden, so hiding is not the only thing that keeps it out
    // of use.
    EXPECT_EQ(popup->getFbConnectBtn()->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_EQ(popup->getTitleLbl()->GetText(), "");
    EXPECT_EQ(popup->getSubTitleLbl()->GetText(), "");
    // Disabling the tab and tracking the view do not depend on the login; only the titles and the
    // connect button do.
    EXPECT_EQ(popup->getSendTab()->getCurrentState(), zobrin::kButtonStateDisabled) << "the tab still is";
    EXPECT_EQ(GuiEventsOf("|send|click").size(), 1u);
}

TEST_F(KSGiftingPopupBaseTest, TheFooterShowsItsTextOnItsLinesAndHidesAgain) {
    TabPopup* popup = Open(zobrin::GiftingScreenSrcCollect);
    popup->ShowFooterText("");
    EXPECT_FALSE(popup->getGiftingFooterText()->IsVisible()) << "an empty text is ignored";
    // The C++ literal holds a backslash and an n, the same form as in the defaults, and the footer
    // turns the pair into a line break just as the titles do.
    popup->ShowFooterText("3 gifts\\nleft");
    EXPECT_TRUE(popup->getGiftingFooterText()->IsVisible());
    EXPECT_TRUE(popup->getGiftingFooterBase()->IsVisible());
    EXPECT_EQ(popup->getGiftingFooterText()->GetText(), "3 gifts\nleft");
    EXPECT_FLOAT_EQ(popup->getGiftingFooterText()->GetScaleFromCenter(),
                    world.Manager()->getGiftLabelFontScale());
    // Hiding empties the text as well as hiding both objects, so an old footer cannot reappear
    // with the base.
    popup->HideFooterText();
    EXPECT_FALSE(popup->getGiftingFooterText()->IsVisible());
    EXPECT_FALSE(popup->getGiftingFooterBase()->IsVisible());
    EXPECT_EQ(popup->getGiftingFooterText()->GetText(), "");
}

TEST_F(KSGiftingPopupBaseTest, TheShownTabDoesNothingAnotherRunsItsHandlerThenLeavesUntweened) {
    // Opened with tweening on, so that leaving without a tween has to be the work of the tab
    // click.
    TabPopup* popup = Open(zobrin::GiftingScreenSrcSend, true);
    Frames(40);  // the tween-in ends
    // Drops the "revealed" entry from opening, so that the journal stays empty if the click is
    // ignored.
    journal.clear();
    popup->OnTabClick(zobrin::ZBRString::createWithInt(3));
    EXPECT_TRUE(journal.empty()) << "the tab of the shown screen";
    EXPECT_FALSE(popup->getExited());

    const std::pair<int, const char*> tabs[] = {{1, "collect tab"}, {2, "request tab"}, {4, "invite tab"}};
    for (const auto& [value, handler] : tabs) {
        journal.clear();
        TabPopup* shown = popup;
        // The click on the shown tab left the first popup open, so it serves for value 1. That
        // click then closes it, and each later value needs a popup of its own.
        if (value != 1) shown = Open(zobrin::GiftingScreenSrcSend, true);
        Frames(40);
        journal.clear();
        shown->OnTabClick(zobrin::ZBRString::createWithInt(value));
        // The handler comes first and the close second. The entry reads "close" without "tweened"
        // although the popup was opened with tweening, so the click turns it off before closing.
        EXPECT_EQ(journal, (std::vector<std::string>{handler, "close"})) << value;
        EXPECT_TRUE(shown->getExited()) << "left at once, without the tween-out";
        Frame();
    }
}

TEST_F(KSGiftingPopupBaseTest, TheCloseButtonTweensThePopupOut) {
    // Opened without tweening, the reverse of the tab test: the "close tweened" entry below shows
    // that the close button turns the tween on itself.
    TabPopup* popup = Open(zobrin::GiftingScreenSrcSend);
    popup->OnCloseBtnClick(popup->getCloseButton());
    EXPECT_EQ(journal.back(), "close tweened");
    EXPECT_TRUE(popup->getExitingPopUp());
    EXPECT_FALSE(popup->getExited()) << "still tweening out";
    // Gives the tween time to end. Afterwards the pointer is only compared with the top screen and
    // not read through.
    Frames(10);
    EXPECT_NE(Top(), popup);
}

TEST_F(KSGiftingPopupBaseTest, FacebookConnectStartsTheLoginNamingThePopup) {
    TabPopup* popup = Open(zobrin::GiftingScreenSrcSend);
    // Prepares an answer for the Java method before the click; the signature ()V stands for no
    // arguments and no result.
    jni::hosttest::registerAnswer(zbrtest::FacebookGiftingKit::kClass, "DoFBLoginWithPermissions", "()V",
                                  jni::Value());
    popup->OnFbConnectBtnClick(popup->getFbConnectBtn());
    // The name is kept in the game object and is not passed to Java, whose login call takes no
    // arguments.
    EXPECT_EQ(kestova::KSGame::GetInstance()->getFbSyncPopupName(), "GiftingPopup");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(zbrtest::FacebookGiftingKit::kClass, "DoFBLoginWithPermissions")
                  .size(),
              1u);
}

TEST_F(KSGiftingPopupBaseTest, TheMobileInviteSharesWithTheImageOnlyWhenOneIsSet) {
    struct Case {
        std::string image;
        const char* method;
        std::vector<std::string> args;
    };
    const Case cases[] = {{"", "ShowShareActionSheet", {"Play with me", "https://game.example/join"}},
                          {"https://cdn.example/invite.png",
                           "ShowShareActionSheetWithImage",
                           {"Play with me", "https://game.example/join", "https://cdn.example/invite.png"}}};
    for (const Case& c : cases) {
        // The defaults are replaced before the popup opens, so that each case's popup is loaded
        // with its own image address.
        FrameworkGiftingWorld::SetDefaults(Defaults(c.image));
        TabPopup* popup = Open(zobrin::GiftingScreenSrcInvite);
        // Cleared after opening, so that only calls made by the click are looked at.
        jni::hosttest::clearRecordedCalls();
        popup->OnMobileInviteClick(popup->getMobileInvite());
        std::vector<std::vector<std::string>> shares;
        for (const auto& call : jni::hosttest::recordedCalls()) {
            // The shorter method name is the start of the longer one, so this test lets both
            // through. A share by the wrong method is then caught by the comparison below and not
            // skipped.
            if (call.methodName.rfind("ShowShareActionSheet", 0) != 0) continue;
            EXPECT_EQ(call.methodName, c.method);
            std::vector<std::string> args;
            for (const jni::Value& arg : call.args) args.push_back(arg.asString());
            shares.push_back(args);
        }
        // Stops the test unless there was exactly one share, because the next line reads the first
        // entry.
        ASSERT_EQ(shares.size(), 1u) << c.method;
        EXPECT_EQ(shares[0], c.args);
        popup->OnCloseBtnClick(nullptr);
        Frames(10);
    }
}

}  // namespace
