/*
 * Carries one web game from launch to teardown. The constructor builds the betting script, loads
 * the page and registers three observers; UnloadContent takes the observers, the page and the
 * device settings back. In between, frames and touches go on to the casino manager, which runs the
 * HUD. A flag for the open round decides whether a regained network reloads the page at once or
 * when CloseRound runs.
 */
#include "webgames/screen/FennicBaseScreen.h"

#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/PlatformDataVO.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "net/http/KSNetworkManager.h"
#include "platform/KSGenericUtils.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <cstdlib>
#include <utility>

namespace fennics {

namespace {

using kestova::KSCasinoManager;
using zobrin::ZBRNotificationCenter;

// Bets arrive as numbers from the casino utility's bet lists, or as their text.
using zobrin::IntegerOf;

// A missing config, a missing key and a value that is not an engine string all count as false,
// which leaves the HUD as it is.
bool ConfigSaysHudVisible() {
    engine::Dictionary* config = kestova::KSGameDataManager::GetInstance()->getGameConfig();
    if (!config) return false;
    auto* value = dynamic_cast<engine::String*>(config->objectForKey("isHudVisible"));
    return value && value->boolValue();
}

void HideHudWhenConfigured() {
    if (!ConfigSaysHudVisible()) return;
    if (kestova::KSCasinoHUD* hud = KSCasinoManager::GetInstance()->getHUD()) hud->setIsHudVisible(false);
}

}  // namespace

// The string and record parameters are moved into the members, so the body must read the members
// and not the parameters.
FennicBaseScreen::FennicBaseScreen(std::string gameFolder, int32_t environment, FNMachineParams params,
                                   GameType gameType, int32_t hudHeight, std::string loadingImage)
    : m_gameFolder(std::move(gameFolder)),
      m_environment(environment),
      m_machineParams(std::move(params)),
      m_gameType(gameType),
      m_loadingImage(std::move(loadingImage)),
      m_hudHeight(hudHeight) {
    // The launcher's array may be gone before the unload releases it.
    if (m_machineParams.betList) m_machineParams.betList->retain();

    // Writes the bets as a JSON array and finds the default bet's place in it. Bets 100, 200 and
    // 500 with default 200 give "[100,200,500]" and index 1; a null list gives "[]".
    std::string bets = "[";
    if (engine::Array* list = m_machineParams.betList) {
        for (size_t i = 0; i < list->count(); ++i) {
            int64_t bet = IntegerOf(list->objectAtIndex(i));
            if (i > 0) bets += ",";
            bets += std::to_string(bet);
            // The loop does not stop at a match, so the last of several equal bets sets the index.
            // Without a match the index stays as the launcher filled it.
            if (static_cast<int32_t>(bet) == static_cast<int32_t>(m_machineParams.defaultBet))
                m_machineParams.defaultBetIndex = static_cast<int32_t>(i);
        }
    }
    bets += "]";

    // The format's %s, %d and %d, written out so that a long bet list is never cut.
    m_machineParams.bettingScript = "window.postMessage(JSON.stringify({ event: 'betting', coins: " + bets +
                                    ", coins_index: " + std::to_string(m_machineParams.defaultBetIndex) +
                                    ", denom: [1] }), \"*\");";

    WebviewBaseScreen::SetHUDHeight(m_hudHeight);
    std::string userId;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        userId = users->GetUserIdWithPrefix();
    const FNMachineParams& p = m_machineParams;
    // The arguments go by position and several neighbouring ones are plain flags, so two swapped
    // flags would still compile. Check the order against the declaration when adding one.
    WebviewBaseScreen::LoadWebView(m_gameFolder, FennicManager::GetToken(), userId, p.casinoName,
                                   m_loadingImage, m_environment, p.volumeOn, p.webGameType, p.launchUrl,
                                   p.orientationAware, p.needsNativeHud, p.wideScreenLayout,
                                   p.useNativeAndroidWebView, p.viewOption, p.imageUrl, p.displayName,
                                   p.effectsOn, p.musicOn, p.autoRotate, p.isRodirizade);

    RevealScreen();

    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    // Each observer added here needs its removal in StopObserving, or the center would keep a
    // pointer to a destroyed screen.
    center->addObserver(this, engine::callfuncO_selector(&FennicBaseScreen::HandleGameEvents),
                        kFennicsResponse, nullptr);
    center->addObserver(this, engine::callfuncO_selector(&FennicBaseScreen::NetworkRegained),
                        zobrin::KSNetworkEvents::NetworkConnectionGain(), nullptr);
    center->addObserver(this, engine::callfuncO_selector(&FennicBaseScreen::HandleWebviewProcessTermination),
                        kWebviewProcessTerminated, nullptr);

    kestova::KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(true);
    HideHudWhenConfigured();
    KSCasinoManager::GetInstance()->setIsWebGameUnloaded(false);
    // Comes after LoadWebView, so the page was already handed the token held before this refresh.
    // Web-game types 2 and 6 go without the refresh.
    if (p.webGameType != 2 && p.webGameType != 6) FennicManager::ForceRefreshToken();
}

FennicBaseScreen::~FennicBaseScreen() {
    StopObserving();
    engine::safeRelease(m_machineParams.betList);
}

void FennicBaseScreen::StopObserving() {
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kFennicsResponse);
    center->removeObserver(this, zobrin::KSNetworkEvents::NetworkConnectionGain());
    center->removeObserver(this, kWebviewProcessTerminated);
}

void FennicBaseScreen::LoadContent() {
    RevealScreen();
    m_reloadAtOutOfCoins = IsMachineReloadAtOoc(m_machineParams.webGameType);
}

// Reads the first config row as a list indexed by web-game type and answers true whenever there is
// no entry to read. With the list [1, 0], type 1 gives false, while type 5 and type -1 give true.
bool FennicBaseScreen::IsMachineReloadAtOoc(int32_t packageType) {
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<kestova::PlatformDataVO>("platformDataConfig");
    if (!rows || rows->count() == 0 || packageType < 0) return true;
    auto* row = static_cast<kestova::PlatformDataVO*>(rows->objectAtIndex(0));
    if (!row->oocReload || static_cast<size_t>(packageType) >= row->oocReload->count()) return true;
    return IntegerOf(row->oocReload->objectAtIndex(static_cast<size_t>(packageType))) != 0;
}

void FennicBaseScreen::ScreenRevealed() {
    KSCasinoManager::GetInstance()->NotifyLoadingCompleteToCasino();
    CountLoad();
    HideHudWhenConfigured();
}

void FennicBaseScreen::CountLoad() {
    ++m_loadCount;
    // The first load stops here. The count keeps rising, so a third load with autoRotate set makes
    // the two calls below again.
    if (m_loadCount < 2 || !m_machineParams.autoRotate) return;
    zobrin::EngineUtils::GetInstance()->setAutoRotateMode(true);
    WebviewBaseScreen::EnableAutoRotate();
}

void FennicBaseScreen::Update(int64_t delta) {
    KSCasinoManager::GetInstance()->UpdateHUD(delta);
}

void FennicBaseScreen::Draw() {
    KSCasinoManager::GetInstance()->DrawHUD();
}

bool FennicBaseScreen::HandleTouchAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchStart(x, y);
    // False is returned whatever the touch hit, here and in the move and end handlers.
    return false;
}

bool FennicBaseScreen::HandleTouchMoveAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchMove(x, y);
    return false;
}

bool FennicBaseScreen::HandleTouchEndAtX(int x, int y) {
    KSCasinoManager::GetInstance()->HandleHUDTouchEnd(x, y);
    return false;
}

void FennicBaseScreen::HandleBackButton() {
    KSCasinoManager::GetInstance()->TriggerMachineEvent(kBackButtonEvent, 0, 0);
}

void FennicBaseScreen::NetworkRegained(engine::Object* unused) {
    (void)unused;
    // A reload mid-round would lose the round's win after its wager was
    // taken: it waits for the round's close.
    if (m_roundOpen) {
        // Just a flag: a network regained several times within one round still leads to one
        // reload.
        m_reloadAtRoundClose = true;
        return;
    }
    FennicManager::Reload(false);
}

void FennicBaseScreen::CloseRound() {
    m_roundOpen = false;
    if (!m_reloadAtRoundClose) return;
    // Both flags are down before the reload starts, so a second close without a new request does
    // not reload again.
    m_reloadAtRoundClose = false;
    FennicManager::Reload(false);
}

// Unlike CloseRound, drops a waiting reload without carrying it out.
void FennicBaseScreen::ForgetRound() {
    m_roundOpen = false;
    m_reloadAtRoundClose = false;
}

void FennicBaseScreen::HandleWebviewProcessTermination(engine::Object* unused) {
    (void)unused;
    engine::Dictionary* event = engine::Dictionary::create();
    // setObject takes the value first and the key second: this stores "webview_terminated" under
    // "event".
    event->setObject(engine::String::create("webview_terminated"), "event");
    KSCasinoManager::GetInstance()->ProcessKVHTMLEvents(event);
}

void FennicBaseScreen::DisplayWebView() {
    WebviewBaseScreen::WebViewLoaded();
}

// Removes the page alone; the observers, the bet list and the sleep setting stay until
// UnloadContent.
void FennicBaseScreen::ForceUnloadWebView() {
    WebviewBaseScreen::UnloadWebView();
}

void FennicBaseScreen::UnloadContent() {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(casino->getHUD())) hud->RefreshHUD(true);

    // Switched off whether or not CountLoad ever switched it on, so rotation does not outlast the
    // game.
    zobrin::EngineUtils::GetInstance()->setAutoRotateMode(false);
    kestova::KSGenericUtils::GetInstance()->SetAutomaticSleepModeDisable(false);

    // Done before the web view goes, so a notification posted during its teardown no longer
    // reaches this screen.
    StopObserving();

    WebviewBaseScreen::UnloadWebView();

    // Gives back the reference the constructor took with retain.
    engine::safeRelease(m_machineParams.betList);

    m_loadCount = 0;
    setContentUnloaded(true);

    if (!casino->getIsWebGameUnloaded()) casino->setIsWebGameUnloaded(true);
    // Shows the HUD without asking the config, which undoes the hiding done at launch and at each
    // reveal.
    if (kestova::KSCasinoHUD* hud = casino->getHUD()) hud->setIsHudVisible(true);
}

}  // namespace fennics
