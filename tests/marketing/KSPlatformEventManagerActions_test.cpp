// What a chosen record does: ad shows, the rewarded video or survey behind
// its intro offer (held back until the main lobby shows, and posted without
// dropping another popup of the frame), the explanation popups that undo a
// trigger, the reward popup and play count after a video, the quest ad, and
// the sales and carts of the "SALE" actions; and, against the local game
// server, a reward report paying what the shown ad owes, once, credited and
// saved as the report comes, so that neither the popup's tap nor a reload
// before it changes what the player owns.
#include "marketing/KSPlatformEventManager.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "java/AdNetworkControl.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "marketing/ZBRAdsManager.h"
#include "marketing/popups/KSGeneralAdPopup.h"
#include "platform/sdk/GADRewardedAdsManagerJni.h"
#include "sales/KSSalesManager.h"
#include "support/AdNetworkKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/PlatformEventsTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using jni::hosttest::AdKind;
using kestova::KSGeneralAdPopup;

class PlatformEventActionsTest : public zbrtest::PlatformEventsTest {
protected:
    // The survey mode belongs to the shared ads manager and decides which explanation popup is
    // used, so it starts switched off.
    void SetUp() override {
        PlatformEventsTest::SetUp();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
        // The popups take their texts from the row of their type in this table. The raw literal
        // keeps all four backslashes of "Try\\\\nlater", so the parsed text holds two and an n;
        // the popup is expected to show a line break there.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({"KSRewardedAdPopupConfig":[
                {"popupType":"intro","title":"Watch?","subTitle":"Get coins","preTimerText":"in "},
                {"popupType":"reward","title":"Well done","subTitle":"Yours"},
                {"popupType":"noAdToShow","title":"No ad","subTitle":"Later"},
                {"popupType":"noSurveyToShow","title":"No survey","subTitle":"Try\\\\nlater"},
                {"popupType":"maxLimitReached","title":"Enough","subTitle":"Tomorrow"}]})")));
    }
    // Queued popups, the survey mode and the game data belong to shared managers, so they are
    // cleared before the base class takes the rest down.
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        PlatformEventsTest::TearDown();
    }
    // One record under PopupClose_Settings with the action's JSON members.
    void ServeAction(const std::string& members) {
        // The members are pasted between the braces of the action, so they come without braces of
        // their own. The trigger and sub-trigger names joined by an underscore give the key that
        // the record is found under.
        ServeEvents(R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{)" + members +
                    "}}]}}");
    }
    engine::Dictionary* Record() {
        return dynamic_cast<engine::Dictionary*>(Records("PopupClose_Settings")->objectAtIndex(0));
    }
    static std::string Text(engine::Dictionary* d, const char* key) {
        return d ? zobrin::ZBRJSONParser::GetJsonString(d->objectForKey(key)) : "<none>";
    }
    // A loaded video that closes with its reward, and the play count at 0;
    // returns the settings that keep the count.
    static zobrin::ZBRUserDefaults* VideoClosingWithReward() {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The count is kept in the settings store between tests, so it is set to 0 for the
        // expected value to be exact.
        settings->setInt(0, "rewardedVideoPlayCount");
        jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
        jni::hosttest::scriptAdClose(AdKind::RewardedVideo, jni::hosttest::AdClose::WithReward);
        return settings;
    }
    // The general ad popups in the popup queue, as "type:title".
    static std::vector<std::string> QueuedPopups() {
        // Popups of other classes are passed over. The type numbers follow the texts expected
        // below: 0 is the intro offer, 1 the reward, 2 no ad or survey to show and 3 the limit
        // reached.
        std::vector<std::string> found;
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < popups->GetPopupQueueSize(); ++i)
            if (auto* popup = dynamic_cast<KSGeneralAdPopup*>(popups->GetQueuedPopup(i)))
                found.push_back(std::to_string(popup->GetPopupType()) + ":" +
                                Text(popup->getPopupData(), "title") + ":" +
                                Text(popup->getPopupData(), "subTitle"));
        return found;
    }
};

TEST_F(PlatformEventActionsTest, AnIntroOfferWaitsForTheMainLobby) {
    // The video has to be ready, because the offer is made only for an ad that can be shown;
    // otherwise the trigger takes the path of the explanation popups.
    jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
    ServeAction(R"("perform":"show","action":"reward video ad","rewards":{"coin":100},"actionLifeTime":10)");
    // The log has to listen before the trigger, or a popup posted too early would go unnoticed.
    zbrtest::NotificationLog added({kestova::KSGame::kAddPopupNotification});
    // Making the offer already counts as success, though no ad has been shown.
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, true));
    EXPECT_EQ(jni::hosttest::adShows(AdKind::RewardedVideo), 0);
    ASSERT_EQ(events->GetPendingPopups()->count(), 1u);
    auto* popup = dynamic_cast<KSGeneralAdPopup*>(events->GetPendingPopups()->objectAtIndex(0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupType(), 0);
    EXPECT_TRUE(popup->getOverlayPopUp());
    EXPECT_EQ(Text(popup->getPopupData(), "title"), "\"Watch?\"");
    // The popup's timer is the action's life time of 10, handed on as a number.
    EXPECT_EQ(Text(popup->getPopupData(), "timer"), "10");
    EXPECT_EQ(Text(popup->getPopupData(), "category"), "\"reward video ad\"");
    EXPECT_EQ(Text(popup->getPopupData(), "rewards"), R"({"coin":100})");
    // Even after the notifications have run, nothing has been posted; the offer rests in the
    // pending list until the lobby shows.
    zbrtest::DeliverNotifications();
    EXPECT_EQ(added.deliveries().size(), 0u);

    // The lobby's call empties the pending list and posts what it held; the posting reaches its
    // listeners when the fired notifications are processed.
    events->MainLobbyRevealed();
    EXPECT_EQ(events->GetPendingPopups()->count(), 0u);
    added.deliveries();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    ASSERT_EQ(added.deliveries().size(), 1u);
    // The comparison is by address: the waiting popup itself is posted, not a second one made from
    // the record.
    EXPECT_EQ(added.deliveries()[0].payload, popup);
}

TEST_F(PlatformEventActionsTest, WithoutTheIntroTheAdShowsAtOnce) {
    // With "pre_info_status" false the ad opens inside the trigger call, even though the lobby has
    // not been shown.
    const struct {
        const char* kind;
        AdKind ad;
    } cases[] = {{"reward video ad", AdKind::RewardedVideo}, {"survey", AdKind::RewardedSurvey}};
    for (const auto& c : cases) {
        events->ResetForTesting();
        // Both ads are ready in both rounds, so only the action's name can decide which one opens.
        jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
        jni::hosttest::setAdReady(AdKind::RewardedSurvey, true);
        ServeAction(
            std::string(R"("perform":"show","pre_info_status":false,"analyticsName":"direct","action":")") +
            c.kind + "\"");
        EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false)) << c.kind;
        EXPECT_EQ(jni::hosttest::adShows(c.ad), 1) << c.kind;
        EXPECT_EQ(events->GetPendingPopups()->count(), 0u);
    }
}

// The third argument of the trigger asks for an explanation. When it is given, the popup is queued
// and the trigger count goes back to 0, so the player can try again later; without it nothing is
// shown and the count stays at 1.
TEST_F(PlatformEventActionsTest, ANotReadyAdExplainsItselfAndUndoesTheTriggerWhenAsked) {
    const struct {
        // The action is "survey" in all three rows; this flag alone picks between the texts for no
        // survey and no ad.
        bool surveyMode;
        bool noAdPopup;
        const char* popup;  // "" for none
        const char* countAfter;
    } cases[] = {
        {false, true, "2:\"No ad\":\"Later\"", "0"},
        {true, true, "2:\"No survey\":\"Try\nlater\"", "0"},
        {false, false, "", "1"},
    };
    for (const auto& c : cases) {
        events->ResetForTesting();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(c.surveyMode);
        ServeAction(R"("perform":"show","action":"survey")");
        // No ad was made ready, so the trigger reports failure whether or not it explains itself.
        EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", c.noAdPopup, false));
        const std::vector<std::string> expected =
            c.popup[0] ? std::vector<std::string>{c.popup} : std::vector<std::string>{};
        EXPECT_EQ(QueuedPopups(), expected) << c.popup;
        EXPECT_EQ(Text(Record(), "actionTriggerCount"), c.countAfter) << c.popup;
    }
}

TEST_F(PlatformEventActionsTest, ACapReachedOnASwitchedOnTriggerShowsTheMaxLimitPopup) {
    // The trigger is switched on before its record arrives; the limit popup is for a trigger in
    // that state.
    events->SetEventStatus("PopupClose", "Settings", true);
    // One performance per session is allowed, so the first call succeeds and the second meets the
    // cap.
    ServeAction(R"("perform":"SALE","action":"x","repeatCountPerSession":1)");
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", false, false));
    EXPECT_EQ(QueuedPopups(), std::vector<std::string>{"3:\"Enough\":\"Tomorrow\""});
}

TEST_F(PlatformEventActionsTest, AWatchedVideoBringsTheRewardPopupAndCountsThePlay) {
    zobrin::ZBRUserDefaults* settings = VideoClosingWithReward();
    // Without the intro offer the video opens at once, and the scripted close then brings the
    // reward report.
    ServeAction(
        R"("perform":"show","action":"reward video ad","pre_info_status":false,"rewards":{"coin":50})");
    events->CheckAndResetEventCountForTheDay(nullptr);
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    // Several rounds are delivered because handling one notification can post the next, from the
    // ad's report to the queued popup.
    for (int i = 0; i < 4; ++i) zbrtest::DeliverNotifications();
    EXPECT_EQ(QueuedPopups(), std::vector<std::string>{"1:\"Well done\":\"Yours\""});
    EXPECT_EQ(settings->getInt("rewardedVideoPlayCount", -1), 1);
    // The opened video counted for the day under the current event key.
    auto* counter = dynamic_cast<engine::Dictionary*>(settings->getEngineObject("PlatformEventCounter"));
    EXPECT_EQ(Text(counter, "PopupClose_Settings"), "1");
}

// The quest pays its reward itself, so neither the reward popup nor the play count may react to
// the same video, although it closes with a reward just as the one in the test before.
TEST_F(PlatformEventActionsTest, AQuestAdPaysItsOwnReward) {
    zobrin::ZBRUserDefaults* settings = VideoClosingWithReward();
    ServeAction(R"("perform":"show","action":"quest_ad","type":"rewarded")");
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    // The reward arrives before the close, which clears the pending mark in any case.
    for (int i = 0; i < 4; ++i) zbrtest::DeliverNotifications();
    EXPECT_TRUE(QueuedPopups().empty());
    // The count was set to 0 before the trigger and must still be 0, where the ordinary reward
    // video raises it to 1.
    EXPECT_EQ(settings->getInt("rewardedVideoPlayCount", -1), 0);
    EXPECT_FALSE(events->getQuestAdRewardPending());
}

TEST_F(PlatformEventActionsTest, AnOfferLeavesAPopupPostedInTheSameFrameQueued) {
    jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
    ServeAction(R"("perform":"show","action":"reward video ad","rewards":{"coin":50})");
    // With the lobby already shown, the offer is posted straight from the trigger and is not held
    // in the pending list.
    events->MainLobbyRevealed();
    // A game popup deferred to the next frame, as KSGame::LoadPopup does it.
    auto* other = new zbrtest::TestPopup("NewBalancePopup");
    hub->LoadPopup(other, false, true);
    // Two popups are now on their way in the same frame, the game's and the offer.
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    Frames();
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    // If the second posting replaced the first, only one popup would be left. Both must arrive, in
    // the order in which they were posted.
    ASSERT_EQ(popups->GetPopupQueueSize(), 2);
    EXPECT_EQ(popups->GetQueuedPopup(0), other);
    auto* offer = dynamic_cast<KSGeneralAdPopup*>(popups->GetQueuedPopup(1));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetPopupType(), 0);
    EXPECT_EQ(Text(offer->getPopupData(), "rewards"), R"({"coin":50})");
}

// The offer can wait behind other popups long after the ad it offers was
// ready: accepted once that ad is gone, nothing would show and the trigger
// would stay spent.
TEST_F(PlatformEventActionsTest, AnOfferAcceptedAfterItsAdWentExplainsItselfAndUndoesTheTrigger) {
    const struct {
        bool surveyMode;
        const char* kind;
        AdKind ad;
        const char* popup;
    } cases[] = {
        {false, "reward video ad", AdKind::RewardedVideo, "2:\"No ad\":\"Later\""},
        {true, "survey", AdKind::RewardedSurvey, "2:\"No survey\":\"Try\nlater\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The reset and the emptied queue keep the first round's trigger count and popup out of
        // the second.
        events->ResetForTesting();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(c.surveyMode);
        // Both ads are ready while the offer is made, so the trigger succeeds and its count
        // becomes 1.
        jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
        jni::hosttest::setAdReady(AdKind::RewardedSurvey, true);
        ServeAction(std::string(R"("perform":"show","rewards":{"coin":50},"action":")") + c.kind + "\"");
        ASSERT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
        ASSERT_EQ(events->GetPendingPopups()->count(), 1u);
        auto* offer = dynamic_cast<KSGeneralAdPopup*>(events->GetPendingPopups()->objectAtIndex(0));
        ASSERT_NE(offer, nullptr);
        ASSERT_EQ(Text(Record(), "actionTriggerCount"), "1");
        // The number of shows so far is taken down and compared later, so earlier shows of this
        // kind do not matter.
        const int shows = jni::hosttest::adShows(c.ad);

        // The ad goes away between the offer and its acceptance; only the button's own check can
        // notice it.
        jni::hosttest::setAdReady(c.ad, false);
        // The player accepts the offer. This has to look at the ad again and not rely on the
        // answer from the time of the trigger.
        offer->GetActionDelegate()->ContinueBtnClicked(0, 0);
        EXPECT_EQ(jni::hosttest::adShows(c.ad), shows) << "no show is asked for";
        EXPECT_FALSE(events->IsRewardOwed()) << "no ad owes the offer's reward";
        EXPECT_EQ(QueuedPopups(), std::vector<std::string>{c.popup});
        // The count went from 1 back to 0, so the same trigger can offer an ad again.
        EXPECT_EQ(Text(Record(), "actionTriggerCount"), "0");
    }
}

// Each expected text names the sale that opened and the analytics name it used. The plain "sale"
// action turns into "loe" or "ooe" when the matching moment flag is set and then uses the name set
// on the events manager, "lobby". The two carousels use "lobby" as well, while "summer" and a sale
// without a moment keep the record's own "n".
TEST_F(PlatformEventActionsTest, SaleActionsOpenTheirSalesAndCarts) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    const struct {
        const char* kind;
        bool loc;
        bool ooc;
        const char* expected;
    } cases[] = {
        {"sale", true, false, "sale loe lobby 0"},
        {"sale", false, true, "sale ooe lobby 0"},
        {"sale", false, false, "sale sale n 0"},
        {"ooc_carousel", false, false, "sale ooc_carousel lobby 0"},
        {"loc_carousel", false, false, "sale loc_carousel lobby 0"},
        {"summer", false, false, "sale summer n 0"},
    };
    for (const auto& c : cases) {
        events->ResetForTesting();
        // The name is set after the reset, so each round runs with it.
        events->setOOCEventAnalyticsName("lobby");
        ServeAction(std::string(R"("perform":"SALE","analyticsName":"n","action":")") + c.kind + "\"");
        // The moment flags live in the sales manager, which the events manager's reset is not
        // meant to cover, so each round sets both.
        sales->setIsLOCMoment(c.loc);
        sales->setIsOOCMoment(c.ooc);
        EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false)) << c.expected;
        EXPECT_EQ(TakeOffers(), std::vector<std::string>{c.expected});
    }
    sales->setIsLOCMoment(false);
    sales->setIsOOCMoment(false);
}

TEST_F(PlatformEventActionsTest, ShowKindsThatShowNothingStillCountAsPerformed) {
    // The three actions are a popup type that opens nothing here, an unknown show action and an
    // unknown "perform" value. The trigger still answers true for each, so a caller must not read
    // true as proof that something is on screen.
    for (const char* members :
         {R"("perform":"show","action":"popup","type":"DoubleUpOfferPopup_FBConnect")",
          R"("perform":"show","action":"something new")", R"("perform":"later","action":"x")"}) {
        events->ResetForTesting();
        ServeAction(members);
        EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false)) << members;
        EXPECT_TRUE(QueuedPopups().empty()) << members;
    }
}

// A video of 50 coins shown without an intro offer as the Settings popup closes.
constexpr const char* kDirectVideo =
    R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{
    "perform":"show","action":"reward video ad","pre_info_status":false,"rewards":{"coin":50}}}]}})";

// A rewarded video against the local game server, with the product
// delegate answering the watched ad.
class RewardedVideoThreads : public zbrtest::BingoRoomTest {
protected:
    // The order matters: the ad network is installed before a video is marked ready, and the
    // player's record is fetched and delivered before it is read.
    void SetUp() override {
        BingoRoomTest::SetUp();
        zbrtest::InstallAdNetwork();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
        events = kestova::KSPlatformEventManager::GetInstance();
        StartOver();
        // The scripted record gives the player 50 energy; the tests compare differences, so the
        // starting amounts do not enter the results.
        Json::Value energy;
        energy["energy"] = 50;
        ScriptPlayerRecord(energy);
        Users()->GetUserDataFromServer();
        // The server's answer takes effect only when it is delivered, so the record must not be
        // asked for before this.
        Deliver();
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        ASSERT_NE(record, nullptr);
        record->InitUserData();
    }
    void TearDown() override {
        // Waiting popups go first, before the manager they report to is reset.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        // A tapped reward popup can leave its coin animation on the overlay, which would otherwise
        // go on into the next test.
        zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable(
            lvb::HUDCoinFlyAnim::kOverlayName, true);
        // The manager holds the fixture's delegate, so it is reset while that delegate still
        // exists.
        events->ResetForTesting();
        BingoRoomTest::TearDown();
    }
    // The manager afresh, a loaded video and an empty popup queue.
    void StartOver() {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        events->ResetForTesting();
        // The delegate is set again after each reset, because the payment for a watched ad goes
        // through it.
        events->setRewardedAdResponseDelegate(static_cast<lvb::LVBGameDelegate*>(delegate));
        jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
    }
    void ServeEvents(const std::string& replyJson) {
        // The reply goes straight to the handler for the main thread, so the records are in place
        // when this returns.
        events->HandleServerResponseOnMainThread(zobrin::ZBRJSONParser::ParseData(replyJson));
    }
    // The video scripted to close as given, the events served, and the
    // Settings popup closed.
    void ServeAndCloseSettings(jni::hosttest::AdClose close, const std::string& replyJson) {
        // The close is scripted before the trigger, because the video opens inside the trigger
        // call.
        jni::hosttest::scriptAdClose(AdKind::RewardedVideo, close);
        ServeEvents(replyJson);
        EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    }
    // The SDK's reports, each from a Java thread.
    static void Reward() {
        // The report arrives on a Java thread and takes effect in the game only with a later
        // Deliver. The amount of 1.0 is the SDK's own and is not what gets paid: the 50 coins come
        // from the record of the shown ad.
        jni::hosttest::callNativeOnJavaThread(
            Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack,
            std::string("coins"), 1.0);
    }
    // The close is reported separately from the reward, so a test can send the two in either order
    // or repeat one.
    static void Closed() {
        jni::hosttest::callNativeOnJavaThread(
            Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack);
    }
    // The reward popups queued, as their rewards.
    static std::vector<KSGeneralAdPopup*> RewardPopups() {
        std::vector<KSGeneralAdPopup*> found;
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < popups->GetPopupQueueSize(); ++i) {
            auto* popup = dynamic_cast<KSGeneralAdPopup*>(popups->GetQueuedPopup(i));
            // Only type 1 is a reward popup; intro offers waiting in the same queue are left out.
            if (popup && popup->GetPopupType() == 1) found.push_back(popup);
        }
        return found;
    }
    static std::vector<std::string> RewardsShown() {
        std::vector<std::string> shown;
        // The rewards are compared as JSON text, such as {"coin":50}, which shows the amounts
        // promised to the player.
        for (KSGeneralAdPopup* popup : RewardPopups())
            shown.push_back(
                zobrin::ZBRJSONParser::GetJsonString(popup->getPopupData()->objectForKey("rewards")));
        return shown;
    }
    // Reads the total from the server's record, so it shows what was really saved and not what the
    // game displays. A dotted name such as "powerUps.p1" reaches into a nested entry.
    double Ledger(const char* name) { return server.LedgerTotal(kBlob, name); }

    kestova::KSPlatformEventManager* events = nullptr;
    whitelabel::WLUserData* record = nullptr;
};

TEST_F(RewardedVideoThreads, AReportPaysWhatTheShownAdOwesOnceAndTheTapCreditsNothingMore) {
    using jni::hosttest::AdClose;
    // Each row plays one order of reports and names the reward popups it should queue and the
    // change it should make to each balance.
    const struct {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> shown;
        double coins, energy;
        double powerUps = 0;  // "p1", on the server's record
    } cases[] = {
        {"one video whose reward is reported twice, a frame apart",
         [&] {
             // The video stays open, so no report comes by itself and the test sends each one by
             // hand.
             ServeAndCloseSettings(AdClose::StaysOpen, kDirectVideo);
             Deliver();
             Reward();
             Deliver();
             // The first report settled what the ad owed. This one comes a frame later and must
             // pay nothing, so the total is 50 and not 100.
             Reward();
             Closed();
             Deliver();
         },
         {R"({"coin":50})"},
         50,
         0},
        {"a quest video closed before its reward report, after an offer's video",
         [&] {
             // The first video pays its 500 coins and leaves its record behind. The quest ad that
             // follows must not be paid from it, or the total would be 1000.
             ServeAndCloseSettings(AdClose::WithReward,
                                   R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{
                 "perform":"show","action":"reward video ad","pre_info_status":false,"rewards":{"coin":500}}}],
                 "AppInbox":[{"triggerEvent":"AppInbox","triggerAction":{
                 "perform":"show","action":"quest_ad","type":"rewarded"}}]}})");
             Deliver();
             // The first video has been used, so another is loaded for the quest, this time one
             // that stays open.
             jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
             jni::hosttest::scriptAdClose(AdKind::RewardedVideo, AdClose::StaysOpen);
             // The cooldown after the first ad would otherwise hold back the second trigger.
             events->DisableCooldownTimer();
             EXPECT_TRUE(events->TriggerEvent("PopupClose", "AppInbox", false, false));
             Deliver();
             // Here the close comes before the reward. It must not clear the quest's claim,
             // because the report can still arrive.
             Closed();
             Deliver();
             EXPECT_TRUE(events->getQuestAdRewardPending()) << "the close leaves the quest's reward owed";
             // The late report settles the quest. It adds no reward popup, so the list still holds
             // only the one of 500 coins.
             Reward();
             Deliver();
             EXPECT_FALSE(events->getQuestAdRewardPending());
         },
         {R"({"coin":500})"},
         500,
         0},
        {"the first of two queued offers accepted",
         [&] {
             // Two offers are held back at once, 50 coins first and 9 energy second, because the
             // lobby is not shown in this row.
             ServeAndCloseSettings(AdClose::WithReward,
                                   R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{
                 "perform":"show","action":"reward video ad","rewards":{"coin":50}}}],
                 "AppInbox":[{"triggerEvent":"AppInbox","triggerAction":{
                 "perform":"show","action":"reward video ad","rewards":{"energy":9}}}]}})");
             EXPECT_TRUE(events->TriggerEvent("PopupClose", "AppInbox", false, false));
             ASSERT_EQ(events->GetPendingPopups()->count(), 2u);
             auto* first = dynamic_cast<KSGeneralAdPopup*>(events->GetPendingPopups()->objectAtIndex(0));
             ASSERT_NE(first, nullptr);
             // The first offer is accepted although the second was triggered later. A payment
             // taken from the latest trigger would give 9 energy where 50 coins are due.
             first->GetActionDelegate()->ContinueBtnClicked(0, 0);
             Deliver();
         },
         {R"({"coin":50})"},
         50,
         0},
        {"a power-up video whose reward is reported twice",
         [&] {
             // Power-ups take a nested entry in the rewards and have to follow the same rule: two
             // reports add 2 of "p1" and not 4.
             ServeAndCloseSettings(AdClose::StaysOpen,
                                   R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings","triggerAction":{
                 "perform":"show","action":"reward video ad","pre_info_status":false,
                 "rewards":{"powerups":{"p1":2}}}}]}})");
             Deliver();
             Reward();
             Deliver();
             Reward();
             Closed();
             Deliver();
         },
         {R"({"powerups":{"p1":2}})"},
         0,
         0,
         2},
        {"a reward report with no ad shown",
         [&] {
             // No ad was shown since the reset, so nothing is owed: the report queues no popup and
             // changes no balance.
             Reward();
             Deliver();
         },
         {},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        // What is still under way from the setup or the previous row is finished first, so it
        // cannot land between the two readings.
        Drain();
        // The server's totals grow from row to row, so each row keeps its starting values and
        // checks only the difference.
        const double coins = Ledger("coins");
        const double energy = Ledger("energy");
        const double powerUps = Ledger("powerUps.p1");
        c.play();
        // The credit has to reach the server before the totals are read; no popup has been tapped
        // up to here.
        Drain();
        EXPECT_EQ(RewardsShown(), c.shown);
        EXPECT_EQ(Ledger("coins") - coins, c.coins) << "credited as the report came";
        EXPECT_EQ(Ledger("energy") - energy, c.energy);
        EXPECT_EQ(Ledger("powerUps.p1") - powerUps, c.powerUps);
        // The player takes each reward popup. Its button may play the animation but must not
        // credit again.
        for (KSGeneralAdPopup* popup : RewardPopups()) popup->GetActionDelegate()->ContinueBtnClicked(10, 10);
        // A second credit from the tap would reach the server here, so the same differences are
        // checked once more.
        Drain();
        EXPECT_EQ(Ledger("coins") - coins, c.coins) << "the tap credits nothing more";
        EXPECT_EQ(Ledger("energy") - energy, c.energy);
        EXPECT_EQ(Ledger("powerUps.p1") - powerUps, c.powerUps);
    }
}

TEST_F(RewardedVideoThreads, AReloadBeforeTheRewardPopupIsTappedLosesNoCoins) {
    const double coins = Ledger("coins");
    // The video closes with its reward by itself, and the record owes 50 coins.
    ServeAndCloseSettings(jni::hosttest::AdClose::WithReward, kDirectVideo);
    Frame();
    // The popup has to be waiting at this point, or the reload would have nothing to drop and the
    // test would prove nothing.
    ASSERT_EQ(RewardsShown(), std::vector<std::string>{R"({"coin":50})"});
    // The reload throws away the popup queue before the player could tap.
    hub->InitiateReLoading();
    Drain();
    EXPECT_TRUE(RewardPopups().empty()) << "the reload dropped the popup untapped";
    // The debt was settled by the report, so nothing is left that could be paid a second time
    // after the reload.
    EXPECT_FALSE(events->IsRewardOwed());
    // The difference must be exactly 50: 0 would mean that the coins hung on the tap, and 100 that
    // the reload paid them again.
    EXPECT_EQ(Ledger("coins") - coins, 50) << "the watched video's coins, once";
}

}  // namespace
