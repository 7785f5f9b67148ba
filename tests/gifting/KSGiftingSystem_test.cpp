// The gifting system's start-up, gift records with their cool-down resets,
// remaining send and claim counts, send status per friend, the gift object,
// and the observers it leaves behind (none) when it goes.
#include "gifting/KSGiftingSystem.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "net/http/KSCommunicationManager.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGiftingSystem;
using zbrtest::GiftingWorld;

// The three kinds of record have different windows: 3600 for sends, 7200 for claims and 600 for
// requests. A count judged by another kind's window therefore gives a wrong result in the tests.
// Numbers and the default flag are written as text.
const char kCoinsOnly[] = R"([{"type": "coins", "value": "100", "isDefault": "true", "sLimit": "10",
                               "cLimit": "5", "sCoolDownTime": "3600", "cCoolDownTime": "7200",
                               "rCoolDownTime": "600", "cExpiryTime": "604800", "name": "Coins",
                               "iconAsset": "GiftCoins"}])";

// The delegate goes in after the hub's own set-up. A test then installs a configuration, adds
// friends, requests or player records, and starts the system last, because start-up takes in what
// the world holds at that moment.
class KSGiftingSystemTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
    }
    static KSGiftingSystem* Gifting() { return GiftingWorld::Gifting(); }
    // The player record's gift dictionary of the kind with one record.
    static void Record(engine::Dictionary* list, const std::string& key, int64_t time, int64_t count) {
        // Time and count are stored as text, and the record has no per-friend times. It plays the
        // part of a record from an earlier session, so it is added before the system starts.
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(zobrin::ZBRString::createWithLongLong(time), "time");
        record->setObject(zobrin::ZBRString::createWithLongLong(count), "count");
        list->setObject(record, key);
    }
    static kestova::KSUserData* Player() { return kestova::KSGame::GetUserData(); }
    GiftingWorld world;
};

// Two records show both outcomes of the start-up check. The claim is 7201 seconds old against a
// window of 7200 and is reset, while the send is 10 seconds old against 3600 and keeps its count
// of 2.
TEST_F(KSGiftingSystemTest, StartUpLoadsRecordsConfigurationsAndFriends) {
    world.Install(kCoinsOnly);
    world.AddFriends(3);
    world.AddSentGift("r1", "f1", "coins", "100");
    Record(Player()->GetGiftClaimList(), "coins", GiftingWorld::kNow - 7201, 4);  // window over
    Record(Player()->GetGiftSendList(), "coins", GiftingWorld::kNow - 10, 2);
    Gifting()->InitManagerFromKSGame();

    EXPECT_EQ(Gifting()->GetDefaultGiftType(), "coins");
    // An empty type stands for the default row, here coins. A type without a row gives null, and
    // the lookup must not leave an empty entry in the map, which a later search by type would
    // find.
    ASSERT_NE(Gifting()->GetGiftConfig(""), nullptr);
    EXPECT_EQ(Gifting()->GetGiftConfig("")->type, "coins");
    EXPECT_EQ(Gifting()->GetGiftConfig("energy"), nullptr);
    EXPECT_EQ(Gifting()->GetGiftConfigs().count("energy"), 0u) << "a lookup adds nothing";
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "100"), 2);
    // The claim record was reset at start-up and written back, without a save.
    Json::Value claim = zbrtest::ParseJsonText(
        zobrin::ZBRJSONParser::GetJsonString(Player()->GetGiftClaimList()->objectForKey("coins")));
    // The count is read from the player's own dictionary and not through the system, which shows
    // that the reset reached the player record too.
    EXPECT_EQ(claim["count"].asInt64(), 0);
    EXPECT_EQ(Gifting()->GetFriends().size(), 3u);
    EXPECT_EQ(world.facebook.RequestLoads(), 1u);
    EXPECT_EQ(world.facebook.FriendFetches(), 0u) << "the permission is granted";
    EXPECT_NE(zobrin::KSCommunicationManager::GetManager()->GetHandler("api", "giftingNotifierLp"), nullptr);
    for (const char* folder : {"Assets", "Download", "Assets/KSGifting", "Download/KSGifting"})
        EXPECT_TRUE(zobrin::ZBRFileSaverAdapter::FileExistAtPath(
            zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder)))
            << folder;

    // Without the permission neither friends nor requests are asked for.
    world.facebook.state().friendsPermission = false;
    // The first start already asked for requests once. Forgetting the recorded calls makes the
    // count below cover the second start alone.
    jni::hosttest::clearRecordedCalls();
    Gifting()->InitManagerFromKSGame();
    EXPECT_EQ(world.facebook.RequestLoads(), 0u);
    EXPECT_TRUE(Gifting()->GetFriends().empty()) << "a new loading drops the last player's friends";
}

// A window includes its last second. The send record of time t still counts 5 at t + 3600 and
// counts 0 from t + 3601. Requests turn at t + 601 and claims at t + 7201.
TEST_F(KSGiftingSystemTest, CountsResetOnceTheirWindowHasPassed) {
    world.Install(kCoinsOnly);
    const int64_t t = GiftingWorld::kNow;
    Record(Player()->GetGiftSendList(), "coins", t, 5);
    Record(Player()->GetGiftRequestList(), "coins", t, 3);
    Record(Player()->GetGiftClaimList(), "coins", t, 4);
    Gifting()->InitManagerFromKSGame();
    const struct {
        const char* kind;
        int64_t coolDown;
        int64_t count;
    } cases[] = {{"send", 3600, 5}, {"request", 600, 3}, {"collect", 7200, 4}};
    for (const auto& c : cases) {
        auto count = [&] {
            const std::string kind = c.kind;
            // The kind "collect" is read through the claim count, so the last return serves it.
            if (kind == "send") return Gifting()->GetSendCountForGift("coins", "100");
            if (kind == "request") return Gifting()->GetRequestCountForGift("coins", "100");
            return Gifting()->GetClaimCountForGift("coins", "100");
        };
        GiftingWorld::SetNow(t + c.coolDown);
        EXPECT_EQ(count(), c.count) << c.kind << " at the end of its window";
        GiftingWorld::SetNow(t + c.coolDown + 1);
        EXPECT_EQ(count(), 0) << c.kind << " after it";
        // Back at t the record would be inside its window again. A count of 0 here shows that the
        // reset was stored in the record and not just worked out for the answer. It also gives the
        // next kind its full window to run through.
        GiftingWorld::SetNow(t);
        EXPECT_EQ(count(), 0) << c.kind << " stays reset";
    }
    EXPECT_EQ(Gifting()->GetSendCountForGift("energy", "5"), 0) << "no record counts 0";
    // An unknown kind gives null, so a caller has to check the result before using it. The kinds
    // "send" and "collect" are used without such a check in the tests below.
    EXPECT_EQ(Gifting()->GetGiftBlobData("other", "coins"), nullptr);
}

// The record's time is second 1000, far in the past. Treated as an ordinary length, -1 would put
// the end of the window at second 999 and clear the count, so the value must be recognised before
// any time is compared.
TEST_F(KSGiftingSystemTest, AClaimCoolDownOfMinusOneNeverResets) {
    world.Install(R"([{"type": "coins", "value": "1", "cLimit": "5", "cCoolDownTime": "-1"}])");
    Record(Player()->GetGiftClaimList(), "coins", 1000, 4);
    Gifting()->InitManagerFromKSGame();
    EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "1"), 4);
}

// Both counts stop at 0. With 4 friends, a limit of 10 and one send made, 3 friends remain and 9
// sends are available. After 12 sends the limit gives 10 - 12 = -2, which is reported as 0.
TEST_F(KSGiftingSystemTest, RemainingSendCountsAreCappedByFriendsAndLimit) {
    world.Install(kCoinsOnly);
    world.AddFriends(4);
    Gifting()->InitManagerFromKSGame();
    const struct {
        int sends;
        int64_t remaining;
        int64_t available;
    } cases[] = {{0, 4, 10}, {1, 3, 9}, {4, 0, 6}, {12, 0, 0}};
    for (const auto& c : cases) {
        // No send record was added, yet one is handed out, and changes to it show in the counts
        // that follow. Its time is set to now so that the window check does not clear the count
        // first.
        kestova::KSGiftUserBlob* record = Gifting()->GetGiftBlobData("send", "coins");
        record->count = c.sends;
        record->time = GiftingWorld::kNow;
        EXPECT_EQ(Gifting()->GetRemainingSendCount("coins", "100"), c.remaining) << c.sends;
        EXPECT_EQ(Gifting()->GetRemainingAvailableSendCount("coins", "100"), c.available) << c.sends;
    }
    EXPECT_EQ(Gifting()->GetRemainingSendCount("energy", "5"), 0) << "no configuration";
}

// With a claim limit of 5 and 2 claims made, 3 are still allowed: 7 pending gifts leave 3 to
// claim, and 1 pending gift leaves 1. With 6 claims made nothing is left, however many gifts are
// pending.
TEST_F(KSGiftingSystemTest, TheRemainingClaimCountIsTheSmallerOfPendingAndAllowed) {
    world.Install(kCoinsOnly);
    const struct {
        int claims;
        int pending;
        int64_t remaining;
    } cases[] = {{2, 7, 3}, {2, 1, 1}, {6, 7, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The ids r0, r1 and so on are used again in each round, so the previous round's requests
        // have to go first.
        world.facebook.state().requests.clear();
        for (int i = 0; i < c.pending; ++i) world.AddSentGift("r" + std::to_string(i), "f1", "coins", "100");
        world.AddAskedGift("ask", "f1", "coins", "100");  // a request for a gift is nothing to claim
        world.Start();
        // The record is fetched again after each start instead of being kept across rounds.
        kestova::KSGiftUserBlob* record = Gifting()->GetGiftBlobData("collect", "coins");
        record->count = c.claims;
        record->time = GiftingWorld::kNow;
        EXPECT_EQ(Gifting()->GetRemainingClaimCount(), c.remaining) << c.claims << "/" << c.pending;
        // This count looks at the limit alone: 2 claims leave 3, even when just one gift is
        // pending. The total below is the opposite and ignores the limit.
        EXPECT_EQ(Gifting()->GetRemainingAvailableClaimCount(), std::max(0, 5 - c.claims));
        EXPECT_EQ(Gifting()->GetTotalClaimCountForDefaultGift(), c.pending);
    }
}

TEST_F(KSGiftingSystemTest, AFriendIsOnSendCoolDownUntilTheWindowEnds) {
    world.Install(kCoinsOnly);
    world.AddFriends(2);
    Gifting()->InitManagerFromKSGame();
    kestova::KSGiftingDataVO* gift = Gifting()->GetGiftObject("coins");
    // This notes the present time for f1, so it has to run before the clock is moved. The status
    // is true while the friend must still wait, and f2 is unaffected.
    Gifting()->GetGiftBlobData("send", "coins")->UpdateData("f1");
    const struct {
        const char* id;
        int64_t now;
        bool cooling;
    } cases[] = {{"f1", GiftingWorld::kNow, true},
                 {"f1", GiftingWorld::kNow + 3600, true},
                 {"f1", GiftingWorld::kNow + 3601, false},
                 {"f2", GiftingWorld::kNow, false}};
    for (const auto& c : cases) {
        GiftingWorld::SetNow(c.now);
        EXPECT_EQ(Gifting()->GetSendStatus(gift, GiftingWorld::FriendNamed(c.id)), c.cooling)
            << c.id << c.now;
    }
}

// An empty type means the chosen type, or the default when there is nothing to choose between. A
// type without a row still gets an object that carries just its type, so no null comes back here.
TEST_F(KSGiftingSystemTest, TheGiftObjectOfATypeOrOfTheChosenType) {
    world.Install(kCoinsOnly);
    Gifting()->InitManagerFromKSGame();
    kestova::KSGiftingDataVO* coins = Gifting()->GetGiftObject("");
    EXPECT_EQ(coins->type, "coins");
    EXPECT_EQ(coins->value, "100");
    EXPECT_EQ(coins->name, "Coins");
    EXPECT_EQ(coins->iconPath, "GiftCoins");
    EXPECT_EQ(Gifting()->GetCurrentSentType(), "") << "one type: nothing is drawn";
    kestova::KSGiftingDataVO* box = Gifting()->GetGiftObject("giftBox");
    EXPECT_EQ(box->type, "giftBox");
    EXPECT_EQ(box->value, "");
    EXPECT_EQ(box->name, "");

    // With three types the first empty ask draws a type and later asks keep it.
    world.Install();
    Gifting()->InitManagerFromKSGame();
    // An empty choice means that no type has been drawn yet, which lets the next empty ask draw
    // one.
    Gifting()->SetCurrentSentType("");
    const std::string drawn = Gifting()->GetGiftObject("")->type;
    EXPECT_TRUE(drawn == "coins" || drawn == "energy" || drawn == "powerup") << drawn;
    EXPECT_EQ(Gifting()->GetCurrentSentType(), drawn);
    // Five more asks make a fresh draw on every call visible: with three equally likely types it
    // would repeat the same one by chance once in 243 runs.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Gifting()->GetGiftObject("")->type, drawn);
    Gifting()->SetCurrentSentType("energy");
    EXPECT_EQ(Gifting()->GetGiftObject("")->value, "5");
}

// Two fallbacks differ. A type without a row has windows of 0, while a row that leaves out its
// claim cool-down gets 86400 seconds, one day.
TEST_F(KSGiftingSystemTest, WithoutADefaultRowTheEmptyTypeHasNoConfiguration) {
    world.Install(R"([{"type": "coins", "value": "1"}])");
    Gifting()->InitManagerFromKSGame();
    EXPECT_EQ(Gifting()->GetGiftConfig(""), nullptr);
    EXPECT_EQ(Gifting()->SendCoolDownTime("giftBox"), 0);
    EXPECT_EQ(Gifting()->ClaimExpiryTime("giftBox"), 0);
    EXPECT_EQ(Gifting()->ClaimCoolDownTime("coins"), 86400);
}

TEST_F(KSGiftingSystemTest, SavingWritesEveryRecordIntoThePlayerRecord) {
    world.Install(kCoinsOnly);
    Gifting()->InitManagerFromKSGame();
    Gifting()->GetGiftBlobData("send", "coins")->UpdateData("f1");
    // There is no row of type c7. The record is saved all the same, so saving goes by the records
    // held and not by the configuration.
    Gifting()->GetGiftBlobData("send", "c7")->UpdateData("f2");
    Gifting()->SaveSendListUserBlob();
    Json::Value list =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetJsonString(Player()->GetGiftSendList()));
    EXPECT_EQ(list["coins"]["count"].asInt64(), 1);
    EXPECT_EQ(list["coins"]["users"]["f1"].asInt64(), GiftingWorld::kNow);
    EXPECT_EQ(list["c7"]["users"]["f2"].asInt64(), GiftingWorld::kNow);
}

TEST_F(KSGiftingSystemTest, AReleasedSystemFollowsNoNotificationAnyMore) {
    world.Install(kCoinsOnly);
    // A separate instance is used, so its end leaves the shared one alone. The release gives up
    // the reference that came with new, and the object goes with it.
    auto* own = new KSGiftingSystem();
    own->InitManager();
    own->release();
    // Any observer left behind would be called on freed memory.
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const char* name : {"FBSessionLoginSuccess", "FBSessionLogoutSuccess",
                             "FBSendGiftSuccessNotification", "FBSendGiftFailedNotification",
                             "FBSendGiftCancelledNotification", "FBRequestGiftSuccessNotification",
                             "FBRequestGiftFailedNotification", "FBRequestGiftCancelledNotification",
                             "FBAppRequestsLoadedNotification", "FBAppRequestsFailedNotification",
                             "FBDeleteAppRequestSuccessNotification", "FBDeleteAppRequestFailedNotification",
                             "FBFriendsDataReceivedNotification", "FBFriendsDataFailedNotification"})
        center->postNotification(name);
    // Posting queues the notifications, so a leftover observer would be reached here and not in
    // the loop above. There is no value to check: such an observer would show as a crash.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(zobrin::KSCommunicationManager::GetManager()->GetHandler("api", "giftingNotifierLp"), nullptr)
        << "its push client went with it";
}

}  // namespace
