// Promotion links, loyalty-mall claims and rewards-club points against the
// local game server.
#include "analytics/KSGameTrackerEvents.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/user/KSUserData.h"
#include "game/user/WLUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSPurchaseCartLoader.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"
#include "support/RewardsClubTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using kestova::KSGameTrackerEvents;
using kestova::KSUserDataManager;

const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// Stands in for the cart loader in the subscription test. It claims to load every cart without
// doing anything, and remembers only the screens for which the "cart disabled" popup was wanted.
class Carts : public kestova::KSPurchaseCartLoader {
public:
    bool LoadSaleCart(kestova::KSSalesVO*, const std::string&, bool) override { return true; }
    void OnSalePopupOpened(const std::string&) override {}
    void OnSalePopupClosed(const std::string&) override {}
    void LoadCartDisabledPopup(const std::string& screen, const std::string&) override {
        disabledPopups.push_back(screen);
    }
    std::vector<std::string> disabledPopups;
};

// Fixture for everything that earns the player a reward from outside the game. A link is stored as
// launch parameters, Users() acts on it and asks the server for the reward, and Deliver() brings
// the answer. Its effects are then read from several places: the hub's delegate (popups, events),
// the rewarding system's placements, the link status of Users() and the posted notifications. Many
// of these objects are singletons, so SetUp and TearDown have to bring them back to a known state.
class KSUserDataManagerRewardsThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
        // The outbox gets the same player as the blob id, which the reward and points requests
        // carry as their first parameter.
        zobrin::ServerOutbox::GetInstance()->SetPlayer("Lorvane_1000001");
        // No Facebook session unless a test registers another answer. "()Z" is the JNI signature
        // of a method returning a boolean, "()V" of one returning nothing.
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(false));
        jni::hosttest::registerAnswer(kFacebookClass, "DoFBLoginWithPermissions", "()V", jni::Value());
        jni::hosttest::registerAnswer(kUtilsClass, "ResetDeviceAfterPotraitGame", "()V", jni::Value());
        kestova::KSInAppManager::GetInstance()->ClearSalePurchasesAsked();
        kestova::KestoRewardsClubManager::Purge();
        // The popups the delegate is able to open. A name outside this set can be asked for but is
        // never queued.
        delegate->popups = {"GiftCenterPopup", "SubscriptionSaleFailurePopup", "Reimbursement:500000"};
        delegate->screens = {"main_lobby", "BingoRoom"};
        // Only names listened to here reach the log. A test that expects no notification therefore
        // speaks for these seven events and no others.
        notices.Listen(KSGameTrackerEvents::HavePromotionReward);
        notices.Listen(KSGameTrackerEvents::PromotionRewardExpired);
        notices.Listen(KSGameTrackerEvents::PromotionRewardClaimed);
        notices.Listen(KSGameTrackerEvents::HaveFriendsNFamilyPromotionReward);
        notices.Listen(KSGameTrackerEvents::HaveMillionaireMakerPromotionReward);
        notices.Listen(KSGameTrackerEvents::PromotionRewardUnavailable);
        notices.Listen(KSGameTrackerEvents::RewardFromPromotionCallFailed);
    }
    void TearDown() override {
        // The points test installs a clock of its own. It must not go on running in the tests that
        // follow.
        zobrin::ZBRClock::SetSource(nullptr);
        GameConfigTest::TearDown();
        // The link is kept in a singleton and would otherwise still be there for the next test.
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(nullptr);
        kestova::KSSalesManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(false);
        kestova::KestoRewardsClubManager::Purge();
    }

    // The launch parameters of a link, as the hub stores them.
    static void SetLink(const std::map<std::string, std::string>& parameters) {
        // new gives this function one reference, which release() below gives up after the
        // hand-over. The pointer must not be used here after that.
        auto* link = new engine::Dictionary();
        for (const auto& entry : parameters)
            link->setObject(engine::String::create(entry.second), entry.first);
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(link);
        link->release();
    }
    // A new launch with the link, handled as the hub does once loading completed.
    void Launch(const std::map<std::string, std::string>& parameters) {
        SetLink(parameters);
        // Begins a new launch, which forgets the last tracking id and lets a link claim again.
        // Tests that want a second link within the same launch call SetLink() and
        // GetRewardFromPromotionLink() themselves and leave this out.
        Users()->NewLaunchEvent();
        Users()->GetRewardFromPromotionLink();
    }
    // The track ids of the URL rewards the server was asked for.
    std::vector<std::string> RewardTrackIds() {
        std::vector<std::string> tracks;
        // Walks through all requests since the server's last reset, resent ones included, and
        // checks player, platform, version and type of each on the way. The order of the result is
        // the order of arrival.
        for (const Json::Value& params : ParamsOf("RewardsManager.updateReward")) {
            EXPECT_EQ(params[0].asString(), "Lorvane_1000001");
            EXPECT_EQ(params[1].asString(), kPlatform);
            EXPECT_EQ(params[2].asString(), kGameVersion);
            EXPECT_EQ(params[3]["type"].asString(), "URLReward");
            tracks.push_back(params[3]["trackId"].asString());
        }
        return tracks;
    }
    // Loads the deployment settings with one member changed, or removed for a null value. The file
    // itself is not written, so the change lasts until settings are loaded again: the caller must
    // finish with UseDeploymentSettings(). A failing ASSERT here leaves only this helper, not the
    // test that called it.
    static void UseTestSaleSetting(const char* value) {
        std::ifstream file(zbrtest::DeploymentSettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        Json::Value settings = zbrtest::ParseJsonText(text.str());
        if (value)
            settings[KSUserDataManager::kTestSaleLinksSetting] = value;
        else
            settings.removeMember(KSUserDataManager::kTestSaleLinksSetting);
        ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings)));
    }
    // The ids of the rewards the rewarding system lists under the placement.
    static std::vector<std::string> RewardIds(const char* placement) {
        std::vector<std::string> ids;
        for (const kestova::KSRewardingVO* reward : KSGame::GetRewardingSystem()->GetRewads(placement))
            ids.push_back(reward->keyId);
        return ids;
    }
    // The popups the link itself asked for: a reward the server grants while
    // the lobby is idle opens its own popup ("RewardPopup") at once too.
    std::vector<std::string> LinkPopupsAsked() const {
        std::vector<std::string> asked;
        for (const std::string& name : delegate->popupsAsked)
            if (name != "RewardPopup") asked.push_back(name);
        return asked;
    }
    static size_t QueuedPopups() { return zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(); }

    zbrtest::NotificationLog notices;
};

// ---- What each kind of link does --------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, EachLinkTypeActsOnlyWhileTheLobbyIsIdleAndAlwaysClaimsItsReward) {
    // A row holds the link, the state of the game when it arrives, and everything that may follow
    // from it. The fields after facebookSession are expectations, and the empty or zero ones are
    // checked too, so a link that does more than its type allows fails its row.
    struct Case {
        const char* type;
        const char* trackingId;
        bool lobbyIdle;
        bool facebookSession;
        const char* popupAsked;  // "" none
        // Differs from popupAsked for a name the delegate does not know: "NoSuchPopup" is asked
        // for once but leaves the queue empty.
        size_t popupsQueued;
        const char* screen;  // the current screen afterwards
        const char* event;   // raised to the delegate; "" none
        int facebookLogins;
        // Pack id, sale id and tracking id joined by "|". The link below with "pack7", "sale3" and
        // "summer" gives "pack7|sale3|summer".
        const char* salePurchase;  // "" none
        // True for an unknown screen as well: the device is turned back even when the navigation
        // then leads nowhere.
        bool rotationReset;
    };
    // The lobby turns idle once, after loading: the busy cases come first.
    const Case cases[] = {
        {"popup", "GiftCenterPopup", false, false, "", 0, "", "", 0, "", false},
        {"navigate", "BingoRoom", false, false, "", 0, "", "", 0, "", false},
        {"event", "OPEN_GIFT_CENTER", false, false, "", 0, "", "", 0, "", false},
        {"salePurchase", "summer", false, false, "", 0, "", "", 0, "", false},
        {"popup", "GiftCenterPopup", true, false, "GiftCenterPopup", 1, "", "", 0, "", false},
        {"popup", "NoSuchPopup", true, false, "NoSuchPopup", 0, "", "", 0, "", false},
        // The reimbursement popup shows the amount its name carries: not a link's to open.
        {"popup", "Reimbursement:500000", true, false, "", 0, "", "", 0, "", false},
        {"navigate", "BingoRoom", true, false, "", 0, "BingoRoom", "", 0, "", true},
        {"navigate", "NoSuchScreen", true, false, "", 0, "", "", 0, "", true},
        {"event", "fb_connect", true, false, "", 0, "", "", 1, "", false},
        {"event", "fb_connect", true, true, "", 0, "", "", 0, "", false},
        {"event", "OPEN_GIFT_CENTER", true, false, "", 0, "", "OPEN_GIFT_CENTER", 0, "", false},
        {"salePurchase", "summer", true, false, "", 0, "", "", 0, "pack7|sale3|summer", false},
        // A test sale only runs for the link already handled; a new one is any link.
        {"testSale", "qa-sale", true, false, "", 0, "", "", 0, "", false},
        {"somethingElse", "mystery", true, false, "", 0, "", "", 0, "", false},
    };
    // The reimbursement popup stays among those the delegate can open. Its row thus shows that the
    // link is refused, not that the popup is missing.
    delegate->popups = {"GiftCenterPopup", "Reimbursement:500000"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.trackingId + (c.lobbyIdle ? " idle" : " busy") +
                     (c.facebookSession ? " fb" : ""));
        ASSERT_TRUE(server.Reset());  // every track id is new to the server again
        // The reset server grants its reward ids anew: the rewards an earlier
        // case listed would share them, and an id names one reward.
        KSGame::GetRewardingSystem()->UpdateRewardingSystem(engine::Dictionary::create());
        // Guards the order of the rows. A busy row placed after an idle one would find the lobby
        // idle already, and stops here instead of failing in some later check.
        ASSERT_TRUE(c.lobbyIdle || !hub->getLobbyIdleAfterLoading());
        if (c.lobbyIdle) hub->UpdateLobbyIdleAfterLoading();
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(c.facebookSession));
        jni::hosttest::clearRecordedCalls();
        kestova::KSInAppManager::GetInstance()->ClearSalePurchasesAsked();
        // The lists of the delegate grow over the whole test. They are emptied so that each row
        // compares only its own entries.
        delegate->popupsAsked.clear();
        delegate->events.clear();
        hub->setCurrentScreen("");
        // A portrait game was running: a navigation turns the device back first.
        zobrin::EngineUtils::GetInstance()->setGameInPortraitMode(true);
        // Both placements are measured before the launch, and only the change counts afterwards.
        const size_t shownBefore = RewardIds(kestova::KSRewardingSystem::kForceShowPlacement).size();
        const size_t pendingBefore = RewardIds(kestova::KSRewardingSystem::kPendingRewardPlacement).size();

        // Every type gets a pack and a sale id, so the rows also show that just "salePurchase"
        // turns them into a purchase.
        Launch({{"type", c.type}, {"trackingId", c.trackingId}, {"packId", "pack7"}, {"saleId", "sale3"}});
        // The status changes within the call. The answer is not handled before Deliver(), which is
        // why the request can be seen here as asked but not yet received.
        EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardAsked);
        Deliver();
        FinishTransition();

        std::vector<std::string> asked;
        // The order matters: the link's own popup is asked for during the launch, the reward's
        // only once the answer is in. An idle "GiftCenterPopup" row gives {"GiftCenterPopup",
        // "RewardPopup"}.
        if (*c.popupAsked) asked.push_back(c.popupAsked);
        // While idle the granted reward opens at once, and is claimed.
        if (c.lobbyIdle) asked.push_back("RewardPopup");
        EXPECT_EQ(delegate->popupsAsked, asked);
        EXPECT_EQ(ParamsOf("RewardsManager.claimReward").size(), c.lobbyIdle ? 1u : 0u);
        EXPECT_EQ(QueuedPopups(), c.popupsQueued);
        EXPECT_EQ(hub->getCurrentScreen(), c.screen);
        std::vector<std::string> events;
        if (*c.event) events.push_back(c.event);
        EXPECT_EQ(delegate->events, events);
        EXPECT_EQ(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size(),
                  static_cast<size_t>(c.facebookLogins));
        std::vector<std::string> purchases;
        if (*c.salePurchase) purchases.push_back(c.salePurchase);
        EXPECT_EQ(kestova::KSInAppManager::GetInstance()->GetSalePurchasesAsked(), purchases);
        EXPECT_EQ(JavaCalls("ResetDeviceAfterPotraitGame").size(), c.rotationReset ? 1u : 0u);
        // Holds for the "testSale" row too. It carries a tracking id that is new to the launch, so
        // it is handled as a link that claims a reward.
        EXPECT_EQ(kestova::KSSalesManager::GetInstance()->GetTestSale(), nullptr);

        // The reward is claimed in every case, shown at once only while idle.
        EXPECT_EQ(RewardTrackIds(), std::vector<std::string>{c.trackingId});
        EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardReceived);
        // Unchanged in both states: an idle lobby has opened and claimed the reward by now, and a
        // busy one lists it under the pending placement instead.
        EXPECT_EQ(RewardIds(kestova::KSRewardingSystem::kForceShowPlacement).size(), shownBefore);
        // One more pending reward for a busy lobby, none for an idle one. The subtraction is
        // unsigned, so a list that shrank would give a huge number and fail as well.
        EXPECT_EQ(RewardIds(kestova::KSRewardingSystem::kPendingRewardPlacement).size() - pendingBefore,
                  c.lobbyIdle ? 0u : 1u);
        // The next row expects to count its popups from an empty queue.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
    // Each round switched the portrait flag on in a singleton, so it is switched off for the tests
    // that follow.
    zobrin::EngineUtils::GetInstance()->setGameInPortraitMode(false);
}

TEST_F(KSUserDataManagerRewardsThreads, TheHubsOwnEventsAreRefusedAndOtherTrackingIdsReachTheHub) {
    // Events with a meaning inside the game, such as a level gained or a reload. A link able to
    // raise them could change the player's state, so they are refused by name.
    const char* refused[] = {"RESET_SURVEY_COUNT",       "SURVEY_REWARD_COLLECTED",
                             "NOMORE_POPUP_TO_TRIGGER",  "LEVEL_UP",
                             "LOADING COMPLETED",        "TIMEEVENT_DATA_FETCH_COMPLETED",
                             "APP_ENTER_BACKGROUND",     "APP_ENTER_FOREGROUND",
                             "KSGameEvents::ReloadGame", "KSGameEvents::NetworkEnabled"};
    // The names are compared as a whole: "LEVEL_UP" is refused, but "LEVEL_UP_2", which merely
    // begins with it, passes.
    const char* allowed[] = {"OPEN_GIFT_CENTER", "INITIAL_LOBBY_LAUNCH", "fb_share", "app_rating",
                             "LEVEL_UP_2"};
    for (const char* name : refused) EXPECT_FALSE(KSUserDataManager::IsLinkEventAllowed(name)) << name;
    for (const char* name : allowed) EXPECT_TRUE(KSUserDataManager::IsLinkEventAllowed(name)) << name;

    // Without an idle lobby no link event would be raised at all, and the empty list below would
    // prove nothing.
    hub->UpdateLobbyIdleAfterLoading();
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    ASSERT_NE(record, nullptr);
    // Any value other than zero will do: it makes a reset of the count visible.
    record->setSurveyCount(4);
    for (const char* name : refused) {
        Launch({{"type", "event"}, {"trackingId", name}});
        Deliver();
    }
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(record->getSurveyCount(), 4);
    EXPECT_EQ(KSGame::GetGiftingSystem()->GetSurveyRefreshCount(), 0);
    // Each still claims its reward.
    EXPECT_EQ(RewardTrackIds().size(), std::size(refused));

    // The counterpart: under the same conditions an allowed name does arrive, so the empty list
    // above was due to the refusal.
    Launch({{"type", "event"}, {"trackingId", "OPEN_GIFT_CENTER"}});
    Deliver();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"OPEN_GIFT_CENTER"});
}

// ---- The subscription sale ---------------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, SubscriptionLinkChoosesTheFailurePopupOrTheSaleFromTheRecord) {
    // The first flags describe the game, the last three the outcome, of which at most one is true
    // per row. The last row has neither purchases nor a cart loader, and nothing is shown.
    struct Case {
        // JSON text with one entry per platform. Only an "android" entry with the status "failed"
        // and showMsg false leads to the failure popup. An "iOS" entry does not count here, and
        // text that cannot be parsed is treated like no failure.
        const char* stored;  // the record's "isSubscriptionActive" text; nullptr: absent
        bool purchases;
        bool cartLoader;
        bool failurePopup;
        bool saleShown;
        bool cartDisabledPopup;
    };
    const Case cases[] = {
        {R"({"android":{"payment_status":"failed","showMsg":false}})", true, false, true, false, false},
        {R"({"android":{"payment_status":"failed","showMsg":true}})", true, false, false, true, false},
        {R"({"android":{"payment_status":"active","showMsg":false}})", true, false, false, true, false},
        {R"({"iOS":{"payment_status":"failed","showMsg":false}})", true, false, false, true, false},
        {"not json", true, false, false, true, false},
        {nullptr, true, false, false, true, false},
        {nullptr, false, true, false, false, true},
        {nullptr, false, false, false, false, false},
    };
    Carts carts;
    // This name is what the cart loader receives for its popup, and what carts.disabledPopups is
    // compared with.
    delegate->setActiveScreenName("main_lobby");
    hub->UpdateLobbyIdleAfterLoading();
    // The server is not reset between the rows, so its list of claims grows by one each time. The
    // tracking id is the same throughout, but every row is a new launch and claims again.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "<absent>") + (c.purchases ? " purchases" : "") +
                     (c.cartLoader ? " carts" : ""));
        // A new capture per row, so that a line logged by an earlier row cannot satisfy this one.
        engine::hosttest::LogCapture log;
        delegate->popupsAsked.clear();
        carts.disabledPopups.clear();
        engine::Dictionary* parameters = KSGame::GetUserData()->getParameters();
        parameters->setObject(c.stored ? engine::String::create(c.stored) : nullptr, "isSubscriptionActive");
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(c.purchases);
        // The sales manager is given the address of a local object. The last row sets the loader
        // back to null, so no pointer to carts is left behind when the test returns. Keep a row
        // without a loader at the end.
        kestova::KSSalesManager::GetInstance()->SetCartLoader(c.cartLoader ? &carts : nullptr);

        Launch({{"type", "popup"}, {"trackingId", "SHOW_SUB_SALE"}});
        Deliver();
        EXPECT_EQ(LinkPopupsAsked(), c.failurePopup ? std::vector<std::string>{"SubscriptionSaleFailurePopup"}
                                                    : std::vector<std::string>{});
        // The text has to match the logged line exactly, including its two spaces after the comma.
        EXPECT_EQ(log.contains("Eligible for subscription sale,  show SubscriptionSalePopup"),
                  !c.failurePopup);
        // No sale is active in this test, so the manager's complaint about the missing tag is the
        // sign that the link got as far as asking for the sale.
        EXPECT_EQ(log.contains("[KSSalesManager] No active sale with the tag \"subscription\""), c.saleShown);
        EXPECT_EQ(carts.disabledPopups,
                  c.cartDisabledPopup ? std::vector<std::string>{"main_lobby"} : std::vector<std::string>{});
        EXPECT_EQ(RewardTrackIds().size(), static_cast<size_t>(++round));
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
}

TEST_F(KSUserDataManagerRewardsThreads, SubscriptionLinkOpensTheCalendarOfAnActiveSubscription) {
    // Added for this test alone. The set of the fixture lacks the calendar, which could then be
    // asked for but not opened.
    delegate->popups.insert("SubscriptionSaleCalendarPopup");
    Json::Value action;
    action["subscription"]["CurrentDate"] = "2026-12-28";
    action["subscription"]["CurrentDayNo"] = 3;
    // The scripted answer makes the subscription active, with "2026-12-28" as its current date.
    // The ASSERT on GetSubscriptionActive() below makes sure that this worked before the link is
    // tried.
    ScriptNext("Subscription.getCollectedDates", action);
    Users()->SetCalendarDataForDate("2026-12-28", true, nullptr);
    Deliver();
    ASSERT_TRUE(Users()->GetSubscriptionActive());
    // Fetching the calendar data must not open anything by itself, or the popup found later could
    // not be credited to the link.
    ASSERT_TRUE(delegate->popupsAsked.empty());
    // Even a payment failure on record does not matter while the subscription runs.
    KSGame::GetUserData()->getParameters()->setObject(
        engine::String::create(R"({"android":{"payment_status":"failed","showMsg":false}})"),
        "isSubscriptionActive");

    engine::hosttest::LogCapture log;
    hub->UpdateLobbyIdleAfterLoading();
    Launch({{"type", "popup"}, {"trackingId", "SHOW_SUB_SALE"}});
    Deliver();
    EXPECT_TRUE(log.contains("Subscription is Active, show SubscriptionSaleCalendarPopup"));
    EXPECT_EQ(LinkPopupsAsked(), std::vector<std::string>{"SubscriptionSaleCalendarPopup"});
    const std::vector<Json::Value> asked = ParamsOf("Subscription.getCollectedDates");
    // The first request came from SetCalendarDataForDate() above, the second from the link. The
    // latter asks for the same date, at index 3 of its parameters.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1][3].asString(), "2026-12-28");
    EXPECT_EQ(RewardTrackIds(), std::vector<std::string>{"SHOW_SUB_SALE"});
}

// ---- One reward per launch ---------------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, ALinkClaimsOncePerLaunchAndAgainAfterAFailure) {
    // Despite its name it is the outbox kit. It is needed for Drain() below, which lets the outbox
    // send again what failed.
    zbrtest::OutboxFaultKit clock;
    SetLink({{"type", "popup"}, {"trackingId", "spring"}});
    Users()->NewLaunchEvent();
    // Three calls, one claim: the first asks, the second finds the request under way, and the
    // third comes after the reward has been received.
    Users()->GetRewardFromPromotionLink();
    Users()->GetRewardFromPromotionLink();
    Deliver();
    Users()->GetRewardFromPromotionLink();
    Deliver();
    EXPECT_EQ(RewardTrackIds(), std::vector<std::string>{"spring"});
    EXPECT_EQ(Users()->GetLastPromotionTrackingId(), "spring");

    // Another link of the same launch: the first one's reward came, so nothing.
    SetLink({{"type", "popup"}, {"trackingId", "summer"}});
    Users()->GetRewardFromPromotionLink();
    Deliver();
    EXPECT_EQ(RewardTrackIds().size(), 1u);

    // After a failed request the link is acted on again.
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "down";
    // Applies to the next request only, so "autumn" fails the first time and gets the server's
    // regular answer when it is sent again.
    ScriptNext("RewardsManager.updateReward", failure);
    Launch({{"type", "popup"}, {"trackingId", "autumn"}});
    Deliver();
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardFailed);
    // Again without a new launch. "winter" is accepted where "summer" was not, because the status
    // is now failed instead of received.
    SetLink({{"type", "popup"}, {"trackingId", "winter"}});
    Users()->GetRewardFromPromotionLink();
    // The outbox sends the failed request again before the new one.
    clock.Drain([this] { Deliver(); });
    // "autumn" appears twice, once for the failure and once for the resend, and "winter" waits
    // until after it. "summer" was never sent.
    EXPECT_EQ(RewardTrackIds(), (std::vector<std::string>{"spring", "autumn", "autumn", "winter"}));
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardReceived);
}

TEST_F(KSUserDataManagerRewardsThreads, WithoutATypeOrWithTheLastTrackingIdNothingIsClaimed) {
    // A tracking id without a type is not enough: the link is ignored and asks for nothing.
    Launch({{"trackingId", "spring"}});
    Deliver();
    // A link without a tracking id matches the empty one of a new launch.
    Launch({{"type", "popup"}});
    Deliver();
    EXPECT_TRUE(RewardTrackIds().empty());
    // Not even marked as asked, so a complete link could still claim in this launch.
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardNone);
}

// ---- Test sales --------------------------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, TestSaleLinksRunOnlyWhereTheDeploymentAllowsThem) {
    const std::string sale = R"({"saleId":"qa","tag":"sale"})";
    // The committed deployment keeps them off.
    Launch({{"type", "testSale"}, {"saleData", sale}});
    EXPECT_EQ(kestova::KSSalesManager::GetInstance()->GetTestSale(), nullptr);
    kestova::KSSalesManager* sales = nullptr;
    struct Case {
        const char* setting;  // nullptr: absent
        const char* saleData;
        bool started;
    };
    // Only "true" and "1" turn the setting on. Other text such as "yes please" counts as off, just
    // like a missing entry. The last row has the setting on but sale data that is no JSON, and
    // starts nothing either. The rows point into the string sale, which has to outlive them.
    const Case cases[] = {
        {nullptr, sale.c_str(), false},      {"false", sale.c_str(), false}, {"", sale.c_str(), false},
        {"yes please", sale.c_str(), false}, {"true", sale.c_str(), true},   {"1", sale.c_str(), true},
        {"true", "{not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "<absent>") + " " + c.saleData);
        // A fresh manager per row: a test sale started by the row before would otherwise still be
        // found.
        kestova::KSSalesManager::Purge();
        sales = kestova::KSSalesManager::GetInstance();
        UseTestSaleSetting(c.setting);
        Launch({{"type", "testSale"}, {"saleData", c.saleData}});
        // Read without a Deliver(), since a test sale starts within the launch and needs no answer
        // from the server.
        engine::Dictionary* started = sales->GetTestSale();
        EXPECT_EQ(started != nullptr, c.started);
        if (started) {
            EXPECT_EQ(zobrin::TextMember(started, "saleId"), "qa");
        }
    }
    Deliver();
    // No test sale claims a reward.
    EXPECT_TRUE(RewardTrackIds().empty());
    // The settings changed by UseTestSaleSetting() are global and have to be replaced before the
    // next test.
    zbrtest::UseDeploymentSettings();
}

// ---- The rewarding system's answer -------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, RewardStatusesPostTheirNotifications) {
    // Status sent by the server and the notification it must cause, null for none. "valid" posts
    // nothing on this path, and neither does a status the client does not know.
    const std::pair<const char*, const char*> cases[] = {
        {"expired", KSGameTrackerEvents::PromotionRewardExpired},
        {"claimed", KSGameTrackerEvents::PromotionRewardClaimed},
        {"friends_family", KSGameTrackerEvents::HaveFriendsNFamilyPromotionReward},
        {"millionaire_maker", KSGameTrackerEvents::HaveMillionaireMakerPromotionReward},
        {"unavailable", KSGameTrackerEvents::PromotionRewardUnavailable},
        {"valid", nullptr},
        {"something new", nullptr},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const size_t before = notices.deliveries().size();
        Json::Value action;
        action["reward_status"] = c.first;
        ScriptNext("RewardsManager.updateReward", action);
        // Tracking ids "t1" to "t7": each round is a new launch with a new id and therefore really
        // asks the server.
        Launch({{"type", "popup"}, {"trackingId", "t" + std::to_string(++round)}});
        Deliver();
        // Received means that a proper answer came, not that a reward was granted: "expired" and
        // "claimed" end in the same status.
        EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardReceived);
        const auto& all = notices.deliveries();
        // An ASSERT, because all.back() below needs at least one entry and must belong to this
        // round.
        ASSERT_EQ(all.size() - before, c.second ? 1u : 0u);
        if (c.second) {
            EXPECT_EQ(all.back().name, c.second);
            auto* data = dynamic_cast<engine::Dictionary*>(all.back().payload);
            EXPECT_EQ(zobrin::TextMember(data, "rewardStatus"), c.first);
        }
    }
}

TEST_F(KSUserDataManagerRewardsThreads, AnswersWithoutRewardDataAreFailuresNotRewards) {
    // Each name is a switch for the local server, which then leaves the matching part out of its
    // answer. The request itself succeeds in both cases, and yet the manager has to report a
    // failure.
    const char* faults[] = {"no_reward_data", "no_data"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        const size_t before = notices.deliveries().size();
        Json::Value action;
        action[fault] = true;
        ScriptNext("RewardsManager.updateReward", action);
        Launch({{"type", "popup"}, {"trackingId", std::string("link-") + fault}});
        Deliver();
        EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardFailed);
        ASSERT_EQ(notices.deliveries().size(), before + 1);
        EXPECT_EQ(notices.deliveries().back().name, KSGameTrackerEvents::RewardFromPromotionCallFailed);
    }
    // Neither answer may leave a reward behind, waiting or on show.
    EXPECT_TRUE(RewardIds(kestova::KSRewardingSystem::kPendingRewardPlacement).empty());
    EXPECT_TRUE(RewardIds(kestova::KSRewardingSystem::kForceShowPlacement).empty());

    // Told directly without reward data, the manager counts a failure too.
    Users()->PromotionLinkUpdateRewardSuccess(nullptr);
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardFailed);
}

TEST_F(KSUserDataManagerRewardsThreads, TheOlderAnswerPairPostsByItsStatus) {
    // These answers are handed to the manager directly, with no request. Here "valid" does post a
    // notification, unlike the same status in an answer to "RewardsManager.updateReward".
    const std::pair<const char*, const char*> cases[] = {
        {"valid", KSGameTrackerEvents::HavePromotionReward},
        {"expired", KSGameTrackerEvents::PromotionRewardExpired},
        {"unavailable", KSGameTrackerEvents::PromotionRewardUnavailable},
    };
    for (const auto& c : cases) {
        auto* answer = engine::Dictionary::create();
        answer->setObject(engine::String::create(c.first), "status");
        Users()->GetRewardFromPromotionLinkSuccess(answer);
        // The status is set within the call, while the notifications stay queued until
        // DeliverQueued() below.
        EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardReceived);
    }
    Users()->GetRewardFromPromotionLinkFailed(nullptr);
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardFailed);
    zbrtest::NotificationCatcher::DeliverQueued();
    // One list for all four calls: it shows that each posted exactly once and that the queue keeps
    // their order.
    EXPECT_EQ(notices.names(),
              (std::vector<std::string>{KSGameTrackerEvents::HavePromotionReward,
                                        KSGameTrackerEvents::PromotionRewardExpired,
                                        KSGameTrackerEvents::PromotionRewardUnavailable,
                                        KSGameTrackerEvents::RewardFromPromotionCallFailed}));
}

// ---- Loyalty mall ------------------------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, LoyaltyMallClaimsAskForTheURLRewardOfTheirTrackId) {
    // Goes through the platform utilities and ends in the same "URLReward" request as a promotion
    // link.
    kestova::KSGenericUtils::GetInstance()->LoyaltyMallClaim("mall-42");
    // Not marked as asked: only the answer sets the status.
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardNone);
    Deliver();
    EXPECT_EQ(RewardTrackIds(), std::vector<std::string>{"mall-42"});
    EXPECT_EQ(Users()->getLinkRewardStatus(), kestova::kLinkRewardReceived);
    // The local server names the reward after its track id, with "_1" appended. It is pending
    // because the lobby was never made idle in this test.
    EXPECT_EQ(RewardIds(kestova::KSRewardingSystem::kPendingRewardPlacement),
              std::vector<std::string>{"mall-42_1"});
    // The same track again: the server says claimed.
    Users()->GetRewardForLoyaltyMall("mall-42");
    Deliver();
    // This is the only notification of the whole test, so the first, successful claim posted none.
    EXPECT_EQ(notices.names(), std::vector<std::string>{KSGameTrackerEvents::PromotionRewardClaimed});
}

// ---- Rewards-club points -----------------------------------------------------------------------

TEST_F(KSUserDataManagerRewardsThreads, PointsStayPendingUntilTheServerConfirmsThem) {
    // A clock the test moves, for the outbox's resend.
    static time_t now = 1700000000;
    // The source is a lambda without a capture, which can read now only because that variable is
    // static.
    zobrin::ZBRClock::SetSource([] { return now; });
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "down";
    ScriptNext("User.setRewardPoints", failure);
    Users()->AddKestoRewardPoints(5);
    Deliver();
    // The failed request leaves the 5 points in the offset, the amount added by the player but not
    // yet confirmed by the server.
    EXPECT_DOUBLE_EQ(Users()->GetKRCOffsetPoints(), 5);

    Users()->AddKestoRewardPoints(10);
    // Stored and written at once, before any answer.
    EXPECT_DOUBLE_EQ(settings->getDouble("KRC_OFFSET_POINTS", 0), 15);
    EXPECT_NE(zbrtest::TempAppFolders::ReadDocument(zobrin::ZBRUserDefaults::kStandardFileName)
                  .find("KRC_OFFSET_POINTS"),
              std::string::npos);
    Deliver();
    EXPECT_EQ(ParamsOf("User.setRewardPoints").size(), 1u) << "the second waits behind the first";
    // The failed call goes again after 2 s, then the second.
    now += 2;
    // The resend hangs on a timer, so moving the clock is not enough: the timers have to be run
    // too. The first Deliver() then serves the resent request, the second the one that waited
    // behind it.
    zobrin::ZBRTimer::UpdateTimer();
    Deliver();
    Deliver();
    // Each confirmation moves its amount from the offset to the total: 5 and 10 leave an offset of
    // 0 and a total of 15. The server's ledger agrees, so the resend was not counted twice.
    EXPECT_DOUBLE_EQ(Users()->GetKRCOffsetPoints(), 0);
    EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 15);
    EXPECT_DOUBLE_EQ(settings->getDouble("KRC_OFFSET_POINTS", 0), 0);
    EXPECT_DOUBLE_EQ(server.LedgerTotal("Lorvane_1000001", "rewardPoints"), 15) << "each added once";

    const std::vector<Json::Value> sent = ParamsOf("User.setRewardPoints");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], sent[0]) << "the same request";
    EXPECT_EQ(sent[2][0].asString(), "Lorvane_1000001");
    // FastWriter ends its text with a line break. The whole number is sent as 10, without a
    // decimal part.
    EXPECT_EQ(Json::FastWriter().write(sent[2][1]), "10\n");

    // An answer without "data" confirms nothing.
    Json::Value empty;
    empty["no_data"] = true;
    ScriptNext("User.setRewardPoints", empty);
    Users()->AddKestoRewardPoints(2.5);
    Deliver();
    // The 2.5 points stay in the offset and the total stays at 15, although the request itself did
    // not fail.
    EXPECT_DOUBLE_EQ(Users()->GetKRCOffsetPoints(), 2.5);
    EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 15);
    EXPECT_EQ(Json::FastWriter().write(ParamsOf("User.setRewardPoints").back()[1]), "2.5\n");

    // An amount that is no finite number confirms nothing either: a "nan"
    // taken would stay in the stored points for good.
    double pending = 2.5;
    // Text that is not a number, one too large for a double, and a number with something after it.
    // Each round adds one point that stays unconfirmed, so the offset climbs from 2.5 to 3.5, 4.5
    // and 5.5.
    for (const char* points : {"nan", "1e400", "1x"}) {
        SCOPED_TRACE(points);
        Json::Value odd;
        odd["result"]["data"]["rewardPoint"] = points;
        // A perfectly good total next to the odd amount. It must not be taken on its own: the
        // total remains 15.
        odd["result"]["data"]["totalPoints"] = "17.5";
        ScriptNext("User.setRewardPoints", odd);
        Users()->AddKestoRewardPoints(1);
        Deliver();
        pending += 1;
        EXPECT_DOUBLE_EQ(Users()->GetKRCOffsetPoints(), pending);
        EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 15);
        EXPECT_DOUBLE_EQ(settings->getDouble("KRC_OFFSET_POINTS", 0), pending);
    }

    // The club, never started, took none of them and asked its server nothing.
    EXPECT_FALSE(kestova::KestoRewardsClubManager::GetInstance()->IsKRCInitialized());
    // Game and club requests can end at the same local server, so the path tells them apart.
    for (const Json::Value& request : server.Requests())
        EXPECT_NE(request["path"].asString(), "/jsonrpc/v1/");
}

TEST_F(KSUserDataManagerRewardsThreads, ARunningClubTakesThePointsAndAResetClearsTheTotal) {
    // Before the club is started the points go to the game server, which makes this the one
    // "User.setRewardPoints" request counted further down.
    Users()->AddKestoRewardPoints(4);
    Deliver();
    EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 4);  // the server's total of a fresh player

    // A club started against the local club endpoint.
    kestova::KestoRewardsClubManager* club = kestova::KestoRewardsClubManager::GetInstance();
    // Has to come before Initialize(), which already talks to the club's endpoint.
    zbrtest::UseLocalRewardsClub(server);
    club->Initialize(kestova::KRCModeProduction, "ada@example.com", "", "Ada", "Lovelace", "female", 0);
    Deliver();
    ASSERT_TRUE(club->IsKRCInitialized());
    Users()->AddKestoRewardPoints(6);
    Deliver();
    // The club holds 6, not 10: it gets the points added while it runs, and the earlier 4 are not
    // carried over.
    EXPECT_DOUBLE_EQ(club->GetPoints(), 6);
    EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"]["ada@example.com"]["kestoPoints"].asDouble(), 6);
    // With the club running, the total kept here reads 0, although it was 4 before.
    EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 0);
    EXPECT_EQ(ParamsOf("User.setRewardPoints").size(), 1u);

    Users()->ResetKestoRewardPoints();
    EXPECT_DOUBLE_EQ(Users()->GetKestoRewardPoints(), 0);
    Deliver();
    // The total was 0 before the reset already, so this request is what proves that the reset
    // reached the server.
    EXPECT_EQ(ParamsOf("User.unsetRewardPoints").size(), 1u);
    EXPECT_DOUBLE_EQ(Users()->GetKRCOffsetPoints(), 0);
}

}  // namespace
