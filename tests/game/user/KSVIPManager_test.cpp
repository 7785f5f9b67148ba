// The VIP programme: the tier table and tier upgrades, the bonus arithmetic of
// purchases, level-ups and events, and the server's answers (tiers and status
// points only rise, reward points follow), the retries of "User.getVipData",
// the signed point reports (through the server outbox: resent until the
// server settles them, applied once) and the loyalty-mall points, against the
// local game server.
#include "game/user/KSVIPManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSVIPManager;

// A parse failure or a non-array root gives null. EXPECT records that but lets the caller go on,
// so a broken table shows up here with its text before the manager's own checks fail.
engine::Array* Rows(const std::string& json) {
    auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(json));
    EXPECT_NE(rows, nullptr) << json;
    return rows;
}

// Numbers and flags are quoted strings, so the manager has to convert them. upgradePoint is what a
// player needs to leave that tier: 300 points pass Bronze's 100 and Silver's 250 and end at Gold.
// Only Bronze has purchase shares and event extras, which is why the bonus tests start at tier 1;
// changing its values changes the expected numbers there.
const char* kTiers = R"([
  {"tier":"0","tierName":"None","upgradableTier":"true","upgradePoint":"10","statusPointsForLevelUp":"2",
   "rewardPointsForLevelUp":"1","additionalBonusForLevelUp":"0.1"},
  {"tier":"1","tierName":"Bronze","upgradableTier":"true","upgradePoint":"100","pointsRequired":"10",
   "additionalCoinsOnPurchase":"0.25","additionalStatusPointsOnPurchase":"0.5","additionalRewardPointsOnPurchase":"0.1",
   "statusPointsForLevelUp":"5","rewardPointsForLevelUp":"3","additionalBonusForLevelUp":"0.2",
   "extraStatusPointAwards":{"spin":"4"},"extraRewardPointAwards":{"spin":"2"},"extraBonusAdditions":{"spin":"0.5"}},
  {"tier":"2","tierName":"Silver","upgradableTier":"true","upgradePoint":"250"},
  {"tier":"3","tierName":"Gold","upgradableTier":"false","upgradePoint":"1000"}
])";

// Each purchase takes either the first or the recurring pair of points, chosen by the caller's
// flag. With Bronze's 0.5 status share the first purchase gives 40 + 20 = 60 and a later one 20 +
// 10 = 30.
const char* kPacks = R"([
  {"id":"pack_a","price":"4.99","firstPurchaseStatusPoints":"40","recurringPurchaseStatusPoints":"20",
   "firstPurchaseRewardPoints":"10","recurringPurchaseRewardPoints":"5"}
])";

// The manager is a singleton, so whatever a test leaves in it would reach the next one. The
// fixture therefore resets it in TearDown and has its notification logs listening before any test
// starts the manager.
class KSVIPManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // The user manager and the outbox are given the same player id. The restart in the fault
        // test uses this id too, so that the waiting report still belongs to the current player.
        Users()->SetBlobID("Lorvane_1000001");
        zobrin::ServerOutbox::GetInstance()->SetPlayer("Lorvane_1000001");
        tierUpdates.Listen(KSVIPManager::kTierUpdatedNotification);
        successes.Listen(KSVIPManager::GetVIPStatusSuccess());
        failures.Listen(KSVIPManager::GetVIPStatusFailed());
        reportFailures.Listen(KSVIPManager::SetVIPStatusFailed());
        // Cleared last, so that the error reports counted by a test are those made after the
        // set-up.
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Points, tables and the initialised flag are put back while the base fixture is still up.
        // Since tiers and status points only rise on server answers, points left here could not be
        // lowered by the next test's scripted data.
        Vip()->SetVIPUserData({});
        Vip()->setVIPGameDataVO(nullptr);
        Vip()->setVIPPurchaseBenefitsVO(nullptr);
        Vip()->setVipManagerInitialized(false);
        GameConfigTest::TearDown();
    }
    static KSVIPManager* Vip() { return KSVIPManager::GetInstance(); }
    // Installs the tables and lets the first data request answer.
    void Initialize(const char* vip = nullptr) {
        // The answer has to be scripted before InitializeVIPManager, because that call already
        // sends the request. With null nothing is scripted and the test server gives its own
        // answer.
        if (vip) ScriptVip("User.getVipData", vip);
        Vip()->InitializeVIPManager(Rows(kTiers), Rows(kPacks));
        Settle();
    }
    // Applies to the method's next call only; calls made in a row take the scripted answers in the
    // order they were queued.
    void ScriptVip(const std::string& method, const char* vip) {
        Json::Value action;
        action["vip"] = zbrtest::ParseJsonText(vip);
        ScriptNext(method, action);
    }
    // The method's next call ends in a JSON-RPC error: its report is not settled.
    void ScriptBusy(const std::string& method) {
        Json::Value busy;
        busy["rpc_error"]["code"] = -32000;
        busy["rpc_error"]["message"] = "Server busy.";
        ScriptNext(method, busy);
    }
    // The tiers announced so far (queued announcements are delivered first).
    std::vector<int> Tiers() {
        zbrtest::DeliverNotifications();
        std::vector<int> tiers;
        for (const auto& delivery : tierUpdates.deliveries()) {
            // A payload that is not a boxed int is listed as -1, so a wrong type fails the
            // comparison instead of crashing or going unnoticed.
            auto* tier = dynamic_cast<zobrin::BoxedNumber<int>*>(delivery.payload);
            tiers.push_back(tier ? tier->getValue() : -1);
        }
        return tiers;
    }
    // One call at a time: a call of a method still in flight is not sent twice.
    void Settle() {
        // The exchange with the server runs first, because its answers queue the notifications
        // that the second line hands to the logs.
        Deliver();
        zbrtest::DeliverNotifications();
    }

    zbrtest::OutboxFaultKit kit;
    zbrtest::NotificationLog tierUpdates, successes, failures, reportFailures;
};

TEST_F(KSVIPManagerThreads, InitialisationReadsTheTablesAndAsksTheServerOnce) {
    Initialize();
    ASSERT_EQ(ParamsOf("User.getVipData").size(), 1u);
    Json::Value params = ParamsOf("User.getVipData")[0];
    EXPECT_EQ(params[0].asString(), "Lorvane_1000001");
    // The second parameter is the pack id. It is empty for a plain data request and filled for one
    // made by a purchase.
    EXPECT_EQ(params[1].asString(), "");
    EXPECT_EQ(params[2].asString(), kPlatform);
    EXPECT_EQ(params[3].asString(), kGameVersion);
    EXPECT_TRUE(Vip()->getVipManagerInitialized());
    EXPECT_EQ(successes.deliveries().size(), 1u);
    EXPECT_EQ(Vip()->getVIPGameDataVO()->count(), 4u);
    EXPECT_NE(Vip()->getVIPPurchaseBenefitsVO()->objectForKey("pack_a"), nullptr);
    KSVIPManager::VIPStatus status = Vip()->GetVIPStatus();
    // A player without VIP data stands at tier 0, and the status takes its upgrade point and
    // upgradable flag from that tier's row.
    EXPECT_EQ(status.user.currentTier, 0);
    EXPECT_EQ(status.upgradePoint, 10);
    EXPECT_TRUE(status.upgradableTier);
}

TEST_F(KSVIPManagerThreads, PointsCanPassSeveralTiersAndAnnounceTheRiseOnce) {
    Initialize(R"({"tier":1})");
    ASSERT_EQ(Vip()->GetCurrentVIPTier(), 1);
    EXPECT_TRUE(Tiers().empty());  // the first answer after initialisation is not announced

    // One update can climb more than one tier: 300 passes 100 and then 250. The single
    // announcement carries the final tier 3, and Silver is not announced on the way.
    Vip()->UpdateUserVIPStatus(300, 7);
    EXPECT_EQ(Vip()->GetCurrentVIPTier(), 3);
    EXPECT_EQ(Tiers(), std::vector<int>{3});
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 300);
    EXPECT_EQ(Vip()->GetVIPUserData().rewardPoints, 7);

    // Gold does not upgrade, whatever the points.
    Vip()->UpdateUserVIPStatus(5000, 0);
    EXPECT_EQ(Vip()->GetCurrentVIPTier(), 3);
    EXPECT_EQ(Tiers().size(), 1u);
}

TEST_F(KSVIPManagerThreads, ServerAnswersRaiseTierAndStatusButReplaceRewardPoints) {
    Initialize(R"({"tier":2,"statusPoints":150,"rewardPoints":40})");
    EXPECT_TRUE(Tiers().empty());

    // This answer is lower in all three values. Tier 2 and 150 status points stay, while the
    // reward points drop from 40 to 5, since they can be spent and the server's figure counts.
    ScriptVip("User.getVipData", R"({"tier":1,"statusPoints":20,"rewardPoints":5})");
    Vip()->GetVIPStatusFromServer("");
    Settle();
    EXPECT_EQ(Vip()->GetCurrentVIPTier(), 2);
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 150);
    EXPECT_EQ(Vip()->GetVIPUserData().rewardPoints, 5);

    ScriptVip("User.getVipData", R"({"tier":3,"statusPoints":400,"rewardPoints":5})");
    Vip()->GetVIPStatusFromServer("");
    Settle();
    EXPECT_EQ(Vip()->GetCurrentVIPTier(), 3);
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 400);
    EXPECT_EQ(Vip()->GetVIPUserData().rewardPoints, 5);
    // The log covers both answers, so the single entry also shows that the lower one announced
    // nothing.
    EXPECT_EQ(Tiers(), std::vector<int>{3});
    // Every later record carries the player's VIP values.
    zbrtest::ClearAnalyticsRecords();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI("probe", "", "", "", "", "", 3, "", "");
    const std::vector<Json::Value> records = zbrtest::AnalyticsRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["vip_tier"].asString(), "3");
    EXPECT_EQ(records[0]["vip_status_points"].asString(), "400");
    EXPECT_EQ(records[0]["vip_reward_points"].asString(), "5");
}

TEST_F(KSVIPManagerThreads, PurchaseBonusAppliesTheTierSharesAndAddsPointsUnlessRevalidating) {
    Initialize(R"({"tier":1})");
    // The coin share multiplies the amount: 1000 × 1.25 = 1250, of which 250 are the bonus.
    KSVIPManager::PurchaseBonus bonus = Vip()->GetBonusDataForPurchaseOf("pack_a", 1000, true);
    EXPECT_EQ(bonus.coinsWithBonus, 1250);
    EXPECT_FLOAT_EQ(bonus.share, 0.25f);
    EXPECT_EQ(bonus.bonusCoins, 250);
    EXPECT_EQ(bonus.statusPoints, 60);  // 40 + 40 × 0.5
    EXPECT_EQ(bonus.rewardPoints, 11);  // 10 + 10 × 0.1, truncated
    // The points are added at once, before the server has answered. 60 is still below Bronze's
    // 100, so the tier and its shares stay the same for the calls below.
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 60);
    Settle();

    // A revalidated purchase gets its points worked out and returned, but they are not added to
    // the user, who stays at 60.
    KSVIPManager::PurchaseBonus again = Vip()->GetBonusDataForRevalidationPurchaseOf("pack_a", 1000, false);
    EXPECT_EQ(again.statusPoints, 30);  // recurring 20 + 10
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 60);
    Settle();

    // The caller's extra share is added to the tier's, not multiplied with it: 0.5 + 0.25 = 0.75,
    // so 1000 coins become 1750. The status points go from 60 to 90, just short of the next tier.
    KSVIPManager::PurchaseBonus extra = Vip()->GetVIPBonusAndRewardsForPurchase("pack_a", 1000, false, 0.5f);
    EXPECT_EQ(extra.coinsWithBonus, 1750);
    EXPECT_FLOAT_EQ(extra.share, 0.75f);
    EXPECT_EQ(extra.bonusCoins, 750);
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 90);
    Settle();

    // An unknown pack earns no points; the coin share still applies.
    KSVIPManager::PurchaseBonus unknown = Vip()->GetBonusDataForPurchaseOf("nothing", 100, true);
    EXPECT_EQ(unknown.statusPoints, 0);
    EXPECT_EQ(unknown.coinsWithBonus, 125);
    Settle();
    std::vector<Json::Value> asked = ParamsOf("User.getVipData");
    // One request from initialisation and one from each of the four bonus calls, the revalidation
    // included. The Settle after each call matters, because a request still in flight would
    // swallow the next one and lower this count.
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[1][1].asString(), "pack_a");
    EXPECT_EQ(asked[4][1].asString(), "nothing");
}

TEST_F(KSVIPManagerThreads, LevelUpAndEventBonusesAreReportedSigned) {
    Initialize(R"({"tier":1})");
    // The last argument multiplies the points but not the coins: 5 × 2 = 10 status and 3 × 2 = 6
    // reward points, with coins at 1000 × 1.2 = 1200.
    KSVIPManager::Bonus levelUp = Vip()->GetBonusDataForLevelUp(12, 1000, 2);
    EXPECT_EQ(levelUp.statusPoints, 10);
    EXPECT_EQ(levelUp.rewardPoints, 6);
    EXPECT_EQ(levelUp.coinsWithBonus, 1200);
    EXPECT_FLOAT_EQ(levelUp.share, 0.2f);

    // The event name picks the entries in the tier's extra tables: 4 × 3 = 12 status and 2 × 3 = 6
    // reward points, and 100 × 1.5 = 150 coins.
    KSVIPManager::Bonus spin = Vip()->GetBonusDataForEvent("spin", 100, 3);
    EXPECT_EQ(spin.statusPoints, 12);
    EXPECT_EQ(spin.rewardPoints, 6);
    EXPECT_EQ(spin.coinsWithBonus, 150);
    Settle();

    // An event the tier does not list gives no points and leaves the coins as they were, yet it is
    // still reported to the server.
    KSVIPManager::Bonus unknown = Vip()->GetBonusDataForEvent("jackpot", 100, 3);
    EXPECT_EQ(unknown.statusPoints, 0);
    EXPECT_EQ(unknown.rewardPoints, 0);
    EXPECT_EQ(unknown.coinsWithBonus, 100);
    EXPECT_FLOAT_EQ(unknown.share, 0);
    // 10 from the level-up, 12 from the spin and 0 from the unlisted event.
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 22);
    Settle();

    // The server checked each signature; both events were reported.
    EXPECT_EQ(ParamsOf("User.setVIPLevelUpStatusPoints").size(), 1u);
    std::vector<Json::Value> events = ParamsOf("User.setVIPCustomStatusPoints");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[1][1].asString().find("jackpot"), std::string::npos);
    EXPECT_TRUE(reportFailures.deliveries().empty());
    EXPECT_TRUE(failures.deliveries().empty());
}

TEST_F(KSVIPManagerThreads, AnUnsettledReportIsResentAsTheSameRequestARefusedOneOnlyAnnouncesTheFailure) {
    Initialize(R"({"tier":1})");
    ScriptBusy("User.setVIPCustomStatusPoints");
    Vip()->GetBonusDataForEvent("spin", 100, 1);
    Settle();
    EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << "waits for its resend";
    // Drain works through the resends and runs the callback to deliver each exchange and its
    // notifications.
    kit.Drain([this] { Settle(); });
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    std::vector<Json::Value> sent = ParamsOf("User.setVIPCustomStatusPoints");
    ASSERT_EQ(sent.size(), 2u);
    // Comparing the whole parameter lists shows that the resend is not built or signed anew, so
    // the server can recognise it as the same report.
    EXPECT_EQ(sent[1], sent[0]) << "the resend is the same signed report";
    EXPECT_TRUE(reportFailures.deliveries().empty());

    // Unlike the busy error, this is a regular result whose status says failed. The outbox takes
    // it as the final answer and drops the entry.
    Json::Value refuse;
    refuse["result"]["status"] = "failed";
    ScriptNext("User.setVIPCustomStatusPoints", refuse);
    Vip()->GetBonusDataForEvent("spin", 100, 1);
    kit.Drain([this] { Settle(); });
    EXPECT_EQ(reportFailures.deliveries().size(), 1u);
    // Two spins at 4 points each. The refusal does not take back the points added locally.
    EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 8);               // kept
    EXPECT_EQ(ParamsOf("User.setVIPCustomStatusPoints").size(), 3u);  // refused for good: not resent
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
}

// Every fault of a report's exchange, a restart with it waiting included,
// ends with the server holding the report once and the manager showing the
// VIP data the server answered, announced once and never as a failure.
TEST_F(KSVIPManagerThreads, EveryFaultOfAReportEndsWithItAppliedOnceAndTheServersDataShown) {
    const char* kServerData = R"({"tier":2,"statusPoints":260,"rewardPoints":9})";
    // Vip() is static, so the lambdas below capture nothing and can be stored as plain function
    // pointers.
    const struct {
        const char* what;
        const char* method;
        void (*make)();
    } reports[] = {
        {"level-up", "User.setVIPLevelUpStatusPoints", [] { Vip()->GetBonusDataForLevelUp(12, 1000, 2); }},
        {"event", "User.setVIPCustomStatusPoints", [] { Vip()->GetBonusDataForEvent("spin", 100, 3); }},
    };
    for (const auto& report : reports) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            SCOPED_TRACE(std::string(report.what) + ", " + fault.what);
            // The server starts empty for each pair of report and fault, so the one report counted
            // at the end belongs to this round.
            ASSERT_TRUE(server.Reset());
            Initialize(R"({"tier":1})");
            // The first try meets the fault; whichever try the server applies answers its data.
            std::string firstTry;
            // A fault without an action has no answer to extend. For the others the VIP data is
            // merged in, because the server may apply the report on that faulty try and answer
            // from it.
            if (fault.action) {
                Json::Value action = zbrtest::ParseJsonText(fault.action);
                action["vip"] = zbrtest::ParseJsonText(kServerData);
                firstTry = Json::FastWriter().write(action);
            }
            // The fault holds only a pointer into firstTry, which is why that string is declared
            // outside the if and has to outlive the ScriptFault call.
            const zbrtest::OutboxFaultKit::Fault withData{fault.what,
                                                          fault.action ? firstTry.c_str() : nullptr};
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, report.method, withData));
            Json::Value data;
            data["match"]["kvcall"] = report.method;
            data["action"]["vip"] = zbrtest::ParseJsonText(kServerData);
            data["times"] = -1;
            ASSERT_TRUE(server.Script(data));
            // Taken after Initialize, whose own answer also announces a success. The log keeps
            // growing over the rounds, so only the difference says something about this report.
            const size_t announced = successes.deliveries().size();
            zbrtest::OutboxFaultKit::Send(fault, [&] {
                report.make();
                Settle();
            });
            if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs("Lorvane_1000001");
            kit.Drain([this] { Settle(); });
            // Delayed calls have to finish before the checks, or a late second application or
            // announcement would be missed.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
            EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
            EXPECT_EQ(server.Kept("vip")["reports"].size(), 1u) << "applied once";
            EXPECT_EQ(Vip()->GetCurrentVIPTier(), 2);
            EXPECT_EQ(Vip()->GetVIPUserData().statusPoints, 260);
            EXPECT_EQ(Vip()->GetVIPUserData().rewardPoints, 9);
            EXPECT_EQ(successes.deliveries().size(), announced + 1) << "the settled report announced once";
            EXPECT_TRUE(reportFailures.deliveries().empty());
        }
    }
}

TEST_F(KSVIPManagerThreads, AReportSettledAfterThePurgeReachesTheManagerMadeSince) {
    Initialize(R"({"tier":1})");
    ScriptBusy("User.setVIPCustomStatusPoints");
    // Queued behind the busy answer, so the first try fails and the resend gets this data.
    ScriptVip("User.setVIPCustomStatusPoints", R"({"tier":2,"statusPoints":260,"rewardPoints":9})");
    Vip()->GetBonusDataForEvent("spin", 100, 1);
    Settle();
    ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << "waits for its resend";

    // The report waits in the outbox, not in the manager, so it outlives the purge. Its answer has
    // to find the current manager when it arrives and must not hold on to the one that made the
    // report.
    KSVIPManager::Purge();
    KSVIPManager* made = Vip();
    made->InitializeVIPManager(Rows(kTiers), Rows(kPacks));
    Settle();
    // The new manager's first data request has already announced its success here, so the one
    // added later comes from the report.
    const size_t answered = successes.deliveries().size();
    kit.Drain([this] { Settle(); });
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    // Settling the report must neither replace the manager nor create another one.
    EXPECT_EQ(Vip(), made);
    EXPECT_EQ(made->GetCurrentVIPTier(), 2);
    EXPECT_EQ(made->GetVIPUserData().statusPoints, 260);
    EXPECT_EQ(made->GetVIPUserData().rewardPoints, 9);
    EXPECT_EQ(successes.deliveries().size(), answered + 1) << "the settled report announced once";
    EXPECT_EQ(server.Kept("vip")["reports"].size(), 1u) << "applied once";
}

TEST_F(KSVIPManagerThreads, VipDataIsTriedFourTimesBeforeOneErrorReport) {
    Json::Value refuse;
    refuse["rpc_error"]["code"] = -32000;
    refuse["rpc_error"]["message"] = "Down.";
    for (int i = 0; i < 4; ++i) ScriptNext("User.getVipData", refuse);
    Vip()->InitializeVIPManager(Rows(kTiers), Rows(kPacks));
    // One Settle covers the first try and its three retries. Only after the fourth error come the
    // failure notification and the error report, once each.
    Settle();
    EXPECT_EQ(ParamsOf("User.getVipData").size(), 4u);
    EXPECT_EQ(failures.deliveries().size(), 1u);
    EXPECT_FALSE(Vip()->getVipManagerInitialized());
    // Other error reports may be queued as well, so only those with this tag and method name are
    // counted.
    auto VipReports = [] {
        size_t count = 0;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == "Get VIP Status Call Failed" && report.message == "User.getVipData") ++count;
        return count;
    };
    EXPECT_EQ(VipReports(), 1u);

    // A success in between starts the count again: three failures, then an answer.
    for (int i = 0; i < 3; ++i) ScriptNext("User.getVipData", refuse);
    Vip()->GetVIPStatusFromServer("");
    Settle();
    // Four calls from the first run and four from this one. The fourth meets no scripted refusal
    // and is answered, so the failure and report counts stay at one.
    EXPECT_EQ(ParamsOf("User.getVipData").size(), 8u);
    EXPECT_EQ(failures.deliveries().size(), 1u);
    EXPECT_EQ(VipReports(), 1u);
    // The flag follows the first successful answer, even when it comes from a later request and
    // not from InitializeVIPManager itself.
    EXPECT_TRUE(Vip()->getVipManagerInitialized());
}

TEST_F(KSVIPManagerThreads, LoyaltyMallPointsComeFromTheServer) {
    Json::Value points;
    points["nrp_points"] = 1234;
    ScriptNext("Vip.getRewardPoints", points);
    Vip()->GetLoyaltyMallRewardPointsFromSever();
    Settle();
    EXPECT_EQ(Vip()->getLoyaltyMallRewardPoints(), 1234);

    Json::Value refuse;
    refuse["rpc_error"]["code"] = -32000;
    refuse["rpc_error"]["message"] = "Down.";
    ScriptNext("Vip.getRewardPoints", refuse);
    Vip()->GetLoyaltyMallRewardPointsFromSever();
    Settle();
    // A failed request sets the points to 0; the 1234 from the earlier answer is not kept.
    EXPECT_EQ(Vip()->getLoyaltyMallRewardPoints(), 0);
}

}  // namespace
