// The product's promotion, account-sync and save callbacks: promotion notices
// with the lobby up and not, the Facebook login's one-time friends fetch, the
// single-sign-on syncs with and without a reload, the Facebook login that
// keeps the game running (record again, HUD 3.5 s later), the power-up save
// as the local game server checks and keeps it, the follow-up after a save
// and the power-up analytics text.
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "java/JavaSideControl.h"
#include "lobby/LVBMainLobbyView.h"
#include "product/LVBGameDelegate.h"
#include "support/CasinoTestKit.h"
#include "support/HudClockTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

namespace control = jni::hosttest;
using kestova::KSGame;

// The Java class the scripted answers and the recorded calls are filed under. Answers and counts
// must use the same name, or a fetch would go uncounted.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Gives null when the parsed root is not a dictionary, because the cast fails. The callers here
// use the result without releasing it.
engine::Dictionary* Parsed(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// Scripts the Java side, so the product's login check reads `loggedIn`. The friends fetch gets an
// empty answer, as it returns nothing; tests see it only through the recorded calls.
void SetFacebookLoggedIn(bool loggedIn) {
    control::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(loggedIn));
    control::registerAnswer(kFacebookClass, "PopulateFriendsDetails", "(Z)V", jni::Value());
}

// Counts since the last clearRecordedCalls, so a test clears before the step it measures.
size_t FriendFetches() {
    return control::recordedCallsTo(kFacebookClass, "PopulateFriendsDetails").size();
}

// Reads popupData.type out of a notice. A null notice, a missing popupData or a type that is not a
// string each give an empty text, so a check on it fails instead of crashing.
std::string PopupType(engine::Dictionary* data) {
    auto* popupData = data ? dynamic_cast<engine::Dictionary*>(data->objectForKey("popupData")) : nullptr;
    auto* type = popupData ? dynamic_cast<engine::String*>(popupData->objectForKey("type")) : nullptr;
    return type ? type->getString() : std::string();
}

class SyncDelegateTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // The kit's own delegate under its recording type; this fixture takes no reference and
        // releases none.
        product = delegate;
        // Welcomed, migrated and introduced: nothing else in the chain comes first.
        KSGame::GetCustomeUserData<lvb::LVBUserData>()->SetUserDataVariables(Parsed(
            R"({"welcomeBonusAwarded":"1","ismigrated":"1","giftSurfaceShown":"1","leaderBoardSurfacingShown":"1"})"));
        recordingHud = new zbrtest::RecordingHud();
        kestova::KSCasinoManager::GetInstance()->setHUD(recordingHud);
        SetFacebookLoggedIn(false);
        // Comes last, so calls made while setting up are not counted by a test.
        control::clearRecordedCalls();
    }
    // Undoes SetUp before the base class tears down. The product lets go of the lobby view, and
    // the casino manager gets the kit's HUD back, before the test's references to the view and the
    // recording HUD are released. In tests that create no view, lobbyView is still null here.
    void TearDown() override {
        product->setMainLobbyView(nullptr);
        engine::safeRelease(lobbyView);
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        engine::safeRelease(recordingHud);
        SetFacebookLoggedIn(false);
        CasinoTest::TearDown();
    }
    zbrtest::RecordingDelegate* product = nullptr;
    zbrtest::RecordingHud* recordingHud = nullptr;
    lvb::LVBMainLobbyView* lobbyView = nullptr;
};

TEST_F(SyncDelegateTest, PromotionNoticesShowAtOnceOnlyWithTheLobbyUp) {
    using Handler = void (*)(lvb::LVBGameDelegate&, engine::Dictionary*);
    // Lambdas without captures convert to plain function pointers, so one table can drive three
    // different methods. The type is what the product writes into the notice, the popup is the
    // name it then asks for: "Expired" leads to "PromoRewardExpired".
    const struct {
        Handler handler;
        const char* type;
        const char* popup;
    } notices[] = {
        {[](lvb::LVBGameDelegate& p, engine::Dictionary* d) { p.PromoReward(d); }, "Available",
         "PromoRewardAvailable"},
        {[](lvb::LVBGameDelegate& p, engine::Dictionary* d) { p.PromoRewardExpired(d); }, "Expired",
         "PromoRewardExpired"},
        {[](lvb::LVBGameDelegate& p, engine::Dictionary* d) { p.PromoRewardClaimed(d); }, "Claimed",
         "PromoRewardClaimed"},
    };
    for (const auto& notice : notices) {
        // Lobby not up: only kept, with the notice's own data.
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
        product->popupsAsked.clear();
        // Actions and popups left from the notice before would break the emptiness checks below.
        product->ClearProductActions();
        engine::Dictionary* data = Parsed(R"({"data": {"coins": "500"}})");
        notice.handler(*product, data);
        // Compares pointers: the product keeps the very dictionary it was handed and adds
        // popupData to it, rather than building a new one.
        EXPECT_EQ(product->getUrlRewardDataDict(), data) << notice.type;
        EXPECT_EQ(PopupType(product->getUrlRewardDataDict()), notice.type);
        EXPECT_NE(data->objectForKey("data"), nullptr) << "the notice keeps its own data";
        EXPECT_TRUE(product->GetProductActions().empty()) << notice.type;
        EXPECT_TRUE(product->popupsAsked.empty()) << notice.type;

        // The next pass shows it.
        product->TriggerGamePriorityPopups();
        // The status is still loading here; calling the pass directly is enough to show the kept
        // notice.
        EXPECT_EQ(product->popupsAsked, std::vector<std::string>{notice.popup}) << notice.type;

        // Lobby up: the chain runs at once.
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyReached);
        product->popupsAsked.clear();
        notice.handler(*product, Parsed(R"({"data": {"coins": "500"}})"));
        EXPECT_EQ(product->popupsAsked, std::vector<std::string>{notice.popup}) << notice.type;
        EXPECT_EQ(product->getUrlRewardDataDict(), nullptr) << "shown and forgotten";
    }
}

TEST_F(SyncDelegateTest, ANoticeWithoutDataIsStillKept) {
    // A status other than loading or reached, so the notice must again only be kept. With null
    // passed in, the product has to supply the dictionary that carries the type.
    product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyIdleReported);
    product->PromoRewardExpired(nullptr);
    EXPECT_EQ(PopupType(product->getUrlRewardDataDict()), "Expired");
    EXPECT_TRUE(product->popupsAsked.empty()) << "only status 1 runs the chain";
}

TEST_F(SyncDelegateTest, TheFacebookLoginFetchesTheFriendsOnceWhenLoggedIn) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (bool loggedIn : {false, true}) {
        SetFacebookLoggedIn(loggedIn);
        control::clearRecordedCalls();
        // Added again in each round, since handling the notice ends the observation whether or not
        // the player is logged in.
        center->addObserver(product, engine::callfuncO_selector(&lvb::LVBGameDelegate::FBLoggedIn),
                            "FBSessionLoginSuccess", nullptr);
        center->postNotification("FBSessionLoginSuccess");
        zbrtest::NotificationCatcher::DeliverQueued();
        EXPECT_EQ(FriendFetches(), loggedIn ? 1u : 0u) << loggedIn;
        // No longer observed: a second login notice does nothing here.
        center->postNotification("FBSessionLoginSuccess");
        zbrtest::NotificationCatcher::DeliverQueued();
        // The recorded calls are not cleared between the two notices, so a second fetch would make
        // the logged-in count 2.
        EXPECT_EQ(FriendFetches(), loggedIn ? 1u : 0u) << loggedIn;
    }
}

TEST_F(SyncDelegateTest, ASyncWithoutReloadRefreshesTheHudGiftsAndLobby) {
    kestova::KSGiftingSystem* gifts = KSGame::GetGiftingSystem();
    ASSERT_NE(gifts, nullptr);
    // The rows run in this order on one delegate: the third expects the lobby remembered only
    // because the second synced on "main_lobby".
    const struct {
        bool loggedIn;
        const char* screen;
        bool lobbyRemembered;
    } cases[] = {
        {false, "LumbraMap", false},
        {true, "main_lobby", true},
        {false, "LumbraMap", true},  // once remembered it stays
    };
    lobbyView = new lvb::LVBMainLobbyView();
    product->setMainLobbyView(lobbyView);
    // With the friends permission granted the gifting system asks for no
    // friends of its own: every fetch counted is the product's.
    control::registerAnswer(kFacebookClass, "HadFriendsPermissionGranted", "()Z", jni::Value(true));
    for (const auto& c : cases) {
        SetFacebookLoggedIn(c.loggedIn);
        control::clearRecordedCalls();
        recordingHud->refreshes.clear();
        KSGame::GetInstance()->setCurrentScreen(c.screen);
        // The gifting system's counts run on from row to row, so each row compares against the
        // values taken just before its sync.
        const size_t fetches = gifts->GetAppRequestFetches().size();
        const int reloads = gifts->GetUIRefreshCount();
        product->SSOSyncingWithoutReloadSuccess();
        EXPECT_EQ(recordingHud->refreshes, std::vector<bool>{false}) << c.screen;
        EXPECT_EQ(product->GetSyncedOnMainLobby(), c.lobbyRemembered) << c.screen;
        EXPECT_EQ(gifts->GetAppRequestFetches().size(), fetches + (c.loggedIn ? 1 : 0));
        // Logged out, no fetch is added and the list may be empty, so its last entry is read only
        // after a logged-in sync.
        if (c.loggedIn) {
            EXPECT_TRUE(gifts->GetAppRequestFetches().back()) << "with the friends";
        }
        EXPECT_EQ(FriendFetches(), c.loggedIn ? 1u : 0u);
        EXPECT_EQ(gifts->GetUIRefreshCount(), reloads + 1) << "the gift screen reloads in any case";
    }

    // The sync with a reload redraws the HUD once too, but leaves the gift screen alone. It runs
    // under the logged-out answer of the last row.
    recordingHud->refreshes.clear();
    control::clearRecordedCalls();
    const int reloads = gifts->GetUIRefreshCount();
    product->SSOSyncingWithReloadSuccess();
    EXPECT_EQ(recordingHud->refreshes, std::vector<bool>{false});
    EXPECT_EQ(gifts->GetUIRefreshCount(), reloads);
    EXPECT_EQ(FriendFetches(), 0u);
}

// Runs on the kit with the local server and a clock, which Deliver and Advance move by hand.
class SyncDelegateThreads : public zbrtest::HudClockTest {};

TEST_F(SyncDelegateThreads, AFacebookLoginWithoutReloadFetchesTheRecordAndRedrawsTheHudLater) {
    const size_t loadsBefore = ParamsOf("User.getData").size();
    delegate->FacebookLoginWithoutReloadSuccess();
    Deliver();
    EXPECT_EQ(ParamsOf("User.getData").size(), loadsBefore + 1);
    // The refreshed record redraws the HUD on its own; the login's redraw comes 3.5 s later.
    const std::vector<bool> before = hud->refreshes;
    // Two seconds fall short of the 3.5 s delay; the next two bring the total to four and pass it.
    // The redraw is told apart by its `true`, and ten more seconds show that it does not repeat.
    Advance(2);
    EXPECT_EQ(hud->refreshes, before);
    Advance(2);
    std::vector<bool> expected = before;
    expected.push_back(true);
    EXPECT_EQ(hud->refreshes, expected);
    Advance(10);
    EXPECT_EQ(hud->refreshes, expected);
}

TEST_F(SyncDelegateThreads, TheServerChecksAndKeepsThePowerUpSave) {
    delegate->SavePowerUpToServer(R"({"powerUpOffset":{"p1":2}})");
    Deliver();
    const Json::Value kept = server.Kept("powerup_save");
    // Stops here if the player has no save, so the entry read below exists. A size of 1 also shows
    // that the one call was not kept twice.
    ASSERT_TRUE(kept.isMember("Lorvane_3000001")) << kept.toStyledString();
    ASSERT_EQ(kept["Lorvane_3000001"].size(), 1u);
    EXPECT_EQ(kept["Lorvane_3000001"][0]["powerUpOffset"]["p1"].asInt(), 2);
}

class SaveFollowUpTest : public zbrtest::CasinoTest {};

// A given text comes back unchanged, whatever the power-ups hold. An empty one is replaced by the
// user's own list; the expected value comes from that same call, so the test fixes where the text
// comes from and not its format.
TEST_F(SaveFollowUpTest, PowerUpAnalyticsTextIsKeptWhenGiven) {
    engine::Dictionary* powerUps = Parsed(R"({"p1": "2", "p2": "0"})");
    EXPECT_EQ(delegate->GetPowerupAnalyticsData("given", powerUps), "given");
    whitelabel::WLUserData* user = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    EXPECT_EQ(delegate->GetPowerupAnalyticsData("", powerUps), user->GetPowerAnalyticsList(powerUps, true));
}

}  // namespace
