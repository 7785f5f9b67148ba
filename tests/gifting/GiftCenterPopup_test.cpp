// The product's gift center popup: the tab it opens on and the widget each
// tab shows with the popup's gift, the message without a Facebook login,
// the selection cleared by every switch and by closing, the inbox rebuilt on
// the gifting manager's update and nothing else, and the tab-click reports.
#include "gifting/GiftCenterPopup.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "gifting/GiftCollectWidget.h"
#include "gifting/GiftSendRequestWidget.h"
#include "gifting/GiftWidgetView.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/PopupTestKit.h"
#include "support/ProductGiftCenterKit.h"

#include <gtest/gtest.h>

namespace {

using lvb::GiftCenterPopup;

// Opens the gift center popup on a chosen tab with a gift text and checks the widget, buttons,
// native calls, friend selection and analytics that result. Open, Button, Steps and the popup
// itself come from the base fixture, while the selection and the requests live in the gifting
// manager reached through Nb(). Tests therefore prepare the login state and the requests before
// Open, then switch tabs or close and look at both the popup and the manager. Manager updates are
// queued notifications, so they take effect in a test only once DeliverQueued has run.
class GiftCenterPopupTest : public zbrtest::ProductGiftCenterTest {
protected:
    // Selects through the manager, not through a tile. The friend list must not be empty, since
    // its first entry is dereferenced unchecked.
    void SelectFirstFriend() { Nb()->AddToSelectedFriendList(Nb()->GetFriends().begin()->second); }
};

TEST_F(GiftCenterPopupTest, EachTabShowsItsWidgetWithThePopupsGift) {
    const struct {
        const char* tab;
        const char* widgetId;
    } cases[] = {
        {"SentTabBtn", "send"},
        {"RequestTabBtn", "request"},
        {"GiftsTabBtn", "GiftsView"},
        {"InboxTabBtn", "collect"},
    };
    for (const auto& c : cases) {
        Open(c.tab, "randomCollectibles:c7:");
        zobrin::KSWidgetView* widget = popup->GetCurrentTabWidget();
        ASSERT_NE(widget, nullptr) << c.tab;
        EXPECT_EQ(widget->GetWidgetId(), c.widgetId);
        EXPECT_EQ(Button(c.tab)->GetFrame(), 2) << "the selected tab shows its selected frame";
        // Only the send and request widgets expose the gift this way; for other widgets the cast
        // gives null and the check is skipped. The text is split at its colons and the empty part
        // after the last one is kept, so three parts are expected.
        if (auto* sendOrRequest = dynamic_cast<lvb::GiftSendRequestWidget*>(widget)) {
            auto* model = sendOrRequest->GetModel<zobrin::KSGenericWidgetModel<std::vector<std::string>>>();
            EXPECT_EQ(model->value, (std::vector<std::string>{"randomCollectibles", "c7", ""}));
        }
        EXPECT_EQ(Button("FbConnect"), nullptr) << "logged in: no connect button";
    }
}

TEST_F(GiftCenterPopupTest, TheWebGameIsHiddenWhileTheCenterIsUp) {
    constexpr const char* kTransition = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
    for (const char* method : {"HideTransitionView", "ShowTransitionView"})
        jni::hosttest::registerAnswer(kTransition, method, "()V", jni::Value());
    // Drops calls recorded earlier, so the counts below belong to this popup alone.
    jni::hosttest::clearRecordedCalls();
    Open("GiftsTabBtn");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kTransition, "HideTransitionView").size(), 1u);
    EXPECT_TRUE(jni::hosttest::recordedCallsTo(kTransition, "ShowTransitionView").empty());
    popup->CloseBtnTapped();
    Steps(10);
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kTransition, "ShowTransitionView").size(), 1u);
}

TEST_F(GiftCenterPopupTest, WithoutAFacebookLoginATabShowsTheConnectMessage) {
    // Has to be set before Open, as the popup is not told of a login change afterwards.
    world.facebook.state().loggedIn = false;
    Open("SentTabBtn");
    EXPECT_EQ(popup->GetCurrentTabWidget(), nullptr);
    ASSERT_NE(popup->GetMessageLabel(), nullptr);
    EXPECT_TRUE(popup->GetMessageLabel()->IsVisible());
    EXPECT_EQ(popup->GetMessageLabel()->GetText(), GiftCenterPopup::kNotConnectedText);
    EXPECT_NE(Button("FbConnect"), nullptr);
}

TEST_F(GiftCenterPopupTest, SwitchingOrClosingClearsTheSelection) {
    Open("SentTabBtn");
    auto* first = dynamic_cast<lvb::GiftSendRequestWidget*>(popup->GetCurrentTabWidget());
    ASSERT_NE(first, nullptr);
    // Typed text marks this particular widget. If the same widget survived the switch, the field
    // would still read "An".
    first->GetSearchField()->setString("An");
    SelectFirstFriend();
    // Choosing the tab that is already open is not a no-op: it clears the selection and replaces
    // the widget. The old pointer is not used after this, and the new widget is fetched from the
    // popup.
    popup->TabSwitched(Button("SentTabBtn"));  // the same tab again
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 0u);
    auto* again = dynamic_cast<lvb::GiftSendRequestWidget*>(popup->GetCurrentTabWidget());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSearchField()->getString(), "") << "the tab's widget is built anew";
    EXPECT_EQ(Button("SentTabBtn")->GetFrame(), 2);

    // A friend is selected again before each step, because the step before has emptied the list
    // and a count of 0 would otherwise prove nothing.
    SelectFirstFriend();
    popup->TabSwitched(Button("RequestTabBtn"));
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 0u) << "no selection carries from Sent to Request";
    EXPECT_EQ(Button("SentTabBtn")->GetFrame(), 0);
    EXPECT_EQ(popup->GetTab(), "RequestTabBtn");

    SelectFirstFriend();
    popup->CloseBtnTapped();
    Steps(10);
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 0u);
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(GiftCenterPopupTest, OnlyTheInboxIsRebuiltByTheManagersUpdate) {
    world.AddRequest("r1", "f1", "send", "coins", "1");
    world.Load();
    Open("InboxTabBtn");
    auto* inbox = dynamic_cast<lvb::GiftCollectWidget*>(popup->GetCurrentTabWidget());
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(zbrtest::TileIdsOf(inbox->GetScroller()), std::vector<std::string>{"r1"});

    Nb()->DeleteAppRequest("r1");  // posts the update
    zbrtest::NotificationCatcher::DeliverQueued();
    // The same inbox pointer is used after the update, so the widget stays in place and only its
    // tiles are rebuilt.
    EXPECT_TRUE(zbrtest::TileIdsOf(inbox->GetScroller()).empty());

    popup->TabSwitched(Button("SentTabBtn"));
    auto* sent = dynamic_cast<lvb::GiftSendRequestWidget*>(popup->GetCurrentTabWidget());
    ASSERT_NE(sent, nullptr);
    // The text serves as a marker again: a rebuilt Sent tab would come back with an empty field.
    sent->GetSearchField()->setString("An");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        lvb::NBGiftingManager::kUpdateUI);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(sent->GetSearchField()->getString(), "An") << "the Sent tab is left as it is";
}

TEST_F(GiftCenterPopupTest, TheSentAndRequestTabsReportTheirClick) {
    const struct {
        const char* tab;
        const char* gift;
        const char* item;  // null: no report
    } cases[] = {
        {"SentTabBtn", "giftBox::", "giftbox"},
        {"RequestTabBtn", "randomCollectibles:c7:", "collectible"},
        {"SentTabBtn", "coins::", nullptr},
        {"GiftsTabBtn", "giftBox::", nullptr},
    };
    for (const auto& c : cases) {
        // Restarted for each row, so clicks from earlier rows are not counted. Opening the popup
        // on a tab already counts as a click; no TabSwitched call is needed.
        zbrtest::RestartAnalytics();
        Open(c.tab, c.gift);
        std::vector<std::string> clicks;
        for (const std::string& text : zbrtest::PlayerActionTexts("giftcenter"))
            if (text.find("|click|") != std::string::npos) clicks.push_back(text);
        if (c.item) {
            ASSERT_EQ(clicks.size(), 1u) << c.tab << " " << c.gift;
            // Searching backwards from position 0 makes this a test for a prefix: giftBox on the
            // Sent tab must start with "giftcenter|giftbox|click|", and whatever follows is left
            // unchecked.
            EXPECT_EQ(clicks[0].rfind(std::string("giftcenter|") + c.item + "|click|", 0), 0u) << clicks[0];
        } else {
            EXPECT_TRUE(clicks.empty()) << c.tab << " " << c.gift;
        }
    }
}

}  // namespace
