// The product's game events through the hub and the casino delegate: the
// popups asked, the messages to the web game, the popup chain runs and the
// settings keys of each event name, the level-up quest action held until the
// round ends, the room unlock from a popup, the lobby start-up sequence, the
// background's marketing attributes, the foreground's delayed chain, the bonus-game asset of a room being
// loaded, the quest reload, the surfacing after the
// loading, the HUD refresh (balances, power-up count, daub-alert state) and
// the kept tutorial bonus game closed on the way back to the lobby.
#include "product/LVBGameDelegate.h"

#include "bingo/bonusgame/BonusGamePopup.h"
#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/KSDownloadQueue.h"
#include "quests/KSGenericAction.h"
#include "quests/KSQuestManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/QuestTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;

// Also the order in which TutorialKeysSet reports, so an expected list has to follow this table. A
// key that is not listed here is neither cleared nor seen by the tests.
const char* const kTutorialKeys[] = {"TutorialCompleted", "TutorialCompleted01", "TutorialCompleted02"};

// The product's own routing: the hub's events reach the casino delegate and
// from there the product's hook.
class ProductRouting : public zbrtest::RecordingDelegate {
public:
    // The qualified call skips the recorder's own HandleEvent, so the event takes the product's
    // real route, while what it leads to can still be noted by the recorder's other overrides.
    void HandleEvent(const std::string& name) override { whitelabel::WLGameDelegate::HandleEvent(name); }
};

// Base of the tests here: a real product delegate behind the hub, whose outward effects are
// recorded instead of shown. A test sets up the player's record and the product's flags, calls
// Send with an event name, then reads what that one event caused. Recorded lists are reached
// through `delegate`, product state through `product`; both point to the same object.
class LVBGameDelegateEventsTest : public zbrtest::CasinoTest {
protected:
    // Replaces the kit's plain recorder. The class made here must also be an LVBGameDelegate, or
    // the cast in SetUp yields null.
    zbrtest::RecordingDelegate* CreateDelegate() override { return new ProductRouting(); }
    // The base goes first because it provides `delegate`. The user defaults and the quest manager
    // are shared by the whole process, so both are reset here; otherwise a key or a running quest
    // set from an earlier test would change what the events do.
    void SetUp() override {
        CasinoTest::SetUp();
        product = dynamic_cast<lvb::LVBGameDelegate*>(delegate);
        ClearTutorialKeys();
        kestova::KSQuestManager::DistroyDataAfterFBSync();
    }
    // Tweens go first: a foreground event leaves a delayed chain run in the Tweener, and it must
    // not fire once the base has taken the delegate down.
    void TearDown() override {
        zobrin::Tweener::RemoveAllTweens();
        kestova::KSQuestManager::DistroyDataAfterFBSync();
        CasinoTest::TearDown();
    }
    // Clears the popups, the noted actions and the page's messages before sending, so what is read
    // afterwards belongs to this event alone. `screensAsked`, the tutorial keys and the rewards'
    // placements are not cleared: tests that check those clear them themselves or count from an
    // earlier size.
    void Send(const std::string& name) {
        delegate->popupsAsked.clear();
        delegate->ClearProductActions();
        zbrtest::Page().clearReceived();
        KSGame::GetInstance()->HandleEvent(name);
    }
    // The web game's post messages as "name message".
    static std::vector<std::string> Posted() {
        // Messages keep the order in which they were received. For example, a "post_message" text
        // {"name":"KS_CONNECTION_LOST","message":"ConnectionLost"} becomes "KS_CONNECTION_LOST
        // ConnectionLost"; texts of other events are dropped.
        std::vector<std::string> posted;
        for (const webview::ReceivedText& text : zbrtest::PostedToPage()) {
            Json::Value message;
            std::istringstream(text.text) >> message;
            if (text.event == "post_message")
                posted.push_back(message["name"].asString() + " " + message["message"].asString());
        }
        return posted;
    }
    // The popup chain's passes among the product's noted actions (a pass
    // notes the candidates it reaches too).
    std::vector<std::string> ChainPasses() const {
        // One entry per pass, so the size of the result is the number of runs and an empty result
        // means the chain did not run.
        std::vector<std::string> passes;
        for (const std::string& action : delegate->GetProductActions())
            if (action == "TriggerGamePriorityPopups") passes.push_back(action);
        return passes;
    }
    // Writes false instead of removing the keys; TutorialKeysSet reads with a default of false, so
    // a missing key and a false one look the same to it.
    static void ClearTutorialKeys() {
        for (const char* key : kTutorialKeys)
            zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, key);
    }
    static std::vector<std::string> TutorialKeysSet() {
        std::vector<std::string> set;
        for (const char* key : kTutorialKeys)
            if (zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, false)) set.push_back(key);
        return set;
    }
    lvb::LVBGameDelegate* product = nullptr;
};

// One table row per event name, with everything the event may cause. Empty lists matter as much as
// filled ones: they assert that the event asks no popup, posts nothing, runs no chain and sets no
// key.
TEST_F(LVBGameDelegateEventsTest, EventNamesAskTheirPopupsMessagesAndChainRuns) {
    const struct {
        std::string event;
        std::vector<std::string> popups;
        std::vector<std::string> posted;
        // Compared with ChainPasses, so other product actions that an event notes do not fail a
        // row.
        std::vector<std::string> actions;
        // Checked against the three keys of kTutorialKeys; a key with another name would go
        // unnoticed.
        std::vector<std::string> keys;
    } cases[] = {
        // Once, from the product's row: the network-lost popup and the web game told.
        {kestova::KSGameEvents::NetworkDisabled,
         {"NetworkDisconnect"},
         {"KS_CONNECTION_LOST ConnectionLost"},
         {},
         {}},
        // Reached by "contains" after the casino delegate's own row.
        {kestova::KSGameEvents::NetworkRetry, {}, {"KS_CONNECTION_RETRY NetworkRetry"}, {}, {}},
        {"NetworkRetry", {}, {"KS_CONNECTION_RETRY NetworkRetry"}, {}, {}},
        {kestova::KSGameEvents::NetworkEnabled, {}, {}, {}, {}},
        {"GAME_LAUNCH_POPUPS", {}, {}, {"TriggerGamePriorityPopups"}, {}},
        {"TutorialCompleted", {}, {}, {}, {"TutorialCompleted"}},
        {"TutorialCompleted02", {}, {}, {"TriggerGamePriorityPopups"}, {"TutorialCompleted02"}},
        {"PURCHASE_INITIATED", {}, {}, {}, {}},
        {"SOMETHING_NEW", {}, {}, {}, {}},
        // Exact names only: these contain a row's name but match none.
        {"GAME_LAUNCH_POPUPS_2", {}, {}, {}, {}},
        {"TutorialCompleted03", {}, {}, {}, {}},
    };
    // A player who has had the welcome popup: the chain's passes show nothing here.
    record->SetUserDataVariables(Event(R"({"welcomeBonusAwarded":"1"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Keys outlive an event and Send leaves them alone. Without this the "TutorialCompleted02"
        // row would also report "TutorialCompleted", set by the row before it.
        ClearTutorialKeys();
        Send(c.event);
        EXPECT_EQ(delegate->popupsAsked, c.popups);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_EQ(ChainPasses(), c.actions);
        EXPECT_EQ(TutorialKeysSet(), c.keys);
    }
}

// Level objectives: q_up needs two level-ups (one already counted), q_all
// counts every generic event, both in the set s_lvl.
constexpr const char* kLevelQuestSheets = R"({
    "Conditions":[{"id":"c_lvl","condition":"GE","type":"GLU","values":["glu_0"]},
                  {"id":"c_generic","condition":"E","type":"GENRE","values":["GENERIC"]}],
    "Objectives":[{"id":"o_up","count":"2","updateType":"incrementer","conditions":["c_generic","c_lvl"]},
                  {"id":"o_all","count":"100","updateType":"incrementer","conditions":["c_generic"]}],
    "ObjectiveLists":[{"id":"l_up","objectives":["o_up"]},{"id":"l_all","objectives":["o_all"]}],
    "Quests":[{"id":"q_up","objectiveLists":["l_up"]},{"id":"q_all","objectiveLists":["l_all"]}],
    "QuestSets":[{"id":"s_lvl","questList":["q_up","q_all"]}]})";

// Follows one level-up through its two stages: on LEVEL_UP the quest manager is merely asked
// whether the action would complete something, and on BINGO_GAMEPLAY_END the held action is
// applied to the counts.
TEST_F(LVBGameDelegateEventsTest, ALevelUpHoldsItsQuestActionUntilTheRoundEnds) {
    zbrtest::AddQuestSheets(kLevelQuestSheets);
    engine::Dictionary* questData = record->GetDailyChallengeDetails();
    // The quest ids are a JSON array, while QuestJson's result is read by key, so the array is
    // wrapped under a throwaway "a" and taken out again.
    questData->setObject(zbrtest::QuestJson(R"({"a":[{"id":"s_lvl"}]})")->objectForKey("a"), "activeQuests");
    // One of the two level-ups that o_up needs is already counted, so the next one completes it;
    // that is what makes the asked status true below.
    questData->setObject(zbrtest::QuestJson(R"({"o_up":{"ct":"1"}})"), "objectiveDetails");
    // Must follow the two entries above, since the quests are loaded from the player's record.
    // This first call loads and counts nothing; a call made while a set is running would hand it a
    // level action and spoil the counts below.
    product->InitAndUpdateQuests();
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    ASSERT_TRUE(quests->IsActiveQuestAvailable());
    // Cleared so that a true value after the event can come from nothing but the level-up.
    quests->setQuestActionStatus(false);

    Send("LEVEL_UP");
    EXPECT_EQ(product->getIsLevelUp(), 1);
    kestova::KSGenericAction* action = product->GetPendingLevelUpAction();
    ASSERT_NE(action, nullptr);
    // The action carries a level and nothing else: the bonus and gift fields stay at -1, so it
    // can't be taken for a bonus or gift action.
    EXPECT_EQ(action->level, kestova::KSLevelManager::GetInstance()->GetTriggeredLevelId());
    EXPECT_EQ(action->bonusType, -1);
    EXPECT_EQ(action->giftType, -1);
    EXPECT_EQ(action->bonusAmount, -1);
    EXPECT_EQ(action->giftAmount, -1);
    EXPECT_EQ(action->eventType, 0);
    EXPECT_TRUE(quests->getQuestActionStatus()) << "asked: the level-up would complete q_up";
    EXPECT_EQ(quests->GetUserObjectiveCount("o_up"), 1) << "asking counts nothing";

    // A second level-up before the round ends replaces the held action and is asked too.
    quests->setQuestActionStatus(false);
    // From here on `action` is not read again, because the delegate now holds another one in its
    // place.
    Send("LEVEL_UP");
    kestova::KSGenericAction* second = product->GetPendingLevelUpAction();
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(quests->getQuestActionStatus());

    // Two level-ups were sent but one action is held, so one is applied: o_up goes from 1 to 2 and
    // o_all from 0 to 1. Applying both would give 3 and 2.
    Send("BINGO_GAMEPLAY_END");
    EXPECT_EQ(product->GetPendingLevelUpAction(), nullptr);
    EXPECT_EQ(quests->GetUserObjectiveCount("o_up"), 2);
    EXPECT_EQ(quests->GetUserObjectiveCount("o_all"), 1) << "applied once";
    // With nothing held, the end of a round must leave the counts as they are.
    Send("BINGO_GAMEPLAY_END");
    EXPECT_EQ(quests->GetUserObjectiveCount("o_all"), 1);
}

// The unlock needs two pieces of state: the popup's name and the in-progress flag. The name alone
// opens nothing and is kept for later; with the flag set, the event uses up both.
TEST_F(LVBGameDelegateEventsTest, TheUnlockPopupOpensOnlyWhileARoomUnlockIsInProgress) {
    product->setNextUnlockRoomData("RoomUnlock:LVB_PU");
    Send("UNLOADING_UNLOCK_ROOM_POPUP");
    EXPECT_TRUE(delegate->popupsAsked.empty());
    EXPECT_EQ(product->getNextUnlockRoomData(), "RoomUnlock:LVB_PU");

    product->setIsRoomUnlockingInProgress(true);
    Send("UNLOADING_UNLOCK_ROOM_POPUP");
    // The stored text is passed on unchanged as the popup's name, "RoomUnlock:" prefix included.
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"RoomUnlock:LVB_PU"});
    EXPECT_FALSE(product->getIsRoomUnlockingInProgress());
    EXPECT_EQ(product->getNextUnlockRoomData(), "");

    // Loading the room from the popup forgets the unlock.
    product->setIsRoomUnlockingInProgress(true);
    product->setNextUnlockRoomData("RoomUnlock:LVB_HA");
    // The other way out of the unlock: flag and name are cleared as above, but no popup is asked,
    // since the player is already on the way to the room.
    Send("LOADING_UNLOCK_ROOM_FROM_POPUP");
    EXPECT_FALSE(product->getIsRoomUnlockingInProgress());
    EXPECT_EQ(product->getNextUnlockRoomData(), "");
    EXPECT_TRUE(delegate->popupsAsked.empty());
}

// Sends the same launch event twice with different flags. The first pass asks for rewards and
// shows the due tutorial popup; the second takes the surfacing branch. The popup chain runs once
// in both.
TEST_F(LVBGameDelegateEventsTest, TheLobbyStartUpRewardsOrSurfacesThenRunsTheChainAndTheTutorialReward) {
    kestova::KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    ASSERT_NE(rewards, nullptr);
    kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager();
    ASSERT_NE(tutorials, nullptr);
    // The placements list only grows, and set-up may already have added to it, so the test
    // compares the part after this size.
    const size_t asked = rewards->GetTriggeredPlacements().size();

    zbrtest::InstallPlainTutorials(1);
    ASSERT_TRUE(tutorials->SetTutorialValues(2));
    // Marks the tutorial's end popup as due. The event clears the mark when it shows the popup,
    // which is why the second launch does not show another.
    tutorials->setShowRewardPopup(true);
    // Starting from the loading state lets the test see the event itself move the lobby to
    // reached.
    product->setLobbyStatus(lvb::LVBGameDelegate::kLobbyLoading);
    Send("GAME_LAUNCH_POPUPS");
    // No server reward shows: the lobby's leaderboard rewards are asked next.
    const std::vector<std::string> placements(rewards->GetTriggeredPlacements().begin() + asked,
                                              rewards->GetTriggeredPlacements().end());
    EXPECT_EQ(placements, (std::vector<std::string>{"MainLobby", "MainLobby_Launch", "MainLobby"}));
    EXPECT_EQ(product->getLobbyStatus(), lvb::LVBGameDelegate::kLobbyReached);
    EXPECT_EQ(ChainPasses(), std::vector<std::string>{"TriggerGamePriorityPopups"});
    zobrin::KSGenericPopup* endPopup = tutorials->getTutorialPopup();
    ASSERT_NE(endPopup, nullptr) << "the due end popup is shown";
    EXPECT_EQ(endPopup->GetConfiguration().widgetLayoutName, "TutorialEndPopup_layout_widget");
    EXPECT_FALSE(tutorials->getShowRewardPopup());
    EXPECT_FALSE(product->getShowSurfacing());

    // Back from the leaderboard: surfacing instead of the rewards.
    product->setCheckLBOnLobbyReEnter(true);
    Send("GAME_LAUNCH_POPUPS");
    // Still the three placements of the first launch: the surfacing branch asks for none.
    EXPECT_EQ(rewards->GetTriggeredPlacements().size(), asked + 3);
    EXPECT_FALSE(product->getCheckLBOnLobbyReEnter());
    EXPECT_TRUE(product->getShowSurfacing());
    EXPECT_EQ(ChainPasses(), std::vector<std::string>{"TriggerGamePriorityPopups"});
    EXPECT_EQ(tutorials->getTutorialPopup(), endPopup) << "shown once";
}

// The delay is counted in Tweener updates, so the test drives them by hand and no real time
// passes. Of the four screens, the three lobbies get the chain and "Machine" does not.
TEST_F(LVBGameDelegateEventsTest, ComingBackToALobbyRunsTheChain480FramesLater) {
    const struct {
        const char* screen;
        bool chain;
    } cases[] = {{"main_lobby", true}, {"lum_lobby", true}, {"wis_lobby", true}, {"Machine", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Drops whatever is still pending, so a run seen in this row was scheduled by this row's
        // event.
        zobrin::Tweener::RemoveAllTweens();
        product->setActiveScreenName(c.screen);
        Send("APP_ENTER_FOREGROUND");
        for (int frame = 0; frame < 480; ++frame) zobrin::Tweener::UpdateTweens();
        EXPECT_TRUE(ChainPasses().empty());
        // Two more updates give the delay a frame of slack. The passes add up because nothing is
        // sent meanwhile, so exactly one pass also shows that the run does not repeat.
        for (int frame = 0; frame < 2; ++frame) zobrin::Tweener::UpdateTweens();
        EXPECT_EQ(ChainPasses().size(), c.chain ? 1u : 0u);
    }
}

// Three states in turn: no active quests, active quests with none loaded, and a set already
// running. The refresh event and the lobby's InitAndUpdateQuests agree on the first and differ on
// the last.
TEST_F(LVBGameDelegateEventsTest, QuestsLoadWhenThePlayerHasActiveQuestsAndNoneRuns) {
    zbrtest::AddQuestSheets(kLevelQuestSheets);
    engine::Dictionary* questData = record->GetDailyChallengeDetails();
    ASSERT_NE(questData, nullptr);
    // Empty progress, so the counters start at 0 and the values of 1 at the end come from the
    // single level action.
    questData->setObject(engine::Dictionary::create(), "objectiveDetails");

    // No "activeQuests": neither the refresh nor the lobby loads anything.
    Send("USERDATA_REFRESH_UPDATE");
    product->InitAndUpdateQuests();
    EXPECT_EQ(kestova::KSQuestManager::GetInstance()->getQuests(), nullptr);
    EXPECT_FALSE(kestova::KSQuestManager::GetInstance()->IsActiveQuestAvailable());

    questData->setObject(zbrtest::QuestJson(R"({"a":[{"id":"s_lvl"}]})")->objectForKey("a"), "activeQuests");
    Send("USERDATA_REFRESH_UPDATE");
    // Fetched after the load; the checks further down compare against this pointer to show that
    // the manager was not rebuilt.
    kestova::KSQuestManager* quests = kestova::KSQuestManager::GetInstance();
    ASSERT_NE(quests->getQuests(), nullptr);
    EXPECT_NE(quests->GetQuest("q_up"), nullptr) << "read from the five sheets";
    EXPECT_EQ(quests->getNotificationDelegate(), product);
    ASSERT_NE(quests->getActiveQuestIds(), nullptr);
    // Counts sets, not quests: s_lvl is one entry although it holds q_up and q_all.
    EXPECT_EQ(quests->getActiveQuestIds()->count(), 1u);
    ASSERT_TRUE(quests->IsActiveQuestAvailable());

    // A set runs now: the refresh leaves it, the lobby hands it a level action.
    engine::Dictionary* loaded = quests->getQuests();
    Send("USERDATA_REFRESH_UPDATE");
    EXPECT_EQ(kestova::KSQuestManager::GetInstance(), quests);
    EXPECT_EQ(quests->getQuests(), loaded);
    // With a set running, this call counts a level action instead of loading. It meets the
    // conditions of both objectives, so o_up and o_all each go from 0 to 1.
    product->InitAndUpdateQuests();
    EXPECT_EQ(kestova::KSQuestManager::GetInstance(), quests);
    EXPECT_EQ(quests->GetUserObjectiveCount("o_all"), 1);
    EXPECT_EQ(quests->GetUserObjectiveCount("o_up"), 1);
}

TEST_F(LVBGameDelegateEventsTest, TheLoadingEndSurfacesOnlyOnceTheWelcomeBonusIsAwarded) {
    const struct {
        bool awarded;
        bool surfacing;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awarded);
        // The event turns surfacing on but is not relied on to turn it off, so each row starts
        // from false.
        product->setShowSurfacing(false);
        // The pieces join into {"welcomeBonusAwarded":"1"} or {"welcomeBonusAwarded":"0"}; the
        // record takes the flag as text.
        record->SetUserDataVariables(
            Event(std::string(R"({"welcomeBonusAwarded":")") + (c.awarded ? "1" : "0") + R"("})"));
        Send("LOADING COMPLETED");
        EXPECT_EQ(product->getShowSurfacing(), c.surfacing);
    }
}

// A HUD that keeps what it is shown.
class ShownHud : public kestova::KSGenericHud {
public:
    explicit ShownHud(kestova::KSGameDelegate* delegate) : KSGenericHud(delegate, "Hud", true, 0) {}
    void SetPrimaryCurrencyInHUD(int64_t value) override { coins = value; }
    void SetSecondaryCurrencyInHUD(int64_t value) override { energy = value; }
    void SetXPInHUD(int64_t value) override { xp = value; }
    // -1 stands for "never written", so a refresh that skips a setter can't pass for one that
    // showed zero.
    int64_t coins = -1, energy = -1, xp = -1;
};

// Checks the numbers handed to the HUD's setters, with no layout or labels involved; LabelHudTest
// covers the text on screen.
TEST_F(LVBGameDelegateEventsTest, TheHudRefreshShowsTheRecordUnlessUpdatesAreOff) {
    auto* shown = new ShownHud(delegate);
    kestova::KSCasinoManager::GetInstance()->setHUD(shown);
    record->SetUserDataVariables(Event(R"({"coins":"1200","energy":"35"})"));
    Send("REFRESH_HUD");
    EXPECT_EQ(shown->coins, 1200);
    EXPECT_EQ(shown->energy, 35);
    EXPECT_EQ(shown->xp, static_cast<int64_t>(kestova::KSLevelManager::GetInstance()->GetLevelBarProgress()));

    // The record changes to 5 coins while updates are off. The HUD keeping 1200 shows that the
    // refresh was held back, not that it wrote the same value again.
    shown->setDisableUpdate(true);
    record->SetUserDataVariables(Event(R"({"coins":"5"})"));
    Send("REFRESH_HUD");
    EXPECT_EQ(shown->coins, 1200);
    // The manager gets the fixture's HUD back before this one is released, so it is not left
    // pointing at a HUD that is gone.
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    shown->release();
}

// A HUD layout with the labels the refresh writes, and its fonts.
class LabelHudTest : public LVBGameDelegateEventsTest {
protected:
    // Layout, font configuration and font files are packaged before the HUD is built, since the
    // HUD finds its labels through them.
    void SetUp() override {
        LVBGameDelegateEventsTest::SetUp();
        const std::string layout = R"({"screenName": "LabelHud", "objects": [
          {"name": "PrimaryCurrency", "type": "Label", "x": 120, "y": 20, "w": 160, "h": 30},
          {"name": "SecondaryCurrency", "type": "Label", "x": 300, "y": 20, "w": 120, "h": 30},
          {"name": "PowerupsCount", "type": "Label", "x": 420, "y": 20, "w": 60, "h": 30},
          {"name": "DaubAlertLabel", "type": "Label", "x": 500, "y": 20, "w": 60, "h": 30},
          {"name": "Level", "type": "Label", "x": 40, "y": 20, "w": 60, "h": 30}]})";
        std::vector<std::pair<std::string, std::string>> assets;
        // The same layout under four device names, so the test does not depend on which device the
        // loader takes the run for.
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("LabelHud_layout_") + device + ".json", layout);
        assets.emplace_back("HUDFontConfig.json", R"({"labels": {"PrimaryCurrency": "small",
          "SecondaryCurrency": "small", "PowerupsCount": "small", "DaubAlertLabel": "small", "Level": "small"},
          "fonts": [{"id": "small", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 0.5}]})");
        for (const char* font : {"TestFont.fnt", "TestFont.png", "TestFont-hd.fnt", "TestFont-hd.png"})
            assets.emplace_back(std::string("fonts/") + font, Fixture(std::string("ui/fonts/") + font));
        folders.SetPackagedAssets(assets);
        labelled = new kestova::KSGenericHud(delegate, "LabelHud", true, 0);
        kestova::KSCasinoManager::GetInstance()->setHUD(labelled);
    }
    // Runs in the reverse order of SetUp: the manager lets go of this HUD, the HUD is released,
    // then the base goes down with its own HUD in place again.
    void TearDown() override {
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        engine::safeRelease(labelled);
        LVBGameDelegateEventsTest::TearDown();
    }
    // Opened as binary because the fonts include PNG images. A file that can't be opened gives an
    // empty string, not an error.
    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/" + name, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        return data.str();
    }
    // The label's text once every count-up has ended.
    std::string Shown(const std::string& name) {
        // Labels count up to their value over several updates, so reading at once could give a
        // number on the way. The limit of 400 updates turns a count-up that never ends into a
        // failed comparison instead of a hang.
        for (int frame = 0; frame < 400 && labelled->getRollupStarted(); ++frame) labelled->Update(16);
        zobrin::KSNumberIncrementerLabel* label = labelled->GetHudLabel(name);
        // A missing label gives a marker text, so the comparison fails readably instead of reading
        // through a null pointer.
        return label ? label->GetText() : "<no label>";
    }
    kestova::KSGenericHud* labelled = nullptr;
};

TEST_F(LabelHudTest, TheHudRefreshShowsThePowerUpCountAndTheDaubAlertState) {
    constexpr int64_t kNow = 1700000000;
    // Pins the clock that the alert's end is compared with, so the rows can sit seconds either
    // side of it and give the same result on any day.
    KSGame::GetUserDataManager()->SetServerTime(kNow);
    record->SetUserDataVariables(Event(R"({"powerUps":{"powerItem1":"3","powerItem2":"4"}})"));
    engine::Dictionary* powerUps = record->GetPowerUps();
    ASSERT_NE(powerUps, nullptr);
    // 3 + 4 over the two items: the HUD shows the sum, not the number of different items.
    ASSERT_EQ(record->GetUserPowerUpCount(), 7);

    const struct {
        // The alert runs while this lies after the server time: kNow + 5 is still ACTIVE, kNow - 1
        // is BUY, and 0, no alert at all, is BUY too.
        int64_t alertEnds;
        bool tutorial;
        const char* shown;
    } cases[] = {
        {kNow + 3600, false, "ACTIVE"},
        {kNow + 5, false, "ACTIVE"},
        {kNow - 1, false, "BUY"},
        {0, false, "BUY"},
        // The game-play tutorial hides a running daub alert.
        {kNow + 3600, true, "BUY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alertEnds - kNow);
        record->SetUserDataVariables(Event(R"({"daubAlertTime":")" + std::to_string(c.alertEnds) + R"("})"));
        // Set in every row, so the last row's tutorial state can't depend on the order of the
        // table.
        product->setGamePlayTutorialInProgress(c.tutorial);
        Send("REFRESH_HUD");
        EXPECT_EQ(Shown("DaubAlertLabel"), c.shown);
        EXPECT_EQ(Shown("PowerupsCount"), "7");
    }
    product->setGamePlayTutorialInProgress(false);

    // The count stays a number after the refresh: a later grant counts it up.
    powerUps->setObject(zobrin::ZBRString::createWithString("6"), "powerItem2");
    product->DailyBonusGameOver();
    EXPECT_EQ(Shown("PowerupsCount"), "9");

    // With the HUD's updates off the refresh leaves every label alone.
    labelled->setDisableUpdate(true);
    // The total would now be 3 + 1 = 4 and the alert runs for another 60, so a refresh that got
    // through would show "4" and "ACTIVE" instead of the old "9" and "BUY".
    powerUps->setObject(zobrin::ZBRString::createWithString("1"), "powerItem2");
    record->SetUserDataVariables(Event(R"({"daubAlertTime":")" + std::to_string(kNow + 60) + R"("})"));
    Send("REFRESH_HUD");
    EXPECT_EQ(Shown("PowerupsCount"), "9");
    EXPECT_EQ(Shown("DaubAlertLabel"), "BUY");
}

// The delegate keeps the tutorial's bonus game popup after opening it. Going back to the lobby has
// to close that popup and drop the kept pointer at once, even though the popup takes some frames
// to leave the queue.
TEST_F(LVBGameDelegateEventsTest, ShowLobbyClosesAndForgetsTheKeptTutorialBonusGame) {
    // This test needs a real BonusGamePopup in the queue and not just its noted name; the cast
    // below checks that it got one.
    delegate->productPopups = true;
    product->setPreviousScreen("main_lobby");
    KSGame::GetInstance()->LoadPopup("BG_Tutorial:ha_set", true, false, nullptr);
    for (int frame = 0; frame < 2; ++frame) Frame();
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    auto* kept = dynamic_cast<lvb::BonusGamePopup*>(product->GetKeptBonusGamePopup());
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);

    // Send does not clear this list, so it is emptied by hand to leave just the screen that
    // ShowLobby asks for.
    delegate->screensAsked.clear();
    Send("ShowLobby");
    EXPECT_EQ(product->GetKeptBonusGamePopup(), nullptr);
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
    EXPECT_EQ(whitelabel::MachineLoader::getInstance()->GetCurrentLoader(), nullptr);
    // Closing is animated, so both the tweens and the frames have to advance. The limit of 60
    // frames makes a popup that never leaves fail the check below instead of looping forever.
    for (int frame = 0; frame < 60 && popups->GetPopupQueueSize() > 0; ++frame) {
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    EXPECT_EQ(popups->GetPopupQueueSize(), 0) << "the popup went";

    // Nothing is kept any more: a second return closes nothing and still goes back.
    delegate->screensAsked.clear();
    Send("ShowLobby");
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
    // The tutorial manager outlives this test's steps, so the in-progress state left by the
    // tutorial popup is cleared.
    if (kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager())
        tutorials->setTutorialInProgress(false);
}

// The asset is found in three steps: the room LVB_PU names the collectible set pu_set, that set
// names PU_SetAssets, and the pack with this id is queued for download.
TEST_F(LVBGameDelegateEventsTest, LoadingABingoRoomExtractsTheBonusGameAssetOfItsCollectibleSet) {
    using zobrin::KSAssetDownloadManager;
    // The download manager is a singleton; purging it first drops queues and records of earlier
    // tests, which would upset the count of 1 below.
    KSAssetDownloadManager::Purge();
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    std::string packs;
    // Builds two catalogue entries that differ in name alone, with a comma before the second, so
    // the test can tell the right pack from merely some pack.
    for (const char* pack : {"PU_SetAssets", "HA_SetAssets"})
        packs += std::string(packs.empty() ? "" : ",") + R"({"id":")" + pack + R"(","assetURL":"packs/)" +
                 pack + R"(.zip","checksum":"c","fileDestination":")" + pack + R"(","assetStatus":"0"})";
    data->setMachineData(Event(R"({"casinoAssets":[)" + packs + R"(],"BingoMachineConfig":{"machines":[
        {"machine_identifier":"LVB_PU","collectibleID":"pu_set"},
        {"machine_identifier":"LVB_HA","collectibleID":"ha_set"}]}})"));
    // The sets are listed in the opposite order to the rooms, so matching by position instead of
    // by title would queue the wrong pack.
    data->setGameData(Event(R"({"collectibleSet":[{"title":"ha_set","setAssetId":"HA_SetAssets"},
        {"title":"pu_set","setAssetId":"PU_SetAssets"}]})"));
    KSAssetDownloadManager* assets = KSAssetDownloadManager::GetInstance();
    // Comes after the machine data is set, because the asset records are built from its
    // casinoAssets list.
    assets->InitAssetDownloadManager();
    assets->setPauseDownload(true);  // a queued pack shows as started without a transfer

    Send("LOAD_BINGO_MACHINE: LVB_PU");
    zobrin::KSDownloadQueue* queue = assets->GetQueue("BonusGame");
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->GetDownloadCount(), 1u);
    EXPECT_EQ(assets->GetAssetRecord("PU_SetAssets")->assetStatus, zobrin::AssetsVO::kDownloadStarted);
    EXPECT_NE(assets->GetAssetRecord("HA_SetAssets")->assetStatus, zobrin::AssetsVO::kDownloadStarted);

    // A room the catalogue lacks extracts nothing.
    Send("LOAD_BINGO_MACHINE: LVB_XX");
    EXPECT_EQ(queue->GetDownloadCount(), 1u);

    // These singletons outlive the test, so the manager is purged and the made-up catalogue
    // removed before the next test runs.
    KSAssetDownloadManager::Purge();
    data->setGameData(nullptr);
    data->setMachineData(nullptr);
}

// Entering the tutorial room saves the current screen as the previous one, and ShowLobby later
// goes back to that saved name.
TEST_F(LVBGameDelegateEventsTest, TheTutorialEntersItsRoomAndShowLobbyGoesBackToTheScreenBefore) {
    product->setCurrentScreen("main_lobby");
    Send("TutorialCompleted01");
    EXPECT_EQ(product->getPreviousScreen(), "main_lobby");
    EXPECT_EQ(product->getCurrentScreen(), "Machine");
    EXPECT_EQ(TutorialKeysSet(), std::vector<std::string>{"TutorialCompleted01"});
    // The room is entered through a dummy screen that carries the machine's id and category; the
    // cast is null if another screen is on top.
    auto* dummy = dynamic_cast<kestova::KSDummyScreen*>(
        zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetMachineId(), "LVB_HA");
    EXPECT_EQ(dummy->GetCategory(), kestova::KSMachineCategoryBingo);

    delegate->screensAsked.clear();
    Send("ShowLobby");
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
}

// Both delegates react to the background event, so the recorded calls show the order of the two
// rows as well as the values.
TEST_F(LVBGameDelegateEventsTest, GoingToTheBackgroundGivesTheMarketingSdkTheCurrencies) {
    // Started before the event, so that the SDK is there to receive the attributes.
    zbrtest::StartMarketingAutomation();
    record->SetUserDataVariables(Event(R"({"coins":"1200","energy":"35"})"));
    Send("APP_ENTER_BACKGROUND");
    // The casino delegate's row sends the coins and XP too; the product's follows it.
    const auto coinsAndXp = zbrtest::MarketingCalls("SetUserAttributesCoinAndXP");
    // The first call is the casino delegate's and the second the product's, so index 1 is the one
    // this test is about. Energy is sent once, with no second call from the other row.
    ASSERT_EQ(coinsAndXp.size(), 2u);
    EXPECT_EQ(coinsAndXp[1].args[0].asLong(), 1200);
    const auto energy = zbrtest::MarketingCalls("SetUserAttributeEnergy");
    ASSERT_EQ(energy.size(), 1u);
    EXPECT_EQ(energy[0].args[0].asLong(), 35);
}

}  // namespace
