/*
 * Launches the trivia web game and answers the events the running game sends back. LoadMachine
 * gathers deployment settings, the stored nickname and two data sheets into one launch address,
 * builds the screen from it, and shows it at once unless the caller defers that to ShowWebView.
 * Showing and unloading go through static helpers of SlotMachineLoader, with m_screen and m_shown
 * as the state kept between calls. HandleMachineEvent sorts events by name first and by kind last;
 * a win goes on to HandleWin, which tells the game, updates the player's record and then the
 * casino's XP.
 */
#include "casino/loaders/TriviaMachineLoader.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/LoaderSupport.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "engine/Log.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>

namespace whitelabel {

namespace {

using namespace loadersupport;

// Goes into both the screen's parameters and BaseAddress, which answers "HtmlBaseUrl" for this
// type instead of the local bundle; the two uses must agree.
constexpr int kTriviaWebGameType = 6;

// A sheet the game takes whole; an empty list when the sheet is missing.
engine::Array* SheetRows(const char* sheet) {
    // An absent data manager counts as a missing sheet, so the address builder is not handed null.
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    engine::Array* rows = data ? data->getSheetData(sheet) : nullptr;
    return rows ? rows : engine::Array::create();
}

std::string Setting(const char* key) {
    return zobrin::ZBRDeploymentSettings::GetString(key);
}

}  // namespace

std::string TriviaMachineLoader::LoadMachine(const std::string& machineId, bool deferShow,
                                             bool portraitRequested, const std::string& source) {
    (void)machineId;
    (void)portraitRequested;
    (void)source;
    const std::string questionStack = Setting(kQuestionStackURLSetting);
    const std::string socket = Setting(kSocketURLSetting);
    const std::string messagingKey = Setting(kMessagingAppKeySetting);
    const std::string messagingId = Setting(kMessagingAppIdSetting);
    const std::string serviceKey = Setting(kServiceAppKeySetting);
    const std::string gameName = Setting(kGameNameSetting);
    // Read afresh at each launch from the key that TRIVIA_NICKNAME_SET writes, so a name chosen in
    // one game goes out with the next launch.
    const std::string nickName = zobrin::ZBRUserDefaults::standardUserDefaults()->getString(kNickNameKey, "");

    fennics::FNMachineParams params;
    WLGameDelegate* delegate = Delegate();
    if (delegate) delegate->setCurrentMachineType(kMachineTypeTrivia);
    // Set before the address is built, because LayoutName reads it there.
    params.wideScreenLayout = false;
    params.webGameType = kTriviaWebGameType;
    engine::Array* facts = SheetRows("triviaFacts");
    engine::Array* analytics = SheetRows("triviaAnalytics");

    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // Without a hub both sound flags go out false, and without a delegate the casino name is
    // empty; the launch goes on either way.
    params.launchUrl = fennics::FennicManager::GenerateKVTriviaHTMLURL(
        kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(), PrefixedUserId(), 0,
        SlotMachineLoader::LayoutName(params.wideScreenLayout), hub && hub->getStatusMusic(),
        hub && hub->getStatusEffects(), "", "", "", false, SlotMachineLoader::BaseAddress(kTriviaWebGameType),
        false, delegate ? delegate->getCasinoName() : std::string(), questionStack, socket, messagingKey,
        messagingId, serviceKey, gameName, nickName, "", facts, analytics, false, false);
    params.machineId = "Trivia";
    params.defaultBet = 0;
    params.betList = engine::Array::create();

    m_screen = new fennics::FennicBaseScreen("Trivia", 1, params, fennics::kGameTypeSlot, 0, "Logo.jpg");
    // When deferred, the screen exists but stays hidden until the caller runs ShowWebView.
    if (!deferShow) ShowWebView();
    return "trivia_lobby";
}

void TriviaMachineLoader::ShowWebView() {
    SlotMachineLoader::ShowScreen(m_screen, m_shown);
}

void TriviaMachineLoader::UnloadMachine() {
    SlotMachineLoader::UnloadScreen(m_screen);
}

void TriviaMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    if (!event) return;
    const std::string kind = TextIn(event, "event");
    const std::string name = TextIn(event, "name");
    // Names are tested before the kind, so a "machine_event" whose name holds one of these three
    // texts is handled by name and does not reach the exit test.
    if (Contains(name, "trivia_game_action")) {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        kestova::KestovaAnalyticsManager::GetInstance()->TrackTriviaGameAction(
            TextIn(event, "param1"), "", TextIn(event, "param4"),
            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 3,
            TextIn(event, "param3"));
    } else if (Contains(name, "TRIVIA_NICKNAME_SET")) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        settings->setString(TextIn(event, "param1"), kNickNameKey);
        settings->synchronize();
    } else if (Contains(name, "TRIVIA_XP")) {
        HandleWin(event);
    } else if (kind == "machine_event") {
        if (Contains(TextIn(event, "param2"), "exit")) {
            // Leaving takes the route of the HUD's back button; with no delegate the request is
            // dropped.
            if (WLGameDelegate* delegate = Delegate()) {
                delegate->setActiveScreenName(TextIn(event, "param1"));
                delegate->HandleHudButtons("BackButton");
            }
        }
    }
    // "machine_loaded" and anything else: nothing here.
}

void TriviaMachineLoader::HandleWin(engine::Dictionary* event) {
    const int64_t coins = NumberIn(event, "param1");
    for (int i = 0; i < 3; ++i) engine::log("Coin to XP for trivia hardcoded in game!!!!");
    // One XP for each hundred coins, cut toward zero: 250 coins give 2.5 and so 2 XP, while 99
    // coins give 0, which is still posted to the game.
    const auto xp = static_cast<int64_t>(static_cast<double>(coins) * 0.01);
    fennics::FennicManager::PostMessageToKSMachines("TRIVIA_XP", std::to_string(xp), PrefixedUserId(),
                                                    "Trivia");
    // A missing record or missing trivia stats skips the win count alone; the XP and HUD steps
    // below still run.
    if (auto* record = kestova::KSGame::GetCustomeUserData<WLUserData>()) {
        if (engine::Dictionary* stats = record->GetTriviaStats())
            stats->setObject(zobrin::ZBRString::createWithLongLong(
                                 static_cast<long long>(NumberIn(stats, "number_of_wins") + 1)),
                             "number_of_wins");
    }
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Takes the raw coins, not the XP worked out above, which serves the game's message alone. It
    // runs before the HUD refresh so that the refresh comes after the change.
    casino->AddXPForCoinAmount(coins);
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(casino->getHUD())) hud->RefreshHUD(false);
}

}  // namespace whitelabel
