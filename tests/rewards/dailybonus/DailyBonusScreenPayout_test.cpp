// The daily bonus screen's payout and exit against the local game server:
// the signed payout call and its credit, the record refresh, the collect with
// its coin fly and the close to "main_lobby", the purchase and ad re-runs with
// their second payout, a table of faults that all end in "main_lobby" without
// a second credit (a try that did not settle is resent from the outbox), re-tapped buttons and repeated
// notices, and the secret key kept out of the log.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "analytics/KSPlatformMediator.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "store/KSInAppEvents.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/DailyBonusScreenKit.h"
#include "support/DailyBonusWheelKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::DailyBonusScreen;
using kestova::KSInAppEvents;
using kestova::KSPlatformMediator;

class DailyBonusPayoutThreads : public zbrtest::DailyBonusScreenTest {
public:
    using DailyBonusScreenTest::platform;

    kestova::KSUserDataManager* Users() const { return kestova::KSGame::GetUserDataManager(); }
    // What the server added to the record, payout by payout.
    std::vector<int64_t> Credited() {
        std::vector<int64_t> added;
        const Json::Value payouts = server.Kept("bonus")["daily_payouts"];
        for (const Json::Value& payout : payouts) added.push_back(payout["added"].asInt64());
        return added;
    }
    // Frames until the screen has gone from the stack.
    bool UntilClosed(int limit = 6000) {
        return FramesUntil([this] { return OnStack() == nullptr; }, limit);
    }
    // Frames until the payout's reply and its record refresh are in.
    bool UntilSettled() {
        return FramesUntil([this] { return !screen->GetServerCallPending(); });
    }

    // A case after the first starts where the one before closed, in the
    // lobby, with nothing of it waiting in the outbox. The player has had
    // the welcome bonus: the lobby offers it no welcome popup, whose claim
    // would wait in the outbox ahead of the case's payout (sent in order).
    void StartAsAWelcomedPlayer() {
        if (auto* player = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>())
            player->SetWelcomeBonusAwarded(true);
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    }

public:
    void Script(const char* method, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
};

TEST_F(DailyBonusPayoutThreads, TheTotalIsPaidOnceCollectedWithACoinFlyAndTheScreenClosesToTheLobby) {
    engine::hosttest::LogCapture log;
    Open();
    ASSERT_TRUE(PlayToPayout());
    ASSERT_TRUE(UntilSettled());
    // The call as the server saw it: signed flag, amount, digest of the amount and key, currency.
    const std::vector<Json::Value> calls = ParamsOf("User.getDailyBonusStatus");
    ASSERT_EQ(calls.size(), 1u);
    const Json::Value& params = calls[0];
    const std::string key = Users()->getFBSecretKey();
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(params[0].asString(), kBlob);
    EXPECT_EQ(params[3].asString().rfind("true|", 0), 0u);
    EXPECT_EQ(params[4].asInt64(), 3700);
    EXPECT_EQ(params[5].asString(), zobrin::ZBRUtils::digestString("3700|" + key));
    EXPECT_EQ(params[6].asInt(), 0);
    EXPECT_EQ(Credited(), std::vector<int64_t>{3700});
    EXPECT_FALSE(Users()->getDailyBonusDue());
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u);  // the record refresh
    // The screen credits nothing itself: the coins are the refreshed record's.
    EXPECT_EQ(server.Kept("player")["records"][kBlob]["coins"]["N"].asString(), "3700");

    Collect();
    ASSERT_NE(screen->GetCoinFlyEmitter(), nullptr);
    EXPECT_EQ(bonus.collected, std::vector<int64_t>{3700});
    Collect();  // re-tapped
    EXPECT_EQ(bonus.collected.size(), 1u);
    // The refresh came before the press: the exit waits for the fly.
    Frames(3);
    EXPECT_NE(OnStack(), nullptr);
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(ScreenAsked(), "main_lobby");
    EXPECT_EQ(DailyBonusCollectEvents(), 1u);
    EXPECT_EQ(Credited(), std::vector<int64_t>{3700});
    EXPECT_EQ(bonus.gameOvers, 1);
    // The key signs the payout but never reaches the log.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(DailyBonusPayoutThreads, ARefreshAfterTheCollectStartsTheExitBeforeTheFlyHasEnded) {
    Json::Value slow;
    slow["delay_ms"] = 1500;
    Script("User.getData", slow);
    Open();
    ASSERT_TRUE(PlayToPayout());
    ASSERT_TRUE(FramesUntil([this] { return !ParamsOf("User.getData").empty(); }));
    Collect();
    Frames(2);
    ASSERT_NE(OnStack(), nullptr);
    EXPECT_TRUE(screen->GetServerCallPending());
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(ScreenAsked(), "main_lobby");
    EXPECT_EQ(Credited(), std::vector<int64_t>{3700});
}

TEST_F(DailyBonusPayoutThreads, APurchaseOrACompletedAdSpinsAgainAndPaysTheWheelAloneOnce) {
    const struct {
        const char* name;
        bool adMode;
    } cases[] = {{"purchase", false}, {"rewarded ad", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        StartAsAWelcomedPlayer();
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(!c.adMode);
        kestova::KSInAppManager::GetInstance()->setPurchaseOutcome(
            KSInAppEvents::PurchaseValidatingCompleted());
        platform.answer = KSPlatformMediator::PLATFORM_AD_REQUEST_COMPLETED;
        // The lobby of the case before installed its own platform delegate.
        KSPlatformMediator::GetInstance()->setKSPlatformDelegate(&platform);
        zbrtest::ScriptDraws({0});
        bonus.paid.clear();
        Open();
        EXPECT_EQ(screen->GetAdMode(), c.adMode);
        ASSERT_TRUE(PlayToPayout());
        ASSERT_TRUE(UntilSettled());
        // The second spin's result: the draws now pick the second wedge (5,000).
        zbrtest::ScriptDraws({2500});
        if (c.adMode)
            CollectAndWatch();
        else
            CollectAndBuy();
        if (c.adMode) {
            EXPECT_EQ(platform.requests, std::vector<std::string>{"daily_bonus"});
        } else {
            EXPECT_EQ(kestova::KSInAppManager::GetInstance()->GetPurchasesAsked(),
                      std::vector<std::string>{"daily_pack|DailyBonusScreen"});
        }
        // A repeated notice re-runs nothing more.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            c.adMode ? KSPlatformMediator::PLATFORM_AD_REQUEST_COMPLETED
                     : KSInAppEvents::PurchaseValidatingCompleted());
        ASSERT_TRUE(FramesUntil([this] { return screen->GetServerCallPending(); }));
        ASSERT_TRUE(UntilSettled());
        EXPECT_EQ(screen->GetBonusTotal(), 5000);
        EXPECT_EQ(Credited(), (std::vector<int64_t>{3700, 5000}));
        EXPECT_EQ(bonus.paid, std::vector<int64_t>{5000});
        Frames(200);
        EXPECT_EQ(ParamsOf("User.getDailyBonusStatus").size(), 2u);

        Collect();
        ASSERT_TRUE(UntilClosed());
        EXPECT_EQ(ScreenAsked(), "main_lobby");
        EXPECT_EQ(Credited(), (std::vector<int64_t>{3700, 5000}));
        platform.requests.clear();
        kestova::KSInAppManager::GetInstance()->ClearPurchasesAsked();
        Settle();  // the lobby goes up
    }
}

TEST_F(DailyBonusPayoutThreads, EveryFaultEndsInTheLobbyWithNothingPaidTwice) {
    struct Case {
        const char* name;
        std::function<void(DailyBonusPayoutThreads*)> arrange;
        // 0 collect, 1 collect and buy, 2 collect and watch an ad.
        int press;
        // Pressed before the payout's reply is in.
        bool early;
        std::vector<int64_t> credited;
        size_t errorReports;
        // How often the payout reached the server: a try that did not settle
        // is sent again from the outbox, the same request.
        size_t tries;
    };
    auto script = [](const char* method, const char* member, int times = 1) {
        return [=](DailyBonusPayoutThreads* test) {
            Json::Value action;
            if (std::string(member) == "rpc_error")
                action["rpc_error"]["code"] = -32000;
            else
                action[member] = true;
            test->Script(method, action, times);
        };
    };
    auto adMode = [](const char* answer, bool withPlatform) {
        return [=](DailyBonusPayoutThreads* test) {
            kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(false);
            test->platform.answer = answer;
            if (!withPlatform) KSPlatformMediator::GetInstance()->setKSPlatformDelegate(nullptr);
        };
    };
    auto purchase = [](const char* outcome, bool withPack) {
        return [=](DailyBonusPayoutThreads* test) {
            kestova::KSInAppManager::GetInstance()->setPurchaseOutcome(outcome);
            test->CatalogueWithPack(withPack);
        };
    };
    const Case cases[] = {
        {"server down: the reply is lost", script("User.getDailyBonusStatus", "drop"), 0, true, {3700}, 1, 2},
        // Not applied at the first try: the resend pays it.
        {"error reply", script("User.getDailyBonusStatus", "rpc_error"), 0, true, {3700}, 1, 2},
        {"bad hash", script("User.getDailyBonusStatus", "bad_hash"), 0, true, {3700}, 1, 2},
        {"reply lost before the press", script("User.getDailyBonusStatus", "drop"), 0, false, {3700}, 1, 2},
        {"success without a reply",
         [](DailyBonusPayoutThreads* test) {
             Json::Value action;
             action["result"] = "ok";
             test->Script("User.getDailyBonusStatus", action);
         },
         0,
         true,
         {},
         0,
         1},
        {"refresh fails four times", script("User.getData", "rpc_error", 4), 0, true, {3700}, 0, 1},
        {"package missing", purchase("", false), 1, false, {3700}, 0, 1},
        {"purchase failed",
         purchase(KSInAppEvents::PurchaseValidatingFailed(), true),
         1,
         false,
         {3700},
         0,
         1},
        {"purchase cancelled", purchase(KSInAppEvents::PurchaseCancelled(), true), 1, false, {3700}, 0, 1},
        {"ad failed", adMode(KSPlatformMediator::PLATFORM_AD_REQUEST_FAILED, true), 2, false, {3700}, 0, 1},
        {"no ad result", adMode("", true), 2, false, {3700}, 0, 1},
        {"no platform delegate", adMode("", false), 2, false, {3700}, 0, 1},
        {"watch an ad while the payout is out and fails",
         [adMode, script](DailyBonusPayoutThreads* test) {
             adMode("", true)(test);
             script("User.getDailyBonusStatus", "drop")(test);
         },
         2,
         true,
         {3700},
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        StartAsAWelcomedPlayer();
        zbrtest::ClearErrorReports();
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
        kestova::KSInAppManager::GetInstance()->setPurchaseOutcome("");
        KSPlatformMediator::GetInstance()->setKSPlatformDelegate(&platform);
        platform.answer.clear();
        CatalogueWithPack(true);
        Users()->setDailyBonusDue(true);
        c.arrange(this);
        Open();
        ASSERT_TRUE(PlayToPayout());
        if (!c.early) Settle();
        if (c.press == 0) Collect();
        if (c.press == 1) CollectAndBuy();
        if (c.press == 2) CollectAndWatch();
        ASSERT_TRUE(UntilClosed(DailyBonusScreen::kAdResultWaitFrames + 3000));
        EXPECT_EQ(ScreenAsked(), "main_lobby");
        Settle();
        {
            // The outbox's resends, on a clock moved by hand.
            zbrtest::OutboxFaultKit outbox;
            outbox.Drain([] { Settle(); });
        }
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(Credited(), c.credited);
        EXPECT_EQ(zbrtest::ErrorReportsTagged("DailyBonusServerNotificationFailed"), c.errorReports);
        // Accepted in the end, also when the screen had stopped waiting: no longer due.
        EXPECT_FALSE(Users()->getDailyBonusDue());
        EXPECT_EQ(ParamsOf("User.getDailyBonusStatus").size(), c.tries);
    }
}

TEST_F(DailyBonusPayoutThreads, WatchingAnAdWithNothingPendingAsksForTheAdAtOnce) {
    kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(false);
    Open();
    ASSERT_TRUE(PlayToPayout());
    ASSERT_TRUE(UntilSettled());
    CollectAndWatch();
    EXPECT_EQ(platform.requests, std::vector<std::string>{"daily_bonus"});
    EXPECT_FALSE(screen->GetCollectPressed());
    EXPECT_EQ(DailyBonusCollectEvents(), 1u);
}

TEST_F(DailyBonusPayoutThreads, SurfacingHeldBackSuppressesTheBonusEventButNotTheExit) {
    bonus.holdSurfacing = true;
    Open();
    ASSERT_TRUE(PlayToPayout());
    ASSERT_TRUE(UntilSettled());
    Collect();
    ASSERT_TRUE(UntilClosed());
    EXPECT_EQ(ScreenAsked(), "main_lobby");
    EXPECT_EQ(DailyBonusCollectEvents(), 0u);
}

}  // namespace
