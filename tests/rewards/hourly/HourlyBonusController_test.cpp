// The hourly bonus controller against the local game server: the widget built
// by the product's factory counts down, shows the collect view, collects
// behind the loader and counts down again; the collect is a claim on the
// server outbox: the loader waits for its first try only, every fault of the
// exchange ends with the bonus paid once on the server's record and shown
// once, each resend the same request (currency number included); a second
// tap while the claim waits asks for nothing more; a refusal pays nothing and
// leaves the collect view to be tapped again.
#include "rewards/hourly/HourlyBonusController.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "support/GameConfigTestKit.h"
#include "support/HourlyBonusTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;
using zobrin::HourlyBonusController;

constexpr const char* kBlob = "Lorvane_2000002";
// Later than the machine's clock: a call the test does not date finds the
// bonus not yet due, so only the dated calls can pay.
constexpr int64_t kStart = 4'000'000'000;
constexpr int64_t kInterval = 7200;
constexpr int64_t kAmount = 500;

class RecordingBonusDelegate : public zobrin::HourlyBonusControllerDelegate {
public:
    void OnHBCollectButtonClick(engine::Point) override { ++collects; }
    void OnHBTimerFinish() override { ++finishes; }
    void HBWatchAD() override {}
    void HBTakeSurvey() override {}
    int collects = 0;
    int finishes = 0;
};

class HourlyBonusControllerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zbrtest::PackageHourlyBonus(folders);
        Manager()->setGameData(dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(R"({"hourlyBonusConfig": [{"level": "1", "energy": "500"}]})")));
        Users()->SetBlobID(kBlob);
        Outbox()->SetPlayer(kBlob);
        // The status call of loading: a new player's bonus is due at the start.
        hub->setGameLoadingCompleted(false);
        Json::Value dated;
        dated["now"] = Json::Int64(kStart);
        ScriptNext("User.getHourlyBonusStatus", dated);
        Users()->SetHourlyBonus(false, 0, 0, nullptr);
        Deliver();
        hub->setGameLoadingCompleted(true);
        zobrin::HourlyBonusController::biHourlyRewardCurrency = 0;
        jni::hosttest::registerAnswer(kUtilsClass, "ShowCustomLoader", "()V", jni::Value());
        jni::hosttest::registerAnswer(kUtilsClass, "HideCustomLoader", "()V", jni::Value());
        jni::hosttest::clearRecordedCalls();
    }
    void TearDown() override {
        widget.reset();
        Manager()->setGameData(nullptr);
        HourlyBonusController::biHourlyRewardCurrency = 0;
        GameConfigTest::TearDown();
    }
    void Dated(int64_t now, Json::Value action = Json::Value(Json::objectValue)) {
        action["now"] = Json::Int64(now);
        ScriptNext("User.getHourlyBonusStatus", action);
    }
    void Failing(int count) {
        for (int i = 0; i < count; ++i) {
            Json::Value error;
            error["rpc_error"]["code"] = -32000;
            error["rpc_error"]["message"] = "down";
            ScriptNext("User.getHourlyBonusStatus", error);
        }
    }
    // The currency numbers of the collect calls, in order.
    std::vector<int> CollectCurrencies() {
        std::vector<int> currencies;
        for (const Json::Value& params : ParamsOf("User.getHourlyBonusStatus"))
            if (params[3].asBool()) currencies.push_back(params[6].asInt());
        return currencies;
    }
    // What the server's record of the player holds of the hourly bonus.
    std::string RecordedEnergy() {
        const Json::Value energy = server.Kept("player")["records"][kBlob]["energy"]["N"];
        return energy.isString() ? energy.asString() : "none";
    }
    size_t PaidCollects() { return server.Kept("bonus")["collects"].size(); }
    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }
    // A fresh server (the player's bonus due again) and a fresh count of the loader's calls.
    void StartAgain() {
        ASSERT_TRUE(server.Reset());
        recorder.collects = 0;
        jni::hosttest::clearRecordedCalls();
    }
    static size_t Loader(const char* method) { return JavaCalls(method).size(); }
    void Tap() {
        ASSERT_NE(widget->Collect()->GetCollectButton(), nullptr);
        widget->Collect()->GetCollectButton()->ProcessButton();
        Deliver();
    }
    void OwnWidget() { widget = std::make_unique<zbrtest::HourlyBonusHost>(&recorder, kAmount, false); }

    zbrtest::OutboxFaultKit kit;
    RecordingBonusDelegate recorder;
    std::unique_ptr<zbrtest::HourlyBonusHost> widget;
};

TEST_F(HourlyBonusControllerThreads, TheProductsWidgetCountsDownCollectsBehindTheLoaderAndCountsDownAgain) {
    HourlyBonusController::biHourlyRewardCurrency = 1;
    widget = std::make_unique<zbrtest::HourlyBonusHost>(delegate);
    ASSERT_NE(widget->View(), nullptr);
    ASSERT_NE(widget->Controller(), nullptr);
    EXPECT_EQ(widget->Controller()->GetControllerName(), "HourlyBonusWidgetContainer");
    ASSERT_EQ(Users()->getHBEndTime(), kStart);

    const struct {
        int64_t now;
        const char* text;
        const char* shown;
    } before[] = {
        {kStart - 200000, "2 DAYS", "timer"}, {kStart - 86400, "1 DAY", "timer"},
        {kStart - 3725, "01:02:05", "timer"}, {kStart - 59, "00:00:59", "timer"},
        {kStart, "00:00:59", "timer"},        {kStart + 1, "00:00:59", "collect"},
    };
    for (const auto& step : before) {
        widget->UpdateAt(step.now);
        EXPECT_EQ(widget->TimerText(), step.text) << step.now;
        EXPECT_EQ(widget->Shown(), step.shown) << step.now;
    }

    // The tap: the loader goes up, the collect view takes no more touches.
    Dated(kStart + 1);
    widget->Collect()->GetCollectButton()->ProcessButton();
    EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
    EXPECT_EQ(Loader("HideCustomLoader"), 0u);
    EXPECT_EQ(widget->Collect()->GetCollectButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    Deliver();
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
    EXPECT_EQ(widget->Shown(), "timer");
    EXPECT_EQ(Users()->getHBEndTime(), kStart + 1 + kInterval);

    const struct {
        int64_t now;
        const char* text;
    } after[] = {
        {kStart + 2, "01:59:59"}, {kStart + 1 + 3600 - 5, "01:00:05"}, {kStart + kInterval, "00:00:01"}};
    for (const auto& step : after) {
        widget->UpdateAt(step.now);
        EXPECT_EQ(widget->TimerText(), step.text) << step.now;
        EXPECT_EQ(widget->Shown(), "timer") << step.now;
    }
    // Credited once, as energy, on the server's record.
    EXPECT_EQ(CollectCurrencies(), std::vector<int>{1});
    EXPECT_EQ(PaidCollects(), 1u);
    EXPECT_EQ(RecordedEnergy(), "500");
}

TEST_F(HourlyBonusControllerThreads, ARetappedButtonAndASecondSuccessNoticePayNothingMore) {
    HourlyBonusController::biHourlyRewardCurrency = 1;
    OwnWidget();
    widget->UpdateAt(kStart + 1);
    Dated(kStart + 1);
    // Two taps before the answer: one call.
    widget->Collect()->GetCollectButton()->ProcessButton();
    widget->Collect()->OnCollectButtonClick();
    Deliver();
    EXPECT_EQ(recorder.collects, 1);
    EXPECT_EQ(CollectCurrencies(), std::vector<int>{1});

    // The user-data manager's notice once more: nothing is shown or asked.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSUserDataManager::kHourlyBonusCollectNotification, zobrin::ZBRString::createWithBool(true));
    Deliver();
    EXPECT_EQ(recorder.collects, 1);
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);

    // A tap after the answer is asked of the server, which pays nothing before the next bonus.
    widget->Collect()->GetCollectButton()->ProcessButton();
    Deliver();
    EXPECT_EQ(CollectCurrencies(), (std::vector<int>{1, 1}));
    EXPECT_EQ(PaidCollects(), 1u);
    EXPECT_EQ(RecordedEnergy(), "500");
}

TEST_F(HourlyBonusControllerThreads, EveryFaultOfTheCollectEndsWithTheBonusPaidOnceAndShownOnce) {
    HourlyBonusController::biHourlyRewardCurrency = 1;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        StartAgain();
        OwnWidget();
        widget->UpdateAt(kStart + 1);
        // Every call of the case is dated, the first with the fault: the bonus
        // is due for the first call the server applies.
        std::string dated;
        if (fault.action) {
            Json::Value action = zbrtest::ParseJsonText(fault.action);
            action["now"] = Json::Int64(kStart + 1);
            dated = Json::FastWriter().write(action);
        }
        const zbrtest::OutboxFaultKit::Fault datedFault{fault.what, fault.action ? dated.c_str() : nullptr,
                                                        fault.restart};
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "User.getHourlyBonusStatus", datedFault));
        for (int i = 0; i < 8; ++i) Dated(kStart + 1);
        zbrtest::OutboxFaultKit::Send(fault, [this] { Tap(); });
        // The loader waited for the first try only.
        EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
        EXPECT_EQ(Loader("HideCustomLoader"), 1u);
        // A tap while the claim waits asks for nothing more.
        if (!Outbox()->GetEntries().empty()) {
            widget->Collect()->OnCollectButtonClick();
            EXPECT_EQ(Outbox()->GetEntries().size(), 1u);
            EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
        }
        if (fault.restart) {
            ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        }
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Outbox()->GetEntries().empty());
        EXPECT_EQ(PaidCollects(), 1u);
        EXPECT_EQ(RecordedEnergy(), "500");
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), 500);
        EXPECT_EQ(recorder.collects, 1) << "shown once";
        EXPECT_EQ(widget->Shown(), "timer");
        EXPECT_EQ(Users()->getHBEndTime(), kStart + 1 + kInterval);
        const std::vector<int> currencies = CollectCurrencies();
        ASSERT_FALSE(currencies.empty());
        for (int currency : currencies) EXPECT_EQ(currency, 1) << "a resend is the same request";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        widget.reset();
    }
}

TEST_F(HourlyBonusControllerThreads, ARefusedCollectPaysNothingAndTheCollectViewTakesTouchesAgain) {
    HourlyBonusController::biHourlyRewardCurrency = 1;
    const struct {
        const char* name;
        std::function<void()> next;
    } recoveries[] = {
        {"the next count-down update", [this] { widget->UpdateAt(kStart + 1); }},
        {"the next status refresh", [this] { widget->View()->RefreshHourlyBonus(kAmount, false); }},
    };
    for (const auto& recovery : recoveries) {
        SCOPED_TRACE(recovery.name);
        OwnWidget();
        widget->UpdateAt(kStart + 1);
        Json::Value refused;
        refused["hourly_status"] = "failed";
        ScriptNext("User.getHourlyBonusStatus", refused);
        const size_t refreshes = ParamsOf("User.getData").size();
        Tap();
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Outbox()->GetEntries().empty()) << "settled for good";
        EXPECT_EQ(widget->Controller()->GetFailedCollects(), 1);
        EXPECT_EQ(ParamsOf("User.getData").size(), refreshes + 1) << "the server's record read again";
        EXPECT_EQ(recorder.collects, 0);
        EXPECT_EQ(widget->Collect()->GetCollectButton()->getCurrentState(), zobrin::kButtonStateDisabled);
        recovery.next();
        EXPECT_EQ(widget->Shown(), "collect");
        EXPECT_EQ(widget->Collect()->GetCollectButton()->getCurrentState(), zobrin::kButtonStateNormal);
    }
    EXPECT_EQ(CollectCurrencies(), (std::vector<int>{1, 1}));
    EXPECT_EQ(PaidCollects(), 0u);
    EXPECT_EQ(RecordedEnergy(), "none");

    // The player taps again and the bonus is paid, once, on the server's record.
    widget->UpdateAt(kStart + 2);
    Dated(kStart + 2);
    Tap();
    EXPECT_EQ(CollectCurrencies(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(recorder.collects, 1);
    EXPECT_EQ(widget->Shown(), "timer");
    EXPECT_EQ(PaidCollects(), 1u);
    EXPECT_EQ(RecordedEnergy(), "500");
}

TEST_F(HourlyBonusControllerThreads, AWidgetTakenDownDuringACollectHearsNoAnswerAndLeavesNoLoader) {
    OwnWidget();
    widget->UpdateAt(kStart + 1);
    Failing(1);
    widget->Collect()->GetCollectButton()->ProcessButton();
    EXPECT_EQ(Loader("ShowCustomLoader"), 1u);
    widget.reset();
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
    // The failure arrives after the widget went: nothing is sent again.
    Deliver();
    EXPECT_EQ(CollectCurrencies(), std::vector<int>{0});
    EXPECT_EQ(Loader("HideCustomLoader"), 1u);
    EXPECT_EQ(recorder.collects, 0);
}

}  // namespace
