// The product's start-up and lobby popup chain: the one thing each pass
// shows for a table of player states, the pending purchase's rerun (once a
// pass), the rate-us cap, the featured room and its room-ready bubble (the
// record's "prevFeatured" saved only when it changes), the idle report, the
// subscription sale's close and the lobby's leaderboard rewards.
#include "product/LVBGameDelegate.h"

#include "casino/bets/WLUtility.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ForceReloadPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftingSurfacingPopup.h"
#include "java/JavaSideControl.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "leaderboards/LBIntroPopup.h"
#include "lobby/FeaturedRoomPopup.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "marketing/MEConfigManager.h"
#include "rewards/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"
#include "support/CasinoTestKit.h"
#include "support/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGame;
namespace java = jni::hosttest;

constexpr const char kFacebook[] = "com/zobrin/zbrjavalib/KSFacebookManager";

engine::Dictionary* Parsed(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// The singletons the chain reads, back to their state at start.
void ResetChainCollaborators() {
    whitelabel::WLUtility::GetInstance()->setForceReloadFlag(false);
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    store->setPendingTransactionCount(0);
    store->setValidateInitiated(false);
    kestova::KSSalesManager::Purge();
    kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(nullptr);
    kestova::LBAnimations::GetInstance()->Reset();
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    data->setGameData(nullptr);
    data->setMachineData(nullptr);
    data->setPurchaseEnabled(true);
}

// Welcomed, marked migrated, the gifting and leaderboard introductions seen.
constexpr const char kReturningPlayer[] =
    R"({"welcomeBonusAwarded":"1","ismigrated":"1","giftSurfaceShown":"1","leaderBoardSurfacingShown":"1"})";

class LVBGameDelegateChainTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        ResetChainCollaborators();
        product = delegate;
        player = KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(player, nullptr);
        // A returning player with nothing due, the lobby up.
        SetRecord("{}");
        Days(5);
        product->setSessionCounter(3);
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyReached);
        product->setIsIdle(false);
        lobbyView = new lvb::LVBMainLobbyView();
        product->setMainLobbyView(lobbyView);
        FacebookLoggedIn(false);
        if (kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager())
            tutorials->setTutorialInProgress(false);
        if (kestova::KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
            boards->setShowRankUpAnimation(false);
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    }
    void TearDown() override {
        product->setMainLobbyView(nullptr);
        engine::safeRelease(lobbyView);
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        ResetChainCollaborators();
        CasinoTest::TearDown();
    }

  public:
    // ---- The player's state -------------------------------------------------
    // The record's fields: the returning player's, with these over them (the
    // record takes a field it is not given as unset).
    void SetRecord(const std::string& json) {
        engine::Dictionary* fields = Parsed(kReturningPlayer);
        for (const auto& entry : *Parsed(json)) fields->setObject(entry.object, entry.key);
        player->SetUserDataVariables(fields);
    }
    static void Days(int64_t days) { KSGame::GetUserDataManager()->setDaysFromJoining(days); }
    static void Setting(const char* key, bool value) { Settings()->setBool(value, key); }
    static void FacebookLoggedIn(bool in) {
        java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(in));
    }
    static void ActiveSale() {
        auto* sale = new kestova::KSSalesVO();  // autoreleased; the manager keeps it
        sale->setTag(kestova::KSSalesVO::Tag::SALE);
        sale->setIsAvailable(true);
        sale->setIsActive(true);
        kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
        sales->SetTaggedSale(kestova::KSSalesVO::Tag::SALE, sale);
        sales->setActiveSaleTag(kestova::KSSalesVO::Tag::SALE);
    }
    void BackFromARoom() { product->setIsRevisitingMainLobby(true); }
    // "LVB_HA" featured now after "LVB_OLD"; the player may play it, a card costs 10.
    void FeaturedRoomChanged(int64_t energyInHud) {
        KSGame::GetGameDataManager()->setGameData(
            Parsed(R"({"mobileDefaults":[{"prevFeaturedRoom":"LVB_HA"}],
                       "machineInfo":[{"machineID":"LVB_HA","cardCost":"10"}]})"));
        SetRecord(R"({"prevFeatured":"LVB_OLD","bingo":{"machineList":{"LVB_HA":{"enabled":"true"}}}})");
        product->SetPreviousFeaturedRoom();
        hud->SetSecondaryCurrencyInHUD(energyInHud);
    }

    // ---- What a pass showed -------------------------------------------------
    // The popups asked by name and queued by class, then the other things a
    // candidate shows, space-separated.
    std::string PassShows() {
        kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager();
        const bool tutorialBefore = tutorials && tutorials->getTutorialInProgress();
        const int validationsBefore = kestova::KSInAppManager::GetInstance()->GetPendingValidationCount();
        const bool saleBefore = product->GetSaleShown();
        const bool bubbleBefore = product->GetRoomReadyBubbleShown();
        delegate->popupsAsked.clear();
        product->TriggerGamePriorityPopups();

        std::vector<std::string> shown(delegate->popupsAsked.begin(), delegate->popupsAsked.end());
        zobrin::KSPopupManager* queue = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < queue->GetPopupQueueSize(); ++i) {
            zobrin::KSPopupScreen* popup = queue->GetQueuedPopup(i);
            if (dynamic_cast<zobrin::ForceReloadPopup*>(popup)) shown.push_back("ForceReloadPopup");
            if (dynamic_cast<kestova::GiftingSurfacingPopup*>(popup)) shown.push_back("GiftingSurfacingPopup");
            if (dynamic_cast<kestova::LBIntroPopup*>(popup)) shown.push_back("LBIntroPopup");
            if (dynamic_cast<lvb::FeaturedRoomPopup*>(popup)) shown.push_back("FeaturedRoomPopup");
        }
        if (!tutorialBefore && tutorials && tutorials->getTutorialInProgress()) shown.push_back("tutorial");
        if (kestova::KSInAppManager::GetInstance()->GetPendingValidationCount() != validationsBefore)
            shown.push_back("validation");
        if (!saleBefore && product->GetSaleShown()) shown.push_back("sale");
        if (!bubbleBefore && product->GetRoomReadyBubbleShown()) shown.push_back("bubble");
        if (product->getLobbyStatus() == lvb::LVBGameDelegate::kLobbyIdleReported) shown.push_back("idle");
        std::string text;
        for (const std::string& name : shown) text += (text.empty() ? "" : " ") + name;
        return text;
    }

    lvb::LVBGameDelegate* product = nullptr;
    lvb::LVBUserData* player = nullptr;
    lvb::LVBMainLobbyView* lobbyView = nullptr;
};

struct PlayerState {
    const char* name;
    void (*arrange)(LVBGameDelegateChainTest&);
    // What the pass shows (see PassShows); empty for nothing.
    const char* shows;
};

const PlayerState kPlayerStates[] = {
    {"ReturningPlayerWithNothingDue", [](LVBGameDelegateChainTest&) {}, ""},
    {"BrandNewPlayerGetsTheWelcomePopupNotTheMigration",
     [](LVBGameDelegateChainTest& t) {
         t.SetRecord(R"({"welcomeBonusAwarded":"0","ismigrated":"0"})");
         t.Days(0);
         t.product->setSessionCounter(1);
     },
     "WelcomePopup"},
    {"PlayerOfEarlierDaysWithoutTheMigrationMark",
     [](LVBGameDelegateChainTest& t) {
         t.SetRecord(R"({"welcomeBonusAwarded":"0","ismigrated":"0"})");
         t.Days(3);
     },
     "MigrationSuccessPopup"},
    {"ForceReloadComesBeforeEverything",
     [](LVBGameDelegateChainTest& t) {
         whitelabel::WLUtility::GetInstance()->setForceReloadFlag(true);
         t.SetRecord(R"({"welcomeBonusAwarded":"0","ismigrated":"0"})");
         t.ActiveSale();
     },
     "ForceReloadPopup"},
    {"FirstSessionOffersNeitherSaleNorReturnPrompt",
     [](LVBGameDelegateChainTest& t) {
         t.Days(0);
         t.product->setSessionCounter(1);
         t.ActiveSale();
         t.BackFromARoom();
         t.Setting("FbPopupReturnToLobby", true);
     },
     ""},
    {"SignInRewardDue",
     [](LVBGameDelegateChainTest& t) {
         KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
         t.SetRecord(R"({"isSSOLoginBonusAwarded":"0"})");
     },
     "SSORewardPopup"},
    {"SignInRewardShownBeforeAndFacebookRewardDue",
     [](LVBGameDelegateChainTest& t) {
         KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
         t.SetRecord(R"({"isSSOLoginBonusAwarded":"1","isFBLoginBonusCollected":"0"})");
         t.Setting("SSORewardPopupShown", true);
         t.Setting("SSO_ENABLE_FB_SYNC_REWARD", true);
     },
     "SSORewardPopup"},
    {"SignInRewardShownBeforeAndNoFacebookReward",
     [](LVBGameDelegateChainTest& t) {
         KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
         t.SetRecord(R"({"isSSOLoginBonusAwarded":"0"})");
         t.Setting("SSORewardPopupShown", true);
     },
     ""},
    {"SignInRewardWithoutAnyLogin",
     [](LVBGameDelegateChainTest& t) { t.SetRecord(R"({"isSSOLoginBonusAwarded":"0"})"); }, ""},
    {"GiftingIntroductionAfterTheDailyBonus",
     [](LVBGameDelegateChainTest& t) {
         t.SetRecord(R"({"giftSurfaceShown":"0"})");
         t.Setting("dailyBonusCollected", true);
     },
     "GiftingSurfacingPopup"},
    {"GiftingIntroductionWaitsForTheDailyBonus",
     [](LVBGameDelegateChainTest& t) { t.SetRecord(R"({"giftSurfaceShown":"0"})"); }, ""},
    {"PromotionRewardClaimed",
     [](LVBGameDelegateChainTest& t) {
         t.product->setUrlRewardDataDict(Parsed(R"({"popupData":{"type":"Claimed"}})"));
     },
     "PromoRewardClaimed"},
    {"PendingTutorialStarts", [](LVBGameDelegateChainTest& t) { t.product->SetTutorialPending(true); },
     "tutorial"},
    {"PendingTutorialWaitsAfterTheWelcomePopupOfThisRun",
     [](LVBGameDelegateChainTest& t) {
         t.product->SetTutorialPending(true);
         t.product->SetWelcomePopupShown(true);
         t.ActiveSale();
     },
     ""},
    {"TutorialInProgressHoldsTheSaleBack",
     [](LVBGameDelegateChainTest& t) {
         KSGame::GetTutorialManager()->setTutorialInProgress(true);
         t.ActiveSale();
     },
     ""},
    {"PendingPurchaseIsValidatedBeforeTheSale",
     [](LVBGameDelegateChainTest& t) {
         kestova::KSInAppManager::GetInstance()->setPendingTransactionCount(1);
         t.ActiveSale();
     },
     "validation"},
    {"PendingPurchaseWhoseValidationRunsLeavesTheSale",
     [](LVBGameDelegateChainTest& t) {
         kestova::KSInAppManager::GetInstance()->setPendingTransactionCount(1);
         kestova::KSInAppManager::GetInstance()->setValidateInitiated(true);
         t.ActiveSale();
     },
     "sale"},
    {"BackFromARoomOffersTheSignIn",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         t.Setting("FbPopupReturnToLobby", true);
         t.ActiveSale();
     },
     "SingleSignOnPopup"},
    {"BackFromARoomAfterABingoAsksForARating",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         t.product->setBingoWinInSession(true);
         t.Setting("RateUsReturnToLobby", true);
     },
     "RateUs"},
    {"BackFromARoomAfterABingoOffersSignInAndRating",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         t.product->setBingoWinInSession(true);
         t.Setting("RateUsReturnToLobby", true);
         t.Setting("FbPopupReturnToLobby", true);
     },
     "FBConnectAndRateUs RateUs"},
    {"BackFromARoomLoggedInToFacebookOnlyRates",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         t.FacebookLoggedIn(true);
         t.product->setBingoWinInSession(true);
         t.Setting("RateUsReturnToLobby", true);
         t.Setting("FbPopupReturnToLobby", true);
     },
     "RateUs"},
    {"BackFromARoomWhileTheRankUpWaits",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         t.Setting("FbPopupReturnToLobby", true);
         KSGame::GetLeaderboardManager()->setShowRankUpAnimation(true);
     },
     ""},
    {"ActiveSale", [](LVBGameDelegateChainTest& t) { t.ActiveSale(); }, "sale"},
    {"NoSaleForAMigratedAccount",
     [](LVBGameDelegateChainTest& t) {
         t.ActiveSale();
         t.product->setIsMigratedUser(true);
     },
     ""},
    {"NoSaleWhilePurchasesAreOff",
     [](LVBGameDelegateChainTest& t) {
         t.ActiveSale();
         KSGame::GetGameDataManager()->setPurchaseEnabled(false);
     },
     ""},
    {"NewlyFeaturedRoomThePlayerCanAfford", [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(20); },
     "bubble"},
    {"NewlyFeaturedRoomWithoutEnoughEnergy", [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(9); }, ""},
    {"LeaderboardIntroAfterTheRankAnimation",
     [](LVBGameDelegateChainTest& t) {
         t.SetRecord(R"({"leaderBoardSurfacingShown":"0"})");
         t.product->setLeaderboardIntroPending(true);
     },
     "LBIntroPopup"},
    {"LeaderboardIntroOnlyOnce", [](LVBGameDelegateChainTest& t) { t.product->setLeaderboardIntroPending(true); },
     ""},
    {"IdleLobbyAfterTheLoading",
     [](LVBGameDelegateChainTest& t) {
         t.product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
         t.product->setIsIdle(true);
     },
     "idle"},
};

void PrintTo(const PlayerState& state, std::ostream* out) {
    *out << state.name;
}

class LVBGameDelegateChainStates : public LVBGameDelegateChainTest,
                                   public ::testing::WithParamInterface<PlayerState> {};

TEST_P(LVBGameDelegateChainStates, OnePassShowsTheOneThingDue) {
    GetParam().arrange(*this);
    EXPECT_EQ(PassShows(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Players, LVBGameDelegateChainStates, ::testing::ValuesIn(kPlayerStates),
                         [](const ::testing::TestParamInfo<PlayerState>& info) { return info.param.name; });

}  // namespace
