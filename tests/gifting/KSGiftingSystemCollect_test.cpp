// Collecting received gifts through the local game server: the sums sent
// (at the configured values), the claim limit, the balances answered, the
// claim records, the deletions on Facebook, the gift center and tile told,
// and that each gift is credited once, to its addressee only, whatever
// repeats, fails or changes around the collect.
#include "gifting/KSGiftingSystem.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "gifting/CollectedGiftRequests.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/GameConfigTestKit.h"
#include "support/GiftingTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using kestova::KSGiftingSystem;
using zbrtest::GiftingWorld;

// The user layer and the outbox are both given this id, and the server's records and ledger are
// looked up by it, so the three have to agree.
constexpr const char* kBlob = "Lorvane_1000001";

// Tests list gift requests on the simulated Facebook, load them into the gifting system and
// collect them through the outbox and the local server. They then compare what the server
// credited, what its record holds, what the player is shown and which requests are still pending.
// Deliver hands over the replies that are due, while clock.Drain goes on until resends have been
// settled too.
class KSGiftingSystemCollectThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        // The sums in the tests rest on these values: 100 for a coin gift, 5 for an energy gift
        // and 1 for a powerup. The coin limit of 2 is low enough for five gifts to pass it. The
        // giftBox type has no row on purpose.
        world.Install(
            R"([{"type": "coins", "name": "Coins", "isDefault": "true", "value": "100", "cLimit": "2",
                           "sLimit": "5", "cExpiryTime": "604800"},
                          {"type": "energy", "value": "5", "cLimit": "5", "cExpiryTime": "604800"},
                          {"type": "powerup", "value": "1", "cLimit": "5", "cExpiryTime": "604800"},
                          {"type": "collectibles", "value": "collectibles", "cLimit": "5",
                           "cExpiryTime": "604800"}])");
        world.AddFriends(3);
        Gifting()->InitManagerFromKSGame();
        Gifting()->SetUIRefreshHandler(&center);
    }
    // Replies still on their way are delivered first, while the world and the handlers exist. The
    // outbox is a singleton, so it is emptied to keep a waiting collect out of the next test. The
    // gift center is a member of the fixture and has to be unset before it is destroyed.
    void TearDown() override {
        Deliver();
        zobrin::ServerOutbox::GetInstance()->ResetForTesting();
        Gifting()->UnSetUIRefreshHandler();
        GameConfigTest::TearDown();
    }
    static KSGiftingSystem* Gifting() { return GiftingWorld::Gifting(); }
    // The cast gives null if the game's user data is of another class.
    static lvb::LVBUserData* Player() {
        return dynamic_cast<lvb::LVBUserData*>(kestova::KSGame::GetUserData());
    }
    // Loading itself reaches the gift center and the Java side, so both recordings are cleared
    // afterwards. What a test then finds there comes from the collect alone.
    void Load() {
        world.LoadRequests();
        center.calls.clear();
        jni::hosttest::clearRecordedCalls();
    }
    // Null means that the request is not pending, which the tests use as proof that it has gone.
    // The pointer comes from the gifting system's own list, so a test that needs the request after
    // its collect must retain it.
    kestova::FBAppRequestDetailsVO* Pending(const std::string& id) {
        auto it = Gifting()->GetAppRequests().find(id);
        return it == Gifting()->GetAppRequests().end() ? nullptr : it->second;
    }
    std::vector<std::string> PendingIds() {
        std::vector<std::string> ids;
        for (const auto& entry : Gifting()->GetAppRequests()) ids.push_back(entry.first);
        return ids;
    }
    // The collect dictionaries the server received, oldest first.
    std::vector<Json::Value> Collects() {
        // Each call's player, platform and version are checked on the way, so this helper suits
        // only tests in which every collect is sent for kBlob. The list covers all the collects so
        // far, not just those since the last Load.
        std::vector<Json::Value> collects;
        for (const Json::Value& params : ParamsOf("Gifting.collectGifts")) {
            EXPECT_EQ(params[0].asString(), kBlob);
            EXPECT_EQ(params[2].asString(), kPlatform);
            EXPECT_EQ(params[3].asString(), kGameVersion);
            // The dictionary may arrive as JSON text or as an object; callers get an object in
            // both cases.
            collects.push_back(params[1].isString() ? zbrtest::ParseJsonText(params[1].asString())
                                                    : params[1]);
        }
        return collects;
    }
    // The record keeps a number as text under "N", for example {"coins": {"N": "200"}}. A field
    // that is absent, as before the first credit, reads 0.
    int64_t ServerNumber(const char* name) {
        Json::Value record = server.Kept("player")["records"][kBlob];
        return record.isMember(name) ? std::stoll(record[name]["N"].asString()) : 0;
    }
    int64_t ServerCoins() { return ServerNumber("coins"); }
    // A new list holding one coin gift (100) and one energy gift (5), loaded.
    void LoadCoinAndEnergyGifts(const std::string& coinGift, const std::string& energyGift) {
        // Earlier requests and claims are cleared, so a loop can call this once per case and have
        // exactly these two gifts to collect. The ids must be new each time, because a gift
        // collected before is not taken again.
        world.facebook.state().requests.clear();
        Gifting()->GetGiftBlobData("collect", "coins")->count = 0;
        Gifting()->GetGiftBlobData("collect", "energy")->count = 0;
        world.AddSentGift(coinGift, "f1", "coins", "100");
        world.AddSentGift(energyGift, "f2", "energy", "5");
        Load();
    }
    // Collects every gift while the server holds the collect a moment, so
    // what the test does next happens while it is in flight.
    bool CollectAllHeldAtTheServer() {
        if (!server.Script(
                R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"delay_ms": 150}, "times": 1})"))
            return false;
        // The delay has to be scripted before the collect is sent. True is returned only if a
        // collect is really under way, so callers assert it before they rely on the overlap.
        Gifting()->CollectAllGifts();
        return Gifting()->IsCollecting();
    }
    // The queue is delivered before returning, so a test can check the effects of the notification
    // on its next line.
    static void Post(const char* name) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    // A tag starts with "+" when the spinner opens and with "-" when it closes. Load does not
    // clear the tags, so loops compare the two totals instead of expecting a fixed number.
    size_t Spinners(const std::string& tag) const {
        return std::count(delegate->spinnerTags.begin(), delegate->spinnerTags.end(), tag);
    }
    GiftingWorld world;
    zbrtest::OutboxFaultKit clock;
    zbrtest::RecordingGiftCenter center;
    // Unlike the gift center, the tile is not registered in SetUp; a test sets it when a collect
    // is meant to come from the tile.
    zbrtest::RecordingGiftTile tile;
};

TEST_F(KSGiftingSystemCollectThreads, CollectAllTakesTheClaimLimitAtConfiguredValues) {
    // The sender's "value" says nothing: each gift is worth what this game configures.
    for (int i = 1; i <= 5; ++i) world.AddSentGift("r" + std::to_string(i), "f1", "coins", "999999");
    Load();
    // The other types' claims are used up: two claims are left in all.
    for (const char* type : {"energy", "powerup", "collectibles"}) {
        // Collect-all counts the claims left over all types, 2 + 5 + 5 + 5 at the start. Setting
        // the other three to their limit of 5 leaves only the 2 of coins.
        Gifting()->GetGiftBlobData("collect", type)->count = 5;
        Gifting()->GetGiftBlobData("collect", type)->time = GiftingWorld::kNow;
    }
    // These 40 coins exist on the device only, so the shown balance goes from 40 to 200 and not to
    // 240. InitUserData is not called here, unlike in the tests about offset saves.
    Player()->AddCoins(40);
    Gifting()->CollectAllGifts();
    EXPECT_EQ(Spinners("+GiftCollect"), 1u);
    Deliver();
    std::vector<Json::Value> collects = Collects();
    ASSERT_EQ(collects.size(), 1u);
    // Two claims at the configured 100 make 200, although each request names 999999 as its value.
    EXPECT_EQ(collects[0]["coins"].asInt64(), 200);
    EXPECT_EQ(collects[0]["energy"].asInt64(), 0);
    EXPECT_TRUE(collects[0]["collectibles"].isArray());
    EXPECT_EQ(ServerCoins(), 200);
    EXPECT_EQ(Player()->GetPrimaryCurrency(), 200) << "the balance is set to the server's, not added to";
    EXPECT_EQ(Spinners("-GiftCollect"), 1u);
    EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), 2);
    // The deletions are sorted because the order in which they go out does not matter here.
    std::vector<std::string> deleted = world.facebook.Deletions();
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"r1", "r2"}));
    // Gifts over the limit are neither dropped nor deleted; they stay pending for a later claim.
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"r3", "r4", "r5"}));
    EXPECT_EQ(center.calls, std::vector<std::string>{"claimAll:coins"});
    EXPECT_NE(std::find(delegate->events.begin(), delegate->events.end(), "GIFT_UPDATE"),
              delegate->events.end());
    Json::Value claims =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetJsonString(Player()->GetGiftClaimList()));
    EXPECT_EQ(claims["coins"]["count"].asInt64(), 2) << "the claim records are saved into the player record";

    // No claims left: nothing is sent and no spinner shows.
    Gifting()->CollectAllGifts();
    // Both flags are read before anything is delivered, so a collect that started and ended with
    // nothing to send would be noticed. A flag left set would make later taps look like repeats.
    EXPECT_FALSE(Gifting()->IsCollecting());
    EXPECT_FALSE(Gifting()->IsCollectAll());
    Deliver();
    EXPECT_EQ(Collects().size(), 1u);
    EXPECT_EQ(Spinners("+GiftCollect"), 1u);
}

TEST_F(KSGiftingSystemCollectThreads, AClaimAllSummaryNamesTheCurrenciesCollected) {
    world.AddSentGift("a", "f1", "coins", "1");
    world.AddSentGift("b", "f2", "energy", "1");
    world.AddSentGift("c", "f3", "powerup", "1");
    world.AddSentGift("d", "f1", "collectibles", "c7");
    world.AddSentGift("e", "f1", "collectibles", "nope");  // no collectible the product knows
    // No row: worth nothing here (and expired once its own time has passed).
    world.AddSentGift("f", "f1", "giftBox", "1", GiftingWorld::kNow + 3600);
    world.AddAskedGift("g", "f2", "coins", "1");  // asks for a gift: nothing to collect
    Load();
    Gifting()->CollectAllGifts();
    Deliver();
    std::vector<Json::Value> collects = Collects();
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["coins"].asInt64(), 100);
    EXPECT_EQ(collects[0]["energy"].asInt64(), 5);
    EXPECT_EQ(collects[0]["powerup"].asInt64(), 1);
    // A missing key reads 0 as well, so this holds whether the type is sent as zero or left out.
    EXPECT_EQ(collects[0]["giftBox"].asInt64(), 0);
    // The sender's id carries the "Lorvane_" prefix here, though the request was added as "f1".
    // The unknown collectible "nope" is left out and does not hold back the rest of the collect.
    EXPECT_EQ(collects[0]["collectibles"],
              zbrtest::ParseJsonText(R"([{"user": "Lorvane_f1", "value": "c7"}])"));
    EXPECT_EQ(collects[0]["randomCollectible"], collects[0]["collectibles"]);
    // Collectibles were collected too, but the summary names only the types that are sent as
    // amounts.
    EXPECT_EQ(center.calls, std::vector<std::string>{"claimAll:coins,energy,powerup"});
    // What stays is exactly what could not be collected: the unknown collectible, the type without
    // a row and the request asking for a gift.
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"e", "f", "g"}));
    EXPECT_EQ(Player()->GetPrimaryCurrency(), 100);
    EXPECT_EQ(Player()->GetSecondaryCurrency(), 5);
}

TEST_F(KSGiftingSystemCollectThreads, ATileCollectTellsTheTileAndOnlyItsRequestGoes) {
    world.AddSentGift("r1", "f1", "coins", "100");
    world.AddSentGift("r2", "f2", "energy", "5");
    world.AddAskedGift("ask", "f3", "coins", "100");
    Load();
    // The tile is registered before the tap on "ask", which must not use it up: it still has to be
    // there for the collect of r2.
    Gifting()->SetDataRefreshHandler(&tile);
    Gifting()->CollectAppRequest(Pending("ask"));
    EXPECT_FALSE(Gifting()->IsCollecting()) << "a request for a gift is not collected";
    Gifting()->CollectAppRequest(Pending("r2"));
    Deliver();
    // at() throws when no collect was sent, so the test fails cleanly instead of reading outside
    // the list.
    EXPECT_EQ(Collects().at(0)["energy"].asInt64(), 5);
    EXPECT_EQ(Collects().at(0)["coins"].asInt64(), 0);
    EXPECT_EQ(tile.calls, std::vector<std::string>{"collected"});
    // The system lets go of the tile once it has been told, so a later collect from elsewhere does
    // not reach it.
    EXPECT_EQ(Gifting()->GetDataRefreshHandler(), nullptr);
    // A single collect gives the gift center a "refresh"; the "claimAll:" summary belongs to
    // collect-all.
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"ask", "r1"}));
}

TEST_F(KSGiftingSystemCollectThreads, AGiftIsCreditedOnceWhateverRepeats) {
    world.AddSentGift("r1", "f1", "coins", "100");
    Load();
    kestova::FBAppRequestDetailsVO* gift = Pending("r1");
    // The collect takes the request out of the pending list, and the test taps it once more after
    // that. Its own reference keeps the object valid until then.
    gift->retain();
    // Re-tapped while the first collect is in flight.
    Gifting()->CollectAppRequest(gift);
    // Neither a second tap nor a collect-all may start another collect while the first has no
    // reply. All three calls come before Deliver, so the repeats do meet a collect in flight.
    Gifting()->CollectAppRequest(gift);
    Gifting()->CollectAllGifts();
    Deliver();
    EXPECT_EQ(Collects().size(), 1u);
    // Tapped again after its reply: it is no longer pending.
    Gifting()->CollectAppRequest(gift);
    gift->release();
    Deliver();
    EXPECT_EQ(Collects().size(), 1u);
    EXPECT_EQ(ServerCoins(), 100);
}

TEST_F(KSGiftingSystemCollectThreads, ARequestStillListedAfterItsCollectIsDeletedAgainNotCollected) {
    const struct {
        const char* what;
        bool deletionFails;
        bool relaunch;
    } cases[] = {
        {"a repeated notice", false, false},
        {"a failed deletion", true, false},
        {"a relaunch before the deletion", true, true},
    };
    int collected = 0;
    for (const auto& c : cases) {
        // A failing deletion leaves the request on Facebook's list, which is how a gift already
        // credited comes to be loaded again.
        world.facebook.state().deletionsSucceed = !c.deletionFails;
        // Each case gets its own id, r-0 to r-2, since an id already collected would be ignored
        // from the start.
        const std::string id = std::string("r-") + std::to_string(collected);
        world.AddSentGift(id, "f1", "coins", "100");
        Load();
        Gifting()->CollectAllGifts();
        Deliver();
        ++collected;
        EXPECT_EQ(static_cast<int>(Collects().size()), collected) << c.what;
        EXPECT_EQ(world.facebook.state().requests.empty(), !c.deletionFails) << c.what;
        // A relaunch sets the manager up again, so the ids of collected requests must outlast it.
        // If they were lost here, the request still listed by Facebook would become collectable a
        // second time.
        if (c.relaunch) Gifting()->InitManagerFromKSGame();
        // Facebook lists it again: it is deleted once more and never collected.
        jni::hosttest::clearRecordedCalls();
        // Deletions work again from here on, so the repeated deletion can succeed where the first
        // one failed.
        world.facebook.state().deletionsSucceed = true;
        Post("FBAppRequestsLoadedNotification");
        EXPECT_EQ(Pending(id), nullptr) << c.what;
        // With nothing left on Facebook's list there is no request that a second collect could
        // take, so the rest of the case is skipped.
        if (world.facebook.state().requests.empty()) continue;
        Gifting()->CollectAllGifts();
        Deliver();
        EXPECT_EQ(static_cast<int>(Collects().size()), collected) << c.what;
    }
    EXPECT_EQ(ServerCoins(), 300) << "three gifts, each credited once";
    // Once no load lists them, the kept ids go.
    world.facebook.state().requests.clear();
    Post("FBAppRequestsLoadedNotification");
    // An id needs keeping only while Facebook may still list its request; dropping it afterwards
    // stops the list from growing with each gift.
    EXPECT_TRUE(Gifting()->GetCollectedRequestIds().empty());
}

TEST_F(KSGiftingSystemCollectThreads, AnUnsettledReplyAppliesNothingAndTheResentCollectIsCreditedOnce) {
    int n = 0;
    // The rounds share one server and one player, so balances and ledger totals carry over. The
    // checks therefore measure the difference from the values taken at the start of the round.
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        // A new gift each time, on the balance the last one left.
        const std::string id = "g" + std::to_string(++n);
        world.facebook.state().requests.clear();
        // The claims start from 0 in each round, so the count of 1 expected at its end is this
        // collect's alone.
        Gifting()->GetGiftBlobData("collect", "coins")->count = 0;
        world.AddSentGift(id, "f1", "coins", "100");
        Load();
        const int64_t serverBefore = ServerCoins();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        ASSERT_EQ(Player()->GetPrimaryCurrency(), serverBefore);
        Gifting()->SetDataRefreshHandler(&tile);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "Gifting.collectGifts", fault));
        zbrtest::OutboxFaultKit::Send(fault, [this, &id] { Gifting()->CollectAppRequest(Pending(id)); });
        // One delivery covers the first try only. The state between that try and its resend is
        // checked before Drain lets the resends go out.
        Deliver();
        // The spinner closes after the first try, settled or not.
        EXPECT_EQ(Spinners("-GiftCollect"), Spinners("+GiftCollect"));
        EXPECT_FALSE(Gifting()->IsCollecting());
        // The round without a fault is recognised by its text, so this string has to match the
        // entry in OutboxFaultKit.
        const bool settledAtOnce = std::string(fault.what) == "no fault";
        if (!settledAtOnce) {
            EXPECT_EQ(Player()->GetPrimaryCurrency(), serverBefore) << "nothing shown before it is confirmed";
            EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), 0);
            // The gift must stay listed while the outcome is unknown. The server may already have
            // credited it, but the device counts no claim and shows no coins until a reply
            // confirms it.
            EXPECT_NE(Pending(id), nullptr);
            EXPECT_TRUE(Gifting()->GetGiftCollectData().empty());
            EXPECT_TRUE(tile.calls.empty());
            // After a restart the collect can only come from what the outbox has kept, and it must
            // still be resent as the same collect.
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            }
            // Tapped again while the collect waits in the outbox: nothing is added.
            Gifting()->CollectAppRequest(Pending(id));
            Gifting()->CollectAllGifts();
            // While the outbox holds the gift's collect, neither kind of tap may begin a new one.
            // A second collect would appear in the comparison below as a different dictionary.
            EXPECT_FALSE(Gifting()->IsCollecting());
        }
        clock.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        // The server may see the collect several times, yet the coin ledger rises by 100 once and
        // the gift's own entry stays at 1. The two are checked apart because a balance alone would
        // not show which gift was credited.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, 100) << "credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts." + id), 1);
        EXPECT_EQ(ServerCoins(), serverBefore + 100);
        // Collects from earlier rounds are still in the list, so this round's are picked out by
        // their request id.
        std::vector<Json::Value> collects;
        for (const Json::Value& collect : Collects())
            if (collect["requestIds"][0].asString() == id) collects.push_back(collect);
        ASSERT_FALSE(collects.empty());
        for (const Json::Value& collect : collects)
            EXPECT_EQ(collect, collects[0]) << "only resends of one collect";
        EXPECT_EQ(Player()->GetPrimaryCurrency(), ServerCoins()) << "the shown balance is the server's";
        EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), 1) << "one claim counted";
        EXPECT_EQ(Pending(id), nullptr);
        EXPECT_EQ(tile.calls,
                  settledAtOnce ? std::vector<std::string>{"collected"} : std::vector<std::string>{})
            << "the tile heard of the collect only while it waited for it";
        // The tile and its registration last for the whole test, so both are cleared; otherwise
        // the next round would start with this round's call.
        tile.calls.clear();
        Gifting()->SetDataRefreshHandler(nullptr);
        // A call still held back by the fault has to end inside its own round, or its late reply
        // would be counted in the next one.
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

TEST_F(KSGiftingSystemCollectThreads, AnOffsetSaveMadeWhileTheCollectIsInFlightStaysInTheShownBalances) {
    // The cases run on one record, so each begins where the last ended. Starting from 0, coins go
    // to 100, then 100 + 100 + 30 = 230, then 230 + 100 - 40 = 290. Energy goes to 5, 12 and 14.
    const struct {
        const char* what;
        int64_t coinsWon;  // offset-saved while the collect is at the server
        int64_t energyWon;
    } cases[] = {
        {"no offset save waiting", 0, 0},
        {"an offset save waiting behind the collect", 30, 2},
        {"a debit waiting behind the collect", -40, -3},
    };
    // A loaded record makes offset saves.
    Player()->InitUserData();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string coinGift = "c" + std::to_string(n);
        const std::string energyGift = "e" + std::to_string(n++);
        LoadCoinAndEnergyGifts(coinGift, energyGift);
        const int64_t coinsBefore = ServerCoins();
        const int64_t energyBefore = ServerNumber("energy");
        const double coinLedgerBefore = server.LedgerTotal(kBlob, "coins");
        const double energyLedgerBefore = server.LedgerTotal(kBlob, "energy");
        const size_t offsetSavesBefore = ParamsOf("User.setOffsetDataWithHashing").size();
        // Shown and server balances must be equal at the start, or a difference from the case
        // before would be taken for an effect of this one.
        ASSERT_EQ(Player()->GetPrimaryCurrency(), coinsBefore);
        ASSERT_EQ(Player()->GetSecondaryCurrency(), energyBefore);

        // The offset save is made while the collect is in flight and waits
        // behind it in the outbox.
        ASSERT_TRUE(CollectAllHeldAtTheServer());
        if (c.coinsWon != 0 || c.energyWon != 0) {
            Player()->AddCoins(c.coinsWon);
            Player()->AddEnergy(c.energyWon);
            Users()->SaveOffsetUserData();
            // This proves the overlap: the save is still waiting when the collect's reply comes.
            // That reply carries a balance without the 30 coins won, so taking it over as it
            // stands would make them vanish from view.
            ASSERT_TRUE(Users()->OffsetSaveWaiting());
        }
        clock.Drain([this] { Deliver(); });
        ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());

        // The server's record: the gifts and the offset save, each counted once.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - coinLedgerBefore, 100 + c.coinsWon);
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - energyLedgerBefore, 5 + c.energyWon);
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts." + coinGift), 1);
        EXPECT_EQ(ServerCoins(), coinsBefore + 100 + c.coinsWon);
        EXPECT_EQ(ServerNumber("energy"), energyBefore + 5 + c.energyWon);
        // Testing coinsWon is enough, because in the table both amounts are zero or neither is.
        EXPECT_EQ(ParamsOf("User.setOffsetDataWithHashing").size() - offsetSavesBefore,
                  c.coinsWon != 0 ? 1u : 0u);
        // What is shown is the server's record once both have settled.
        EXPECT_EQ(Player()->GetPrimaryCurrency(), ServerCoins());
        EXPECT_EQ(Player()->GetSecondaryCurrency(), ServerNumber("energy"));

        // The baseline holds the offset save's amounts: the next offset save
        // sends nothing of them again.
        Users()->SaveOffsetUserData();
        clock.Drain([this] { Deliver(); });
        // In the second case, sending the 30 coins again would raise the ledger by 160 instead of
        // 130. The totals are therefore checked again after another save has had its chance.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - coinLedgerBefore, 100 + c.coinsWon);
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy") - energyLedgerBefore, 5 + c.energyWon);
        EXPECT_EQ(Player()->GetPrimaryCurrency(), ServerCoins());
        EXPECT_EQ(Player()->GetSecondaryCurrency(), ServerNumber("energy"));
    }
}

TEST_F(KSGiftingSystemCollectThreads, AChangeNotYetInAnOffsetSaveStaysShownAndIsSentByTheNextOne) {
    // There is no case without a change here, since the point is a difference that only the device
    // knows.
    const struct {
        const char* what;
        int64_t coinsWon;  // changed on the device while the collect is at the server, not saved
        int64_t energyWon;
    } cases[] = {
        {"a credit not yet saved", 30, 2},
        {"a debit not yet saved", -40, -3},
    };
    Player()->InitUserData();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string coinGift = "pc" + std::to_string(n);
        const std::string energyGift = "pe" + std::to_string(n++);
        LoadCoinAndEnergyGifts(coinGift, energyGift);
        const int64_t coinsBefore = ServerCoins();
        const int64_t energyBefore = ServerNumber("energy");
        ASSERT_EQ(Player()->GetPrimaryCurrency(), coinsBefore);

        ASSERT_TRUE(CollectAllHeldAtTheServer());
        // No offset save follows these changes, so nothing in the outbox stands for them. Only the
        // device can keep them when the collect's reply sets a new balance.
        Player()->AddCoins(c.coinsWon);
        Player()->AddEnergy(c.energyWon);
        clock.Drain([this] { Deliver(); });
        // The outbox is empty once the collect has settled, so the balances checked next owe
        // nothing to a waiting save. In the first case the coins shown are 0 + 100 + 30 = 130.
        ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());

        // The gifts are shown with the device's change on top.
        EXPECT_EQ(Player()->GetPrimaryCurrency(), coinsBefore + 100 + c.coinsWon);
        EXPECT_EQ(Player()->GetSecondaryCurrency(), energyBefore + 5 + c.energyWon);

        // Once the saves have gone out the server's record holds both, each once.
        Users()->SaveOffsetUserData();
        clock.Drain([this] { Deliver(); });
        // The change is sent once and the gift is not sent with it. The second case starts from
        // 130 coins and ends at 130 + 100 - 40 = 190 on both sides.
        EXPECT_EQ(ServerCoins(), coinsBefore + 100 + c.coinsWon);
        EXPECT_EQ(ServerNumber("energy"), energyBefore + 5 + c.energyWon);
        EXPECT_EQ(Player()->GetPrimaryCurrency(), ServerCoins());
        EXPECT_EQ(Player()->GetSecondaryCurrency(), ServerNumber("energy"));
    }
}

TEST_F(KSGiftingSystemCollectThreads, ARefusedCollectCreditsNothing) {
    const struct {
        const char* what;
        const char* result;
        bool claimable;  // the gift can be collected after the refusal
    } refusals[] = {
        {"refused", R"({"status":"failed","message":"Not now."})", true},
        {"collected before",
         R"({"status":"failed","message":"Gift already collected.","collectedRequestIds":["r1"]})", false},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Resetting the server lets both cases reuse r1 and expect plain totals: one collect
        // received and nothing in the ledger.
        ASSERT_TRUE(server.Reset());
        // The kept ids live on the device and are not touched by the server's reset. With r1 among
        // them, the next load would delete the request instead of listing it.
        kestova::CollectedGiftRequests::Save({});
        world.facebook.state().requests.clear();
        world.AddSentGift("r1", "f1", "coins", "100");
        Load();
        const int64_t coinsBefore = Player()->GetPrimaryCurrency();
        // The answer is scripted, so the refusal comes back without any credit being made. It
        // applies to one call only.
        ASSERT_TRUE(server.Script(
            std::string(R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"result": )") +
            refusal.result + R"(}, "times": 1})"));
        Gifting()->CollectAppRequest(Pending("r1"));
        // Drain gives a resend every chance to happen, so a single collect at the server means
        // that a refusal counts as a final answer.
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(Collects().size(), 1u) << "a refusal is not sent again";
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 0);
        EXPECT_EQ(Player()->GetPrimaryCurrency(), coinsBefore);
        EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), 0);
        EXPECT_FALSE(Gifting()->IsCollecting());
        // What decides is the list of ids in the reply, not the failed status: a plain refusal
        // leaves r1 pending, while one that names r1 as collected removes it.
        EXPECT_EQ(Pending("r1") != nullptr, refusal.claimable);
    }
}

TEST_F(KSGiftingSystemCollectThreads, AReplyAfterAnAccountChangeAppliesNothing) {
    // Post and Gifting are static, so the lambdas capture nothing and can sit in a constant table.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a Facebook logout", [] { Post("FBSessionLogoutSuccess"); }},
        {"a new loading", [] { Gifting()->InitManagerFromKSGame(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        world.facebook.state().requests.clear();
        world.AddSentGift("r" + std::to_string(n++), "f1", "coins", "100");
        Load();
        const int64_t coinsBefore = Player()->GetPrimaryCurrency();
        Gifting()->CollectAllGifts();
        // The change falls between sending and delivery, so the reply finds the gifting system
        // already reset.
        c.change();
        Deliver();
        EXPECT_EQ(Player()->GetPrimaryCurrency(), coinsBefore) << c.what;
        EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), 0) << c.what;
        // The loop also passes when the gift center was not called at all. It rules out "refresh"
        // and "claimAll:", which would show the new player a gift that was not theirs.
        for (const std::string& call : center.calls) EXPECT_EQ(call, "reload") << c.what;
        // The spinner has to close even though the reply is ignored, or it would stay on screen
        // for good.
        EXPECT_EQ(Spinners("-GiftCollect"), Spinners("+GiftCollect")) << c.what;
        // The server credited the earlier player: the gift is never collected again.
        Load();
        EXPECT_TRUE(Gifting()->GetAppRequests().empty()) << c.what;
    }
}

TEST_F(KSGiftingSystemCollectThreads, ACollectDroppedByASwitchOfAccountLetsTheNextPlayerCollect) {
    constexpr const char* kOther = "Lorvane_1000002";
    world.AddSentGift("first", "f1", "coins", "100");
    Load();
    // The reply must still be outstanding when the network calls are blocked; otherwise there
    // would be nothing for the switch to drop.
    ASSERT_TRUE(CollectAllHeldAtTheServer());
    // The switch drops the collect's reply and loads the other player; the
    // first player's collect waits in the outbox for that player's return.
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    // The signed-in player is known in three places: the user layer, the outbox and the gifting
    // system. All three are moved on, in the order SetUp uses, so that none goes on working for
    // the first player.
    Users()->SetBlobID(kOther);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kOther);
    Gifting()->InitManagerFromKSGame();
    clock.Drain([this] { Deliver(); });
    EXPECT_FALSE(Gifting()->IsCollecting()) << "nothing waits for a collect that is not sent";

    world.facebook.state().requests.clear();
    // The coin claims are set back to 0, so the second gift is not held up by anything counted
    // earlier.
    Gifting()->GetGiftBlobData("collect", "coins")->count = 0;
    world.AddSentGift("second", "f2", "coins", "100");
    Load();
    Gifting()->CollectAllGifts();
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(server.LedgerTotal(kOther, "coins"), 100) << "the player now signed in collects";
    // The server credited the first gift although its reply was dropped, so the collect still in
    // the outbox is a resend of something already done.
    EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.first"), 1) << "the first player's collect was applied once";
    EXPECT_FALSE(Gifting()->IsCollecting());

    Users()->SetBlobID(kBlob);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    clock.Drain([this] { Deliver(); });
    // Once the first player is back the waiting collect can go out and be answered. An empty
    // outbox shows that it was settled and not merely held back.
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.first"), 1) << "and not again on the first player's return";
}

TEST_F(KSGiftingSystemCollectThreads, ACollectAnsweredAfterAReloadIsShownOnceForItsOwnPlayerOnly) {
    constexpr const char* kOther = "Lorvane_1000003";
    // The cases differ in who is signed in after the reload and in whether the record read then
    // already holds the gift. The second is the delicate one, since the late answer reports coins
    // that are already in the balance.
    const struct {
        const char* what;
        const char* reloaded;     // the player the reload signs in
        bool readAfterTheCredit;  // the reload's record read sees the server's credit
    } cases[] = {
        {"the same player, read before the server credits the collect", kBlob, false},
        {"the same player, read after the server credited the collect", kBlob, true},
        {"another player", kOther, true},
    };
    // A loaded record takes what a read of the server's record holds.
    Player()->InitUserData();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "reload" + std::to_string(n++);
        Users()->SetBlobID(kBlob);
        // Each round begins with kBlob signed in and its record freshly read, so the shown balance
        // matches the server whatever the round before did.
        Users()->GetUserDataFromServer();
        Deliver();
        Gifting()->InitManagerFromKSGame();
        world.facebook.state().requests.clear();
        Gifting()->GetGiftBlobData("collect", "coins")->count = 0;
        world.AddSentGift(id, "f1", "coins", "100");
        Load();
        const int64_t coinsBefore = ServerCoins();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        ASSERT_EQ(Player()->GetPrimaryCurrency(), coinsBefore);

        // The server holds the collect a second before crediting it, long
        // enough for the reload's read to come first however slow the build;
        // the reload drops its reply and reads the record again, then the
        // resend is answered as the first try.
        ASSERT_TRUE(server.Script(
            R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"delay_ms": 1000}, "times": 1})"));
        Gifting()->CollectAllGifts();
        ASSERT_TRUE(Gifting()->IsCollecting());
        // Blocking the calls comes first, so the reply cannot be applied while the player is being
        // changed.
        zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
        Users()->LeavePlayer();
        Users()->SetBlobID(c.reloaded);
        // The wait ends as soon as the gift is in the ledger, and after 500 rounds of 20 ms, about
        // ten seconds, at the latest. That leaves ample room for the scripted second, and a credit
        // that fails to come ends in a failed check, not in a test that hangs.
        if (c.readAfterTheCredit)
            for (int waited = 0; server.LedgerTotal(kBlob, "gifts." + id) < 1 && waited < 500; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Users()->GetUserDataFromServer();
        Deliver();
        const bool sameAsSent = std::string(c.reloaded) == kBlob;
        if (sameAsSent) {
            // Starting from 0, the first case reads 0 here because the credit is still to come.
            // The second starts from 100 and reads 200.
            ASSERT_EQ(Player()->GetPrimaryCurrency(), coinsBefore + (c.readAfterTheCredit ? 100 : 0))
                << "the reload's record is read in the order the case names";
        }
        Gifting()->InitManagerFromKSGame();
        // The count is taken after the manager has been set up again, so the one claim expected
        // later is what the late answer adds and nothing else.
        const int64_t claimsBefore = Gifting()->GetClaimCountForGift("coins", "100");
        clock.Drain([this] { Deliver(); });

        if (!sameAsSent) {
            // The collect waits for its player; the one signed in is shown
            // their own record, with nothing of it.
            EXPECT_FALSE(Gifting()->IsCollecting());
            // The credit belongs to kBlob even while another player is signed in. It must show in
            // kBlob's ledger and nowhere in the other's.
            EXPECT_EQ(server.LedgerTotal(kBlob, "gifts." + id), 1);
            // The expected balance comes from the other player's own record, and is 0 if that
            // record has no coins yet.
            Json::Value other = server.Kept("player")["records"][kOther];
            EXPECT_EQ(Player()->GetPrimaryCurrency(),
                      other.isMember("coins") ? std::stoll(other["coins"]["N"].asString()) : 0);
            EXPECT_EQ(server.LedgerTotal(kOther, "coins"), 0);
            EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), claimsBefore);
            // Back to the collect's player: it settles, and is credited once.
            Users()->SetBlobID(kBlob);
            Users()->GetUserDataFromServer();
            Deliver();
            Gifting()->InitManagerFromKSGame();
            // With its player back, the collect left in the outbox is sent again and settled, so
            // the checks below hold for all three cases.
            clock.Drain([this] { Deliver(); });
        }
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_FALSE(Gifting()->IsCollecting());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, 100) << "credited once on the server";
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts." + id), 1);
        EXPECT_EQ(ServerCoins(), coinsBefore + 100);
        // In the second case the balance already read is 200. Adding the gift's 100 when the
        // answer arrives would show 300, while the server holds 200.
        EXPECT_EQ(Player()->GetPrimaryCurrency(), ServerCoins()) << "the shown balance is the server's";
        if (sameAsSent) {
            EXPECT_EQ(Gifting()->GetClaimCountForGift("coins", "100"), claimsBefore + 1)
                << "one claim counted";
        }
        Load();
        // The request is looked for again after a new load, because the reload must not have lost
        // the note that it was collected.
        EXPECT_EQ(Pending(id), nullptr) << "never collected again";
    }
}

TEST_F(KSGiftingSystemCollectThreads, PowerUpsAndCollectiblesOfTheReplyReachThePlayerRecord) {
    world.AddSentGift("p", "f1", "powerup", "1");
    world.AddSentGift("c", "f2", "collectibles", "c8");
    Load();
    Gifting()->CollectAllGifts();
    Deliver();
    Json::Value parameters =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetJsonString(Player()->getParameters()));
    // The powerup is counted under the item "powerItem1", not under its type. Both counts are
    // stored as text, hence the comparison with "1".
    EXPECT_EQ(parameters["powerUps"]["powerItem1"].asString(), "1");
    EXPECT_EQ(parameters["collectibles"]["c8"].asString(), "1");
    // The server's own entry for this first collect is read as well, so the device's record is not
    // just compared with itself. Powerups are credited as a number, collectibles as a list of
    // their ids.
    Json::Value credited = server.Kept("gifting")[kBlob][0]["credited"];
    EXPECT_EQ(credited["powerup"].asInt64(), 1);
    EXPECT_EQ(credited["collectibles"], zbrtest::ParseJsonText(R"(["c8"])"));
}

}  // namespace
