// The gift center's Sent and Request tabs: the friend list and its search,
// ticks within the select limit, select all and the send button, the ticks
// restored from the manager's selection, the send or request with its
// reports, and the check-back state once the gift was sent.
#include "gifting/GiftSendRequestWidget.h"

#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTilePage.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/PopupTestKit.h"
#include "support/ProductGiftCenterKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lvb::FBUserDetailVO;
using lvb::GiftFriendListItem;
using lvb::GiftSendRequestWidget;

class GiftSendRequestWidgetTest : public zbrtest::ProductGiftCenterTest {
protected:
    GiftSendRequestWidget* OpenTab(const std::string& tab = "SentTabBtn",
                                   const std::string& gift = "giftBox::") {
        Open(tab, gift);
        return Tab<GiftSendRequestWidget>();
    }
    // The friends listed, in list order; the rows in the list's pages (those
    // of the pages that came near the view) must be among them, in the same order.
    static std::vector<std::string> Rows(GiftSendRequestWidget* widget) {
        std::vector<std::string> ids;
        for (FBUserDetailVO* user : widget->GetListedFriends()) ids.push_back(user->id);
        size_t next = 0;
        for (const std::string& shown : Shown(widget)) {
            while (next < ids.size() && ids[next] != shown) ++next;
            EXPECT_LT(next, ids.size()) << shown << " is in the list's pages out of its place";
            ++next;
        }
        return ids;
    }
    static std::vector<std::string> Shown(GiftSendRequestWidget* widget) {
        return zbrtest::TileIdsOf(widget->GetFriendList());
    }
    void ScrollToTheEnd(GiftSendRequestWidget* widget) {
        widget->GetFriendList()->SetScrollProgression(1, false);
        Frame();
    }
    static bool Listed(GiftSendRequestWidget* widget, const std::string& id) {
        const std::vector<std::string> ids = Rows(widget);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static GiftFriendListItem* Row(GiftSendRequestWidget* widget, const std::string& id) {
        for (zobrin::KSWidgetView* tile : zbrtest::TilesOf(widget->GetFriendList()))
            if (tile->GetWidgetId() == id) return dynamic_cast<GiftFriendListItem*>(tile);
        return nullptr;
    }
    static void Type(GiftSendRequestWidget* widget, const std::string& text) {
        widget->onTextFieldInsertText(widget->GetSearchField(), text.c_str(), static_cast<int>(text.size()));
        widget->GetSearchField()->setString((widget->GetSearchField()->getString() + text).c_str());
    }
    static size_t Selected() { return Nb()->GetSelectedFriends()->count(); }
};

TEST_F(GiftSendRequestWidgetTest, TheSearchMatchesAnywhereInTheNameInAnyCase) {
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Rows(widget), (std::vector<std::string>{"f1", "f2", "f3"}));
    Type(widget, "aN");
    EXPECT_EQ(Rows(widget), (std::vector<std::string>{"f1", "f3"}));
    Type(widget, "\n");
    EXPECT_EQ(Rows(widget), (std::vector<std::string>{"f1", "f3"})) << "a line break searches nothing";
    widget->onTextFieldDeleteBackward(widget->GetSearchField(), "N", 1);
    widget->GetSearchField()->setString("a");
    EXPECT_EQ(Rows(widget), (std::vector<std::string>{"f1", "f3"}));

    // The clear button comes with the keyboard's leaving, even for an empty text.
    EXPECT_EQ(widget->GetClearButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    widget->onTextFieldDetachWithIME(widget->GetSearchField());
    EXPECT_NE(widget->GetClearButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    widget->SearchClearButtonPressed();
    EXPECT_EQ(widget->GetSearchField()->getString(), "");
    EXPECT_EQ(Rows(widget), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(widget->GetClearButton()->getCurrentState(), zobrin::kButtonStateDisabled);
}

// Where and how a search text may match a name: anywhere (a start that
// fails part-way does not hide a later match), letters in either case,
// other characters and bytes beyond ASCII only as they are.
TEST_F(GiftSendRequestWidgetTest, TheSearchComparesLettersInAnyCaseAndEverythingElseAsItIs) {
    auto& friends = world.facebook.state().friends;
    friends = {{"g1", "Aaab Lee"},
               {"g2", "Zo\xC3\xA9 O'Neil"},
               {"g3", "ZO\xC3\x89"},
               {"g4", "Ed 2nd"},
               {"g5", "Al"}};
    Nb()->RefreshFriendData();
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    const struct {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"aab", {"g1"}},            // after a start that fails at its third letter
        {"LEE", {"g1"}},            // at the very end
        {"o\xC3\xA9", {"g2"}},      // the accented letter matches only itself
        {"o'n", {"g2"}},            // punctuation as it is
        {"2ND", {"g4"}},            // digits as they are
        {"al lee", {}},             // longer than a name that starts it
        {"Aaab Lee and more", {}},  // longer than every name
        {"l", {"g1", "g2", "g5"}},  // in every case, in list order
    };
    for (const auto& c : cases) {
        widget->GenerateFriendList(c.text);
        EXPECT_EQ(Rows(widget), c.rows) << c.text;
        EXPECT_EQ(Shown(widget), c.rows) << c.text << ": a short list is all in sight";
    }
}

TEST_F(GiftSendRequestWidgetTest, TicksSelectWithinTheLimitAndSurviveRebuilds) {
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetSendButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    Row(widget, "f1")->ToggleTick();
    EXPECT_EQ(Row(widget, "f1")->GetTick()->GetFrame(), 0);
    EXPECT_EQ(Selected(), 1u);
    EXPECT_NE(widget->GetSendButton()->getCurrentState(), zobrin::kButtonStateDisabled);

    // A rebuild restores the ticks from the manager's selection.
    Type(widget, "a");
    EXPECT_EQ(Row(widget, "f1")->GetTick()->GetFrame(), 0);
    EXPECT_EQ(Row(widget, "f3")->GetTick()->GetFrame(), 1);

    // Selecting the last friend by hand marks select all; clearing one unmarks it.
    widget->SearchClearButtonPressed();
    widget->GetSearchField()->setString("");
    widget->GenerateFriendList("");
    Row(widget, "f2")->ToggleTick();
    Row(widget, "f3")->ToggleTick();
    EXPECT_EQ(widget->GetSelectAll()->GetFrame(), 1);
    Row(widget, "f3")->ToggleTick();
    EXPECT_EQ(widget->GetSelectAll()->GetFrame(), 0);
    Row(widget, "f1")->ToggleTick();
    Row(widget, "f2")->ToggleTick();
    EXPECT_EQ(Selected(), 0u);
    EXPECT_EQ(widget->GetSendButton()->getCurrentState(), zobrin::kButtonStateDisabled);
}

// The player holds three of every collectible: a send of one may go to two friends.
class HoldsThree : public zbrtest::RecordingDelegate {
public:
    int AvailableCountInUserBlob(const std::string&, const std::string&) override { return 3; }
};

class GiftSendRequestLimitTest : public GiftSendRequestWidgetTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new HoldsThree(); }
};

TEST_F(GiftSendRequestLimitTest, TheLimitStopsAnotherTickButNeverAClear) {
    GiftSendRequestWidget* widget = OpenTab("SentTabBtn", "collectibles:c7:");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetSelectLimit(), 2);
    EXPECT_FALSE(widget->GetSelectAll()->IsVisible())
        << "a limit below the number of friends hides select all";
    Row(widget, "f1")->ToggleTick();
    Row(widget, "f2")->ToggleTick();
    Row(widget, "f3")->ToggleTick();
    EXPECT_EQ(Selected(), 2u);
    EXPECT_EQ(Row(widget, "f3")->GetTick()->GetFrame(), 1) << "the third tick is refused";
    Row(widget, "f1")->ToggleTick();
    EXPECT_EQ(Selected(), 1u) << "a clear is always possible";

    // The request tab has no limit of its own.
    widget = OpenTab("RequestTabBtn", "collectibles:c7:");
    EXPECT_EQ(widget->GetSelectLimit(), GiftSendRequestWidget::kNoLimit);
}

// A list longer than the view: only the rows of the pages near the view are
// in the list and built; scrolled to the end the last rows are built before
// they show, a tick there selects that friend, and a search shows the same
// rows again (kept, with their ticks) in the same list instead of making new
// ones.
TEST_F(GiftSendRequestWidgetTest, ALongListBuildsTheRowsNearTheViewAndKeepsThemAcrossSearches) {
    auto& friends = world.facebook.state().friends;
    friends.clear();
    for (int i = 0; i < 80; ++i)
        friends.push_back({"id" + std::to_string(100 + i), (i % 2 ? "Lee " : "Ann ") + std::to_string(i)});
    Nb()->RefreshFriendData();
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    zobrin::KSTileScroller* list = widget->GetFriendList();
    // The fixture's three friends stay listed beside the new ones.
    ASSERT_EQ(Rows(widget).size(), 83u);
    auto built = [](GiftFriendListItem* row) { return row && row->GetTick() != nullptr; };
    const std::vector<zobrin::KSTilePage*>& pages = list->GetPageHolder()->GetPages();
    ASSERT_GT(pages.size(), 4u) << "the fixture's view holds a few rows per page";
    for (zobrin::KSTilePage* page : pages) {
        const std::vector<zobrin::KSWidgetView*> rows = page->GetChildWidgets();
        EXPECT_EQ(rows.empty(), page->GetHidden()) << "rows only in the pages near the view";
        for (zobrin::KSWidgetView* tile : rows)
            EXPECT_TRUE(built(dynamic_cast<GiftFriendListItem*>(tile))) << tile->GetWidgetId();
    }
    const std::vector<std::string> top = Shown(widget);
    const std::vector<std::string> listed = Rows(widget);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top, std::vector<std::string>(listed.begin(), listed.begin() + top.size()))
        << "the first rows, in list order";

    ScrollToTheEnd(widget);
    EXPECT_TRUE(pages.front()->GetHidden());
    GiftFriendListItem* last = Row(widget, "id179");
    ASSERT_TRUE(built(last)) << "built before it is drawn";
    last->ToggleTick();
    EXPECT_NE(Nb()->GetSelectedFriends()->objectForKey("id179"), nullptr);

    // "Lee" rows are the odd ones: the list starts again at its top, and
    // scrolled to the end the same objects come back, the tick with them.
    Type(widget, "lee");
    EXPECT_EQ(widget->GetFriendList(), list) << "one list for every search";
    EXPECT_EQ(Rows(widget).size(), 40u);
    EXPECT_FALSE(pages.front()->GetHidden());
    EXPECT_EQ(Row(widget, "id179"), nullptr) << "out of sight at the top";
    ScrollToTheEnd(widget);
    EXPECT_EQ(Row(widget, "id179"), last);
    EXPECT_EQ(last->GetTick()->GetFrame(), 0);
    EXPECT_FALSE(Listed(widget, "id100"));
    EXPECT_EQ(Row(widget, "id100"), nullptr);
    widget->SearchClearButtonPressed();
    EXPECT_EQ(Rows(widget).size(), 83u);
    ScrollToTheEnd(widget);
    EXPECT_EQ(Row(widget, "id179"), last);

    // A selection made while a row is out of sight shows once it comes into view.
    widget->ToggleSelectAll();
    ScrollToTheEnd(widget);
    ASSERT_NE(Row(widget, "id178"), nullptr);
    EXPECT_EQ(Row(widget, "id178")->GetTick()->GetFrame(), 0);
    widget->ToggleSelectAll();
    ScrollToTheEnd(widget);
    EXPECT_EQ(Row(widget, "id178")->GetTick()->GetFrame(), 1);

    // Friends read again: an unchanged one keeps its record and so its row;
    // a renamed one gets a new record and a new row.
    FBUserDetailVO* record = Nb()->GetFriends().at("id179");
    Nb()->RefreshFriendData();
    widget->GenerateFriendList("");
    EXPECT_EQ(Nb()->GetFriends().at("id179"), record);
    ScrollToTheEnd(widget);
    EXPECT_EQ(Row(widget, "id179"), last);
    friends.back().name = "Lee Renamed";
    last->retain();  // its address stays its own while compared
    Nb()->RefreshFriendData();
    widget->GenerateFriendList("");
    EXPECT_EQ(Nb()->GetFriends().at("id179")->name, "Lee Renamed");
    ScrollToTheEnd(widget);
    ASSERT_NE(Row(widget, "id179"), nullptr);
    EXPECT_NE(Row(widget, "id179"), last);
    EXPECT_EQ(Rows(widget).size(), 83u);
    last->release();
}

TEST_F(GiftSendRequestWidgetTest, SelectAllTakesEveryFriendWhateverTheSearch) {
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->GetSelectAll()->IsVisible()) << "no limit below the number of friends";
    Type(widget, "bob");
    widget->ToggleSelectAll();
    EXPECT_EQ(Selected(), 3u);
    EXPECT_EQ(widget->GetSelectAll()->GetFrame(), 1);
    EXPECT_EQ(widget->GetSearchField()->getString(), "bob") << "the search text stays";
    EXPECT_EQ(Rows(widget), std::vector<std::string>{"f2"});
    EXPECT_EQ(Row(widget, "f2")->GetTick()->GetFrame(), 0);
    widget->ToggleSelectAll();
    EXPECT_EQ(Selected(), 0u);
    EXPECT_EQ(widget->GetSendButton()->getCurrentState(), zobrin::kButtonStateDisabled);
}

TEST_F(GiftSendRequestWidgetTest, SendingGoesThroughTheManagerAndReportsTheGift) {
    const struct {
        const char* tab;
        const char* gift;
        const char* report;  // the player action's fields before the balances
        const char* last;    // its last field, when one is given
    } cases[] = {
        {"SentTabBtn", "giftBox::", "giftcenter|giftBox|send|", ""},
        {"SentTabBtn", "randomCollectibles:c7:", "giftcenter|collectible|send|c7", ""},
        {"RequestTabBtn", "giftBox::", "giftcenter|giftBox|request|", ""},
        {"RequestTabBtn", "randomCollectibles:c7:", "giftcenter|collectible|request|c7", "collectible"},
    };
    for (const auto& c : cases) {
        jni::hosttest::clearRecordedCalls();
        zbrtest::RestartAnalytics();
        GiftSendRequestWidget* widget = OpenTab(c.tab, c.gift);
        ASSERT_NE(widget, nullptr) << c.tab;
        Row(widget, "f2")->ToggleTick();
        widget->SendButtonPressed();
        std::vector<zbrtest::FacebookGiftingKit::Dialog> dialogs = world.facebook.Dialogs();
        // The product gives no gift object today, so nothing reaches Facebook.
        EXPECT_TRUE(dialogs.empty()) << c.tab;
        std::vector<Json::Value> reports;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "player_action" &&
                record["action"].asString() == "giftcenter" && record["opt_value1"].asString() != "click")
                reports.push_back(record);
        ASSERT_EQ(reports.size(), 1u) << c.tab << " " << c.gift;
        const Json::Value& report = reports[0];
        const std::string text = report["action"].asString() + "|" + report["opt_label"].asString() + "|" +
                                 report["opt_value1"].asString() + "|" + report["opt_value2"].asString();
        EXPECT_EQ(text, c.report);
        if (*c.last)
            EXPECT_EQ(report["opt_value3"].asString(), c.last);
        else
            EXPECT_NE(report["opt_value3"].asString(), "collectible");
    }
}

TEST_F(GiftSendRequestWidgetTest, OnceSentTheTabOnlyAsksToCheckBack) {
    // A send recorded within the cool-down: the tab builds only its message.
    Nb()->GetGiftBlobData("send", "giftBox")->UpdateData();
    GiftSendRequestWidget* widget = OpenTab();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetFriendList(), nullptr);
    EXPECT_EQ(widget->GetSendButton(), nullptr);
    ASSERT_NE(widget->GetMessageLabel(), nullptr);
    Step();
    EXPECT_TRUE(widget->GetMessageLabel()->IsVisible());
    EXPECT_EQ(widget->GetMessageLabel()->GetText(), "Please check back in some time to send more gifts!");

    // The request tab of the same gift is still open; a request recorded
    // while it is shown turns it on the next frame.
    widget = OpenTab("RequestTabBtn");
    ASSERT_NE(widget->GetFriendList(), nullptr);
    Nb()->GetGiftBlobData("request", "giftBox")->UpdateData();
    Step();
    EXPECT_TRUE(widget->IsMessageShown());
    EXPECT_TRUE(widget->GetMessageLabel()->IsVisible());
    EXPECT_FALSE(widget->GetFriendList()->GetVisibility());
    EXPECT_FALSE(widget->GetSendButton()->IsVisible());
    EXPECT_FALSE(widget->GetSearchField()->IsVisible());
}

}  // namespace
