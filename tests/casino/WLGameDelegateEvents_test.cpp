// The casino delegate's event routing: every name reaches the product's hook
// after the framework's row (names compared exactly), with the messages to a
// running game recorded, the level-up report, the app-update reward offered
// once, background and foreground with the refresh after 400 seconds and the
// sound switches as integers, and the bingo win share.
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "rewards/popups/ForceUpdateRewardPopup.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/sharing/ActionSheetAutoShareScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;

// The product's level-up popup is some other popup: the framework reports the
// level-up and leaves it unshown.
class LevelUpElsewhere : public zbrtest::RoutingDelegate {
public:
    zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name, engine::Dictionary*) override {
        return name == "LevelUp" ? new zbrtest::TestPopup("LevelUp") : nullptr;
    }
};

class EventsTest : public zbrtest::CasinoTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return routing = new LevelUpElsewhere(); }
    void SetUp() override {
        CasinoTest::SetUp();
        zbrtest::StartMarketingAutomation();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        CasinoTest::TearDown();
    }
    // The event, and what the product's hook and the running game received.
    std::vector<std::string> Route(const std::string& name) {
        routing->hooks.clear();
        log.clear();
        zbrtest::Page().clearReceived();
        KSGame::GetInstance()->HandleEvent(name);
        return routing->hooks;
    }
    // The messages the running game's page received: a post message as "name
    // message" (an object message as compact JSON), any other by its event.
    std::vector<std::string> Posted() const {
        std::vector<std::string> posted;
        for (const webview::ReceivedText& text : zbrtest::PostedToPage()) {
            Json::Value message;
            std::istringstream(text.text) >> message;
            if (text.event == "post_message") {
                const Json::Value& body = message["message"];
                Json::StreamWriterBuilder compact;
                compact["indentation"] = "";
                posted.push_back(message["name"].asString() + " " +
                                 (body.isString() ? body.asString() : Json::writeString(compact, body)));
            } else
                posted.push_back(text.event);
        }
        return posted;
    }
    // The sound switches the running game was sent, as JSON.
    std::string Switches() const {
        const std::string mark = "[WLGameDelegate] sound switches to lucky: ";
        for (const std::string& line : log.lines())
            if (line.compare(0, mark.size(), mark) == 0) return line.substr(mark.size());
        return "";
    }
    static int Queued() { return zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); }

    zbrtest::RoutingDelegate* routing = nullptr;
    engine::hosttest::LogCapture log;
};

TEST_F(EventsTest, EveryNameReachesTheProductAndOnlyExactNamesDoMore) {
    const char* names[] = {"GIFT_UPDATE",
                           "POPUPS_FOR_FB_CONNECT_WITHOUT_RELOAD",
                           "WATCHED_AD",
                           "level_up",
                           "LEVEL_UP ",
                           "app_enter_background",
                           "KSGameEvents::NetworkRetry2",
                           "SOMETHING_NEW"};
    ActivateMachine("slot_x", "lucky");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const int queued = Queued();
        EXPECT_EQ(Route(name), std::vector<std::string>{std::string("event ") + name});
        EXPECT_TRUE(Posted().empty());
        EXPECT_EQ(Queued(), queued);
    }
}

TEST_F(EventsTest, NetworkRowsTellARunningGameOnly) {
    const struct {
        const char* event;
        bool machine;
        std::vector<std::string> posted;
    } cases[] = {
        {kestova::KSGameEvents::NetworkRetry, false, {}},
        {kestova::KSGameEvents::NetworkDisabled, false, {}},
        {kestova::KSGameEvents::NetworkRetry, true, {"KS_CONNECTION_RETRY NetworkRetry"}},
        {kestova::KSGameEvents::NetworkDisabled, true, {"KS_CONNECTION_LOST NetworkRetry"}},
        {kestova::KSGameEvents::NetworkEnabled, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.machine ? " in a machine" : " in a lobby"));
        if (c.machine)
            ActivateMachine("slot_x", "lucky");
        else
            delegate->setActiveMachine(nullptr);
        EXPECT_EQ(Route(c.event), std::vector<std::string>{std::string("event ") + c.event});
        EXPECT_EQ(Posted(), c.posted);
    }
}

TEST_F(EventsTest, ALevelUpIsReportedAndAnotherPopupIsNotShown) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("",
                                                               kestova::KestovaAnalyticsManager::kLevelKey);
    const int queued = Queued();
    EXPECT_EQ(Route("LEVEL_UP"), std::vector<std::string>{"event LEVEL_UP"});
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString(
                  kestova::KestovaAnalyticsManager::kLevelKey),
              std::to_string(kestova::KSLevelManager::GetInstance()->GetUpdatedLevel()));
    EXPECT_EQ(Queued(), queued);
}

TEST_F(EventsTest, TheAppUpdateRewardIsOfferedOncePerFlag) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(true, "FORCE_UPDATE_REWARD_AVAILABLE");
    const int queued = Queued();
    Route("GAME_LAUNCH_POPUPS");
    EXPECT_EQ(Queued(), queued + 1);
    EXPECT_FALSE(settings->getBool("FORCE_UPDATE_REWARD_AVAILABLE", true));
    EXPECT_EQ(Route("GAME_LAUNCH_POPUPS"), std::vector<std::string>{"event GAME_LAUNCH_POPUPS"});
    EXPECT_EQ(Queued(), queued + 1);
}

TEST_F(EventsTest, TheFacebookLoginRemembersTheScreenItStartedFrom) {
    delegate->setActiveScreenName("slots_lobby");
    Route(kestova::KSGameEvents::UserLoggedInToFB);
    EXPECT_EQ(hub->getFbSyncMachineName(), "slots_lobby");
}

TEST_F(EventsTest, BackgroundAndForegroundPauseAndResumeTheRunningGame) {
    kestova::KSUserDataManager* users = KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    // The device clock stands still: the times away are exactly the ones set.
    zobrin::ZBRClock::SetSource([] { return int64_t{0}; });
    ActivateMachine("slot_x", "lucky");
    users->SetServerTime(1000);
    Route("APP_ENTER_BACKGROUND");
    EXPECT_EQ(Posted(), std::vector<std::string>{"APP_ENTER_BACKGROUND SOUND_OFF"});
    EXPECT_EQ(delegate->getAppPausedTime(), 1000);
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserAttributesCoinAndXP").size(), 1u);

    // 399 seconds away: no refresh; the switches go to the game as integers.
    users->SetServerTime(1399);
    record->SetRefreshPending(false);
    hub->setStatusMusic(true);
    hub->setStatusEffects(false);
    hub->setStatusVoiceCallout(false);
    EXPECT_EQ(Route("APP_ENTER_FOREGROUND"), std::vector<std::string>{"event APP_ENTER_FOREGROUND"});
    EXPECT_FALSE(record->IsRefreshPending());
    EXPECT_EQ(Switches(), "{\"Music\":1,\"Effect\":0,\"CallOut\":0}");
    EXPECT_EQ(Posted(), (std::vector<std::string>{
                            "APP_ENTER_FOREGROUND {\"CallOut\":0,\"Effect\":0,\"Music\":1}", "set_volume"}));

    users->SetServerTime(1000);
    Route("APP_ENTER_BACKGROUND");
    users->SetServerTime(1400);
    Route("APP_ENTER_FOREGROUND");
    EXPECT_TRUE(record->IsRefreshPending());
    record->SetRefreshPending(false);
    hub->setStatusVoiceCallout(true);

    // Without a machine only the native part runs.
    delegate->setActiveMachine(nullptr);
    Route("APP_ENTER_BACKGROUND");
    EXPECT_TRUE(Posted().empty());
    Route("APP_ENTER_FOREGROUND");
    EXPECT_TRUE(Posted().empty());
}

TEST_F(EventsTest, ABingoWinIsSharedFromTheScreenShown) {
    delegate->setActiveScreenName("B_room");
    const int queued = Queued();
    EXPECT_EQ(Route("BingoShare"), std::vector<std::string>{"event BingoShare"});
    EXPECT_EQ(Queued(), queued + 1);
}

// The background save and the periodic save against the local game server,
// after a change the record has not saved yet (a wager lowers the coins and
// asks for no save of its own).
class CasinoSavesThreads : public zbrtest::BingoRoomTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new zbrtest::RoutingDelegate(); }
};

TEST_F(CasinoSavesThreads, AnUnsavedChangeReachesTheServersRecordOnce) {
    auto* casino = dynamic_cast<whitelabel::WLGameDelegate*>(KSGame::GetKSGameDelegate());
    ASSERT_NE(casino, nullptr);
    KSGame::GetInstance()->setGameLoadingCompleted(true);
    const std::vector<zbrtest::GameSave> cases = zbrtest::BackgroundAndPeriodicSaves();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        ASSERT_TRUE(server.Reset());
        // A player with 1,000 coins on the server, loaded and live.
        auto* record = new whitelabel::WLUserData();
        Users()->setKSUserObject(record);
        record->release();
        Json::Value loaded;
        loaded["player_record"]["firstName"] = "Ann";
        loaded["player_record"]["blobVersion"] = 1;
        loaded["player_record"]["coins"] = 1000;
        ScriptNext("User.getData", loaded);
        Users()->GetUserDataFromServer();
        Deliver();
        record->InitUserData();
        ASSERT_EQ(record->GetPrimaryCurrency(), 1000);
        const double atLoad = server.LedgerTotal(kBlob, "coins");

        record->AddCoins(-100);
        c.run();
        Drain();
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - atLoad, -100);
        EXPECT_EQ(record->GetPrimaryCurrency(), 900);
    }
    KSGame::GetInstance()->setGameLoadingCompleted(false);
}

}  // namespace
