// The welcome popup's reward view against the local game server: its labels
// from the rewards row, the migration claim's answers (a reward of coins only
// reports coins only; a "failed" status reports and refreshes nothing but
// still asks the daily-bonus status; a missing status counts as success),
// the spinner shown and hidden, the flight, and the welcome mode's claim;
// the migration claim on the server outbox under every fault of its
// exchange, paid once on the server and shown as the server's record.
#include "rewards/welcome/WelcomePopupWidgetView.h"

#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/WelcomeTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <set>
#include <string>
#include <vector>

namespace {

using lvb::WelcomePopupWidgetView;
constexpr const char* kMigration = "User.htmlMigration";

// Records the view's requests to close.
class ClosingPopup : public lvb::WelcomePopupWidgetViewDelegate {
public:
    // Counts instead of setting a flag, so that repeated requests can be told apart.
    void NotifyClose() override { ++closes; }
    int closes = 0;
};

// Runs a view against the local server: a click sends the claim, Deliver lets the replies in, and
// the tests then read the server's calls, the spinner tags and the analytics records. The view is
// held by a plain pointer that TearDown destroys, so a test that makes a second view must destroy
// the first itself.
class WelcomePopupWidgetViewThreads : public zbrtest::WelcomeTest {
protected:
    void SetUp() override {
        zbrtest::WelcomeTest::SetUp();
        // The first row has two kinds of power-up, 2 and 3, which the view shows as a single total
        // of 5. The second has no powerup entry at all, which covers the missing case.
        Sheets(R"({"rewards": [
            {"id": "MigrationReward", "name": "MigrationReward", "coins": "25000", "energy": "40",
             "powerup": {"powerItem1": "2", "powerItem2": "3"}},
            {"id": "OtherReward", "name": "OtherReward", "coins": "1234567", "energy": "0"}]})");
        zbrtest::ClearAnalyticsRecords();
    }
    void TearDown() override {
        // Replies still under way are delivered while the view exists; only then is it destroyed.
        Deliver();
        if (view) view->Destroy();
        zbrtest::WelcomeTest::TearDown();
    }
    // The product's migration view, as the popup asks for it.
    WelcomePopupWidgetView* MigrationView() {
        // The cast gives null if the product builds another type of view, so callers assert on the
        // result before using it.
        view = dynamic_cast<WelcomePopupWidgetView*>(
            kestova::KSGame::GetKSGameDelegate()->CreateWidgetView("MigrationBonus"));
        if (view) view->SetDelegate(&popup);
        return view;
    }
    // Only direct children that are bitmap font labels are read, in child order. The tests compare
    // the texts as multisets, so rearranging the layout does not break them.
    std::vector<std::string> LabelTexts() const {
        std::vector<std::string> texts;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child)) texts.push_back(label->GetText());
        return texts;
    }
    // Takes the result as JSON text and has the server answer the migration claim with it. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void ScriptMigrationResult(const std::string& result) {
        Json::Value rule;
        rule["match"]["kvcall"] = kMigration;
        rule["action"]["result"] = zbrtest::ParseJsonText(result);
        ASSERT_TRUE(server.Script(rule));
    }
    size_t Requests(const std::string& method) { return ParamsOf(method).size(); }
    // Returns the actions of the economy records under the given name, in recorded order, so
    // comparisons with it check order as well as content.
    std::vector<std::string> EconomyActions(const std::string& source) {
        std::vector<std::string> actions;
        for (const Json::Value& record : zbrtest::AnalyticsRecordsNamed(source))
            if (record["category"].asString() == "economy") actions.push_back(record["action"].asString());
        return actions;
    }

    WelcomePopupWidgetView* view = nullptr;
    ClosingPopup popup;
};

TEST_F(WelcomePopupWidgetViewThreads, ShowsTheRowsAmountsAndClaimsOnceWithTheSpinner) {
    ASSERT_NE(MigrationView(), nullptr);
    EXPECT_TRUE(view->IsMigration());
    const std::vector<std::string> texts = LabelTexts();
    // Coins get a thousands comma, and 5 is the sum of the two power-up amounts, 2 + 3.
    EXPECT_EQ(std::multiset<std::string>(texts.begin(), texts.end()),
              (std::multiset<std::string>{"25,000", "40", "5"}));
    ASSERT_NE(view->GetCollectButton(), nullptr);
    view->CloseClicked(nullptr);
    view->CloseClicked(nullptr);  // one claim per view
    // Checked before Deliver, so the button's state has to change on the click itself, not on the
    // reply.
    EXPECT_EQ(view->GetCollectButton()->getCurrentState(), 2);
    Deliver();
    const std::vector<Json::Value> calls = ParamsOf(kMigration);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), kBlob);
    EXPECT_EQ(calls[0][1].asString(), kPlatform);
    EXPECT_EQ(calls[0][2].asString(), kGameVersion);
    // A plus marks the spinner shown, a minus hidden. Two clicks still leave one pair, since the
    // second click starts nothing.
    EXPECT_EQ(product->spinnerTags,
              (std::vector<std::string>{"+MigrationRewardCollect", "-MigrationRewardCollect"}));
    EXPECT_EQ(PaidCalls(kMigration), 1);
    // The served reward of coins, energy and power-ups: one report each.
    EXPECT_EQ(EconomyActions("migration_reward"),
              (std::vector<std::string>{"free_source_coins", "free_source_energy", "free_source_powerups"}));
    EXPECT_GE(Requests("User.getData"), 1u);
}

// One scripted answer, as JSON text, with the economy actions expected in order and whether the
// player's data is requested again.
struct Answer {
    const char* name;
    const char* result;
    std::vector<std::string> reported;
    bool refreshed;
};

TEST_F(WelcomePopupWidgetViewThreads, TheMigrationAnswerDecidesWhatIsReportedAndRefreshed) {
    const Answer answers[] = {
        {"coins only", R"({"status": "200", "reward": {"coins": "700"}})", {"free_source_coins"}, true},
        {"no status is a success", R"({"reward": {"energy": "9"}})", {"free_source_energy"}, true},
        {"no reward", R"({"status": "200"})", {}, true},
        {"failed", R"({"status": "failed", "reward": {"coins": "700"}})", {}, false},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // The counts below are per case: without the reset, the daily-bonus request expected once
        // would add up from one answer to the next.
        ASSERT_TRUE(server.Reset());
        zbrtest::ClearAnalyticsRecords();
        product->spinnerTags.clear();
        ScriptMigrationResult(answer.result);
        // A view claims only once, so each answer needs a new one. On the first pass there is none
        // to destroy.
        if (view) view->Destroy();
        ASSERT_NE(MigrationView(), nullptr);
        view->CloseClicked(nullptr);
        Deliver();
        EXPECT_EQ(EconomyActions("migration_reward"), answer.reported);
        EXPECT_EQ(Requests("User.getData") > 0, answer.refreshed);
        // Whatever the answer: the spinner goes and the daily-bonus status is asked.
        EXPECT_EQ(product->spinnerTags.back(), "-MigrationRewardCollect");
        EXPECT_EQ(Requests("User.getDailyBonusStatus"), 1u);
    }
}

// An RPC error is not the same as a "failed" status in a normal result: that one still asks for
// the daily-bonus status, while this one requests nothing further.
TEST_F(WelcomePopupWidgetViewThreads, AFailedClaimOnlyHidesTheSpinner) {
    Json::Value rule;
    rule["match"]["kvcall"] = kMigration;
    rule["action"]["rpc_error"]["code"] = -32000;
    ASSERT_TRUE(server.Script(rule));
    ASSERT_NE(MigrationView(), nullptr);
    view->CloseClicked(nullptr);
    Deliver();
    EXPECT_EQ(product->spinnerTags,
              (std::vector<std::string>{"+MigrationRewardCollect", "-MigrationRewardCollect"}));
    EXPECT_TRUE(EconomyActions("migration_reward").empty());
    EXPECT_EQ(Requests("User.getData"), 0u);
    EXPECT_EQ(Requests("User.getDailyBonusStatus"), 0u);
}

TEST_F(WelcomePopupWidgetViewThreads, EveryFlightEndAsksThePopupToClose) {
    ASSERT_NE(MigrationView(), nullptr);
    // The view does not remember that it has already asked: three flight ends give three requests,
    // so a popup has to cope with repeats.
    for (int i = 0; i < 3; ++i) view->OnTweenComplete(WelcomePopupWidgetView::kFlyTag);
    EXPECT_EQ(popup.closes, 3);
    view->SetDelegate(nullptr);
    view->OnTweenComplete(WelcomePopupWidgetView::kFlyTag);  // a closed popup is told nothing
    EXPECT_EQ(popup.closes, 3);
}

// The other mode (any other view id): the row's amounts are sent to be set.
TEST_F(WelcomePopupWidgetViewThreads, TheWelcomeModeSendsTheRowsAmounts) {
    // Built by hand instead of through the product, so the test itself supplies the font
    // configuration, the layout and the reward row's name. The model must be complete before
    // initWithModel, as the labels are read right after it.
    view = new WelcomePopupWidgetView("WelcomeWidget");
    auto* model =
        new zobrin::KSGenericWidgetModel<std::vector<std::string>>(std::vector<std::string>{"OtherReward"});
    model->fontConfigFile = "HUDFontConfig.json";
    model->AddLayout("MigrationSuccessPopup", 1);
    view->initWithModel(model);
    view->SetDelegate(&popup);
    EXPECT_FALSE(view->IsMigration());
    const std::vector<std::string> texts = LabelTexts();
    // The row's energy is "0" and it has no powerup entry; both are shown as "0" rather than left
    // blank.
    EXPECT_EQ(std::multiset<std::string>(texts.begin(), texts.end()),
              (std::multiset<std::string>{"1,234,567", "0", "0"}));
    view->CloseClicked(nullptr);
    Deliver();
    const std::vector<Json::Value> calls = ParamsOf("User.setWelcomeBonus");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][1]["coins"].asInt(), 1234567);
    EXPECT_EQ(calls[0][1]["energy"].asInt(), 0);
    // Even without power-ups in the row, the request carries an object for them.
    EXPECT_TRUE(calls[0][1]["powerups"].isObject());
    EXPECT_EQ(product->spinnerTags,
              (std::vector<std::string>{"+WelcomeBonusCollect", "-WelcomeBonusCollect"}));
    // All three actions are expected although energy is 0 and there are no power-ups, unlike the
    // migration answer with coins only, which reports coins only.
    EXPECT_EQ(EconomyActions("welcome_bonus"),
              (std::vector<std::string>{"free_source_coins", "free_source_energy", "free_source_powerups"}));
}

// Adds what the fault cases need: the server's ledger and stored coins to compare with, and a
// loaded player record on the device.
class WelcomePopupWidgetViewFaultsThreads : public WelcomePopupWidgetViewThreads {
protected:
    size_t LedgerEntries(const std::string& method) {
        size_t entries = 0;
        // Each comparison adds 1 or 0, so the sum is the number of ledger entries written by that
        // method.
        for (const Json::Value& entry : server.Ledger(kBlob)) entries += entry["method"].asString() == method;
        return entries;
    }
    // The player's record read from the server, as a running game holds it.
    void LoadRecord() {
        // The refresh is answered by the server, so the record is looked at only after Deliver. It
        // is initialised by hand only if the reply has not already done so.
        kestova::KSGame::GetUserDataManager()->UserDataRefreshServer("");
        Deliver();
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        ASSERT_NE(record, nullptr);
        if (!record->IsInitialised()) record->InitUserData();
    }
    int64_t StoredCoins() {
        // The stored amount is text under "N"; a record without one reads as 0 instead of making
        // stoll throw.
        return std::stoll(server.Kept("player")["records"][kBlob]["coins"].get("N", "0").asString());
    }

    zbrtest::OutboxFaultKit kit;
};

TEST_F(WelcomePopupWidgetViewFaultsThreads, EveryFaultOfTheMigrationClaimEndsWithTheRewardPaidOnceAndShown) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        // Loading comes before the analytics and spinner lists are cleared, so nothing it records
        // counts towards the claim.
        LoadRecord();
        zbrtest::ClearAnalyticsRecords();
        product->spinnerTags.clear();
        if (view) view->Destroy();
        ASSERT_NE(MigrationView(), nullptr);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kMigration, fault));
        // The click and the first delivery both run inside Send, so the first try meets the fault.
        zbrtest::OutboxFaultKit::Send(fault, [&] {
            view->CloseClicked(nullptr);
            Deliver();
        });
        EXPECT_EQ(product->spinnerTags,
                  (std::vector<std::string>{"+MigrationRewardCollect", "-MigrationRewardCollect"}))
            << "the spinner goes after the first try, settled or not";
        if (fault.restart) {
            // The unsettled claim must still be in the outbox before the restart, or there would
            // be nothing to send again.
            ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);
            // A new process has no view waiting: the claim read back settles without one.
            WelcomePopupWidgetView::ForgetWaitingViews();
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        }
        // Runs the outbox until the claim has settled; the checks below describe that final state,
        // whichever fault came first.
        kit.Drain([this] { Deliver(); });

        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(PaidCalls(kMigration), 1);
        EXPECT_EQ(LedgerEntries(kMigration), 1u);
        // One payment of the row's 25,000 coins; a resend paid again would make it 50,000.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 25000);
        const std::vector<Json::Value> calls = ParamsOf(kMigration);
        for (const Json::Value& call : calls)
            EXPECT_EQ(call, calls.front()) << "a resend is the same request";
        // Still the pair from the first try: resends do not bring the spinner back.
        EXPECT_EQ(product->spinnerTags.size(), 2u) << "shown and hidden once";
        EXPECT_EQ(
            EconomyActions("migration_reward"),
            (std::vector<std::string>{"free_source_coins", "free_source_energy", "free_source_powerups"}))
            << "reported once, as paid there";
        // Compared with the server's stored total, not with 25,000, because the player's coins may
        // include more than this reward.
        EXPECT_EQ(kestova::KSGame::GetUserData()->GetPrimaryCurrency(), StoredCoins())
            << "the coins shown are the server's";
        // Done before the next pass resets the server, so that a delayed call does not run into
        // the next case.
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

}  // namespace
