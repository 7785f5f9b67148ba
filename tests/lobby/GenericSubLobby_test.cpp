// The sub-lobbies: every screen id of the casino factory's table entered from
// the main lobby and on the way back from a machine (platform events, the
// machine strip and its reveal, the return handling), the rank-up animation
// or the surfacing popups after a return, the low-on-coins attribute, the
// music, the layout's buttons and embedded widgets, the back key and the
// controllers given back when the lobby goes.
#include "lobby/GenericSubLobby.h"

#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KSIconsContainer.h"
#include "marketing/KSPlacementManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/assets/CustomAssetsManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::GenericSubLobby;
using kestova::GenericSubLobbyView;

// The sub-lobby buttons the casino delegate hands to the product.
class SubLobbyDelegate : public zbrtest::RecordingDelegate {
public:
    // Records the button's name and does nothing more, so a test can see what a tap passed on
    // without a screen opening.
    void HandleWLSubLobbyButton(const std::string& name) override { subLobbyButtons.push_back(name); }
    std::vector<std::string> subLobbyButtons;
};

// Reads the whole file in binary mode, so its bytes come through unchanged. A file that cannot be
// opened gives an empty string and no failure here; the trouble would show up later, in whatever
// uses the text.
std::string FixtureText(const std::string& relative) {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the sweep over all lobby ids. When the screen is null the other names are null too,
// and the test must stop before it uses them.
struct LobbyCase {
    const char* id;
    const char* view;
    const char* controller;
    // The platform event's screen; null when the factory builds no lobby.
    const char* screen;
    // The machine strip's controller.
    const char* strip;
};

// Several lobbies share a strip controller: keno-bingo uses keno's and table games uses
// blackjack's. The strip name alone therefore does not tell which lobby is open; the view and
// controller names do.
const LobbyCase kLobbies[] = {
    {"slots_lobby", "SlotSublobbyView", "SlotsLobbyController", "SlotsLobby", "SlotWidgetContoller"},
    {"SLOTS_LOBBY", "SlotSublobbyView", "SlotsLobbyController", "SlotsLobby", "SlotWidgetContoller"},
    {"bingo_lobby", "BingoSubLobbyView", "BingoLobbyController", "BingoLobby", "BingoWidgetContoller"},
    {"BINGO_LOBBY", "BingoSubLobbyView", "BingoLobbyController", "BingoLobby", "BingoWidgetContoller"},
    {"poker_lobby", "PokerSublobbyView", "PokerLobbyController", "PokerLobby",
     "PokerWidgetScrollerContoller"},
    {"POKER_LOBBY", "PokerSublobbyView", "PokerLobbyController", "PokerLobby",
     "PokerWidgetScrollerContoller"},
    {"blackjack_lobby", "BlackjackSublobbyView", "BlackjackLobbyController", "BlackjackLobby",
     "BlackjackWidgetContoller"},
    {"BLACKJACK_LOBBY", "BlackjackSublobbyView", "BlackjackLobbyController", "BlackjackLobby",
     "BlackjackWidgetContoller"},
    {"keno_lobby", "KenoSublobbyView", "KenoLobbyController", "KenoLobby", "KenoWidgetContoller"},
    {"KENO_LOBBY", "KenoSublobbyView", "KenoLobbyController", "KenoLobby", "KenoWidgetContoller"},
    {"kenobingo_lobby", "KenoBingoSublobbyView", "KenoBingoLobbyController", "KenoBingoLobby",
     "KenoWidgetContoller"},
    {"KENOBINGO_LOBBY", "KenoBingoSublobbyView", "KenoBingoLobbyController", "KenoBingoLobby",
     "KenoWidgetContoller"},
    {"tablegames_lobby", "TableGamesSublobbyView", "TableGamesLobbyController", "TableGamesLobby",
     "BlackjackWidgetContoller"},
    {"TABLEGAMES_LOBBY", "TableGamesSublobbyView", "TableGamesLobbyController", "TableGamesLobby",
     "BlackjackWidgetContoller"},
    // No model for roulette: no view, so no lobby.
    {"roulette_lobby", nullptr, nullptr, nullptr, nullptr},
    {"ROULEETTE_LOBBY", nullptr, nullptr, nullptr, nullptr},
};

// Enter builds a lobby the way the casino factory does and puts it on the screen stack, Step
// drives the frames, and the counting helpers read what the delegate and the marketing managers
// recorded. Those managers are shared by the whole process, so leftovers have to be cleared
// between visits.
class GenericSubLobbyTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        delegate = new SubLobbyDelegate();
        InstallDelegate(delegate);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        // Entries every sub-lobby layout shares. "Unknown" has a type that no builder knows, which
        // lets a test check that such an entry is passed over without harming the rest.
        const std::vector<zbrtest::LayoutEntry> common = {
            {"LobbyMachineWidget", "Widget", 300, 200},
            {"InfoButton", "Button", 40, 40},
            {"Glow", "Animation", 100, 40},
            {"Unknown", "Mystery", 10, 10},
        };
        zbrtest::Assets extra;
        auto add = [&extra](const zbrtest::Assets& assets) {
            extra.insert(extra.end(), assets.begin(), assets.end());
        };
        for (const char* layout : {"BingoSubLobby", "KenoSubLobby", "BlackjackSubLobby"})
            add(zbrtest::ScreenLayout(layout, common));
        std::vector<zbrtest::LayoutEntry> slots = common;
        // Only the slots layout gets this embedded widget, so the slots lobby ends up with two
        // child controllers, the strip's and this one's.
        slots.push_back({"HourlyBonusWidget", "CustomWidget", 60, 260});
        add(zbrtest::ScreenLayout("SlotsSubLobby", slots));
        std::vector<zbrtest::LayoutEntry> poker = common;
        for (const char* side :
             {"PreviewMachineWidget", "NewlyAddedMachineWidget", "MostPlayedMachineWidget"})
            poker.push_back({side, "Widget", 300, 100});
        add(zbrtest::ScreenLayout("VideoPokerSubLobby", poker));
        // Every machine widget is the test strip.
        const std::string strip = FixtureText("ui/lobby/IconContainer_layout_widget.json");
        // The suffix makes the file name, so "SlotsWidget" becomes SlotsWidget_layout_widget.json.
        // All of them hold the same strip layout, and differences between lobbies come from code
        // and not from fixtures.
        for (const char* layout :
             {"SlotsWidget", "BingoLobbyWidget", "KenoLobbyWidget", "BlackjackLobbyWidget",
              "VideoPokerLobbyWidget", "PokerPreviewWidget", "PokerTopFeaturedWidget",
              "PokerNewlyAddedWidget", "PokerMostPlayedWidget"})
            extra.emplace_back(std::string(layout) + "_layout_widget.json", strip);
        // These are for the test that builds a "TopHUD"; the HUD made below has an empty layout
        // name.
        for (const char* file :
             {"TopHUD_layout_iPhone4.json", "TopHUD_layout_iPhone5.json", "HUDFontConfig.json"})
            extra.emplace_back(file, FixtureText(std::string("hud/") + file));
        // Has to come before the HUD and any lobby are created, because they find their layouts
        // among the packaged files.
        zbrtest::PackageSysPopupFixtures(folders, {"InfoButton", "Glow"}, extra);

        hud = new kestova::KSGenericHud(delegate, "", true, 4);
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        // The casino manager holds its own reference, so the creator's can go. From here on the
        // hud pointer is borrowed and lives only as long as the manager keeps that HUD.
        hud->release();
        kestova::KSGame::GetInstance()->setStatusMusic(true);
        // After the music setting is switched on, the audio record is wiped so that each test
        // begins in silence.
        engine::hosttest::resetAudio();
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        kestova::KSPlacementManager::GetInstance()->ClearTriggers();
        // With no rank-up pending and none shown, a return takes the ordinary path to the
        // surfacing popups unless a test sets these flags itself.
        kestova::KSGame::GetLeaderboardManager()->setShowRankUpAnimation(false);
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
        whitelabel::WLUtility::GetInstance()->setIsOOCAttributeSet(false);
        whitelabel::WLUtility::GetInstance()->setLastBet(0);
        zbrtest::StartMarketingAutomation();
        machine = new kestova::KSMachineVO();
        // The fixture's own hold on the machine. A return makes the delegate drop its active
        // machine, yet the pointer is still compared and handed out again afterwards; TearDown
        // releases it.
        machine->retain();
    }
    void TearDown() override {
        // The screens go first, while the HUD, the delegate and the game data that they use still
        // exist.
        manager->RemoveAllScreens();
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        kestova::KSGame::GetLeaderboardManager()->setShowRankUpAnimation(false);
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
        whitelabel::WLUtility::GetInstance()->setIsOOCAttributeSet(false);
        whitelabel::WLUtility::GetInstance()->setLastBet(0);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        zobrin::CustomAssetsManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        // The delegate lets go of the machine before the fixture gives up its own reference.
        delegate->setActiveMachine(nullptr);
        machine->release();
        HubTest::TearDown();
    }

    // One frame of the game: queued notifications, then tweens, then the frame itself. Something
    // posted between two steps takes effect in the next one.
    static void Step() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    // The lobby the casino factory builds for the id, pushed on the stack
    // from the main lobby or on the way back from a machine; null when the
    // factory builds none.
    GenericSubLobby* Enter(const std::string& id, bool fromMachine) {
        // Sets the state a visit to a machine leaves behind: a flag on the HUD, machine type 3 and
        // an active machine. Only the HUD flag differs between the two ways in, so any difference
        // in the outcome comes from the lobby reading it.
        hud->setIsExitingMachine(fromMachine);
        delegate->setHasEnteredMachine(false);
        delegate->setCurrentMachineType(3);
        delegate->setActiveMachine(machine);
        // The records are emptied before the lobby is built, so later counts belong to this visit
        // alone.
        delegate->events.clear();
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        kestova::KSPlacementManager::GetInstance()->ClearTriggers();
        // Naming the class in the call bypasses virtual dispatch, so the casino factory itself
        // runs even if the test delegate overrides the method.
        zobrin::ZBRGameScreen* screen = delegate->whitelabel::WLGameDelegate::CreateScreenObject(id);
        auto* lobby = dynamic_cast<GenericSubLobby*>(screen);
        // A screen of another kind was never put on the stack, so it is released here. A lobby is
        // handed to the manager, and callers must not release the returned pointer.
        if (screen && !lobby) screen->release();
        if (lobby) manager->AddScreen(lobby);
        return lobby;
    }
    // The extra step delivers notifications still queued when the screens went, so they do not
    // spill over into the next visit.
    void Leave() {
        manager->RemoveAllScreens();
        Step();
    }
    // Counts how often the delegate was given exactly this event name since the list was last
    // cleared.
    size_t Raised(const char* event) const {
        return static_cast<size_t>(std::count(delegate->events.begin(), delegate->events.end(), event));
    }
    size_t SurfacingPopups() const { return Raised(GenericSubLobbyView::kExitToLobbyPopupsEvent); }
    // Counts the placement triggers recorded under the return-to-lobby name; triggers with other
    // names are ignored.
    static size_t ReturnLobbyPlacements() {
        size_t count = 0;
        for (const auto& trigger : kestova::KSPlacementManager::GetInstance()->GetEventTriggers())
            if (trigger.eventName == GenericSubLobbyView::kReturnLobbyPlacement) ++count;
        return count;
    }
    static bool PlatformEventFired(const std::string& event) {
        const auto& events = kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Both kinds are counted together, so a total of one rules out a lobby that reports an entry
    // and a return at once.
    static size_t PlatformScreenEvents() {
        const auto& events = kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("Event|EnterScreen|", 0) == 0 || e.rfind("Event|ReturnToScreen|", 0) == 0;
        }));
    }
    // Compares the file name exactly and skips other audio calls, such as background music.
    static size_t EffectsPlayed(const std::string& file) {
        size_t count = 0;
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect" && call.path == file) ++count;
        return count;
    }

    SubLobbyDelegate* delegate = nullptr;
    zobrin::ZBRScreenManager* manager = nullptr;
    // Borrowed from the casino manager, which keeps it alive. A test that installs another HUD has
    // to update this pointer, because Enter writes to it.
    kestova::KSGenericHud* hud = nullptr;
    kestova::KSMachineVO* machine = nullptr;
};

TEST_F(GenericSubLobbyTest, EveryLobbyIdEntersFromTheMainLobbyAndReturnsFromAMachine) {
    for (const LobbyCase& c : kLobbies) {
        // Each id is entered both ways in turn, the return straight after the plain entry, so a
        // flag left over from one visit would show up in the next.
        for (bool fromMachine : {false, true}) {
            SCOPED_TRACE(std::string(c.id) + (fromMachine ? " from a machine" : " from the main lobby"));
            GenericSubLobby* lobby = Enter(c.id, fromMachine);
            if (!c.screen) {
                EXPECT_EQ(lobby, nullptr);
                continue;
            }
            ASSERT_NE(lobby, nullptr);
            ASSERT_NE(lobby->GetView(), nullptr);
            EXPECT_EQ(lobby->GetControllerName(), c.controller);
            EXPECT_EQ(lobby->GetView()->GetWidgetId(), c.view);
            // Already true here: adding the screen to the stack is enough, with no frame run in
            // between.
            EXPECT_TRUE(lobby->getRevealed());

            // One platform event, of the way in, for the lobby's screen.
            const std::string type = fromMachine ? "ReturnToScreen" : "EnterScreen";
            // The event text joins the way in and the screen name, for example
            // "Event|ReturnToScreen|KenoLobby".
            EXPECT_TRUE(PlatformEventFired("Event|" + type + "|" + c.screen));
            EXPECT_EQ(PlatformScreenEvents(), 1u);
            // The lobby uses up the exit flag. If it stayed set, the next plain entry would be
            // taken for a return from a machine.
            EXPECT_FALSE(hud->getIsExitingMachine());
            EXPECT_TRUE(hud->getIsHUDEnabled());

            // The machine strip is registered, a child of the view, and told of the reveal.
            auto* strip = zobrin::KSWidgetsManager::GetController<kestova::KSGenericIconsController>(c.strip);
            ASSERT_NE(strip, nullptr);
            auto* stripView = strip->GetView<kestova::KSIconsContainerView>();
            ASSERT_NE(stripView, nullptr);
            // Finding the strip under its own id in the lobby's view shows that it is a child
            // there, and not merely registered with the widgets manager.
            EXPECT_EQ(lobby->GetView()->GetWidget(stripView->GetWidgetId()), stripView);
            // Only the keno-bingo strip sweeps back to its start as the lobby opens.
            EXPECT_EQ(stripView->GetPanDuration(), std::string(c.view) == "KenoBingoSublobbyView" ? 80 : 0);
            // The loading transition tells the screen once it has faded in.
            EXPECT_FALSE(stripView->getLobbyScreenRevealed());
            // Called by hand in place of the loading transition. The strip's flag is separate from
            // the lobby's own, which was already true above.
            lobby->ScreenRevealed();
            EXPECT_TRUE(stripView->getLobbyScreenRevealed());

            // A return marks the machine as visited, resets the type to -1 and drops the active
            // machine. A plain entry leaves all three as Enter set them.
            EXPECT_EQ(delegate->getHasEnteredMachine(), fromMachine);
            EXPECT_EQ(delegate->getCurrentMachineType(), fromMachine ? -1 : 3);
            EXPECT_EQ(delegate->getActiveMachine(), fromMachine ? nullptr : machine);

            // A return shows its surfacing popups once, after the wait; an entry none.
            Steps(GenericSubLobbyView::kReturnPopupDelay - 5);
            // Five steps short of the delay nothing may have appeared, even on a return.
            EXPECT_EQ(SurfacingPopups(), 0u);
            // Ten more steps carry the count five past the delay, so the result does not hang on
            // the exact frame.
            Steps(10);
            EXPECT_EQ(SurfacingPopups(), fromMachine ? 1u : 0u);
            EXPECT_EQ(ReturnLobbyPlacements(), fromMachine ? 1u : 0u);
            // A further 30 steps show that the popups are asked for once and not again on every
            // frame after the wait.
            Steps(30);
            EXPECT_EQ(SurfacingPopups(), fromMachine ? 1u : 0u);

            Leave();
            // The strip's registration must end with the lobby; otherwise the next case could find
            // the old controller under the same name.
            EXPECT_EQ(zobrin::KSWidgetsManager::GetController(c.strip), nullptr);
        }
    }
}

// The rank-up runs only if it is pending and has not been shown this session. The second case has
// both flags set and must fall back to the popups, just like the third, where nothing is pending.
TEST_F(GenericSubLobbyTest, AReturnShowsAPendingRankUpInsteadOfTheSurfacingPopups) {
    struct Case {
        const char* name;
        bool pending;
        bool shownInSession;
        bool rankUp;
    } cases[] = {
        {"rank-up pending", true, false, true},
        {"rank-up already shown this session", true, true, false},
        {"no rank-up", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestova::KSGame::GetLeaderboardManager()->setShowRankUpAnimation(c.pending);
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(c.shownInSession);
        // A rank-up leaves at least one popup in the queue, so the queue is emptied before each
        // case for its size to mean anything.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        engine::hosttest::resetAudio();
        // The play count keeps growing across cases, so each one compares with the value at its
        // start.
        const int plays = kestova::LBAnimations::GetInstance()->GetPlayCount();
        GenericSubLobby* lobby = Enter("slots_lobby", true);
        ASSERT_NE(lobby, nullptr);
        // Two steps past the delay, so whichever of the two was chosen has had its turn.
        Steps(GenericSubLobbyView::kReturnPopupDelay + 2);

        EXPECT_EQ(kestova::LBAnimations::GetInstance()->GetPlayCount(), plays + (c.rankUp ? 1 : 0));
        EXPECT_EQ(EffectsPlayed("RankUp.mp3"), c.rankUp ? 1u : 0u);
        // This flag belongs to the view and therefore to this visit. The session flag below lasts
        // longer and stops the animation in later lobbies.
        EXPECT_EQ(lobby->GetView()->GetRankUpShown(), c.rankUp);
        EXPECT_EQ(SurfacingPopups(), c.rankUp ? 0u : 1u);
        EXPECT_EQ(ReturnLobbyPlacements(), c.rankUp ? 0u : 1u);
        if (c.rankUp) {
            // Showing the animation clears the pending flag and sets the session one, and either
            // change alone would keep it from running again.
            EXPECT_FALSE(kestova::KSGame::GetLeaderboardManager()->getShowRankUpAnimation());
            EXPECT_TRUE(kestova::LBAnimations::GetInstance()->getRankUpShownInSession());
            EXPECT_GE(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 1);
        }

        // The leaderboard closing asks for the surfacing popups again, except
        // in the visit the rank-up took.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            GenericSubLobbyView::kRankUpCompletedNotification);
        // The notification is queued and reaches the view during these steps. Without a rank-up
        // the count goes from 1 to 2; in the visit that showed one it stays at 0.
        Steps(2);
        EXPECT_EQ(SurfacingPopups(), c.rankUp ? 0u : 2u);
        Leave();
    }
    // Once the lobby has gone, the notification reaches no one.
    delegate->events.clear();
    // The events were cleared just before, so a count of zero means that the removed view no
    // longer listens. A registration left behind would call into a view that is gone.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        GenericSubLobbyView::kRankUpCompletedNotification);
    Steps(2);
    EXPECT_EQ(SurfacingPopups(), 0u);
}

// With no coins, a last bet of 0 is still affordable and a last bet of 1 is not. Only the first
// case meets all the conditions: marked, able to bet and coming from a machine.
TEST_F(GenericSubLobbyTest, AReturnClearsTheLowOnCoinsMarkOnceThePlayerCanBetAgain) {
    struct Case {
        const char* name;
        bool marked;
        int64_t lastBet;
        bool fromMachine;
        bool cleared;
    } cases[] = {
        // The player has no coins here (no casino interface).
        {"marked and able to bet", true, 0, true, true},
        {"marked and short of the last bet", true, 1, true, false},
        {"marked, entered from the main lobby", true, 0, false, false},
        {"not marked", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whitelabel::WLUtility::GetInstance()->setIsOOCAttributeSet(c.marked);
        whitelabel::WLUtility::GetInstance()->setLastBet(c.lastBet);
        // Marketing calls pile up over the cases, so only the growth since this point is compared:
        // one call if the mark was cleared, none otherwise.
        const size_t before = zbrtest::MarketingCalls("SetUserAttributeLowOnCoins").size();
        ASSERT_NE(Enter("keno_lobby", c.fromMachine), nullptr);
        // The mark survives unless this case clears it, and an unmarked player stays unmarked.
        EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getIsOOCAttributeSet(), c.marked && !c.cleared);
        const auto calls = zbrtest::MarketingCalls("SetUserAttributeLowOnCoins");
        ASSERT_EQ(calls.size(), before + (c.cleared ? 1 : 0));
        if (c.cleared) {
            // Clearing sends the attribute with the value false, so the marketing side drops the
            // mark along with the game.
            EXPECT_EQ(calls.back().args.at(0).asBool(), false);
        }
        Leave();
    }
}

// Music that is already on keeps playing when the lobby opens, so the main lobby's track is
// neither cut off nor restarted.
TEST_F(GenericSubLobbyTest, TheSubLobbyMusicStartsOnlyWhenNoneIsPlaying) {
    auto& audio = engine::AudioEngine::getInstance();
    struct Case {
        const char* name;
        const char* playing;
        const char* expected;
    } cases[] = {
        {"silence", nullptr, "SubLobby_BGM.mp3"},
        {"the main lobby's music still on", "MainLobbyBgMusic.mp3", "MainLobbyBgMusic.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::hosttest::resetAudio();
        if (c.playing) audio.playBackgroundMusic(c.playing, true);
        ASSERT_NE(Enter("bingo_lobby", false), nullptr);
        EXPECT_EQ(engine::hosttest::backgroundMusic().path, c.expected);
        // Looping holds in both cases: in the first the lobby itself must ask for it, in the
        // second the test started the track that way.
        EXPECT_TRUE(engine::hosttest::backgroundMusic().loop);
        Leave();
        audio.stopBackgroundMusic();
    }
}

// The pack counts as usable only when several records agree: its entry in the machine data, the
// switch in the game data, the installed version and its folder. With all of these in place, the
// music file is the one thing that varies.
TEST_F(GenericSubLobbyTest, TheDownloadedSubLobbyMusicReplacesTheBuiltInOneOnlyWhenItsFileIsThere) {
    // The common lobby pack, installed at its version and switched on.
    engine::Dictionary* pack = engine::Dictionary::create();
    pack->setObject(zobrin::ZBRString::createWithString(GenericSubLobbyView::kCustomAssetId), "id");
    pack->setObject(zobrin::ZBRString::createWithString("https://cdn.example/pack.zip"), "url");
    pack->setObject(zobrin::ZBRString::createWithBool(true), "isEnabled");
    pack->setObject(zobrin::ZBRString::createWithFloat(1), "version");
    pack->setObject(zobrin::ZBRString::createWithString(""), "checksum");
    engine::Array* packs = engine::Array::create();
    packs->addObject(pack);
    engine::Dictionary* machineData = engine::Dictionary::create();
    machineData->setObject(packs, "customAssets");
    kestova::KSGameDataManager::GetInstance()->setMachineData(machineData);
    engine::Dictionary* screenSwitch = engine::Dictionary::create();
    // The switch refers to the pack by the same id as the entry above; the two lists are joined
    // through it.
    screenSwitch->setObject(zobrin::ZBRString::createWithString(GenericSubLobbyView::kCustomAssetId), "id");
    screenSwitch->setObject(zobrin::ZBRString::createWithBool(true), "isEnabled");
    engine::Array* switches = engine::Array::create();
    switches->addObject(screenSwitch);
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(switches, "enableScreenAssets");
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    // The installed version is stored under the pack's id. It is 1, equal to the version in the
    // entry, so the pack counts as up to date.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setLong(1, GenericSubLobbyView::kCustomAssetId);
    zobrin::CustomAssetsManager* assets = zobrin::CustomAssetsManager::GetInstance();
    const std::string custom =
        assets->GetAssetFullPath(GenericSubLobbyView::kCustomMusicFile, GenericSubLobbyView::kCustomAssetId);
    // A pack whose folder is gone would be downloaded again.
    std::filesystem::create_directories(std::filesystem::path(custom).parent_path());
    // Run after the data, the stored version and the folder are in place, because it decides from
    // them whether anything has to be downloaded.
    assets->InitAssetDownload();
    // Checked before the loop, so a fallback to the built-in track can only be due to the missing
    // file and not to a disabled pack.
    ASSERT_TRUE(assets->IsAssetEnabled(GenericSubLobbyView::kCustomAssetId));

    for (bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "file there" : "file missing");
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before the lobby looks for it. The missing-file case has to run first, since
        // nothing deletes the file afterwards.
        if (fileThere) std::ofstream(custom) << "music";
        engine::hosttest::resetAudio();
        GenericSubLobby* lobby = Enter("poker_lobby", false);
        ASSERT_NE(lobby, nullptr);
        const std::string expected = fileThere ? custom : "SubLobby_BGM.mp3";
        // The lobby replaces the name in its model and plays from there, so the model and the
        // audio engine must agree on the same path.
        EXPECT_EQ(lobby->GetModel()->getSublobbyMusic(), expected);
        EXPECT_EQ(engine::hosttest::backgroundMusic().path, expected);
        Leave();
        engine::AudioEngine::getInstance().stopBackgroundMusic();
    }
}

TEST_F(GenericSubLobbyTest, TheLayoutBuildsButtonsAnimationsAndWidgetsAndTheLobbyGivesThemBack) {
    GenericSubLobby* lobby = Enter("slots_lobby", false);
    ASSERT_NE(lobby, nullptr);
    GenericSubLobbyView* view = lobby->GetView();
    auto* button = view->GetLayoutObjectByName<zobrin::KSButton>("InfoButton");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(view->GetLayoutObjectByName<zobrin::ZBRBasicObject>("Glow"), nullptr);
    // The entry of an unknown type yields no object, while the button and the animation from the
    // same layout were still built.
    EXPECT_EQ(view->GetLayoutObjectByName<zobrin::ZBRDrawable>("Unknown"), nullptr);
    // The machine strip and the embedded hourly-bonus widget.
    ASSERT_EQ(view->GetChildControllers().size(), 2u);
    ASSERT_NE(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);

    // A tap on a layout button goes to the product's sub-lobby routing.
    Steps(40);
    // Runs the button's action directly, without touch coordinates. The recording delegate then
    // holds the entry's layout name, which is all the product gets to tell the buttons apart.
    button->ProcessButton();
    EXPECT_EQ(delegate->subLobbyButtons, std::vector<std::string>{"InfoButton"});

    Leave();
    // Both embedded controllers must be unregistered with the lobby, the layout's custom widget as
    // well as the machine strip.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("SlotWidgetContoller"), nullptr);
}

TEST_F(GenericSubLobbyTest, TheHudShowsThePlayersLevelWithThousandsSeparators) {
    // The HUD from SetUp has an empty layout name, so this test installs one whose layout provides
    // the "Level" label.
    auto* top = new kestova::KSGenericHud(delegate, "TopHUD", true, 4);
    kestova::KSCasinoManager::GetInstance()->setHUD(top);
    top->release();
    // The fixture had already released its reference to the earlier HUD, and the manager has now
    // replaced it, so the old pointer must not be used again.
    hud = top;
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    ASSERT_NE(record, nullptr);
    // Set after the HUD was built, so the label still shows something else. The check before
    // AddScreen depends on that.
    record->SetUserLevel(1234);
    ASSERT_NE(top->GetHudLabel("Level"), nullptr);
    // Built without the screen factory, which refreshes the whole HUD itself.
    auto* view = dynamic_cast<GenericSubLobbyView*>(
        delegate->whitelabel::WLGameDelegate::CreateWidgetView("slots_lobby"));
    ASSERT_NE(view, nullptr);
    // Building the view alone must not touch the label; otherwise the check at the end would not
    // show that opening the lobby updates it.
    EXPECT_NE(top->GetHudLabel("Level")->GetText(), "1,234");
    // The screen takes the model the view already carries, so both work on the same object. Adding
    // the screen opens the lobby, which writes level 1234 to the label as "1,234".
    manager->AddScreen(
        new GenericSubLobby(view, view->GetModel<kestova::GenericSubLobbyModel>(), "SlotsLobbyController"));
    EXPECT_EQ(top->GetHudLabel("Level")->GetText(), "1,234");
}

// The key goes through the screen manager to the open lobby and must end in a request for
// "main_lobby", as the HUD's button would.
TEST_F(GenericSubLobbyTest, TheBackKeyIsTheHudBackButton) {
    ASSERT_NE(Enter("blackjack_lobby", false), nullptr);
    // Drops requests made while the lobby was opening, so a match can only come from the key
    // press; the steps after it let the request get through.
    delegate->screensAsked.clear();
    manager->HandleBackButton();
    Steps(3);
    EXPECT_NE(std::find(delegate->screensAsked.begin(), delegate->screensAsked.end(), "main_lobby"),
              delegate->screensAsked.end());
}

}  // namespace
