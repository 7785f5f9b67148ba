// The gift center's tile lists: which tiles the claim and send tabs hold, in
// which order and under which ids, from the offers, rewards, received gifts
// and friends; the tile models they get; the "share" configuration a send
// list makes; and the gift type friends are tested against.
#include "framework/core/ZBRClock.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSFriendsConnectTileModel.h"
#include "gifting/KSGameDataGiftTileModel.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "gifting/KSGiftTileWidget.h"
#include "gifting/KSGiftUserBlob.h"
#include "gifting/KSRewardTileModel.h"
#include "java/AdNetworkControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/AdNetworkKit.h"
#include "support/FacebookGiftingKit.h"
#include "support/GiftCenterTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kestova;
using zbrtest::GiftCenterTest;
using zbrtest::GiftCenterWorld;
using Ids = std::vector<std::string>;

// Gives null both for an index past the end and for a tile of another class. Callers here mostly
// use the result at once, so they first check the tile count or the ids.
KSGiftTileWidget* TileAt(KSGiftTabWidgetView* tab, size_t index) {
    return index < tab->GetTiles().size() ? dynamic_cast<KSGiftTileWidget*>(tab->GetTiles()[index]) : nullptr;
}

// Lists the gift types in tile order, which lets one comparison check both the choice and the
// order of the tiles. Each tile must be a KSGiftTileWidget, since the cast's result is used
// unchecked.
std::vector<int> TypesOf(KSGiftTabWidgetView* tab) {
    std::vector<int> types;
    for (size_t i = 0; i < tab->GetTiles().size(); ++i) types.push_back(TileAt(tab, i)->GetGiftType());
    return types;
}

class KSGiftTabWidgetViewListsTest : public GiftCenterTest {
protected:
    // With this flag set, the claim list has no GIFT_TYPE_SOCIAL_CONNECT tile. Tests that set it
    // see only the tiles they arrange themselves, or the Facebook connect tile when that login is
    // off.
    void LoggedInWithALogin() { KSGame::GetUserDataManager()->setIsAnyLoginExist(1); }
    // Every friend already got a gift of every type today, and the share went out.
    void EverythingSent() {
        // Friends are stamped per gift type: one type left open would be enough to keep a friend
        // in the send list.
        for (const char* type : {"coins", "energy", "powerup"})
            for (const char* id : {"f1", "f2"})
                world.Gifting()->GetGiftBlobData("send", type)->UpdateData(id);
        // The share is stamped without a friend id, as it counts once for the player and not per
        // friend.
        world.Gifting()->GetGiftBlobData("send", "share")->UpdateData();
    }
    // Joins the pairs into one JSON object with the ids as keys. Each reward is for
    // "GiftingCenter" and worth 10 coins, so the content alone decides what tile comes of it.
    static std::string Rewards(const std::vector<std::pair<std::string, std::string>>& idAndContent) {
        std::string list = "{";
        // The comma goes before each entry but the first, so one pair gives {"a":...} and an empty
        // list gives {}.
        for (size_t i = 0; i < idAndContent.size(); ++i)
            list += std::string(i ? "," : "") + "\"" + idAndContent[i].first + "\":" +
                    GiftCenterWorld::Reward("GiftingCenter", idAndContent[i].second, R"({"coins": "10"})");
        return list + "}";
    }
};

TEST_F(KSGiftTabWidgetViewListsTest, AGuestIsOfferedTheFacebookAndTheOtherLogin) {
    world.facebook.state().loggedIn = false;
    Start();
    KSGiftTabWidgetView* claim = Tab(Open(true));
    EXPECT_EQ(TileIds(claim), (Ids{"claim0", "claim1"}));
    EXPECT_EQ(TypesOf(claim), (std::vector<int>{GIFT_TYPE_FB_CONNECT, GIFT_TYPE_SOCIAL_CONNECT}));
    EXPECT_FALSE(claim->GetIsListEmpty());
    // The type number alone would not show which model the tile got, so the model's class is
    // checked too.
    EXPECT_NE(dynamic_cast<KSFBConnectTileModel*>(TileAt(claim, 0)->GetModel<KSGiftTileModel>()), nullptr);
    EXPECT_EQ(TileAt(claim, 0)->GetModel<KSGiftTileModel>()->GetMessage(GIFT_TYPE_FB_CONNECT),
              "Connect to Facebook");

    // A Facebook-connect tile at the head of the send list is still a claim tile.
    KSGiftTabWidgetView* send = Tab(Open(false));
    // The number is the tile's place in the whole list, whatever its prefix: the connect tile
    // takes 0, so the share tile is send1 and not send0.
    EXPECT_EQ(TileIds(send), (Ids{"claim0", "send1"}));
    EXPECT_EQ(TypesOf(send), (std::vector<int>{GIFT_TYPE_FB_CONNECT, GIFT_TYPE_INVITE_SHARE}));
}

TEST_F(KSGiftTabWidgetViewListsTest, NothingToOfferLeavesBothListsEmpty) {
    LoggedInWithALogin();
    Start();
    // The stamps take both friends and the share offer out of the send list. The claim list is
    // empty for other reasons: a login exists, and there is no gift, reward or ready ad.
    EverythingSent();
    KSGiftTabWidgetView* claim = Tab(Open(true));
    EXPECT_TRUE(TileIds(claim).empty());
    EXPECT_TRUE(claim->GetIsListEmpty());
    KSGiftTabWidgetView* send = Tab(Open(false));
    EXPECT_TRUE(TileIds(send).empty());
    EXPECT_TRUE(send->GetIsListEmpty());
}

TEST_F(KSGiftTabWidgetViewListsTest, RewardsMakeTilesByTheirContent) {
    struct Case {
        bool loggedIn;
        std::vector<int> types;
    };
    // The same four rewards are listed in both passes and only the Facebook login differs. Logged
    // in, two of them become tiles; logged out, three do, behind the connect tile. A reward whose
    // content fits no tile is passed over without leaving a gap.
    for (const Case& c : std::vector<Case>{
             {true, {GIFT_TYPE_HOST_REWARD, GIFT_TYPE_EMAIL_REWARD}},
             {false,
              {GIFT_TYPE_FB_CONNECT, GIFT_TYPE_HOST_REWARD, GIFT_TYPE_FB_REWARD, GIFT_TYPE_EMAIL_REWARD}}}) {
        world.facebook.state().loggedIn = c.loggedIn;
        LoggedInWithALogin();
        Start();
        GiftCenterWorld::ListRewards(Rewards({{"a", "G2PReward"},
                                              {"b", "FacebookConnectReward"},
                                              {"c", "SocialConnectReward"},
                                              {"d", "SomethingElse"}}));
        KSGiftTabWidgetView* claim = Tab(Open(true));
        EXPECT_EQ(TypesOf(claim), c.types) << c.loggedIn;
        // The e-mail reward is kept out of the claim-all models and sits in the auto-claim list.
        // Logged out, the three reward tiles therefore split into two for claim all and one that
        // claims itself.
        const size_t claimAll = c.loggedIn ? 1u : 2u;
        ASSERT_EQ(claim->GetClaimAllTileModels().size(), claimAll) << c.loggedIn;
        EXPECT_EQ(claim->GetClaimAllTileModels()[0]->GetAnalyticsId(), "host_gift_reward");
        if (!c.loggedIn) {
            EXPECT_EQ(claim->GetClaimAllTileModels()[1]->GetAnalyticsId(), "fb_gift_reward");
        }
        // The e-mail reward claims itself, armed at once.
        ASSERT_EQ(claim->GetAutoClaimTileModels().size(), 1u);
        KSRewardTileModel* self = claim->GetAutoClaimTileModels()[0];
        EXPECT_EQ(self->GetAnalyticsId(), "email_gift_reward");
        // State 0 sets this model apart from those a claim all has taken up, which go to state 1
        // when ClaimAll is called.
        EXPECT_EQ(self->GetClaimState(), 0);
    }
}

TEST_F(KSGiftTabWidgetViewListsTest, TheWatchAdOfferNeedsItsStatusAndKeepsTheIdsFromZero) {
    LoggedInWithALogin();
    Start();
    // The ad is ready in both halves of the test, so the event status alone decides whether the
    // offer appears.
    zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, true);
    KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "GiftWatchAd", false);
    world.AddSentGift("r1", "f1", "coins", "100");
    // The gift is added after Start, so the requests have to be loaded again before a list can
    // show it.
    world.LoadRequests();
    KSGiftTabWidgetView* without = Tab(Open(true));
    EXPECT_EQ(TypesOf(without), (std::vector<int>{GIFT_TYPE_FB_CLAIM}));
    EXPECT_EQ(TileIds(without), (Ids{"claim0"}));

    KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "GiftWatchAd", true);
    KSGiftTabWidgetView* with = Tab(Open(true));
    EXPECT_EQ(TypesOf(with), (std::vector<int>{GIFT_TYPE_WATCH_AD, GIFT_TYPE_FB_CLAIM}));
    // The offer goes in front and pushes the received gift from claim0 to claim1, so an id belongs
    // to a place in the list and not to a gift.
    EXPECT_EQ(TileIds(with), (Ids{"claim0", "claim1"}));
}

TEST_F(KSGiftTabWidgetViewListsTest, TheSurveyOfferFollowsTheSurveysTaken) {
    LoggedInWithALogin();
    Start();
    zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedSurvey, true);
    // The 3 is the number of surveys at which the offer ends. Counts 0 and 2 still get a tile, the
    // first with its own wording, and count 3 gets none.
    GiftCenterWorld::SetSurveyOffer(true, 3);
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    struct Case {
        int surveys;
        const char* message;  // "" for no survey tile
    };
    for (const Case& c : std::vector<Case>{{0, "Your first survey"}, {2, "Another survey"}, {3, ""}}) {
        // The count is changed before each opening, because the list is put together from the
        // record as the tab opens.
        record->setSurveyCount(c.surveys);
        KSGiftTabWidgetView* claim = Tab(Open(true));
        if (*c.message) {
            // Stops the test here if the list is empty, as the next lines use the first tile
            // without a check.
            ASSERT_FALSE(claim->GetTiles().empty()) << c.surveys;
            EXPECT_EQ(TileAt(claim, 0)->GetGiftType(), GIFT_TYPE_SURVEY);
            EXPECT_EQ(TileAt(claim, 0)->GetModel<KSGiftTileModel>()->GetMessage(GIFT_TYPE_SURVEY), c.message);
        } else {
            EXPECT_TRUE(claim->GetTiles().empty()) << c.surveys;
        }
    }
}

TEST_F(KSGiftTabWidgetViewListsTest, ReceivedGiftsFollowInRequestOrder) {
    LoggedInWithALogin();
    // The second request is added first on purpose of the order check: r1 still leads the list, so
    // tiles do not simply follow the order of adding.
    world.AddSentGift("r2", "f2", "energy", "5");
    world.AddSentGift("r1", "f1", "coins", "100");
    world.AddAskedGift("r3", "f1", "coins", "100");
    Start();
    KSGiftTabWidgetView* claim = Tab(Open(true));
    ASSERT_EQ(TileIds(claim), (Ids{"claim0", "claim1"})) << "requests for gifts are not claimed";
    // Works only for tiles made from a Facebook request, as the cast's result is used unchecked.
    // The id check above makes sure that both tiles exist.
    auto request = [&](size_t i) {
        return dynamic_cast<KSFBGiftTileModel*>(TileAt(claim, i)->GetModel<KSGiftTileModel>())
            ->getRequestData();
    };
    EXPECT_EQ(request(0)->request_id, "r1");
    EXPECT_EQ(request(1)->request_id, "r2");
}

TEST_F(KSGiftTabWidgetViewListsTest, FriendsAlreadyGivenLeaveNoGapInTheIds) {
    LoggedInWithALogin();
    // Adds a third friend, so that the one already served stands in the middle of the list and not
    // at its end.
    world.facebook.state().friends.push_back({"f3", "Friend 3"});
    Start();
    // With the share stamped, no share tile takes the first place and the ids start at the first
    // friend.
    world.Gifting()->GetGiftBlobData("send", "share")->UpdateData();
    for (const char* type : {"coins", "energy", "powerup"})
        world.Gifting()->GetGiftBlobData("send", type)->UpdateData("f2");
    KSGiftTabWidgetView* send = Tab(Open(false));
    EXPECT_FALSE(send->GetCurrentSentType().empty()) << "the second friend matched a gift type";
    EXPECT_EQ(world.Gifting()->GetCurrentSentType(), send->GetCurrentSentType());
    // The number goes up per tile made and not per friend looked at. Friend f2 is skipped, so f3,
    // the third friend, gets send1.
    EXPECT_EQ(TileIds(send), (Ids{"send0", "send1"}));
    auto user = [&](size_t i) {
        return dynamic_cast<KSFBGiftTileModel*>(TileAt(send, i)->GetModel<KSGiftTileModel>())->GetUserID();
    };
    EXPECT_EQ(user(0), "f1");
    EXPECT_EQ(user(1), "f3");
}

TEST_F(KSGiftTabWidgetViewListsTest, TheSentTypeIsTheFirstFriendsFirstGiftOnCoolDown) {
    // Friends f1 to f3; a stamp is (gift type, friend id, days ago). The cool-downs are a day.
    struct Stamp {
        // A type and a friend id together name one stamp, so a friend can hold several at once,
        // one for each type.
        const char* type;
        const char* friendId;
        int daysAgo;
    };
    struct Case {
        const char* what;
        std::vector<Stamp> stamps;
        std::string expected;
    };
    // Friends are searched in list order, and for each friend the types in the order coins,
    // energy, powerup. With coins for f3 and powerup for f2, f2 is reached first and "powerup"
    // wins. A stamp two days old is 172800 seconds old, past the 86400 of the cool-down, so it
    // counts as no stamp and the search goes on.
    const std::vector<Case> cases = {
        {"nobody got anything", {}, ""},
        {"one friend", {{"energy", "f2", 0}}, "energy"},
        {"the lower friend wins over the earlier type",
         {{"coins", "f3", 0}, {"powerup", "f2", 0}},
         "powerup"},
        {"one friend's types in order", {{"powerup", "f2", 0}, {"energy", "f2", 0}}, "energy"},
        {"someone who is no friend", {{"coins", "a0", 0}, {"energy", "f3", 0}}, "energy"},
        {"a stamp past its cool-down", {{"coins", "f1", 2}, {"energy", "f2", 0}}, "energy"},
        {"only stamps past their cool-down", {{"coins", "f1", 2}, {"powerup", "f3", 3}}, ""},
    };
    LoggedInWithALogin();
    world.facebook.state().friends.push_back({"f3", "Friend 3"});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stamps outlive a case, so they are emptied before the next one. A type may have no
        // record or a record no user list yet, hence the two checks.
        for (const char* type : {"coins", "energy", "powerup"})
            if (KSGiftUserBlob* record = world.Gifting()->GetGiftBlobData("send", type))
                if (record->users) record->users->removeAllObjects();
        for (const Stamp& stamp : c.stamps) {
            KSGiftUserBlob* record = world.Gifting()->GetGiftBlobData("send", stamp.type);
            // UpdateData enters the friend with the present time. For an older stamp, the lines
            // below then replace that time under the same friend id: three days ago becomes kNow -
            // 259200.
            record->UpdateData(stamp.friendId);
            if (stamp.daysAgo > 0)
                record->users->setObject(zobrin::ZBRString::createWithLongLong(zbrtest::GiftingWorld::kNow -
                                                                               stamp.daysAgo * 86400LL),
                                         stamp.friendId);
        }
        // A value no gift type has, put in so that a list which leaves the stored type untouched
        // is found out.
        world.Gifting()->SetCurrentSentType("stale");
        KSGiftTabWidgetView* send = Tab(Open(false));
        EXPECT_EQ(send->GetCurrentSentType(), c.expected);
        // With no match the tab's own type stays empty, while the shared one is filled again by
        // the draw for a default gift. Which type is drawn is not fixed, so the test asks only
        // that the old value is gone.
        if (c.expected.empty())
            EXPECT_NE(world.Gifting()->GetCurrentSentType(), "stale")
                << "cleared, and then drawn for the list's default gift";
        else
            EXPECT_EQ(world.Gifting()->GetCurrentSentType(), c.expected);
    }
}

TEST_F(KSGiftTabWidgetViewListsTest, AReceivedGiftFarDownTheListShowsAndClaimsItsOwnRequest) {
    LoggedInWithALogin();
    // Makes 30 requests, r10 to r39. With two digits throughout, the ids sort the same as text and
    // as numbers, so tile 29 has to belong to r39 (10 + 29).
    for (int i = 10; i < 40; ++i) {
        const std::string id = "r" + std::to_string(i);
        auto request = zbrtest::FacebookGiftingKit::FromFriend(
            id, "f1",
            zbrtest::FacebookGiftingKit::DataBlock(
                "send", zbrtest::FacebookGiftingKit::GiftJson("coins", "100"), zbrtest::GiftingWorld::kNow));
        // Each request has a message of its own, so the text on a tile tells which request it
        // shows.
        request.message = "gift " + id;
        world.facebook.state().requests.push_back(request);
    }
    Start();
    world.LoadRequests();
    KSGiftTabWidget* widget = Open(true);
    KSGiftTabWidgetView* claim = Tab(widget);
    ASSERT_EQ(claim->GetTiles().size(), 30u);
    KSGiftTileWidget* last = TileAt(claim, 29);
    EXPECT_EQ(last->GetWidgetId(), "claim29");
    // The requests are read again meanwhile: the tile still shows the one it was made for.
    world.LoadRequests();
    claim->GetTileScroller()->SetScrollProgression(1, false);
    // Tiles are built as their page is drawn, so each pass runs a frame, updates the widgets and
    // draws. The loop ends as soon as the last tile is built, and the bound of 200 makes a tile
    // that is never built a failed test instead of a hang.
    for (int frame = 0; frame < 200 && !last->GetinitLoadCompletedStatus(); ++frame) {
        HubTest::Frame();
        widget->UpdateWidgets();
        widget->Draw();
    }
    ASSERT_TRUE(last->GetinitLoadCompletedStatus()) << "the last page is built once scrolled to";
    EXPECT_EQ(last->GetMessageText(), "gift r39");
    auto* tileModel = dynamic_cast<KSFBGiftTileModel*>(last->GetModel<KSGiftTileModel>());
    ASSERT_NE(tileModel, nullptr);
    ASSERT_NE(tileModel->getRequestData(), nullptr);
    // The model still holds its own request after the second load, so the claim below goes out for
    // r39 and not for whatever now stands at that place.
    EXPECT_EQ(tileModel->getRequestData()->request_id, "r39");
    EXPECT_TRUE(tileModel->PerformClaimAction(last));
    EXPECT_TRUE(world.Gifting()->IsCollecting());
}

TEST_F(KSGiftTabWidgetViewListsTest, TheShareOfferNeedsNoShareWithinADay) {
    // The device clock stands still: the share is recorded at the set time, so
    // the day later below is a day after it however slowly the test runs.
    zobrin::ZBRClock::SetSource([] { return int64_t{1000}; });
    // Set after the clock source, so that the game's time is tied to the clock that stands still.
    zbrtest::GiftingWorld::SetNow(zbrtest::GiftingWorld::kNow);
    LoggedInWithALogin();
    Start();
    // There is no "share" configuration at first; opening a send list makes it, together with its
    // cool-down of 86400 seconds.
    ASSERT_EQ(world.Gifting()->GetGiftConfig("share"), nullptr);
    KSGiftTabWidgetView* send = Tab(Open(false));
    ASSERT_NE(world.Gifting()->GetGiftConfig("share"), nullptr);
    EXPECT_EQ(world.Gifting()->SendCoolDownTime("share"), 86400);
    EXPECT_EQ(TypesOf(send).front(), GIFT_TYPE_INVITE_SHARE);
    EXPECT_NE(dynamic_cast<KSFriendsConnectTileModel*>(TileAt(send, 0)->GetModel<KSGiftTileModel>()),
              nullptr);
    EXPECT_EQ(TileAt(send, 0)->GetModel<KSGiftTileModel>()->GetMessage(GIFT_TYPE_INVITE_SHARE),
              "Share with friends");

    world.Gifting()->GetGiftBlobData("send", "share")->UpdateData();
    send = Tab(Open(false));
    // While the share cools down, the list holds just the two friends. Their tiles show that the
    // share alone was withdrawn.
    EXPECT_EQ(TypesOf(send), (std::vector<int>{GIFT_TYPE_FB_SEND, GIFT_TYPE_FB_SEND}));
    // One second more than the cool-down of 86400, counted from the stamp made at kNow.
    zbrtest::GiftingWorld::SetNow(zbrtest::GiftingWorld::kNow + 86401);
    send = Tab(Open(false));
    EXPECT_EQ(TypesOf(send).front(), GIFT_TYPE_INVITE_SHARE) << "a day later it is offered again";
}

TEST_F(KSGiftTabWidgetViewListsTest, TheTilesAreBuiltWhenTheirPageIsFirstDrawn) {
    LoggedInWithALogin();
    Start();
    KSGiftTabWidgetView* send = Tab(Open(false));
    ASSERT_FALSE(send->GetTiles().empty());
    // Opening the tab makes the tile objects but not their contents, so code that reaches into a
    // tile has to wait until it has been drawn.
    EXPECT_FALSE(send->GetTiles()[0]->GetinitLoadCompletedStatus());
    // No expectation follows: the step passes if the refresh gets through tiles that have no
    // contents yet.
    send->GetTileScroller()->RefreshChildUI();  // unbuilt tiles are left alone
}

}  // namespace
