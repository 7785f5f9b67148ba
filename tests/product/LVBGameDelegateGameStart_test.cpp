// The product delegate's game start: every step of the set-up after a
// loading as the managers and stand-ins record it, a reload replacing the
// HUD, interface, loader delegate and observers, the session counter, the
// payer attributes, the featured room, the loading tips on the transition
// view, the frame hook and the tutorial room; the level manager set up with
// the product's record, and the machine catalogue asking the product's loader
// delegate, which answers with the level the bar shows.
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserData.h"
#include "product/LVBGameDelegate.h"
#include "product/LVBMachineLoaderDelegate.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"

#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/PlatformDataVO.h"
#include "game/user/LVBUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "product/GlobalUtils.h"
#include "product/LVBGameDelegateObservers.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "sales/SubscriptionSaleManager.h"
#include "store/InGameCurrencyPurchaseManager.h"

#include "audio/AudioRecorder.h"
#include "java/JavaSideControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using kestova::KSGame;
using kestova::KSLevelManager;
using kestova::KSMachineManager;

// EXPECT_NE is used since a fatal assertion needs a function returning void. A bad text is
// therefore reported with its content, but the caller still gets null and the test goes on.
engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

// Fixture for level and machine unlock tests: three levels of 100 XP each are the whole level
// table, enough to go from level 2 to level 3.
class LVBGameDelegateGameStartTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        kestova::KSGameDataManager::GetInstance()->setGameData(
            Parse("{\"LevelData\":[{\"id\":1,\"xp\":100},{\"id\":2,\"xp\":100},{\"id\":3,\"xp\":100}]}"));
    }
    void TearDown() override {
        KSLevelManager* levels = KSLevelManager::GetInstance();
        levels->GetLevelUpRewardMultiple(true);
        // A level-up still pending from the test is fired while auto fire is off and the level
        // data is still loaded, so nothing is left waiting when auto fire comes back on.
        levels->setAutoFireLevelUpEvent(false);
        levels->TriggerLevelUpEvent();
        levels->setAutoFireLevelUpEvent(true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        // The reset makes the level manager anew, its auto save on.
        HubTest::TearDown();
    }
};

TEST_F(LVBGameDelegateGameStartTest, LevelsAndMachineUnlocksFollowTheProductsRecord) {
    zbrtest::RecordingDelegate* delegate = InstallDelegate();
    kestova::KSUserData* record = KSGame::GetUserData();
    // Level 2 sits one below the machine's machine_levelRequired of 3, so a single level-up
    // decides the lock. Record and machine data are both in place before the game start below.
    record->SetUserLevel(2);
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        Parse("{\"MachineConfig\":{\"machine\":[{\"machine_identifier\":\"lvbstart_slot\","
              "\"machine_levelRequired\":3,\"machine_VIPTier\":0,\"machine_type\":0,\"machine_featured\":"
              "false}]}}"));

    hub->InitiliazeGame();

    KSLevelManager* levels = KSLevelManager::GetInstance();
    EXPECT_EQ(levels->GetUserLevelDataDelegate(), static_cast<kestova::KSUserLevelDataDelegate*>(record));
    EXPECT_FALSE(levels->getAutoFireLevelUpEvent());
    EXPECT_FALSE(levels->getEnableAutoSave());
    KSMachineManager* catalogue = KSMachineManager::GetInstance();
    ASSERT_NE(delegate->GetMachineLoaderDelegate(), nullptr);
    EXPECT_EQ(catalogue->getCasinoMachineDelegate(), delegate->GetMachineLoaderDelegate());
    // The level the loader delegate reports is what the lock is measured against: 2 is below 3, so
    // the machine stays locked.
    EXPECT_EQ(catalogue->getCasinoMachineDelegate()->GetCurrentLevelFromGame(), 2);
    EXPECT_FALSE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));

    // Level 3 is reached, but the bar shows level 2 until it wraps.
    EXPECT_TRUE(levels->UpdateXP(120));
    // 120 XP passes the 100 XP that the level table asks for, so the record moves to 3 at once,
    // while the lock still follows the level in the bar.
    EXPECT_EQ(record->GetUserLevel(), 3);
    EXPECT_FALSE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));
    // One Update stands for one frame of the bar's animation. The cap of 200 makes a bar that
    // never settles fail the check below instead of hanging the run.
    for (int frame = 0; frame < 200 && levels->IsLevelMeterInProgress(); ++frame) levels->Update();
    EXPECT_TRUE(catalogue->IsMachineUnlocked("lvbstart_slot", kestova::KSMachineCategorySlots));

    // The level-up waits for the round's result.
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "LEVEL_UP"), 0);
    // The first trigger fires the pending level-up and uses it up; the second finds none, so the
    // count is 1 and not 2.
    levels->TriggerLevelUpEvent();
    levels->TriggerLevelUpEvent();
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "LEVEL_UP"), 1);
}

TEST_F(LVBGameDelegateGameStartTest, TheCatalogueForgetsTheDelegateWhenItGoes) {
    auto* product = new lvb::LVBGameDelegate();
    product->InitiliazeGame();
    lvb::LVBMachineLoaderDelegate* first = product->GetMachineLoaderDelegate();
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), first);
    product->InitiliazeGame();  // a later game start installs a new answerer
    lvb::LVBMachineLoaderDelegate* answerer = product->GetMachineLoaderDelegate();
    ASSERT_NE(answerer, nullptr);
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), answerer);
    EXPECT_FALSE(answerer->IsPurchasedRoomAvailable(3, kestova::KSMachineCategoryBingo));
    EXPECT_EQ(answerer->GetStoreUrl(), "");
    // Releasing the product must also clear the catalogue's pointer. If it stayed, the next
    // question about a machine would go to an answerer whose product is gone.
    product->release();
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(), nullptr);
}

// ---- The whole game start -------------------------------------------------------------

constexpr const char* kTransitionClass = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
// Time source of the tests below: the clock is given a plain function, which cannot capture a
// variable, so the current second lives at namespace scope and tests move time by adding to g_now.
time_t g_now = 1700000000;
time_t FixedNow() {
    return g_now;
}

// The rows carry values that the checks can recognise: a spend of 3 lies between spender 2 and
// whale factor 10, LVB_Paris differs from the record's LVB_Rome, and 7 spins show that the
// platform row was read.
constexpr const char* kGameData = R"({
    "LevelData": [{"id": 1, "xp": 100}, {"id": 2, "xp": 100}],
    "mobileDefaults": [{"spender": 2, "whaleMonetizationFactor": 10, "leaderboardwintype": 1,
                        "prevFeaturedRoom": "LVB_Paris"}],
    "screenNavigation": [{"currentScreen": "LobbyScreen", "previousScreen": ""}],
    "platformDataConfig": [{"spinsForFUEBonus": 7}],
    "loadingTips": [{"id": "1", "text": "Daub fast"}]
})";

class LVBGameStartTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        g_now = 1700000000;
        zobrin::ZBRClock::SetSource(&FixedNow);
        kestova::KSPlatformSDKManager::GetInstance()->InitializeLeanplum(false, "app", "dev", "live");
        SetGameData(kGameData);
        delegate = InstallDelegate();
        // The record holds its numbers as strings, and they have to come out as numbers: "40" and
        // "55" are read back as 40 and 55 from the energy getters.
        auto* blob = Parse(R"({"firstName": "Ana", "monetization_factor": "3", "monetization_count": "2",
                               "prevFeatured": "LVB_Rome", "energyPurchased": "40", "energyAfterPuchase": "55",
                               "loosingStreakTimer": "1699990000"})");
        SetRecord(blob);
        // Set-up may itself reach the Java side, so the recording is emptied last. Tests can then
        // count calls exactly, such as the one SetUserAttributes call of a game start.
        jni::hosttest::clearRecordedCalls();
    }
    // A record past every migration step, so its values stand as given.
    static void SetRecord(engine::Dictionary* blob) {
        blob->setObject(engine::String::create("68"), "blobVersion");
        kestova::KSUserData* record = KSGame::GetUserData();
        record->InitWithDictionary(blob);
        // InitUserData runs only for a record that is not initialised yet, so a test can call
        // SetRecord again just to load new values.
        if (!record->IsInitialised()) record->InitUserData();
    }
    void TearDown() override {
        kestova::KSSalesManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
        zobrin::ZBRClock::SetSource(nullptr);
        // A game start switches auto save off in the level manager; it goes back on here so that
        // the setting does not reach a later test.
        KSLevelManager::GetInstance()->setEnableAutoSave(true);
    }
    static void SetGameData(const std::string& json) {
        kestova::KSGameDataManager::GetInstance()->setGameData(Parse(json));
    }
    static zobrin::ZBRUserDefaults* Settings() { return zobrin::ZBRUserDefaults::standardUserDefaults(); }
    static std::vector<std::string> MarketingOrder() {
        std::vector<std::string> names;
        for (const auto& call : jni::hosttest::recordedCalls())
            if (call.className == zbrtest::kLeanplumJavaClass) names.push_back(call.methodName);
        return names;
    }
    static std::vector<std::string> TransitionTexts() {
        std::vector<std::string> texts;
        for (const auto& call : jni::hosttest::recordedCallsTo(kTransitionClass, "UpdateLoadingTipsText"))
            texts.push_back(call.args[0].asString());
        return texts;
    }
    zbrtest::RecordingDelegate* delegate = nullptr;
};

// A missing name gives names.size(), and a repeated one gives its first place. A chain of
// less-than checks therefore proves presence too, as long as the last name is checked against
// size().
size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The lines before InitiliazeGame give flags, dictionaries and settings values that the start has
// to change, so a dropped step shows as a stale value. A new reset step belongs in both halves:
// spoiled before the start and checked after it.
TEST_F(LVBGameStartTest, EveryStepOfTheGameStartLeavesItsMark) {
    // State of an earlier run that the start resets.
    delegate->setIsMigratedUser(true);
    delegate->setLobbyStatus(lvb::LVBGameDelegate::kLobbyIdleReported);
    delegate->setIsRevisitingMainLobby(true);
    delegate->setLumbraLobbyScrollProgression(0.4f);
    delegate->setPurchaseData(engine::Dictionary::create());
    delegate->setUrlRewardDataDict(engine::Dictionary::create());
    delegate->setIsLevelUp(1);
    delegate->setPowerUpPurchased(3);
    delegate->setLoadRoomAfterTutorial(true);
    delegate->setCheckLBOnLobbyReEnter(true);
    delegate->setShowLoosingStreakPopup(true);
    // Just the music switch is stored here, so the later checks cover both ways: music reads off
    // as stored, and effects, which the test does not touch, read on.
    Settings()->setBool(false, "AudioMusic");
    Settings()->setBool(true, "COUNTDOWNSTARTED");
    auto* energySale = new kestova::KSSalesVO();  // the pool's
    // This flag on the energy cart sale is what the start turns into the stored EnergyAnimNeeded.
    // The test sets no power-up cart sale, which is why PowerupAnimNeeded must have no entry
    // afterwards.
    energySale->setCartAnimNeeded(true);
    kestova::KSSalesManager::GetInstance()->SetPurchaseCartSale("energy", energySale);
    // Both managers are singletons that earlier tests may have started, so the counts are compared
    // with these values plus one and not with 1.
    const int subscriptionStarts = kestova::SubscriptionSaleManager::GetInstance()->GetSetUpCount();
    const int placementStarts = kestova::KSPlacementManager::GetInstance()->GetStartCount();

    delegate->InitiliazeGame();

    // The product's utility goes in only where none came first (the fixture's
    // casino set-up installs one); either way both reach the same utility.
    EXPECT_EQ(lvb::GlobalUtils::getInstance(), whitelabel::WLUtility::GetInstance());
    ASSERT_NE(delegate->getPopupParams(), nullptr);
    EXPECT_EQ(delegate->getPopupParams()->count(), 0u);
    // The session state of this run.
    EXPECT_EQ(delegate->getLobbyStatus(), lvb::LVBGameDelegate::kLobbyLoading);
    EXPECT_TRUE(delegate->getIsIdle());
    EXPECT_FALSE(delegate->getIsMigratedUser());
    EXPECT_FALSE(delegate->getIsRevisitingMainLobby());
    EXPECT_EQ(delegate->getLumbraLobbyScrollProgression(), 0);
    EXPECT_EQ(delegate->getPurchaseData(), nullptr);
    EXPECT_EQ(delegate->getUrlRewardDataDict(), nullptr);
    EXPECT_EQ(delegate->getIsLevelUp(), 0);
    EXPECT_EQ(delegate->getPowerUpPurchased(), 0);
    EXPECT_FALSE(delegate->getLoadRoomAfterTutorial());
    EXPECT_FALSE(delegate->getCheckLBOnLobbyReEnter());
    EXPECT_FALSE(delegate->getShowLoosingStreakPopup());
    EXPECT_FALSE(delegate->getShowSurfacing());
    ASSERT_NE(delegate->GetObservers(), nullptr);
    // Sounds.
    EXPECT_EQ(zobrin::KSButton::genericSound, "button_tap.mp3");
    EXPECT_EQ(zobrin::KSPopupScreen::_popupEntrySound, "PopupEntry.mp3");
    EXPECT_EQ(zobrin::KSPopupScreen::_popupExitSound, "PopupExit.mp3");
    // Levels, ads, HUD, interface, machines.
    KSLevelManager* levels = KSLevelManager::GetInstance();
    EXPECT_EQ(levels->GetUserLevelDataDelegate(),
              static_cast<kestova::KSUserLevelDataDelegate*>(KSGame::GetUserData()));
    EXPECT_FALSE(levels->getAutoFireLevelUpEvent());
    EXPECT_FALSE(levels->getEnableAutoSave());
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->getRewardedAdResponseDelegate(),
              static_cast<kestova::KSRewardedAdResponseDelegate*>(delegate));
    // getHUD returns the base type; the cast gives null for a HUD of another class as well as for
    // none, and the assertion stops the test before the pointer is used.
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetLayoutName(), "TopHUD");
    EXPECT_TRUE(hud->GetFlag());
    EXPECT_EQ(hud->GetMeterType(), 4);
    EXPECT_EQ(hud->GetDelegate(), delegate);
    EXPECT_TRUE(delegate->GetHourlyBonusReady());
    auto* casinoInterface =
        dynamic_cast<lvb::LVBCasinoInterface*>(kestova::KSCasinoManager::GetInstance()->GetCasinoInterface());
    ASSERT_NE(casinoInterface, nullptr);
    EXPECT_FALSE(casinoInterface->getIsInGamePlay());
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(),
              delegate->GetMachineLoaderDelegate());
    // Sales, navigation, purchases in game currency.
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    EXPECT_EQ(sales->GetCartLoader(), static_cast<kestova::KSPurchaseCartLoader*>(delegate));
    EXPECT_EQ(sales->getDefaultCartType(), "energy");
    EXPECT_EQ(sales->GetFontName(), "IBM_Plex_Sans_Bold_70");
    EXPECT_FLOAT_EQ(sales->GetPriceLableScale(), 0.6f);
    EXPECT_FALSE(sales->getShowPurchaseCartOnSaleExit());
    ASSERT_NE(delegate->getNavData(), nullptr);
    // The navigation rows end up in a dictionary keyed by currentScreen, so the one row of the
    // game data is found under LobbyScreen.
    EXPECT_NE(delegate->getNavData()->objectForKey("LobbyScreen"), nullptr);
    EXPECT_TRUE(delegate->getNeedsNativeHUDInAndroid());
    EXPECT_EQ(kestova::InGameCurrencyPurchaseManager::GetInstance()->GetDelegate(),
              static_cast<kestova::InGameCurrencyRewardDelegate*>(delegate));
    // Settings switches and the session.
    EXPECT_FALSE(delegate->GetMusicOn());
    EXPECT_TRUE(delegate->GetEffectsOn());
    EXPECT_EQ(delegate->getSessionCounter(), 1);
    EXPECT_EQ(delegate->getActiveScreenName(), "");
    // Spend 3 lies above "spender" 2 and below the whale factor: a payer, no whale,
    // and the marketing attributes in the order of the steps.
    const auto attributes = zbrtest::MarketingCalls("SetUserAttributes");
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_TRUE(attributes[0].args[0].asBool());
    EXPECT_FALSE(attributes[0].args[1].asBool());
    const auto spend = zbrtest::MarketingCalls("SetUserAttributeSpend");
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(spend[0].args[0].asDouble()), 15.0f);
    const std::vector<std::string> order = MarketingOrder();
    EXPECT_LT(IndexOf(order, "SetUserAttributes"), IndexOf(order, "SetUserAttributeSpend"));
    EXPECT_LT(IndexOf(order, "SetUserAttributeSpend"), IndexOf(order, "SetUserAttributeEnergy"));
    EXPECT_LT(IndexOf(order, "SetUserAttributeEnergy"), IndexOf(order, "SetUserAttributePowerUp"));
    EXPECT_LT(IndexOf(order, "SetUserAttributePowerUp"), order.size());
    // Leaderboard, featured room, subscriptions, losing streak, placements.
    EXPECT_TRUE(KSGame::GetLeaderboardManager()->getLeaderboardWinType());
    // The record came with LVB_Rome and the defaults row says LVB_Paris, so the room counts as
    // changed. The start then takes the new room as the previous one too, and both getters give
    // LVB_Paris.
    EXPECT_TRUE(delegate->GetFeaturedRoomChanged());
    EXPECT_EQ(delegate->GetFeaturedRoom(), "LVB_Paris");
    EXPECT_EQ(delegate->GetPreviousFeaturedRoom(), "LVB_Paris");
    EXPECT_EQ(kestova::SubscriptionSaleManager::GetInstance()->GetSetUpCount(), subscriptionStarts + 1);
    EXPECT_EQ(delegate->GetEnergyPurchased(), 40);
    EXPECT_EQ(delegate->GetEnergyAfterPurchase(), 55);
    EXPECT_EQ(delegate->getLoosingStreakStartTime(), 1699990000);
    kestova::KSPlacementManager* placements = kestova::KSPlacementManager::GetInstance();
    EXPECT_EQ(placements->GetStartCount(), placementStarts + 1);
    EXPECT_EQ(placements->getDelegateHandler(), static_cast<kestova::KSPlacementDelegateHandler*>(delegate));
    ASSERT_FALSE(placements->GetActivations().empty());
    EXPECT_EQ(placements->GetActivations().back(), "LoadingComplete");
    // Game data, the hub, the settings store, the save.
    ASSERT_NE(kestova::KSGameDataManager::GetDataVO<kestova::PlatformDataVO>(), nullptr);
    EXPECT_EQ(kestova::KSGameDataManager::GetDataVO<kestova::PlatformDataVO>()->spinsForFUEBonus, 7);
    EXPECT_TRUE(hub->getLobbyIdleAfterLoading());
    EXPECT_TRUE(Settings()->getBool("EnergyAnimNeeded", false));
    EXPECT_FALSE(Settings()->haveInt("PowerupAnimNeeded"));
    // The default passed here is the opposite of what is expected, so a missing key cannot pass:
    // COUNTDOWNSTARTED was true before the start and must now be stored as false.
    EXPECT_FALSE(Settings()->getBool("COUNTDOWNSTARTED", true));
    EXPECT_TRUE(delegate->getAutoSaveEnabled());
    EXPECT_EQ(delegate->getAutoSaveCountdown(), whitelabel::WLGameDelegate::kAutoSaveFrames);
}

TEST_F(LVBGameStartTest, AReloadReplacesHudInterfaceLoaderAndObservers) {
    delegate->InitiliazeGame();
    kestova::KSCasinoHUD* firstHud = kestova::KSCasinoManager::GetInstance()->getHUD();
    firstHud->retain();  // kept to tell it from the next one
    // The interface is not retained, so its address may be used again for the next one. That is
    // why the two are not compared later and just the presence of an interface is checked.
    kestova::KSCasinoInterface* firstInterface =
        kestova::KSCasinoManager::GetInstance()->GetCasinoInterface();
    lvb::LVBGameDelegateObservers* firstObservers = delegate->GetObservers();
    // Held so that the old observers outlive the second start; otherwise their count could not be
    // read, and a new object at the same address would spoil the comparison.
    firstObservers->retain();

    delegate->InitiliazeGame();

    EXPECT_NE(kestova::KSCasinoManager::GetInstance()->getHUD(), firstHud);
    EXPECT_EQ(firstHud->retainCount(), 1u);  // only ours is left
    firstHud->release();
    EXPECT_NE(kestova::KSCasinoManager::GetInstance()->GetCasinoInterface(), nullptr);
    EXPECT_EQ(KSMachineManager::GetInstance()->getCasinoMachineDelegate(),
              delegate->GetMachineLoaderDelegate());
    EXPECT_NE(delegate->GetObservers(), firstObservers);
    EXPECT_EQ(firstObservers->retainCount(), 1u);
    (void)firstInterface;

    // The old observers no longer listen: one purchase cancel opens one popup.
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    const int before = popups->GetPopupQueueSize();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "KSInAppEvents::PurchaseCancelled");
    // Posting only queues the notification; observers hear of it in ProcessFiredNotifications, so
    // the popup queue is read after that. Old observers that still listened would make it before +
    // 2, and since they stay alive until the release below, the check would catch them.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(popups->GetPopupQueueSize(), before + 1);
    firstObservers->release();
}

// The age of the stored start is cut to whole hours: 24 h 59 min counts as 24 and still adds to
// the counter, while 25 h begins again at 1 with a new start time.
TEST_F(LVBGameStartTest, SessionsCountWithinTwentyFourWholeHours) {
    struct Case {
        const char* name;
        bool stored;
        int counter;
        int64_t startAgo;
        int expected;
        bool startMoves;
    } cases[] = {
        {"first launch", false, 0, 0, 1, true},
        {"an hour later", true, 3, 3600, 4, false},
        {"24 h 59 min later", true, 3, 24 * 3600 + 59 * 60, 4, false},
        {"25 h later", true, 3, 25 * 3600, 1, true},
    };
    for (const Case& c : cases) {
        // Both keys are removed before each row, so the first row meets an empty store and no row
        // inherits the counter saved by the one before.
        Settings()->RemoveObjectForKey("SESSION_COUNTER");
        Settings()->RemoveObjectForKey("GAME_START_TIME");
        const int64_t start = g_now - c.startAgo;
        if (c.stored) {
            Settings()->setInt(c.counter, "SESSION_COUNTER");
            Settings()->setLongLong(start, "GAME_START_TIME");
        }
        delegate->CalculateAndSaveSessionCounter();
        EXPECT_EQ(delegate->getSessionCounter(), c.expected) << c.name;
        // No row expects -1, so a counter or start time that was not saved cannot pass by chance.
        // The start time moves just in the rows where the count begins at 1.
        EXPECT_EQ(Settings()->getInt("SESSION_COUNTER", -1), c.expected) << c.name;
        EXPECT_EQ(Settings()->getLongLong("GAME_START_TIME", -1), c.startMoves ? g_now : start) << c.name;
    }
}

TEST_F(LVBGameStartTest, PayerAndWhaleFollowTheDefaultsRow) {
    struct Case {
        const char* spend;
        bool payer;
        bool whale;
    } cases[] = {
        {"1", false, false}, {"2", false, false},  // at "spender": not a payer
        {"3", true, false},  {"10", true, true},   // at the whale factor: both
        {"12", true, true},
    };
    for (const Case& c : cases) {
        // Each row loads the record anew with its own spend, and the recording is emptied
        // afterwards, so the sizes below count just this row's calls.
        SetRecord(Parse(std::string(R"({"firstName": "Ana", "monetization_factor": ")") + c.spend + R"("})"));
        jni::hosttest::clearRecordedCalls();
        delegate->UpdateMonetizationInSDKs();
        const auto attributes = zbrtest::MarketingCalls("SetUserAttributes");
        ASSERT_EQ(attributes.size(), 1u) << c.spend;
        EXPECT_EQ(attributes[0].args[0].asBool(), c.payer) << c.spend;
        EXPECT_EQ(attributes[0].args[1].asBool(), c.whale) << c.spend;
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserAttributeSpend").size(), c.payer ? 1u : 0u) << c.spend;
    }
}

// Mended: without a "mobileDefaults" row the start neither fails nor guesses.
TEST_F(LVBGameStartTest, WithoutADefaultsRowNobodyPaysAndNothingIsFeatured) {
    SetGameData(R"({"LevelData": [{"id": 1, "xp": 100}], "mobileDefaults": []})");
    KSGame::GetLeaderboardManager()->setLeaderboardWinType(kestova::CUMMULATIVE_WIN);
    // A spend of 50 is far above both limits of the usual row, so it shows that without limits the
    // user is taken for neither a payer nor a whale.
    SetRecord(Parse(R"({"firstName": "Ana", "monetization_factor": "50", "prevFeatured": "LVB_Rome"})"));
    jni::hosttest::clearRecordedCalls();

    delegate->InitiliazeGame();

    const auto attributes = zbrtest::MarketingCalls("SetUserAttributes");
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_FALSE(attributes[0].args[0].asBool());
    EXPECT_FALSE(attributes[0].args[1].asBool());
    EXPECT_TRUE(zbrtest::MarketingCalls("SetUserAttributeSpend").empty());
    EXPECT_FALSE(KSGame::GetLeaderboardManager()->getLeaderboardWinType());
    EXPECT_EQ(delegate->GetFeaturedRoom(), "");
    // The empty name differs from the record's LVB_Rome, so losing the featured room also counts
    // as a change.
    EXPECT_TRUE(delegate->GetFeaturedRoomChanged());
    EXPECT_EQ(kestova::KSGameDataManager::GetDataVO<kestova::PlatformDataVO>(), nullptr);
}

TEST_F(LVBGameStartTest, TipsRunFromTheInTransitionToTheOutTransition) {
    for (const char* method : {"UpdateLoadingTipsText", "RemoveTransitionView"})
        jni::hosttest::registerAnswer(
            kTransitionClass, method,
            std::string(method) == "RemoveTransitionView" ? "()V" : "(Ljava/lang/String;)V", jni::Value());
    delegate->InitiliazeGame();
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    // One frame runs the timers first and the notifications second, so a notification that a timer
    // posts can be handled in the same frame. What the test posts takes effect only when this
    // runs.
    auto frame = [center] {
        zobrin::ZBRTimer::UpdateTimer();
        center->ProcessFiredNotifications();
    };
    center->postNotification("KSNativeInTransitionCompleted");
    frame();
    EXPECT_FALSE(delegate->getCloudAnimationComplete());
    EXPECT_EQ(TransitionTexts(), std::vector<std::string>{"Tip: Daub fast"});
    g_now += 2;  // the first tip stays two seconds, each next one four
    frame();
    frame();
    EXPECT_EQ(TransitionTexts().size(), 2u);
    // Four seconds after the first tip, the second has stood for only two of its four, so no third
    // tip is due. The next step of two seconds completes them and brings the count to 3.
    g_now += 2;
    frame();
    frame();
    EXPECT_EQ(TransitionTexts().size(), 2u);
    g_now += 2;
    frame();
    frame();
    EXPECT_EQ(TransitionTexts().size(), 3u);

    center->postNotification("KSNativeOutTransitionCompleted");
    frame();
    EXPECT_TRUE(delegate->getCloudAnimationComplete());
    // The out-transition overwrites the tip with a single space, which is itself a text update, so
    // the count to compare with is taken after this point.
    EXPECT_EQ(TransitionTexts().back(), " ");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kTransitionClass, "RemoveTransitionView").size(), 1u);
    // A tip timer that fires after the out-animation shows nothing.
    const size_t shown = TransitionTexts().size();
    // Ten seconds is more than the four a tip stays, so a timer left over from before is due by
    // now; the unchanged count shows that it does nothing once the out-animation has ended.
    g_now += 10;
    frame();
    frame();
    EXPECT_EQ(TransitionTexts().size(), shown);
}

TEST_F(LVBGameStartTest, CoinFlyEndsTheLevelUpAndTheTutorialEntersItsRoom) {
    delegate->InitiliazeGame();
    delegate->setIsLevelUp(1);
    delegate->OnTweenComplete("coinFly");
    EXPECT_TRUE(delegate->GetCoinFlyFinished());
    // The qualified call runs the product's own method even if the recording delegate overrides
    // it. This update is the step that uses up the coin-fly flag and clears the level-up.
    delegate->lvb::LVBGameDelegate::HandleGameLayerOnUpdate();
    EXPECT_FALSE(delegate->GetCoinFlyFinished());
    EXPECT_EQ(delegate->getIsLevelUp(), 0);

    // Only a tutorial emitter with the room pending enters the tutorial room.
    delegate->setGamePlayTutorialInProgress(true);
    // Without a pending room this emitter leaves the tutorial running. With one, both flags are
    // cleared, so the room is no longer pending for a later emitter.
    delegate->OnTweenComplete("TutorialStars");
    EXPECT_TRUE(delegate->getGamePlayTutorialInProgress());
    delegate->setLoadRoomAfterTutorial(true);
    delegate->OnTweenComplete("TutorialStars");
    EXPECT_FALSE(delegate->getGamePlayTutorialInProgress());
    EXPECT_FALSE(delegate->getLoadRoomAfterTutorial());
}

TEST_F(LVBGameStartTest, ALoadingAgainEmptiesThePopupQueue) {
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    popups->AddPopup(new zbrtest::TestPopup("a"), false);
    popups->AddPopup(new zbrtest::TestPopup("b"), false);
    delegate->lvb::LVBGameDelegate::LoadingReinitiated();
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
}

TEST(LVBGameDelegateConstruction, PreloadsItsEffectsAndStartsWithoutSurfacing) {
    // Clears the sound calls of earlier tests, so the list below holds just what the constructor
    // itself preloads, in that order.
    engine::hosttest::resetAudio();
    auto* product = new lvb::LVBGameDelegate();
    std::vector<std::string> preloaded;
    for (const auto& call : engine::hosttest::audioCalls())
        if (call.action == "preloadEffect") preloaded.push_back(call.path);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"DoubleWhip.mp3", "BGShineFX.mp3", "StarSparkle_01.mp3",
                                                   "Whip+StarSparkle.mp3"}));
    EXPECT_FALSE(product->getShowSurfacing());
    EXPECT_EQ(product->getActiveMachine(), nullptr);
    EXPECT_EQ(product->UserIDPrefix(), "Lorvane_");
    EXPECT_EQ(product->getLobbyStatus(), lvb::LVBGameDelegate::kLobbyLoading);
    EXPECT_FALSE(product->getIsIdle());

    // Retained dictionaries: the same one changes nothing, another lets the old one go once.
    auto* first = new engine::Dictionary();
    // The dictionary counts 1 for the test and 1 for the delegate. Setting it a second time must
    // leave the count at 2, since a further retain would not be given back when another dictionary
    // takes its place.
    product->setSaleData(first);
    product->setSaleData(first);
    EXPECT_EQ(first->retainCount(), 2u);
    product->setSaleData(engine::Dictionary::create());
    EXPECT_EQ(first->retainCount(), 1u);
    first->release();
    product->release();
}

}  // namespace
