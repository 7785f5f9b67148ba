// The migration popup from the product's start-up popup chain, against the
// local game server with the app's layouts: a player who joined days ago and
// is not migrated gets it over the lobby, sees the reward's amounts, taps its
// button once (a second tap does nothing), the reward flies, the popup closes
// on the first fly end and the server pays the reward once; a "failed" reply
// pays nothing and is not sent again, while a failed call and a reply failing
// the digest check are sent again until the reward is paid once and shown.
#include "rewards/welcome/WelcomePopup.h"

#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LVBGameDelegate.h"
#include "rewards/welcome/WelcomePopupWidgetView.h"
#include "support/JsonRpcTestKit.h"
#include "support/StartUpTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

using lvb::WelcomePopup;
using lvb::WelcomePopupWidgetView;
constexpr const char* kMigration = "User.htmlMigration";

class WelcomePopupThreads : public ::testing::Test {
protected:
    void SetUp() override { rig.Prepare(); }
    void TearDown() override { rig.Shutdown(); }

    static WelcomePopup* Popup() {
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        for (int i = 0; screens && i < screens->GetScreenCount(); ++i)
            if (auto* popup = dynamic_cast<WelcomePopup*>(screens->GetScreenAt(i))) return popup;
        return nullptr;
    }
    // A player of three days ago, not migrated: a first start makes the
    // player's record, and on the next one the server says the player joined
    // three days ago.
    WelcomePopup* StartUpToTheMigrationPopup(const Json::Value& migrationRule = Json::Value()) {
        EXPECT_TRUE(rig.StartUpToFirstScreen());
        rig.Prepare(true);
        Json::Value rule;
        rule["match"]["kvcall"] = "User.getData";
        rule["action"]["player_record"]["joiningDate"] =
            static_cast<Json::Int64>(time(nullptr) - 3 * 86400 - 60);
        rule["times"] = -1;
        EXPECT_TRUE(rig.server.Script(rule));
        if (!migrationRule.isNull()) {
            Json::Value scripted = migrationRule;
            scripted["match"]["kvcall"] = kMigration;
            EXPECT_TRUE(rig.server.Script(scripted));
        }
        EXPECT_TRUE(rig.StartUpToFirstScreen());
        EXPECT_TRUE(rig.RunFramesUntil([] { return Popup() && !Popup()->IsPopUpTweening(); }, 3000));
        return Popup();
    }
    // Taps the popup at the centre of its button, as the player does.
    static void Tap(WelcomePopup* popup) {
        zobrin::KSButton* button = popup->GetWidgetView()->GetCollectButton();
        const int x = static_cast<int>(button->GetCenterX());
        const int y = static_cast<int>(button->GetCenterY());
        popup->HandleTouchAtX(x, y);
        popup->HandleTouchEndAtX(x, y);
    }
    static std::vector<std::string> LabelTexts(WelcomePopupWidgetView* view) {
        std::vector<std::string> texts;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(child)) texts.push_back(label->GetText());
        return texts;
    }
    // The migration calls the server kept, of every player.
    Json::Value MigrationCalls() {
        Json::Value calls(Json::arrayValue);
        const Json::Value kept = rig.server.Kept("welcome");
        for (const std::string& blob : kept.getMemberNames())
            for (const Json::Value& call : kept[blob])
                if (call["method"].asString() == kMigration) calls.append(call);
        return calls;
    }
    int PaidMigrations() {
        int paid = 0;
        for (const Json::Value& call : MigrationCalls()) paid += call["credited"].asBool() ? 1 : 0;
        return paid;
    }
    size_t CountOf(const std::string& name) {
        size_t count = 0;
        for (const std::string& request : rig.RequestNames()) count += request == name ? 1 : 0;
        return count;
    }

    zbrtest::StartUpRig rig;
};

TEST_F(WelcomePopupThreads, TheChainOffersTheMigrationWhichIsPaidOnceAndClosesOnTheFlight) {
    WelcomePopup* popup = StartUpToTheMigrationPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getWidgetName(), "MigrationBonus");
    WelcomePopupWidgetView* view = popup->GetWidgetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWidgetId(), "MigrationWidget");
    ASSERT_NE(view->GetCollectButton(), nullptr);
    // The "MigrationReward" row: coins, energy and the sum of its power-ups (2 + 3).
    const std::vector<std::string> texts = LabelTexts(view);
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()),
              (std::set<std::string>{"25,000", "40", "5"}));
    EXPECT_EQ(CountOf(kMigration), 0u);

    const size_t refreshesBefore = CountOf("User.getData");
    Tap(popup);
    EXPECT_EQ(view->GetCollectButton()->getCurrentState(), 2);
    Tap(popup);  // the button is off: nothing more
    ASSERT_TRUE(rig.RunFramesUntil([] { return Popup() == nullptr; }, 3000));
    rig.Settle();
    EXPECT_EQ(CountOf(kMigration), 1u);
    EXPECT_EQ(PaidMigrations(), 1);
    EXPECT_GT(CountOf("User.getData"), refreshesBefore) << "the record is refreshed after the reward";
    EXPECT_GE(CountOf("User.getDailyBonusStatus"), 1u);
    // Marked migrated: the chain does not offer it again.
    for (int pass = 0; pass < 2; ++pass) {
        kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>()->TriggerGamePriorityPopups();
        rig.RunFramesUntil([] { return false; }, 60);
        EXPECT_EQ(Popup(), nullptr);
    }
    rig.Settle();
    EXPECT_EQ(CountOf(kMigration), 1u);
    EXPECT_EQ(PaidMigrations(), 1);
}

struct Refusal {
    const char* name;
    const char* rule;
    bool resent;  // the claim was not settled, so the outbox sends it again until paid
};

TEST_F(WelcomePopupThreads, AFailedClaimStillFliesAndClosesAndIsSentAgainUnlessRefused) {
    const Refusal refusals[] = {
        {"a failed status", R"({"action": {"reply_status": "failed"}, "times": 1})", false},
        {"a failed call", R"({"action": {"rpc_error": {"code": -32000}}, "times": 1})", true},
        {"a reply failing the digest check", R"({"action": {"bad_hash": true}, "times": 1})", true},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        rig.Prepare();
        WelcomePopup* popup = StartUpToTheMigrationPopup(zbrtest::ParseJsonText(refusal.rule));
        ASSERT_NE(popup, nullptr);
        rig.Settle();
        const size_t refreshesBefore = CountOf("User.getData");
        Tap(popup);
        ASSERT_TRUE(rig.RunFramesUntil([] { return Popup() == nullptr; }, 3000));
        ASSERT_TRUE(rig.RunFramesUntil(
            [] { return zobrin::ServerOutbox::GetInstance()->GetEntries().empty(); }, 60000));
        rig.Settle();
        if (!refusal.resent) {
            EXPECT_EQ(CountOf(kMigration), 1u) << "refused for good: not sent again";
            EXPECT_EQ(PaidMigrations(), 0);
            EXPECT_EQ(CountOf("User.getData"), refreshesBefore) << "nothing to refresh";
        } else {
            EXPECT_EQ(CountOf(kMigration), 2u) << "sent again once";
            EXPECT_EQ(PaidMigrations(), 1);
            EXPECT_GT(CountOf("User.getData"), refreshesBefore) << "the record shows what was paid";
        }
        rig.Shutdown();
    }
}

}  // namespace
