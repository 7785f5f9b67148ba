// The web-game host screen's life: the betting script built from the launch
// record, what construction sets up, the out-of-coins reload rule, the counted
// reveals that switch rotation on, HUD drawing, updates and touches, the back
// key, a lost render process, and what the unload hands back.
#include "webgames/screen/FennicBaseScreen.h"
#include "framework/core/BoxedNumber.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "support/JavaBridgeTest.h"
#include "support/WebGameTestKit.h"

#include <gtest/gtest.h>

namespace {

using fennics::FennicBaseScreen;
using fennics::FNMachineParams;
using kestova::KSCasinoManager;

// Java class name under which the bridge records calls and looks up answers. Recording and
// answering share this one string, so SleepSwitches reads back the same calls SetUp prepared for.
constexpr const char* kUtils = "com/zobrin/zbrjavalib/KSGenericUtils";

// Flags passed to the sleep switch, in call order, so {true, false} means one call that kept the
// device awake and then one that let it sleep. A call recorded without arguments counts as false
// instead of being skipped, so the list length still equals the number of calls.
std::vector<bool> SleepSwitches() {
    std::vector<bool> switches;
    for (const auto& call : jni::hosttest::recordedCallsTo(kUtils, "SetAutomaticSleepModeDisable"))
        switches.push_back(!call.args.empty() && call.args[0].asBool());
    return switches;
}

// Replaces the game data as a whole. JSON whose top level is not an object fails the cast, and
// null is then installed.
void InstallSheets(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
}

void InstallConfig(const std::string& json) {
    kestova::KSGameDataManager::GetInstance()->setGameConfig(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json)));
}

// Opens screens through the inherited helpers and adds the sleep-switch answer. The game data,
// configuration and rotation mode these tests change live in singletons, which outlast a single
// test.
class FennicBaseScreenTest : public zbrtest::WebGameTest {
protected:
    void SetUp() override {
        WebGameTest::SetUp();
        // The signature (Z)V takes one boolean and returns nothing, so an empty value serves as
        // the answer.
        jni::hosttest::registerAnswer(kUtils, "SetAutomaticSleepModeDisable", "(Z)V", jni::Value());
    }
    void TearDown() override {
        // Without these resets a visible-HUD configuration or an out-of-coins sheet from one test
        // would steer the screens of the next.
        InstallSheets("{}");
        kestova::KSGameDataManager::GetInstance()->setGameConfig(nullptr);
        zobrin::EngineUtils::GetInstance()->setAutoRotateMode(false);
        WebGameTest::TearDown();
    }
};

TEST_F(FennicBaseScreenTest, TheBettingScriptListsTheBetsAndFindsTheDefault) {
    const std::string head = "window.postMessage(JSON.stringify({ event: 'betting', coins: ";
    const struct {
        const char* name;
        bool hasList;
        std::vector<long long> bets;
        long long defaultBet;
        // Index handed in with the parameters. In rows with a matching bet it differs from the
        // expected index, so a lookup that never ran cannot pass.
        int launcherIndex;
        const char* coins;
        int index;
    } cases[] = {
        {"three bets", true, {100, 200, 500}, 200, 9, "[100,200,500]", 1},
        {"empty list keeps the launcher's index", true, {}, 200, 7, "[]", 7},
        {"no list keeps the launcher's index", false, {}, 200, 4, "[]", 4},
        {"a later equal bet wins", true, {200, 100, 200}, 200, 0, "[200,100,200]", 2},
        {"no equal bet keeps the launcher's index", true, {100, 300}, 200, 5, "[100,300]", 5},
        {"compared as 32-bit integers", true, {100, 200}, (1LL << 32) + 100, 9, "[100,200]", 0},
        {"large bets written whole", true, {5000000000LL}, 1, 3, "[5000000000]", 3},
    };
    // The 32-bit row has a default bet of 4294967396, which truncates to 100 and so matches
    // position 0. In the last row 5000000000 truncates to 705032704, which is not 1, so index 3
    // stays although the script prints the bet in full. With {200, 100, 200} the search must run
    // to the end, giving 2 and not 0.
    for (const auto& c : cases) {
        FNMachineParams params = Params();
        // Rows without a list keep what Params() supplies, and the script must still hold a valid
        // empty array.
        if (c.hasList) params.betList = Bets(c.bets);
        params.defaultBet = c.defaultBet;
        params.defaultBetIndex = c.launcherIndex;
        Open(params);
        EXPECT_EQ(screen->GetMachineParams().bettingScript,
                  head + c.coins + ", coins_index: " + std::to_string(c.index) + ", denom: [1] }), \"*\");")
            << c.name;
        EXPECT_EQ(screen->GetMachineParams().defaultBetIndex, c.index) << c.name;
        screen->UnloadContent();
    }

    // The casino utility's bet lists hold numbers, not texts.
    FNMachineParams params = Params();
    // Mixes long long and int boxes on purpose. The default of 300 sits in the int box at position
    // 2, so both widths must be readable for the printing and for the match.
    params.betList = engine::Array::create();
    params.betList->addObject(zobrin::BoxedNumber<long long>::numberWithValue(100));
    params.betList->addObject(zobrin::BoxedNumber<long long>::numberWithValue(5000000000LL));
    params.betList->addObject(zobrin::BoxedNumber<int>::numberWithValue(300));
    params.defaultBet = 300;
    Open(params);
    EXPECT_EQ(screen->GetMachineParams().bettingScript,
              head + "[100,5000000000,300], coins_index: 2, denom: [1] }), \"*\");");
    screen->UnloadContent();
}

TEST_F(FennicBaseScreenTest, ConstructionRevealsObservesKeepsAwakeAndMarksAWebGameOn) {
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    // The flag has to start out true, or finding it false after opening would prove nothing.
    ASSERT_TRUE(manager->getIsWebGameUnloaded());
    Open(Params(), fennics::kGameTypeKeno);
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_FALSE(manager->getIsWebGameUnloaded());
    // Comparing the whole list also proves that the switch was called exactly once.
    EXPECT_EQ(SleepSwitches(), std::vector<bool>{true});
    EXPECT_EQ(screen->GetGameFolder(), "FENNICS");
    EXPECT_EQ(screen->GetEnvironment(), 1);
    EXPECT_EQ(screen->GetGameType(), fennics::kGameTypeKeno);
    EXPECT_EQ(screen->GetLoadingImage(), "Logo.jpg");
    EXPECT_EQ(screen->GetPendingWin(), 0);
    EXPECT_EQ(screen->GetLastWager(), 0);
    EXPECT_FALSE(screen->GetInTutorial());
    EXPECT_TRUE(screen->GetReloadAtOutOfCoins());
    // Being revealed at construction does not count as a reveal; the count moves only with later
    // ScreenRevealed calls.
    EXPECT_EQ(screen->GetLoadCount(), 0);
    EXPECT_EQ(screen->GetLastAcceptedMessage(), "");
    // The HUD keeps its visible flag unless the configuration says the HUD is visible.
    EXPECT_TRUE(hud->getIsHudVisible());
}

TEST_F(FennicBaseScreenTest, AConfiguredVisibleHudIsSwitchedOffAtConstructionAndEachReveal) {
    // The configuration must be in place before Open, because construction already consults it.
    InstallConfig(R"({"isHudVisible":true})");
    Open(Params());
    EXPECT_FALSE(hud->getIsHudVisible());
    // Switched back on by hand, so the next check can only pass if ScreenRevealed hides the HUD
    // again.
    hud->setIsHudVisible(true);
    screen->ScreenRevealed();
    EXPECT_FALSE(hud->getIsHudVisible());
    screen->UnloadContent();
    EXPECT_TRUE(hud->getIsHudVisible());
}

// The oocReload list is indexed by web game type, and 0 turns the reload off. With [1,0], type 1
// reads 0 and gets false, type 0 reads 1 and gets true, and type 5 lies past the end and falls
// back to true. A missing list, row or sheet falls back to true as well.
TEST_F(FennicBaseScreenTest, OutOfCoinsReloadFollowsThePlatformSheetByWebGameType) {
    const struct {
        const char* sheets;
        int type;
        bool reload;
    } cases[] = {
        {R"({"platformDataConfig":[{"oocReload":[1,0]}]})", 1, false},
        {R"({"platformDataConfig":[{"oocReload":[1,0]}]})", 0, true},
        {R"({"platformDataConfig":[{"oocReload":[1,0]}]})", 5, true},
        {R"({"platformDataConfig":[{"oocReload":[]}]})", 0, true},
        {R"({"platformDataConfig":[{"other":1}]})", 1, true},
        {R"({"platformDataConfig":[]})", 1, true},
        {R"({})", 1, true},
    };
    for (const auto& c : cases) {
        InstallSheets(c.sheets);
        Open(Params(c.type));
        EXPECT_EQ(screen->IsMachineReloadAtOoc(c.type), c.reload) << c.sheets << " type " << c.type;
        screen->LoadContent();
        // After loading, the screen's stored flag must agree with the direct lookup for the same
        // type.
        EXPECT_EQ(screen->GetReloadAtOutOfCoins(), c.reload) << c.sheets << " type " << c.type;
        screen->UnloadContent();
    }
}

TEST_F(FennicBaseScreenTest, TheSecondRevealSwitchesRotationOnOnlyForAnAutoRotatingGame) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    for (bool autoRotate : {false, true}) {
        FNMachineParams params = Params();
        params.autoRotate = autoRotate;
        Open(params);
        // Empties the record of what opening produced, so the next comparison sees the reveal
        // alone.
        Take();
        screen->ScreenRevealed();
        EXPECT_EQ(Take(), std::vector<std::string>{"loaded"});
        // The first counted reveal leaves rotation off even for an auto-rotating game; the switch
        // happens when the count reaches 2.
        EXPECT_FALSE(utils->getAutoRotateMode());
        screen->ScreenRevealed();
        EXPECT_EQ(screen->GetLoadCount(), 2);
        EXPECT_EQ(utils->getAutoRotateMode(), autoRotate);
        screen->UnloadContent();
        EXPECT_FALSE(utils->getAutoRotateMode());
        EXPECT_EQ(screen->GetLoadCount(), 0);
        // After the unload the count starts again.
        screen->ScreenRevealed();
        EXPECT_FALSE(utils->getAutoRotateMode());
        // This is the second unload of the same screen, so unloading has to tolerate being
        // repeated.
        screen->UnloadContent();
    }
}

TEST_F(FennicBaseScreenTest, DrawUpdateTouchesAndTheBackKeyGoToTheCasino) {
    Open(Params());
    Take();
    screen->Draw();
    screen->Update(16);
    screen->HandleTouchAtX(10, 20);
    screen->HandleTouchMoveAtX(11, 21);
    screen->HandleTouchEndAtX(12, 22);
    // Reached through the touch-handler base as well.
    zobrin::ZBRInteractionHandler* handler = screen;
    handler->HandleTouchAtX(1, 2);
    screen->HandleBackButton();
    // One ordered list checks the sequence, the coordinates and the elapsed time together. The
    // back key asks for the exit popup through an event and does not unload the screen by itself.
    EXPECT_EQ(Take(), (std::vector<std::string>{"draw", "update 16", "touch 10,20", "move 11,21", "end 12,22",
                                                "touch 1,2", "event ExitGamePopup 0 0"}));
}

TEST_F(FennicBaseScreenTest, ALostRenderProcessIsReportedToTheCasinoWhileTheScreenLives) {
    Open(Params());
    Take();
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(FennicBaseScreen::kWebviewProcessTerminated);
    // Runs the posted notification through to its observers before the record is read.
    zbrtest::DeliverNotifications();
    EXPECT_EQ(Take(), std::vector<std::string>{"kvhtml webview_terminated"});
    screen->UnloadContent();
    // Discards whatever the unload itself recorded, so that an empty result afterwards speaks only
    // for the notification.
    Take();
    center->postNotification(FennicBaseScreen::kWebviewProcessTerminated);
    zbrtest::DeliverNotifications();
    EXPECT_TRUE(Take().empty());
}

TEST_F(FennicBaseScreenTest, UnloadingRefreshesTheHudLetsTheDeviceSleepAndHandsTheHudBack) {
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    FNMachineParams params = Params();
    engine::Array* bets = Bets({100, 200});
    // The test's own reference keeps the array alive after the screen lets go, so its count can
    // still be read; the release at the end balances it.
    bets->retain();
    params.betList = bets;
    const unsigned held = bets->retainCount();
    Open(params);
    // The screen holds exactly one reference of its own to the bet list.
    EXPECT_EQ(bets->retainCount(), held + 1);
    // Hidden by hand, so a visible HUD at the end must be the work of the unload.
    hud->setIsHudVisible(false);
    // Opening may already have refreshed the HUD, so only the difference across the unload is
    // compared.
    const int refreshes = hud->GetRefreshCount();
    screen->UnloadContent();
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    EXPECT_EQ(SleepSwitches(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(screen->getContentUnloaded());
    EXPECT_TRUE(manager->getIsWebGameUnloaded());
    EXPECT_TRUE(hud->getIsHudVisible());
    // The pointer is cleared along with the reference, so no later use or second unload can
    // release the array twice.
    EXPECT_EQ(screen->GetMachineParams().betList, nullptr);
    EXPECT_EQ(bets->retainCount(), held);
    bets->release();
}

TEST_F(FennicBaseScreenTest, AScreenLetGoOfWithoutItsUnloadLeavesNoObserverAndNoReferenceBehind) {
    FNMachineParams params = Params();
    engine::Array* bets = Bets({100});
    const unsigned held = bets->retainCount();
    params.betList = bets;
    // Built directly and not through Open, so the test owns the only creating reference and the
    // release below can end the screen's life without UnloadContent.
    auto* unloaded = new FennicBaseScreen("FENNICS", 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    unloaded->release();
    // A count back at its starting value shows that destruction gives up the bet list too.
    EXPECT_EQ(bets->retainCount(), held);
    Take();
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(FennicBaseScreen::kWebviewProcessTerminated);
    // A web message is tried as well as the notification, since the screen could have stayed
    // registered for either one.
    Post(R"({"event":"round_wager","wager":100})");
    EXPECT_TRUE(Take().empty());
}

}  // namespace
