/*
 * Stands between the game's screens and machines on one side and the installed casino interface
 * and HUD on the other. Balance changes go to the interface first, and the HUD is then given the
 * total read back from it, so the interface stays the one source of the amounts. Events and
 * notices are passed straight through, and HUD drawing and touches go to the HUD alone. Either
 * partner may be absent: calls to it are then dropped, not queued, and the getters answer 0.
 */
#include "casino/KSCasinoManager.h"

#include "casino/KSCasinoHUD.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"

namespace kestova {

namespace {

// Null until the first GetInstance; Purge resets the object's state but leaves this pointer set.
KSCasinoManager* g_manager = nullptr;

}  // namespace

// Creates the manager on first use. The check takes no lock, so the first call must not race with
// another.
KSCasinoManager* KSCasinoManager::GetInstance() {
    if (!g_manager) g_manager = new KSCasinoManager();  // lives for the process
    return g_manager;
}

// Native button hits arrive as notifications. The registration is made once, here, and Purge does
// not undo it, so hits after a purge still reach the handler and end at the missing interface.
KSCasinoManager::KSCasinoManager() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSCasinoManager::HandleAndroidBtnClick), kNativeAndroidButtonHit,
        nullptr);
}

void KSCasinoManager::Purge() {
    KSCasinoManager* manager = g_manager;
    // Returns without calling GetInstance, which would create a manager just to reset it.
    if (!manager) return;
    // Goes through setHUD so that the manager's reference is given up, not merely forgotten.
    manager->setHUD(nullptr);
    // Not owned: an interface a test or a game removed must never be called after.
    manager->m_casinoInterface = nullptr;
    manager->m_xpMultiplierFactor = 1;
    manager->m_xpBoostActive = false;
    manager->m_webGameUnloaded = false;
}

namespace {

// Constructed during static initialisation, possibly before a manager exists, which is why Purge
// has to accept a null one.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSCasinoManager", &KSCasinoManager::Purge);

}  // namespace

// Swaps the held reference; null takes the HUD away. The new HUD is not given the current balances
// here, so it keeps its own starting values until the next currency, XP or level call.
void KSCasinoManager::setHUD(KSCasinoHUD* hud) {
    engine::assignRetained(m_hud, hud);
}

void KSCasinoManager::HandleAndroidBtnClick(engine::Object* buttonName) {
    // A null argument or one that is not a string gives null here; the click is still passed on,
    // with an empty name.
    auto* name = dynamic_cast<engine::String*>(buttonName);
    const std::string text = name ? name->getString() : std::string();
    engine::log("Android  Native hud btn click: %s", text.c_str());
    TriggerHUDBtnActions(text);
}

void KSCasinoManager::SetXPMultiplierFactor(int factor) {
    // Without an interface the boost flag stays as it was, too.
    if (!m_casinoInterface) return;
    // The interface is never sent less than 1: for 0 or -3 it gets 1 and the boost flag is off,
    // for 3 it gets 3 and the flag is on.
    if (factor <= 1) {
        m_xpBoostActive = false;
        factor = 1;
    } else {
        m_xpBoostActive = true;
    }
    m_casinoInterface->SetXPMultiplierFactor(factor);
}

void KSCasinoManager::AddPrimaryCurrency(int64_t amount) {
    engine::log("[KSCasinoManager] AddPrimaryCurrency %lld", static_cast<long long>(amount));
    if (m_casinoInterface) m_casinoInterface->AddPrimaryCurrency(amount);
    // The HUD is given the balance, not the amount: if the interface goes from 500 to 700 on an
    // addition of 200, it shows 700. The interface must therefore be called first. With no
    // interface the HUD is set to 0.
    if (m_hud) m_hud->SetPrimaryCurrencyInHUD(GetPrimaryCurrency());
}

void KSCasinoManager::AddPrimaryCurrencyForDisplay(int64_t amount) {
    if (m_casinoInterface) m_casinoInterface->AddPrimaryCurrencyForDisplay(amount);
    // Here too the HUD shows whatever the interface reports as its balance after the call, so a
    // display-only addition is visible only if that balance includes it.
    if (m_hud) m_hud->SetPrimaryCurrencyInHUD(GetPrimaryCurrency());
}

void KSCasinoManager::AddSecondaryCurrency(int64_t amount) {
    engine::log("[KSCasinoManager] AddSecondaryCurrency %lld", static_cast<long long>(amount));
    if (m_casinoInterface) m_casinoInterface->AddSecondaryCurrency(amount);
    if (m_hud) m_hud->SetSecondaryCurrencyInHUD(GetSecondaryCurrency());
}

void KSCasinoManager::AddSecondaryCurrencyForDisplay(int64_t amount) {
    if (m_casinoInterface) m_casinoInterface->AddSecondaryCurrencyForDisplay(amount);
    if (m_hud) m_hud->SetSecondaryCurrencyInHUD(GetSecondaryCurrency());
}

void KSCasinoManager::AddXP(int64_t xp) {
    if (m_casinoInterface) m_casinoInterface->AddXP(zobrin::SaturatingMultiply(xp, m_xpMultiplierFactor));
    if (m_hud) m_hud->SetXPInHUD(GetXP());
}

void KSCasinoManager::AddXPForCoinAmount(int64_t coins) {
    if (m_casinoInterface)
        m_casinoInterface->AddXPForCoinAmount(zobrin::SaturatingMultiply(coins, m_xpMultiplierFactor));
    // The interface decides how much XP the coins are worth, so the new total can only be learned
    // by asking it afterwards.
    if (m_hud) m_hud->SetXPInHUD(GetXP());
}

void KSCasinoManager::SetCurrentLevel(long level) {
    if (m_casinoInterface) m_casinoInterface->SetCurrentLevel(level);
    // Unlike the currencies, the level is handed over as given and not read back, so the HUD shows
    // it even when there is no interface to store it.
    if (m_hud) m_hud->SetLevelInHUD(level);
}

int64_t KSCasinoManager::GetPrimaryCurrency() {
    // A caller cannot tell a missing interface from an empty balance; both give 0.
    return m_casinoInterface ? m_casinoInterface->GetPrimaryCurrency() : 0;
}

int64_t KSCasinoManager::GetSecondaryCurrency() {
    return m_casinoInterface ? m_casinoInterface->GetSecondaryCurrency() : 0;
}

KSCasinoBalanceTexts KSCasinoManager::GetBalanceTexts() {
    // The order is primary currency, XP, secondary currency and must match the fields of
    // KSCasinoBalanceTexts; as all three are strings, a swap would still compile. The texts are
    // plain digits, 1500 giving "1500", and each is "0" without an interface.
    return {std::to_string(GetPrimaryCurrency()), std::to_string(GetXP()),
            std::to_string(GetSecondaryCurrency())};
}

int64_t KSCasinoManager::GetXP() {
    return m_casinoInterface ? m_casinoInterface->GetXP() : 0;
}

int64_t KSCasinoManager::GetCurrentLevel() {
    return m_casinoInterface ? m_casinoInterface->GetCurrentLevel() : 0;
}

void KSCasinoManager::NotifyLoadingCompleteToCasino() {
    // An interface installed later does not hear of this, so it has to be in place before loading
    // ends.
    if (m_casinoInterface) m_casinoInterface->NotifyLoadingCompleteToCasino();
}

void KSCasinoManager::NotifySpinStartToCasino(bool started) {
    if (m_casinoInterface) m_casinoInterface->NotifySpinStartToCasino(started);
}

void KSCasinoManager::NotifyBetAmountChangeToCasino(long bet) {
    if (m_casinoInterface) m_casinoInterface->NotifyBetAmountChangeToCasino(bet);
}

void KSCasinoManager::NotifyResultToCasino(KSCasinoResult* result) {
    if (m_casinoInterface) m_casinoInterface->NotifyResultToCasino(result);
}

void KSCasinoManager::NotifyMetaGameResultToCasino(KSCasinoMetaGameResult* result) {
    // The pointer is passed as it is and no reference is taken here; the caller must keep the
    // result alive for the length of the call.
    if (m_casinoInterface) m_casinoInterface->NotifyMetaGameResultToCasino(result);
}

void KSCasinoManager::NotifyOutOfCoinsToCasino(int64_t amount, int currencyKind, bool useSecondary) {
    if (m_casinoInterface) m_casinoInterface->NotifyOutOfCoinsToCasino(amount, currencyKind, useSecondary);
}

void KSCasinoManager::PauseBackgroundMusic() {
    if (m_casinoInterface) m_casinoInterface->PauseBackgroundMusic();
}

void KSCasinoManager::ResumeBackgroundMusic() {
    if (m_casinoInterface) m_casinoInterface->ResumeBackgroundMusic();
}

void KSCasinoManager::TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) {
    // Logged before the interface is checked, so the line appears even when the event goes
    // nowhere. The casts make the arguments fit %lld on platforms where int64_t is a plain long.
    engine::log("[KSCasinoManager] machine event %s %lld %lld", name.c_str(), static_cast<long long>(value),
                static_cast<long long>(extra));
    if (m_casinoInterface) m_casinoInterface->TriggerMachineEvent(name, value, extra);
}

void KSCasinoManager::TriggerMachineEventCoinSource(SourceType type, const std::string& origin,
                                                    int64_t amount, const std::string& detail,
                                                    const std::string& lounge) {
    // The log line leaves out the lounge, which only the interface receives.
    engine::log("[KSCasinoManager] coin source %d %s %lld %s", static_cast<int>(type), origin.c_str(),
                static_cast<long long>(amount), detail.c_str());
    if (m_casinoInterface)
        m_casinoInterface->TriggerMachineEventCoinSource(type, origin, amount, detail, lounge);
}

void KSCasinoManager::TriggerMachineEventCurrencySource(SourceType type, const std::string& currencyKind,
                                                        const std::string& origin, int64_t amount,
                                                        const std::string& detail,
                                                        const std::string& lounge) {
    engine::log("[KSCasinoManager] currency source %d %s %s %lld %s", static_cast<int>(type),
                currencyKind.c_str(), origin.c_str(), static_cast<long long>(amount), detail.c_str());
    if (m_casinoInterface)
        m_casinoInterface->TriggerMachineEventCurrencySource(type, currencyKind, origin, amount, detail,
                                                             lounge);
}

void KSCasinoManager::TriggerMachineEventCoinSink(const std::string& origin, int64_t amount,
                                                  const std::string& detail, const std::string& lounge) {
    if (m_casinoInterface) m_casinoInterface->TriggerMachineEventCoinSink(origin, amount, detail, lounge);
}

void KSCasinoManager::TriggerMachineEventSlotButtonAction(SlotButtonType button, const std::string& origin,
                                                          int64_t amount) {
    // The interface also expects a text, which callers of this method cannot supply, so a fixed
    // one is filled in.
    if (m_casinoInterface) m_casinoInterface->TriggerMachineEventSlotButtonAction(button, origin, amount, "");
}

void KSCasinoManager::TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount) {
    if (m_casinoInterface) m_casinoInterface->TriggerMachineEventKenoMaxBetButtonAction(origin, amount);
}

void KSCasinoManager::TriggerMachineEventBonusGameStart(const std::string& bonusGame) {
    if (m_casinoInterface) m_casinoInterface->TriggerMachineEventBonusGameStart(bonusGame);
}

void KSCasinoManager::TrackFeedShareStatus(bool shared, const std::string& text1, const std::string& text2) {
    if (m_casinoInterface) m_casinoInterface->TrackFeedShareStatus(shared, text1, text2);
}

void KSCasinoManager::TriggerCasinoPopUps() {
    if (m_casinoInterface) m_casinoInterface->TriggerCasinoPopUps();
}

void KSCasinoManager::ProcessHTMLEvents(engine::String* event) {
    if (m_casinoInterface) m_casinoInterface->ProcessHTMLEvents(event);
}

void KSCasinoManager::ProcessKVHTMLEvents(engine::Dictionary* event) {
    if (m_casinoInterface) m_casinoInterface->ProcessKVHTMLEvents(event);
}

void KSCasinoManager::TriggerHUDBtnActions(const std::string& buttonName) {
    // Despite the name this goes to the interface and not to the HUD object. Native button hits
    // come through here as well, by way of HandleAndroidBtnClick.
    if (m_casinoInterface) m_casinoInterface->TriggerHUDBtnActions(buttonName);
}

void KSCasinoManager::SetVisibleHTMLViews(bool visible) {
    engine::log("[KSCasinoManager] web-game views %s", visible ? "shown" : "hidden");
    // Calls are not counted: after two hides, a single show already sends "visible" on. Owners
    // whose lifetimes overlap, such as two widget models, must allow for that.
    if (m_casinoInterface) m_casinoInterface->SetVisibleHTMLViews(visible);
}

void KSCasinoManager::LoadMachineForJackpotLounge(const std::string& machine, int64_t amount) {
    if (m_casinoInterface) m_casinoInterface->LoadMachineForJackpotLounge(machine, amount);
}

void KSCasinoManager::TriggerGameExitFromDoDMachine() {
    if (m_casinoInterface) m_casinoInterface->TriggerGameExitFromDoDMachine();
}

void KSCasinoManager::ShowMachineView() {
    if (m_casinoInterface) m_casinoInterface->ShowMachineView();
}

void KSCasinoManager::InitializeNativeHUDAnimations() {
    if (m_casinoInterface) m_casinoInterface->InitializeNativeHUDAnimations();
}

void KSCasinoManager::KSPopupClosed() {
    engine::log("[KSCasinoManager] popup closed");
    if (m_casinoInterface) m_casinoInterface->KSPopupClosed();
}

void KSCasinoManager::PauseHtmlBackgroundMusic() {
    if (m_casinoInterface) m_casinoInterface->PauseHtmlBackgroundMusic();
}

void KSCasinoManager::ResumeHtmlBackgroundMusic() {
    if (m_casinoInterface) m_casinoInterface->ResumeHtmlBackgroundMusic();
}

void KSCasinoManager::DrawHUD() {
    // The HUD has no place in a screen's own display list through this class; a screen has to call
    // this after its own drawing to get the HUD on top.
    if (m_hud) m_hud->Draw();
}

void KSCasinoManager::UpdateHUD(int64_t elapsed) {
    if (m_hud) m_hud->Update(elapsed);
}

void KSCasinoManager::HandleHUDTouchStart(int x, int y) {
    // The HUD's answer is dropped, so the caller cannot learn whether it took the touch. Start,
    // move and end each use the HUD installed at that moment; one installed in mid-touch gets an
    // end without a start.
    if (m_hud) m_hud->HandleTouchAtX(x, y);
}

void KSCasinoManager::HandleHUDTouchMove(int x, int y) {
    if (m_hud) m_hud->HandleTouchMoveAtX(x, y);
}

void KSCasinoManager::HandleHUDTouchEnd(int x, int y) {
    if (m_hud) m_hud->HandleTouchEndAtX(x, y);
}

void KSCasinoManager::EnableAllHUDButtons() {
    // Leaves the HUD's visible flag alone, so a hidden HUD can end up with enabled buttons.
    // Without a HUD no notice is posted either.
    if (m_hud) m_hud->EnableAllButtons();
}

void KSCasinoManager::DisableAllHUDButtons() {
    if (m_hud) m_hud->DisableAllButtons();
}

}  // namespace kestova
