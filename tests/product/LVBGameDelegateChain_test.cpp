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
#include "framework/ui/KSGenericPopup.h"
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
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/StartUpTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using kestova::KSGame;
namespace java = jni::hosttest;

// The slashes are JNI's way of writing a class name. FacebookLoggedIn replaces the answer of this
// class's IsLoggedIn, so no test depends on a real login.
constexpr const char kFacebook[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// The cast gives null when the root of the JSON is not an object, for instance an array. SetRecord
// walks the result without a check, so the texts handed to it must be JSON objects.
engine::Dictionary* Parsed(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// The singletons the chain reads, back to their state at start.
void ResetChainCollaborators() {
    // These objects outlive a single test, so this runs in both SetUp and TearDown, and again
    // before each case of the subscription sale test, whose cases share one fixture.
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

// SetUp builds a state in which a pass shows nothing, which the first row of kPlayerStates checks.
// A test then changes what it needs through the helpers and reads the outcome with PassShows. The
// helpers and pointers are public because the lambdas of that table, which are not members, call
// them on the fixture.
class LVBGameDelegateChainTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        ResetChainCollaborators();
        product = delegate;
        // If there is no player, the assertion leaves SetUp here. GoogleTest then skips the test
        // body but still runs TearDown, which therefore needs product already set and lobbyView
        // still null.
        player = KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(player, nullptr);
        // A returning player with nothing due, the lobby up.
        SetRecord("{}");
        // Five days and a third session keep the player clear of the new-player rules: day 0 or
        // session 1 alone is enough to make a featured game unavailable, as the featured game
        // cases show.
        Days(5);
        product->setSessionCounter(3);
        // From this status an idle lobby is not reported, so "idle" cannot turn up in a pass
        // unless the test moves the status back to kLobbyLoading.
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyReached);
        product->setIsIdle(false);
        lobbyView = new lvb::LVBMainLobbyView();
        product->setMainLobbyView(lobbyView);
        // Registered anew for each test, so a login arranged by an earlier one does not carry
        // over.
        FacebookLoggedIn(false);
        if (kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager())
            tutorials->setTutorialInProgress(false);
        if (kestova::KSLeaderboardManager* boards = KSGame::GetLeaderboardManager())
            boards->setShowRankUpAnimation(false);
        // Emptied as the last step, because PassShows names what it finds in the queue without
        // comparing it with an earlier state.
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    }
    void TearDown() override {
        // The product lets go of the view before the fixture releases it, so it is not left with a
        // pointer to a view that may be gone.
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
        // Each call starts again from the returning player and does not add to the previous call.
        // "{}" gives that player back unchanged, while {"giftSurfaceShown":"0"} changes one field
        // and leaves the other three at "1". FeaturedRoomChanged goes through here as well, so it
        // drops fields set before it.
        engine::Dictionary* fields = Parsed(kReturningPlayer);
        for (const auto& entry : *Parsed(json)) fields->setObject(entry.object, entry.key);
        player->SetUserDataVariables(fields);
    }
    static void Days(int64_t days) { KSGame::GetUserDataManager()->setDaysFromJoining(days); }
    static void Setting(const char* key, bool value) { Settings()->setBool(value, key); }
    static void FacebookLoggedIn(bool in) {
        // "()Z" is the JNI signature of a method without arguments that returns a boolean; it has
        // to agree with the type of the answer given.
        java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(in));
    }
    // The sale is filed under its tag and that tag is then made the active one. Many rows also use
    // it as a probe: if the pass went past the step under test, "sale" would appear in the result.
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
    void FeaturedRoomChanged(int64_t energyInHud,
                             const std::string& machineList = R"({"LVB_HA":{"enabled":"true"}})") {
        // "LVB_HA" appears in both parts of the game data: mobileDefaults makes it the featured
        // room and machineInfo gives its card price, which the energy in the HUD is measured
        // against.
        KSGame::GetGameDataManager()->setGameData(Parsed(R"({"mobileDefaults":[{"prevFeaturedRoom":"LVB_HA"}],
                       "machineInfo":[{"machineID":"LVB_HA","cardCost":"10"}]})"));
        // machineList is pasted in as raw JSON, so it must be a complete object; the two closing
        // braces end "bingo" and the record.
        SetRecord(R"({"prevFeatured":"LVB_OLD","bingo":{"machineList":)" + machineList + "}}");
        // This has to follow the game data and the record, since it compares the room featured now
        // with the one the record names. Here "LVB_HA" differs from "LVB_OLD", so the room counts
        // as changed.
        product->SetPreviousFeaturedRoom();
        // With cards at 10, an energy of 20 lets the bubble show and 9 does not.
        hud->SetSecondaryCurrencyInHUD(energyInHud);
    }

    // ---- What a pass showed -------------------------------------------------
    // The popups asked by name and queued by class, then the other things a
    // candidate shows, space-separated.
    std::string PassShows() {
        // The state before the pass is noted first, because several signs of a candidate are
        // lasting flags or running totals. Only a change between the two readings is credited to
        // this pass; a sale shown earlier in the test, for example, is not named again.
        kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager();
        const bool tutorialBefore = tutorials && tutorials->getTutorialInProgress();
        const zobrin::KSGenericPopup* tourBefore = tutorials ? tutorials->getTutorialPopup() : nullptr;
        const int validationsBefore = kestova::KSInAppManager::GetInstance()->GetPendingValidationCount();
        const bool saleBefore = product->GetSaleShown();
        const bool bubbleBefore = product->GetRoomReadyBubbleShown();
        delegate->popupsAsked.clear();
        product->TriggerGamePriorityPopups();

        // The text is put together by kind: first the popups asked by name in the order asked,
        // then the queue, then the rest. It does not tell in which order things of different kinds
        // appeared.
        std::vector<std::string> shown(delegate->popupsAsked.begin(), delegate->popupsAsked.end());
        zobrin::KSPopupManager* queue = zobrin::KSPopupManager::GetInstance();
        // The whole queue is read, with no mark of what was there before, so a popup still queued
        // from an earlier pass would be named again. A popup of a class not tested below adds
        // nothing to the text: a new queued popup needs its own line here, or a row expecting ""
        // would pass despite it.
        for (int i = 0; i < queue->GetPopupQueueSize(); ++i) {
            zobrin::KSPopupScreen* popup = queue->GetQueuedPopup(i);
            if (dynamic_cast<zobrin::ForceReloadPopup*>(popup)) shown.push_back("ForceReloadPopup");
            if (dynamic_cast<lvb::GiftingSurfacingPopup*>(popup)) shown.push_back("GiftingSurfacingPopup");
            if (dynamic_cast<kestova::LBIntroPopup*>(popup)) shown.push_back("LBIntroPopup");
            if (dynamic_cast<lvb::FeaturedRoomPopup*>(popup)) shown.push_back("FeaturedRoomPopup");
        }
        // A tutorial starts with its pages or with the start popup that offers them.
        if (tutorials && ((!tutorialBefore && tutorials->getTutorialInProgress()) ||
                          (tutorials->getTutorialPopup() && tutorials->getTutorialPopup() != tourBefore)))
            shown.push_back("tutorial");
        // The counter only ever has to differ, so two validations in one pass would still read as
        // a single "validation"; the exact number is checked by the pending purchase test further
        // down.
        if (kestova::KSInAppManager::GetInstance()->GetPendingValidationCount() != validationsBefore)
            shown.push_back("validation");
        if (!saleBefore && product->GetSaleShown()) shown.push_back("sale");
        if (!bubbleBefore && product->GetRoomReadyBubbleShown()) shown.push_back("bubble");
        // This looks at the status itself and not at a change. It holds because SetUp leaves
        // kLobbyReached; a pass started from kLobbyIdleReported would be named "idle" again.
        if (product->getLobbyStatus() == lvb::LVBGameDelegate::kLobbyIdleReported) shown.push_back("idle");
        std::string text;
        for (const std::string& name : shown) text += (text.empty() ? "" : " ") + name;
        return text;
    }

    // The same object as delegate, held as the product's class. delegate remains in use because
    // the list popupsAsked is read through it.
    lvb::LVBGameDelegate* product = nullptr;
    lvb::LVBUserData* player = nullptr;
    // Created with new in SetUp and released in TearDown. A test may take it away from the product
    // without affecting that release.
    lvb::LVBMainLobbyView* lobbyView = nullptr;
};

// arrange is a plain function pointer, so its lambda cannot capture anything and works through the
// fixture it is given. name also becomes part of the GoogleTest name and must therefore be unique
// and free of spaces and punctuation.
struct PlayerState {
    const char* name;
    void (*arrange)(LVBGameDelegateChainTest&);
    // What the pass shows (see PassShows); empty for nothing.
    const char* shows;
};

// Where a row arranges several things at once, its expected text tells which of them wins.
// Neighbouring rows often differ in a single setting, so read them together to see what that
// setting decides.
const PlayerState kPlayerStates[] = {
    {"ReturningPlayerWithNothingDue", [](LVBGameDelegateChainTest&) {}, ""},
    {"BrandNewPlayerGetsTheWelcomePopupNotTheMigration",
     [](LVBGameDelegateChainTest& t) {
         // The next row uses the very same record. What separates the two popups is the age of the
         // account: day 0 in its first session here, day 3 in the third session there.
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
         // Three candidates are due at once: the reload, the player not yet welcomed or migrated,
         // and the sale. The pass must stop after the first.
         whitelabel::WLUtility::GetInstance()->setForceReloadFlag(true);
         t.SetRecord(R"({"welcomeBonusAwarded":"0","ismigrated":"0"})");
         t.ActiveSale();
     },
     "ForceReloadPopup"},
    {"FirstSessionOffersNeitherSaleNorReturnPrompt",
     [](LVBGameDelegateChainTest& t) {
         // The sale and the return prompt are both ready, and each shows in other rows for the
         // five-day-old account. The empty result therefore comes from the first day and first
         // session.
         t.Days(0);
         t.product->setSessionCounter(1);
         t.ActiveSale();
         t.BackFromARoom();
         t.Setting("FbPopupReturnToLobby", true);
     },
     ""},
    {"SignInRewardDue",
     [](LVBGameDelegateChainTest& t) {
         // The login is needed: the row SignInRewardWithoutAnyLogin has the same record without it
         // and shows nothing.
         KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
         t.SetRecord(R"({"isSSOLoginBonusAwarded":"0"})");
     },
     "SSORewardPopup"},
    {"SignInRewardShownBeforeAndFacebookRewardDue",
     [](LVBGameDelegateChainTest& t) {
         KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
         // The sign-in bonus is already given and its popup was already shown, yet the popup comes
         // again because the Facebook bonus is still open and its setting is on. The next row
         // leaves that setting off and gets nothing.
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
         // The record alone is not enough; without this setting the introduction stays away, as
         // the following row checks.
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
    {"PendingTutorialStarts",
     [](LVBGameDelegateChainTest& t) {
         // A pending mark needs tutorials to start from, so one is installed before the mark is
         // set.
         zbrtest::InstallPlainTutorials(1);
         t.product->SetTutorialPending(true);
     },
     "tutorial"},
    {"PendingTutorialWaitsAfterTheWelcomePopupOfThisRun",
     [](LVBGameDelegateChainTest& t) {
         t.product->SetTutorialPending(true);
         t.product->SetWelcomePopupShown(true);
         // The sale shows that the pass ends at the waiting tutorial. If the tutorial were merely
         // skipped, the pass would go on and report "sale".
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
         // The validation has not started, so the purchase holds the sale back. The next row
         // differs only in setValidateInitiated(true), and there the pass goes on to the sale.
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
         // Without a bingo win no rating is asked for, and the sign-in prompt ends the pass before
         // the sale.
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
         // Both settings are on and the player is not logged in to Facebook, so a single pass asks
         // for two names, the combined popup and then the rating.
         t.BackFromARoom();
         t.product->setBingoWinInSession(true);
         t.Setting("RateUsReturnToLobby", true);
         t.Setting("FbPopupReturnToLobby", true);
     },
     "FBConnectAndRateUs RateUs"},
    {"BackFromARoomLoggedInToFacebookOnlyRates",
     [](LVBGameDelegateChainTest& t) {
         t.BackFromARoom();
         // The settings are those of the row above; the login alone takes the combined popup away
         // and leaves the rating.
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
         // Without the waiting rank-up animation this arrangement gives "SingleSignOnPopup"; the
         // animation holds the prompt back.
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
         // Other data collected by the sale stays as it was, so ResetChainCollaborators has to
         // turn purchases back on for the tests that follow.
         KSGame::GetGameDataManager()->setPurchaseEnabled(false);
     },
     ""},
    {"NewlyFeaturedRoomThePlayerCanAfford", [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(20); },
     "bubble"},
    {"NewlyFeaturedRoomWithoutEnoughEnergy", [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(9); },
     ""},
    {"NewlyFeaturedRoomNotOpenToThePlayer",
     [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(20, R"({"LVB_HA":{"enabled":"false"}})"); }, ""},
    {"NewlyFeaturedRoomNotInThePlayersList",
     [](LVBGameDelegateChainTest& t) { t.FeaturedRoomChanged(20, R"({"LVB_TL":{"enabled":"true"}})"); }, ""},
    {"NewlyFeaturedRoomWithoutLobby",
     [](LVBGameDelegateChainTest& t) {
         // Room, price and energy are the same as in the row that shows the bubble; only the lobby
         // view to show it in is gone. The fixture keeps its own pointer and still releases the
         // view.
         t.FeaturedRoomChanged(20);
         t.product->setMainLobbyView(nullptr);
     },
     ""},
    {"LeaderboardIntroAfterTheRankAnimation",
     [](LVBGameDelegateChainTest& t) {
         // Two conditions meet here: the record says the introduction was not seen and the intro
         // is pending. The next row has only the second, as the returning player's record marks
         // the introduction as seen.
         t.SetRecord(R"({"leaderBoardSurfacingShown":"0"})");
         t.product->setLeaderboardIntroPending(true);
     },
     "LBIntroPopup"},
    {"LeaderboardIntroOnlyOnce",
     [](LVBGameDelegateChainTest& t) { t.product->setLeaderboardIntroPending(true); }, ""},
    {"IdleLobbyAfterTheLoading",
     [](LVBGameDelegateChainTest& t) {
         // The report needs the loading status together with the idle flag; SetUp provides
         // neither.
         t.product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
         t.product->setIsIdle(true);
     },
     "idle"},
};

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of
// PlayerState. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const PlayerState& state, std::ostream* out) {
    *out << state.name;
}

// The parameter is mixed in here and not in the base fixture, so the TEST_F tests can share that
// fixture without having a PlayerState.
class LVBGameDelegateChainStates : public LVBGameDelegateChainTest,
                                   public ::testing::WithParamInterface<PlayerState> {};

TEST_P(LVBGameDelegateChainStates, OnePassShowsTheOneThingDue) {
    GetParam().arrange(*this);
    EXPECT_EQ(PassShows(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Players, LVBGameDelegateChainStates, ::testing::ValuesIn(kPlayerStates),
                         [](const ::testing::TestParamInfo<PlayerState>& info) { return info.param.name; });

}  // namespace

namespace {

// Counts lines and not occurrences: a line that holds the text twice adds one. Lines logged before
// the capture was created are not part of the count.
size_t LinesWith(const engine::hosttest::LogCapture& log, const std::string& text) {
    size_t count = 0;
    for (const std::string& line : log.lines())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// A rerun enters TriggerGamePriorityPopups again and is recorded under the same name, so one call
// from a test that reruns once counts as 2. Callers clear the recorded actions first to count from
// zero.
size_t ChainPasses(lvb::LVBGameDelegate* product) {
    size_t passes = 0;
    for (const std::string& action : product->GetProductActions())
        passes += action == "TriggerGamePriorityPopups" ? 1 : 0;
    return passes;
}

TEST_F(LVBGameDelegateChainTest,
       APendingPurchaseRunsThePassAgainOnceEvenWhenItsValidationNeverReportsStarting) {
    // setValidateInitiated is left false on purpose. The purchase thus looks unvalidated on each
    // run of the chain, and without the limit of one rerun the pass would repeat itself endlessly.
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    store->setPendingTransactionCount(1);
    ActiveSale();
    product->ClearProductActions();
    product->TriggerGamePriorityPopups();
    // Asked once, and the pass ran once more from the top, where the still
    // pending purchase ends it: no third pass, no second validation.
    EXPECT_EQ(store->GetPendingValidationCount(), 1);
    EXPECT_EQ(ChainPasses(product), 2u);
    EXPECT_FALSE(product->GetSaleShown());

    // The next pass may rerun again, and once the validation runs the sale comes.
    product->ClearProductActions();
    product->TriggerGamePriorityPopups();
    // The store's count is a running total, so one more validation takes it from 1 to 2, while the
    // passes were cleared and are again 2.
    EXPECT_EQ(store->GetPendingValidationCount(), 2);
    EXPECT_EQ(ChainPasses(product), 2u);
    // From here the purchase no longer stops the chain: the total stays at 2 and the pass reaches
    // the sale.
    store->setValidateInitiated(true);
    product->TriggerGamePriorityPopups();
    EXPECT_EQ(store->GetPendingValidationCount(), 2);
    EXPECT_TRUE(product->GetSaleShown());
}

TEST_F(LVBGameDelegateChainTest, RateUsOpensAtMostThreeTimesOverTheInstallation) {
    // The limit lies between 2 and 3: at 2 the popup still opens and the counter becomes 3, at 3
    // it stays closed and the counter is left alone. 7 checks that a value beyond the limit is
    // refused as well.
    const struct {
        int counter;
        bool opens;
        int after;
    } cases[] = {{0, true, 1}, {2, true, 3}, {3, false, 3}, {7, false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        Settings()->setInt(c.counter, "RATE_US_COUNTER");
        Setting("RateUsReturnToLobby", true);
        delegate->popupsAsked.clear();
        product->ShowRateUs();
        EXPECT_EQ(delegate->popupsAsked,
                  c.opens ? std::vector<std::string>{"RateUs"} : std::vector<std::string>{});
        EXPECT_EQ(Settings()->getInt("RATE_US_COUNTER", 0), c.after);
        // Opening uses up the setting, a refusal leaves it on. The default of true is the opposite
        // of what an opening must leave behind, so a missing key would not pass for a cleared one.
        EXPECT_EQ(Settings()->getBool("RateUsReturnToLobby", true), !c.opens);
    }
}

TEST_F(LVBGameDelegateChainTest, TheSignInPromptAsksForTheRatingWhenItCloses) {
    BackFromARoom();
    Setting("FbPopupReturnToLobby", true);
    EXPECT_EQ(PassShows(), "SingleSignOnPopup");
    EXPECT_TRUE(product->GetSignInPopupShown());
    EXPECT_FALSE(Settings()->getBool("FbPopupReturnToLobby", true));

    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    delegate->popupsAsked.clear();
    center->postNotification("BaseSignInWidgetView::ClosePopup");
    // The check on popupsAsked waits for this call, which works through the notifications posted
    // so far.
    center->ProcessFiredNotifications();
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"RateUs"});
    // Heard once: the observer went with it.
    center->postNotification("BaseSignInWidgetView::ClosePopup");
    center->ProcessFiredNotifications();
    // The list was not cleared after the first closing, so an observer still registered would have
    // made it two entries.
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"RateUs"});

    // Shown in this run already: the next return after a bingo only rates.
    Setting("FbPopupReturnToLobby", true);
    Setting("RateUsReturnToLobby", true);
    // These settings gave "FBConnectAndRateUs RateUs" in the table. The difference is that the
    // sign-in prompt was shown earlier in this test, so the combined popup is left out.
    product->setBingoWinInSession(true);
    EXPECT_EQ(PassShows(), "RateUs");
}

TEST_F(LVBGameDelegateChainTest, TheSignInRewardMarksItsSettings) {
    KSGame::GetUserDataManager()->setIsAnyLoginExist(1);
    SetRecord(R"({"isSSOLoginBonusAwarded":"0"})");
    // Two reasons for the popup are set up together. Showing it once must settle both: the first
    // setting goes on and the Facebook one goes off, otherwise the second pass would show it
    // again.
    Setting("SSO_ENABLE_FB_SYNC_REWARD", true);
    EXPECT_EQ(PassShows(), "SSORewardPopup");
    EXPECT_TRUE(Settings()->getBool("SSORewardPopupShown", false));
    EXPECT_FALSE(Settings()->getBool("SSO_ENABLE_FB_SYNC_REWARD", true));
    // Shown, and no Facebook reward asked any more: the next pass goes on.
    EXPECT_EQ(PassShows(), "");

    // Both rewards given: a stale Facebook-sync ask is dropped.
    SetRecord(R"({"isSSOLoginBonusAwarded":"1","isFBLoginBonusCollected":"1"})");
    Setting("SSO_ENABLE_FB_SYNC_REWARD", true);
    // Called directly to see its result: it returns false because nothing is due, and still clears
    // the leftover setting.
    EXPECT_FALSE(product->ShowRewardPopup());
    EXPECT_FALSE(Settings()->getBool("SSO_ENABLE_FB_SYNC_REWARD", true));
}

TEST_F(LVBGameDelegateChainTest, TheFeaturedRoomIsSavedOnceAndItsBubbleEndsWhenTheMapReachedIt) {
    FeaturedRoomChanged(20);
    // The capture starts after the room was set up, so the counts below cover only what the calls
    // from here on write to the log.
    engine::hosttest::LogCapture log;
    // Asked three times to show that the answer stays true while the save happens on the first
    // change alone, which leaves one line in the log.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(product->IsRoomReadyToPlay());
    EXPECT_EQ(player->GetPrevFeatured(), "LVB_HA");
    EXPECT_EQ(LinesWith(log, "[KSUserDataManager] SaveModifiedUserData"), 1u);

    EXPECT_TRUE(product->ShowRoomReadyToPlayBubble());
    EXPECT_TRUE(product->GetRoomReadyBubbleShown());
    // Still pointed out until the map has shown the room too.
    EXPECT_TRUE(product->IsRoomReadyToPlay());
    // Two things together end the matter: the bubble was shown and the map reached the room. With
    // the bubble alone the room was still reported as ready just above.
    product->SetRoomReachedOnMap(true);
    EXPECT_FALSE(product->IsRoomReadyToPlay());
    EXPECT_FALSE(product->GetFeaturedRoomChanged());
    EXPECT_FALSE(product->ShowRoomReadyToPlayBubble());
    EXPECT_EQ(LinesWith(log, "[KSUserDataManager] SaveModifiedUserData"), 1u);
}

TEST_F(LVBGameDelegateChainTest, TheRoomLastFeaturedGetsNoBubble) {
    FeaturedRoomChanged(20);
    // This call is more than a check. It saves "LVB_HA" to the record as the room last featured;
    // without it the record would still hold "LVB_OLD" and the next comparison would find a change
    // again.
    EXPECT_TRUE(product->IsRoomReadyToPlay());
    // The next loading finds the room saved as the one last featured.
    product->SetPreviousFeaturedRoom();
    EXPECT_FALSE(product->GetFeaturedRoomChanged());
    EXPECT_FALSE(product->ShowRoomReadyToPlayBubble());
}

TEST_F(LVBGameDelegateChainTest, AFeaturedGameNeedsAFeaturedBingoListAndANewName) {
    // Two machines share the analytics name "Harbour", so the lookup has to settle on one; the
    // cases expect the first in the list, "LVB_HA".
    KSGame::GetGameDataManager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
        {"machine_identifier":"LVB_PU","analyticsName":"Pumpkin"},
        {"machine_identifier":"LVB_HA","analyticsName":"Harbour"},
        {"machine_identifier":"LVB_H2","analyticsName":"Harbour"}]}})"));
    // The machine id and the availability are separate results. "seen already", "joined today" and
    // "first session" are unavailable and still fill in "LVB_HA", whereas "unknown name" is
    // available with an empty id. Of several featured names the first counts: "Harbour" before
    // "Pumpkin".
    const struct {
        const char* what;
        const char* events;  // null: no marketing events at all
        const char* seen;    // the record's "prevFeaturedRoom"
        int64_t days;
        int sessions;
        bool available;
        const char* machine;
    } cases[] = {
        {"no events", nullptr, "", 5, 3, false, ""},
        {"no featured entry", R"({"other":{}})", "", 5, 3, false, ""},
        {"featured without machines", R"({"featured":{"remainingTime":"50"}})", "", 5, 3, false, ""},
        {"machines without bingo", R"({"featured":{"machines":{"slots":["S1"]}}})", "", 5, 3, false, ""},
        {"empty bingo list", R"({"featured":{"machines":{"bingo":[]}}})", "", 5, 3, false, ""},
        {"never seen", R"({"featured":{"machines":{"bingo":["Harbour","Pumpkin"]}}})", "", 5, 3, true,
         "LVB_HA"},
        {"another seen", R"({"featured":{"machines":{"bingo":["Harbour"]}}})", "Pumpkin", 5, 3, true,
         "LVB_HA"},
        {"seen already", R"({"featured":{"machines":{"bingo":["Harbour"]}}})", "Harbour", 5, 3, false,
         "LVB_HA"},
        {"joined today", R"({"featured":{"machines":{"bingo":["Harbour"]}}})", "", 0, 3, false, "LVB_HA"},
        {"first session", R"({"featured":{"machines":{"bingo":["Harbour"]}}})", "", 5, 1, false, "LVB_HA"},
        {"unknown name", R"({"featured":{"machines":{"bingo":["Nowhere"]}}})", "", 5, 3, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kestova::MEConfigManager::GetInstance()->setMarketingEventsResponse(c.events ? Parsed(c.events)
                                                                                     : nullptr);
        // This field holds an analytics name such as "Harbour", not a machine id. It is separate
        // from "prevFeatured", in which the room-ready bubble keeps an id such as "LVB_HA".
        SetRecord(std::string(R"({"prevFeaturedRoom":")") + c.seen + R"("})");
        Days(c.days);
        product->setSessionCounter(c.sessions);
        // Cleared for each case, so an id found by an earlier one cannot stand in where an empty
        // id is expected.
        product->SetFeaturedRoomMachineId("");
        EXPECT_EQ(product->IsFeaturedGameAvailable(), c.available);
        EXPECT_EQ(product->GetFeaturedRoomMachineId(), c.machine);
        // The layout of the custom asset is not on the device: no popup.
        EXPECT_FALSE(product->ShowFeaturedGamePopup());
    }
    EXPECT_EQ(product->GetMachineIDFromAnalyticsname("Pumpkin"), "LVB_PU");
    EXPECT_EQ(product->GetMachineIDFromAnalyticsname(""), "");
}

TEST_F(LVBGameDelegateChainTest, TheIdleLobbyIsReportedOnceAfterTheLoading) {
    zbrtest::StartMarketingAutomation();
    // One of the four combinations reports: loading and idle together. The last case starts in the
    // status that a report leaves behind and shows that it is not reported a second time.
    const struct {
        lvb::LVBGameDelegate::LobbyStatus status;
        bool idle;
        bool reported;
    } cases[] = {{lvb::LVBGameDelegate::kLobbyLoading, true, true},
                 {lvb::LVBGameDelegate::kLobbyLoading, false, false},
                 {lvb::LVBGameDelegate::kLobbyReached, true, false},
                 {lvb::LVBGameDelegate::kLobbyIdleReported, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        product->setLobbyStatus(c.status);
        product->setIsIdle(c.idle);
        // The recorded calls pile up over the cases, so each case compares with the number it
        // started from.
        const size_t before = zbrtest::MarketingCalls("LogCustomEvent").size();
        product->TrackLoadingCompleteIdle();
        // The second half covers the case that begins in kLobbyIdleReported: it keeps that status
        // although nothing was reported.
        EXPECT_EQ(product->getLobbyStatus() == lvb::LVBGameDelegate::kLobbyIdleReported,
                  c.reported || c.status == lvb::LVBGameDelegate::kLobbyIdleReported);
        // A report uses up the idle flag; without one the flag stays as set. From kLobbyReached
        // with true it remains true, from kLobbyLoading with true it becomes false.
        EXPECT_EQ(product->getIsIdle(), c.idle && !c.reported);
        const auto events = zbrtest::MarketingCalls("LogCustomEvent");
        // This must be an ASSERT, since the next step reads events.back(), which is not allowed on
        // an empty list.
        ASSERT_EQ(events.size() - before, c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(events.back().args[0].asString(), "loading_complete_idle");
        }
    }
}

TEST_F(LVBGameDelegateChainTest, TheSubscriptionSaleCloseShowsWhatFollowsItAndStopsListening) {
    const struct {
        const char* what;
        bool sale;
        bool introPending;
        bool introSeen;
        const char* shows;
    } cases[] = {
        {"a sale", true, true, false, "sale"},
        {"the leaderboard intro", false, true, false, "LBIntroPopup"},
        {"the intro already seen", false, true, true, ""},
        {"nothing: the idle report", false, false, false, "idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetChainCollaborators();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
        // The idle report is armed in all four cases. A sale or an introduction therefore has to
        // keep it from happening, and so does a pending introduction the player has already seen,
        // where the expected text is empty and not "idle".
        product->setIsIdle(true);
        if (c.sale) ActiveSale();
        product->setLeaderboardIntroPending(c.introPending);
        // "{}" is the returning player, whose record already marks the introduction as seen.
        SetRecord(c.introSeen ? "{}" : R"({"leaderBoardSurfacingShown":"0"})");
        zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        // The test registers the handler itself, as no subscription sale is opened here. Handling
        // the notification removes the registration, which the second post below checks.
        center->addObserver(product,
                            engine::callfuncO_selector(&lvb::LVBGameDelegate::OnSubsriptionSaleClose),
                            "ON_SUBSCRIPTION_SALE_CLOSE", nullptr);
        // Read before the post, so that a flag left over from the first case is not taken for a
        // sale shown by a later one.
        const bool saleBefore = product->GetSaleShown();
        center->postNotification("ON_SUBSCRIPTION_SALE_CLOSE");
        center->ProcessFiredNotifications();
        std::string shows;
        if (!saleBefore && product->GetSaleShown()) shows = "sale";
        if (zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize() > 0 &&
            dynamic_cast<kestova::LBIntroPopup*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0)))
            shows = "LBIntroPopup";
        // The last match overwrites the earlier ones. An idle report made on top of a sale or an
        // introduction would therefore turn the text into "idle" and fail the case.
        if (product->getLobbyStatus() == lvb::LVBGameDelegate::kLobbyIdleReported) shows = "idle";
        EXPECT_EQ(shows, c.shows);
        // A sale leaves the intro for a later pass.
        EXPECT_EQ(product->getLeaderboardIntroPending(), c.introPending && c.sale);
        // Heard once.
        product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
        // Armed again so that a handler still listening would give itself away: in the last case
        // it would report the idle lobby and move the status off kLobbyLoading.
        product->setIsIdle(true);
        center->postNotification("ON_SUBSCRIPTION_SALE_CLOSE");
        center->ProcessFiredNotifications();
        EXPECT_EQ(product->getLobbyStatus(), lvb::LVBGameDelegate::kLobbyLoading);
    }
}

TEST_F(LVBGameDelegateChainTest, TheLobbyLeaderboardRewardTriesTheLaunchPlacementFirst) {
    kestova::KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    ASSERT_NE(rewards, nullptr);
    // A launch reward that shows (a running sale) takes the lobby's turn; one
    // of a kind the client does not open holds nothing back.
    ActiveSale();
    // asked lists the placements in the order they are tried. With "Sale" the launch placement
    // shows something and "MainLobby" is not reached; in the other two cases the second placement
    // follows the first.
    const struct {
        const char* launchRewardType;  // none: no launch reward
        std::vector<std::string> asked;
    } cases[] = {{"Sale", {"MainLobby_Launch"}},
                 {"Offer", {"MainLobby_Launch", "MainLobby"}},
                 {nullptr, {"MainLobby_Launch", "MainLobby"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launchRewardType ? c.launchRewardType : "none");
        engine::Dictionary* listed = engine::Dictionary::create();
        if (c.launchRewardType) {
            engine::Dictionary* record = engine::Dictionary::create();
            record->setObject(engine::String::create("MainLobby_Launch"), "placement");
            record->setObject(engine::String::create(c.launchRewardType), "type");
            // The content names the tag that ActiveSale made active, which ties the reward to the
            // running sale.
            record->setObject(engine::String::create(kestova::KSSalesVO::Tag::SALE), "content");
            listed->setObject(record, "launch-1");
        }
        rewards->UpdateRewardingSystem(listed);
        // The list of triggered placements keeps growing, so each case looks only at the entries
        // added after this point.
        const size_t before = rewards->GetTriggeredPlacements().size();
        product->CheckForLBReward();
        const std::vector<std::string> asked(rewards->GetTriggeredPlacements().begin() + before,
                                             rewards->GetTriggeredPlacements().end());
        EXPECT_EQ(asked, c.asked);
    }
    // Leaves the rewarding system with an empty list, whichever case ran last, so no launch reward
    // stays behind for other tests.
    rewards->UpdateRewardingSystem(engine::Dictionary::create());
}

}  // namespace

namespace {

// The whole start-up against the local game server, then the server's
// reload demand and the next entry into the lobby.
class LVBGameDelegateChainThreads : public ::testing::Test {
protected:
    void SetUp() override { rig.Prepare(); }
    void TearDown() override {
        // If an assertion ends the test between the server's new count and the lobby's return, the
        // flag is still raised. The singleton outlives this fixture, so the flag is lowered here.
        whitelabel::WLUtility::GetInstance()->setForceReloadFlag(false);
        rig.Shutdown();
    }
    // Static and without parameters, so that its address can be passed to RunFramesUntil as the
    // condition to wait for.
    static bool ForceReloadPopupQueued() {
        zobrin::KSPopupManager* queue = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < queue->GetPopupQueueSize(); ++i)
            if (dynamic_cast<zobrin::ForceReloadPopup*>(queue->GetQueuedPopup(i))) return true;
        return false;
    }

    zbrtest::StartUpRig rig;
};

TEST_F(LVBGameDelegateChainThreads, AChangedReloadCountQueuesTheForceReloadPopupAtTheNextLobbyEntry) {
    ASSERT_TRUE(rig.server.IsRunning());
    // The server's replies all carry its reload count, as they do in service.
    ASSERT_TRUE(rig.server.Script(R"({"match":{},"action":{"reloadCount":4},"times":-1})"));
    ASSERT_TRUE(rig.StartUpToFirstScreen());
    ASSERT_EQ(KSGame::GetInstance()->getCurrentScreen(), "main_lobby");
    // Lets the start-up come to rest first, so the two checks below do not pass merely because
    // something was still on its way.
    rig.Settle();
    whitelabel::WLUtility* utility = whitelabel::WLUtility::GetInstance();
    // The replies of the start-up carried the count 4 and raised no flag: a first count is only
    // something to compare later ones with.
    EXPECT_FALSE(utility->getForceReloadFlag());
    EXPECT_FALSE(ForceReloadPopupQueued());

    // The server was reloaded: its replies carry a new count from now on.
    ASSERT_TRUE(rig.server.Reset());
    // 5 differs from the 4 known since the start-up, and this difference is what raises the flag.
    ASSERT_TRUE(rig.server.Script(R"({"match":{},"action":{"reloadCount":5},"times":-1})"));
    // The refresh is there to bring in a reply with the new count. That reply arrives while frames
    // run, so the test waits for the flag and does not check it at once.
    KSGame::GetUserDataManager()->UserDataRefreshServer("refresh");
    ASSERT_TRUE(rig.RunFramesUntil([utility] { return utility->getForceReloadFlag(); }, 3000));
    EXPECT_FALSE(ForceReloadPopupQueued()) << "nothing shows before the lobby comes up again";

    ASSERT_TRUE(KSGame::GetInstance()->LoadScreen("main_lobby", true));
    ASSERT_TRUE(rig.RunFramesUntil(&ForceReloadPopupQueued, 3000));
    // Queueing the popup lowers the flag, so the same reload is not demanded again at a later
    // entry.
    EXPECT_FALSE(utility->getForceReloadFlag());
    const std::vector<std::string> events = rig.HubEvents();
    // One event for each entry into the lobby, the start-up's and the one just loaded; the refresh
    // in between added none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "GAME_LAUNCH_POPUPS"), 2);
}

}  // namespace
