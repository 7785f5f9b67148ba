// The gift center's inbox: unexpired requests in request-id order, a sent
// gift's row with only its collect button and an asked gift's with help and
// delete, the actions through the gifting manager, the souvenir popup after
// collecting a collectible, and the message of an empty inbox.
#include "gifting/GiftCollectWidget.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "gifting/GiftInboxTile.h"
#include "support/NotificationCatcher.h"
#include "support/ProductGiftCenterKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lvb::GiftCollectWidget;
using lvb::GiftInboxTile;
using zbrtest::ProductGiftCenterWorld;

class GiftCollectWidgetTest : public zbrtest::ProductGiftCenterTest {
protected:
    // Notifications queued while the tab opens are delivered before the widget is returned, so the
    // tests read the rows as they stand after those updates. The result can be null, which the
    // callers check.
    GiftCollectWidget* OpenInbox() {
        Open("InboxTabBtn");
        zbrtest::NotificationCatcher::DeliverQueued();
        return Tab<GiftCollectWidget>();
    }
    // Null when no row has the id or the tile is of another type. It searches the present tiles,
    // so a row is to be looked up again after the list was rebuilt.
    static GiftInboxTile* Row(GiftCollectWidget* inbox, const std::string& id) {
        for (zobrin::KSWidgetView* tile : zbrtest::TilesOf(inbox->GetScroller()))
            if (tile->GetWidgetId() == id) return dynamic_cast<GiftInboxTile*>(tile);
        return nullptr;
    }
};

TEST_F(GiftCollectWidgetTest, RowsFollowTheRequestKeysAndLeaveExpiredOnesOut) {
    // The requests are added out of order, so r2 before r3 in the result can only come from
    // sorting by id.
    world.AddRequest("r3", "f1", "send", "coins", "1", ProductGiftCenterWorld::kNow);
    world.AddRequest("r1", "f2", "request", "giftBox", "1", ProductGiftCenterWorld::kNow - 10);
    world.AddRequest("r2", "f2", "send", "coins", "1", ProductGiftCenterWorld::kNow);
    world.Load();
    // Past its day's cool-down by now.
    zbrtest::ProductGiftCenterWorld::Manager();
    // A day has 86400 seconds. At this time r1, sent 10 seconds before kNow, is 86405 seconds old
    // and has expired, while r2 and r3 are 86395 seconds old and stay with 5 seconds to spare.
    kestova::KSGame::GetUserDataManager()->SetServerTime(ProductGiftCenterWorld::kNow + 86395);
    GiftCollectWidget* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(zbrtest::TileIdsOf(inbox->GetScroller()), (std::vector<std::string>{"r2", "r3"}))
        << "r1 was sent more than a cool-down ago";
    // The message label is created only for an inbox without rows, so null here means the list was
    // built instead.
    EXPECT_EQ(inbox->GetMessageLabel(), nullptr);
}

TEST_F(GiftCollectWidgetTest, EachRowOffersWhatItsRequestAllows) {
    world.AddRequest("gift", "f1", "send", "coins", "1");
    world.AddRequest("ask", "f2", "request", "giftBox", "1");
    world.AddRequest("askSouvenir", "f3", "request", "collectibles", "c7");
    world.Load();
    GiftCollectWidget* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    GiftInboxTile* gift = Row(inbox, "gift");
    GiftInboxTile* ask = Row(inbox, "ask");
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(gift->GetButton("CollectCellBtn"), nullptr);
    EXPECT_EQ(gift->GetButton("HelpCellBtn"), nullptr);
    EXPECT_EQ(gift->GetButton("DeleteBtn"), nullptr);
    EXPECT_EQ(ask->GetButton("CollectCellBtn"), nullptr);
    ASSERT_NE(ask->GetButton("HelpCellBtn"), nullptr);
    EXPECT_NE(ask->GetButton("DeleteBtn"), nullptr);
    EXPECT_NE(ask->GetButton("HelpCellBtn")->getCurrentState(), zobrin::kButtonStateDisabled);
    // The product holds no collectible to give away.
    EXPECT_EQ(Row(inbox, "askSouvenir")->GetButton("HelpCellBtn")->getCurrentState(),
              zobrin::kButtonStateDisabled);

    // Clears the calls recorded while the inbox was set up and opened, so that the one dialog
    // counted below is the one Help opens.
    jni::hosttest::clearRecordedCalls();
    ask->HelpButtonClicked();
    std::vector<zbrtest::FacebookGiftingKit::Dialog> dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u) << "the asked gift goes back to the friend who asked";
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].ids, std::vector<std::string>{"f2"});
    // Deleting acts on the request's own id, "ask", whereas Help above addressed the friend who
    // sent it, "f2".
    ask->DeleteButtonClicked();
    EXPECT_EQ(world.facebook.Deletions(), std::vector<std::string>{"ask"});
    // The list is rebuilt only when the manager's queued update is delivered. The gift and ask
    // pointers were taken from the list before that and are not read afterwards.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(zbrtest::TileIdsOf(inbox->GetScroller()), (std::vector<std::string>{"askSouvenir", "gift"}))
        << "the manager's update rebuilt the list";
}

TEST_F(GiftCollectWidgetTest, CollectingACollectibleAsksForItsSouvenirPopup) {
    world.AddRequest("coins", "f1", "send", "coins", "1");
    world.AddRequest("souvenir", "f2", "send", "collectibles", "c7");
    world.Load();
    GiftCollectWidget* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    // The coins gift goes first for two reasons: it shows that an ordinary gift asks for no
    // souvenir popup, and it leaves a collect in flight for the second click to meet.
    Row(inbox, "coins")->CollectButtonClicked();
    EXPECT_TRUE(Nb()->IsCollecting());
    // Counts over all popups asked for so far, so the 1 at the end also covers the time before the
    // second click. The tag ends in the collectible's id, c7.
    const auto souvenirs = [&] {
        return std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(), "SouvenirDetail:c7");
    };
    EXPECT_EQ(souvenirs(), 0);
    // The souvenir popup is asked for at the click itself, without waiting for the server's reply
    // to either collect.
    Row(inbox, "souvenir")->CollectButtonClicked();  // waits for the collect in flight
    EXPECT_EQ(souvenirs(), 1);
}

TEST_F(GiftCollectWidgetTest, AnEmptyInboxShowsItsMessage) {
    // A missing sheet and an empty text both fall back to kEmptyText; only a text with content
    // replaces it.
    const struct {
        const char* inboxText;  // null: no "mobileDefaults" sheet
        const char* shown;
    } cases[] = {
        {nullptr, GiftCollectWidget::kEmptyText},
        {"", GiftCollectWidget::kEmptyText},
        {"Nothing yet", "Nothing yet"},
    };
    // The order of the cases matters: the sheet set in one round stays in the game data for the
    // next, so the case without a sheet has to come first.
    for (const auto& c : cases) {
        engine::Dictionary* sheets = kestova::KSGameDataManager::GetInstance()->getGameData();
        if (c.inboxText)
            sheets->setObject(zobrin::ZBRJSONParser::ParseData(std::string(R"([{"giftInboxText": ")") +
                                                               c.inboxText + "\"}]"),
                              "mobileDefaults");
        // The inbox is opened anew in each round so that it picks up the text just set.
        GiftCollectWidget* inbox = OpenInbox();
        ASSERT_NE(inbox, nullptr);
        // An empty inbox builds no scroller at all, so code that reads the rows must first check
        // for null.
        EXPECT_EQ(inbox->GetScroller(), nullptr);
        ASSERT_NE(inbox->GetMessageLabel(), nullptr);
        EXPECT_EQ(inbox->GetMessageLabel()->GetText(), c.shown);
    }
}

}  // namespace
