// The welcome bonus screen frame by frame against the local game server,
// with the layout, sheets and configurations the app ships: the states 0 to 9
// and their waits, the letters, the counted amounts, the trails in their
// order and their count, the claim on the server outbox and its outcomes
// (the screen waits for the first try only; every fault of the exchange ends
// with the bonus paid once on the server and reported once, as paid there,
// never credited on the device; an answer that pays nothing or a refusal
// reports nothing; a claim waiting at a restart is sent again), the back
// button, the close and the lobby's reveal; the sheet row; and a layout
// without reward coins, which closes once the claim's first try has ended.
#include "rewards/welcome/WelcomeBonus.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "rewards/welcome/WelcomeBonusBouncer.h"
#include "rewards/welcome/WelcomeBonusTrailTracer.h"
#include "rewards/welcome/WelcomeBonusVO.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"
#include "support/WelcomeTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using whitelabel::WelcomeBonus;
constexpr const char* kCollect = "User.collectWelcomeBonusV1";

class WelcomeBonusThreads : public zbrtest::WelcomeTest {
protected:
    void SetUp() override {
        zbrtest::WelcomeTest::SetUp();
        WelcomeBonus::_collectedCoins = false;
        WelcomeBonus::_rpcSuccess = false;
        Sheet(R"([{"primaryCurrency": "1500000", "secondaryCurrency": "100", "tertiaryCurrency": "3",
                   "casinoBonus": "250"}])");
    }
    void TearDown() override {
        for (int i = 0; i < 10 && Popup(); ++i) Frame();
        WelcomeBonus::_collectedCoins = false;
        WelcomeBonus::_rpcSuccess = false;
        zbrtest::WelcomeTest::TearDown();
    }

    // The shipped layout without the entries named.
    static std::string LayoutWithout(const std::vector<std::string>& dropped) {
        std::ifstream in(HostAssetsFolder() + "/WelcomeBonus_layout_iPhone5.json");
        Json::Value layout;
        in >> layout;
        Json::Value kept(Json::arrayValue);
        for (const Json::Value& entry : layout["objects"]) {
            bool drop = false;
            for (const std::string& name : dropped) drop = drop || entry["name"].asString() == name;
            if (!drop) kept.append(entry);
        }
        layout["objects"] = kept;
        return Json::FastWriter().write(layout);
    }
    void Sheet(const std::string& rows) { Sheets(std::string(R"({"welcomeBonus": )") + rows + "}"); }

    // The welcome screen on the stack, or null.
    static WelcomeBonus* Popup() {
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        for (int i = 0; i < screens->GetScreenCount(); ++i)
            if (auto* popup = dynamic_cast<WelcomeBonus*>(screens->GetScreenAt(i))) return popup;
        return nullptr;
    }
    // Shows a new screen and returns it once it is loaded.
    WelcomeBonus* Show(bool withCasinoBonus = false, const std::string& source = "") {
        zobrin::KSPopupManager::GetInstance()->AddPopup(new WelcomeBonus(withCasinoBonus, source, 2), false);
        for (int i = 0; i < 10 && !Popup(); ++i) Frame();
        return Popup();
    }
    // Frames to the collecting state (8); the frame at which each state was first seen.
    std::map<int, int> RunToCollect(WelcomeBonus* popup) {
        std::map<int, int> seen;
        int frame = 0;
        for (; frame < 1000 && popup->getAnimState() < 8; ++frame) {
            seen.emplace(popup->getAnimState(), frame);
            Frame();
        }
        seen.emplace(popup->getAnimState(), frame);
        return seen;
    }
    // Frames until the screen has gone, the server answering between frames
    // as it would at 60 frames a second.
    void RunToClose(int limit = 3000, bool pressBack = false) {
        for (int frame = 0; frame < limit; ++frame) {
            WelcomeBonus* popup = Popup();
            if (!popup) break;
            if (pressBack) popup->HandleBackButton();
            AwaitReplies();
            Frame();
        }
    }
    std::vector<Json::Value> Collects() { return ParamsOf(kCollect); }
    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }
    // A fresh server and screen state for the next case of a table.
    void StartAgain() {
        ASSERT_TRUE(server.Reset());
        product->collected.clear();
        WelcomeBonus::_collectedCoins = false;
        WelcomeBonus::_rpcSuccess = false;
    }

    zbrtest::OutboxFaultKit kit;
};

TEST_F(WelcomeBonusThreads, PlaysItsStatesCollectsOnceAndCloses) {
    zbrtest::NotificationCatcher reveal(WelcomeBonus::kStartRevealNotification);
    WelcomeBonus* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLetterBouncers().size(), 7u);
    EXPECT_EQ(popup->getParticleAnims().size(), 2u);
    EXPECT_EQ(popup->getSplashEmitters().size(), 6u);
    // Power-ups, secondary, primary; each flies to its own HUD counter.
    ASSERT_EQ(popup->getTrailTracers().size(), 3u);
    const char* order[] = {"WelcomeBonus_00/PowerUpAnim", "WelcomeBonus_00/SCAnim",
                           "WelcomeBonus_00/PRCAnim"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->getTrailTracers()[i]->getFrameName(), order[i]);
        EXPECT_EQ(popup->getTrailTracers()[i]->GetParticles().size(), 15u);
        EXPECT_EQ(popup->getTrailTracers()[i]->getVelocity(), 8);
    }
    EXPECT_EQ(popup->getDataVO()->primaryCurrency, 1500000);
    EXPECT_FALSE(popup->getCoinStack()->IsVisible());
    EXPECT_FALSE(popup->getLetterBouncers()[0]->GetObject()->IsVisible());
    popup->retain();  // ours, to read it after it has gone

    std::map<int, int> seen = RunToCollect(popup);
    ASSERT_EQ(popup->getAnimState(), 8);
    EXPECT_EQ(popup->getTrailsLeft(), 3);
    EXPECT_FALSE(popup->getEmittersRunning());
    EXPECT_TRUE(popup->getAmountsCounting());
    EXPECT_TRUE(popup->getCoinStack()->IsVisible());
    EXPECT_TRUE(popup->getLetterBouncers()[6]->GetObject()->IsVisible());
    EXPECT_FLOAT_EQ(popup->getBonusTextBouncer()->GetObject()->GetScaleFromCenter(), 1.0f);
    // The amounts counted up digit by digit, shown with thousands commas.
    EXPECT_EQ(popup->getPrimaryLabel()->GetText(), "1,500,000");  // no casino bonus without its flag
    EXPECT_EQ(popup->getSecondaryLabel()->GetText(), "100");
    EXPECT_EQ(popup->getPowerUpLabel()->GetText(), "3");
    // States 2 to 4 follow each other in one go; the waits in frames (the
    // first delay, started outside the tween pass, steps first a frame later).
    EXPECT_EQ(seen.count(2) + seen.count(3), 0u);
    EXPECT_EQ(seen[1] - seen[0], 31);
    EXPECT_EQ(seen[4] - seen[1], 95);
    EXPECT_EQ(seen[5] - seen[4], 60);
    EXPECT_EQ(seen[6] - seen[5], 15);
    EXPECT_EQ(seen[7] - seen[6], 60);
    EXPECT_EQ(seen[8] - seen[7], 3 * 22 + 45);

    RunToClose();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(popup->getAnimState(), 10);
    EXPECT_LT(popup->getShade(), 0.01f);
    ASSERT_EQ(product->collected.size(), 1u);
    const zbrtest::WelcomeDelegate::Collected& c = product->collected[0];
    EXPECT_EQ(c.primary, 1500000);
    EXPECT_EQ(c.secondary, 100);
    EXPECT_EQ(c.tertiary, 3);
    EXPECT_TRUE(c.confirmed);
    EXPECT_EQ(c.source, "");
    EXPECT_EQ(c.casinoBonus, 0);
    EXPECT_FALSE(c.withCasinoBonus);
    EXPECT_TRUE(WelcomeBonus::_collectedCoins);
    EXPECT_TRUE(WelcomeBonus::_rpcSuccess);
    const std::vector<Json::Value> calls = Collects();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), kBlob);
    EXPECT_EQ(calls[0][1]["primary"].asInt64(), 1500000);
    EXPECT_EQ(calls[0][1]["secondary"].asInt64(), 100);
    EXPECT_EQ(calls[0][1]["tertiary"].asInt64(), 3);
    EXPECT_EQ(calls[0][2].asString(), kPlatform);
    EXPECT_EQ(calls[0][3].asString(), kGameVersion);
    EXPECT_EQ(PaidCalls(kCollect), 1);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reveal.Count(), 1u);
    popup->release();
}

TEST_F(WelcomeBonusThreads, TheBackButtonChangesNothingAtAnyState) {
    WelcomeBonus* popup = Show();
    ASSERT_NE(popup, nullptr);
    popup->retain();
    for (int frame = 0; frame < 1000 && popup->getAnimState() < 8; ++frame) {
        popup->HandleBackButton();
        Frame();
        EXPECT_EQ(Popup(), popup);
    }
    RunToClose(3000, true);
    EXPECT_EQ(popup->getAnimState(), 10);
    EXPECT_EQ(product->collected.size(), 1u);
    popup->release();
}

TEST_F(WelcomeBonusThreads, EveryFaultOfTheClaimEndsWithTheBonusPaidOnceAndNeverCreditedOnTheDevice) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        StartAgain();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kCollect, fault));
        ASSERT_NE(Show(), nullptr);
        zbrtest::OutboxFaultKit::Send(fault, [this] { RunToClose(); });
        // The screen waited for the first try only.
        EXPECT_EQ(Popup(), nullptr);
        for (const zbrtest::WelcomeDelegate::Collected& c : product->collected)
            EXPECT_TRUE(c.confirmed) << "credited on the device";
        if (fault.restart) {
            ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
            zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        }
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Outbox()->GetEntries().empty());
        ASSERT_EQ(product->collected.size(), 1u) << "reported once";
        const zbrtest::WelcomeDelegate::Collected& c = product->collected[0];
        EXPECT_TRUE(c.confirmed);
        EXPECT_EQ(c.primary, 1500000);
        EXPECT_EQ(c.secondary, 100);
        EXPECT_EQ(c.tertiary, 3);
        EXPECT_EQ(PaidCalls(kCollect), 1);
        // The served sheet's amounts, on the server's record once.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 1500000);
        EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), 100);
        const std::vector<Json::Value> calls = Collects();
        ASSERT_FALSE(calls.empty());
        for (const Json::Value& call : calls) EXPECT_EQ(call, calls[0]) << "a resend is the same request";
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

// Answers that settle the claim without the server paying: nothing is
// reported, nothing credited, and the record is read again.
TEST_F(WelcomeBonusThreads, AnAnswerThatPaysNothingOrARefusalReportsNothing) {
    const struct {
        const char* what;
        const char* action;
    } answers[] = {
        {"a status other than \"200\"", R"({"welcome_status": "500"})"},
        {"an answer without data", R"({"no_data": true})"},
        {"a refusal", R"({"result": {"status": "failed", "message": "Not now."}})"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        StartAgain();
        Json::Value rule;
        rule["match"]["kvcall"] = kCollect;
        rule["action"] = zbrtest::ParseJsonText(answer.action);
        rule["times"] = 1;
        ASSERT_TRUE(server.Script(rule));
        const size_t refreshes = ParamsOf("User.getData").size();
        ASSERT_NE(Show(), nullptr);
        RunToClose();
        EXPECT_EQ(Popup(), nullptr);
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Outbox()->GetEntries().empty());
        EXPECT_EQ(Collects().size(), 1u) << "settled for good";
        EXPECT_TRUE(product->collected.empty());
        EXPECT_EQ(PaidCalls(kCollect), 0);
        EXPECT_EQ(ParamsOf("User.getData").size(), refreshes + 1) << "the server's record read again";
    }
}

TEST_F(WelcomeBonusThreads, ASecondScreenWhileTheClaimWaitsAsksForNothingMore) {
    Json::Value rule = zbrtest::ParseJsonText(R"({"action": {"status": 500}, "times": 1})");
    rule["match"]["kvcall"] = kCollect;
    ASSERT_TRUE(server.Script(rule));
    ASSERT_NE(Show(), nullptr);
    RunToClose();
    ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
    WelcomeBonus::_collectedCoins = false;
    WelcomeBonus::_rpcSuccess = false;
    ASSERT_NE(Show(), nullptr);
    RunToClose();
    EXPECT_EQ(Popup(), nullptr) << "the second screen does not wait for the first claim";
    EXPECT_EQ(Outbox()->GetEntries().size(), 1u);
    kit.Drain([this] { Deliver(); });
    EXPECT_EQ(Collects().size(), 2u) << "the first try and its resend";
    ASSERT_EQ(product->collected.size(), 1u);
    EXPECT_EQ(PaidCalls(kCollect), 1);
}

// Without a reward coin no trail can deliver: the coins count as collected
// and the screen closes once the collect has ended, not before.
TEST_F(WelcomeBonusThreads, ALayoutWithoutRewardCoinsClosesOnceTheCollectHasEnded) {
    const std::string layout = LayoutWithout({"PRCAnim", "SCAnim", "PowerUpAnim"});
    Package({{"WelcomeBonus_layout_iPhone4.json", layout}, {"WelcomeBonus_layout_iPhone5.json", layout}});
    Json::Value rule = zbrtest::ParseJsonText(R"({"action": {"delay_ms": 300}, "times": 1})");
    rule["match"]["kvcall"] = kCollect;
    ASSERT_TRUE(server.Script(rule));
    WelcomeBonus* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getTrailTracers().empty());
    EXPECT_TRUE(popup->getSplashEmitters().empty());
    popup->retain();
    RunToCollect(popup);
    ASSERT_EQ(popup->getAnimState(), 8);
    EXPECT_EQ(popup->getTrailsLeft(), 0);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(Popup(), popup) << "still waiting for the collect";
    EXPECT_TRUE(product->collected.empty());
    RunToClose();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(popup->getAnimState(), 10);
    ASSERT_EQ(product->collected.size(), 1u);
    EXPECT_TRUE(product->collected[0].confirmed);
    EXPECT_EQ(PaidCalls(kCollect), 1);
    popup->release();
}

TEST_F(WelcomeBonusThreads, TheCasinoBonusAddsToTheShownCoinsAndGoesToTheDelegate) {
    WelcomeBonus* popup = Show(true, "casino_welcome");
    ASSERT_NE(popup, nullptr);
    RunToCollect(popup);
    EXPECT_EQ(popup->getPrimaryLabel()->GetText(), "1,500,250");
    RunToClose();
    ASSERT_EQ(product->collected.size(), 1u);
    EXPECT_EQ(product->collected[0].primary, 1500000);
    EXPECT_EQ(product->collected[0].source, "casino_welcome");
    EXPECT_EQ(product->collected[0].casinoBonus, 250);
    EXPECT_TRUE(product->collected[0].withCasinoBonus);
}

TEST_F(WelcomeBonusThreads, WithoutASheetRowTheAmountsReadZero) {
    Sheet("[]");
    WelcomeBonus* popup = Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getDataVO(), nullptr);
    EXPECT_EQ(popup->getDataVO()->primaryCurrency, 0);
    RunToClose();
    ASSERT_EQ(product->collected.size(), 1u);
    EXPECT_EQ(product->collected[0].primary, 0);
}

// A screen closed while its collect is out (the class-wide flags of an
// earlier screen, or the player's host closing it) still hears the reply.
TEST_F(WelcomeBonusThreads, AScreenClosedWithItsCollectOutStillHearsTheReply) {
    Json::Value rule = zbrtest::ParseJsonText(R"({"action": {"delay_ms": 300}, "times": 1})");
    rule["match"]["kvcall"] = kCollect;
    ASSERT_TRUE(server.Script(rule));
    WelcomeBonus* popup = Show();
    ASSERT_NE(popup, nullptr);
    RunToCollect(popup);
    popup->ClosePopUp();
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(Popup(), nullptr);
    Deliver();
    ASSERT_EQ(product->collected.size(), 1u);
    EXPECT_TRUE(product->collected[0].confirmed);
    EXPECT_EQ(PaidCalls(kCollect), 1);
}

}  // namespace
