// Granted currencies made visible: sprites fly from the tapped point into the
// HUD, the record is fetched again and the HUD numbers are redrawn later. No
// balance changes here; the caller has credited them.
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/HUDCoinFlyAnim.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "product/LVBGameDelegate.h"

#include <algorithm>

namespace lvb {

namespace {

constexpr double kRecordRefreshSeconds = 3.5;
constexpr int kHudRefreshFrames = 100;
constexpr const char* kAdsTag = "AdsPopup";

kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string TextAt(engine::Dictionary* rewards, const char* key) {
    auto* text = rewards ? dynamic_cast<engine::String*>(rewards->objectForKey(key)) : nullptr;
    return text ? text->getCString() : std::string();
}

}  // namespace

HUDCoinFlyAnim* LVBGameDelegate::AddCoinFly() {
    zobrin::ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    // The overlay keeps the first "coinFly" until its flight is over; a later
    // widget would be neither taken nor freed, so none is made.
    if (overlay->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName)) return nullptr;
    auto* fly = new HUDCoinFlyAnim(HUDCoinFlyAnim::kOverlayName);
    overlay->AddZBRUpdatable(fly, HUDCoinFlyAnim::kOverlayName, false);
    return fly;
}

void LVBGameDelegate::RefreshRecordSoon() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    // Timers that have fired are done with; the rest keep their own schedule.
    m_recordRefreshes.erase(std::remove_if(m_recordRefreshes.begin(), m_recordRefreshes.end(),
                                           [](const zobrin::ZBRTimerHandle& timer) {
                                               return !timer || timer.get()->getCanInvalidate();
                                           }),
                            m_recordRefreshes.end());
    m_recordRefreshes.emplace_back(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kRecordRefreshSeconds, this, engine::callfunc_selector(&LVBGameDelegate::RefreshUserDataAfterSaving),
        false));
}

void LVBGameDelegate::RefreshUserDataAfterSaving() {
    SendBingoDataToMachine();
    if (kestova::KSGenericHud* hud = Hud()) hud->RefreshHUD(true);
}

void LVBGameDelegate::UpdateCurrencyInHudWith(const std::string& kind, int x, int y) {
    RefreshRecordSoon();
    const engine::Point from{static_cast<float>(x), static_cast<float>(y)};
    const bool coins = kind == "coins";
    const bool energy = !coins && kind == "energy";
    const bool powerups = !coins && !energy && kind.find("powerup") != std::string::npos;
    // A kind that names no currency gets no widget: it would only sit in the
    // overlay and hold back the next flight.
    if (!coins && !energy && !powerups) return;
    HUDCoinFlyAnim* fly = AddCoinFly();
    if (!fly) return;
    if (coins) fly->CollectCoinsFrom(from, this, kAdsTag);
    if (energy) fly->CollectEnergyFrom(from, this, kAdsTag);
    if (powerups) fly->CollectPowerupFrom(from, this, kAdsTag);
}

void LVBGameDelegate::UpdateCurrencyInHudWith(engine::Dictionary* rewards, int x, int y) {
    RefreshRecordSoon();
    const engine::Point from{static_cast<float>(x), static_cast<float>(y)};
    const bool coins = TextAt(rewards, "coins") == "coins";
    const bool energy = TextAt(rewards, "energy") == "energy";
    const bool powerups = TextAt(rewards, "powerup") == "powerup";
    if (!coins && !energy && !powerups) return;
    HUDCoinFlyAnim* fly = AddCoinFly();
    if (!fly) return;
    if (coins) fly->CollectCoinsFrom(from, this, kAdsTag);
    if (energy) fly->CollectEnergyFrom(from, this, kAdsTag);
    if (powerups) fly->CollectPowerupFrom(from, this, kAdsTag);
}

void LVBGameDelegate::CollectCoinsFrom(engine::Point point) {
    if (m_mainLobbyView) m_mainLobbyView->DisableTouch();
    if (HUDCoinFlyAnim* fly = AddCoinFly()) {
        fly->CollectCoinsFrom(point, this, "TutorialCoin");
        fly->CollectEnergyFrom(point, this, "TutorialEnergy");
    }
    zobrin::Tweener::AddTween("EaseNone", 0.0f, 1.0f, kHudRefreshFrames, this,
                              engine::callfunc_selector(&LVBGameDelegate::DelayedHudRefresh), nullptr, 0);
}

void LVBGameDelegate::DailyBonusGameOver() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    if (kestova::KSGenericHud* hud = Hud()) {
        if (record) {
            hud->SetPrimaryCurrencyInHUD(record->GetPrimaryCurrency());
            hud->SetSecondaryCurrencyInHUD(record->GetSecondaryCurrency());
            hud->UpdateHudLabel("PowerupsCount", record->GetUserPowerUpCount(), true);
        }
    }
    if (!getShowSurfacing()) setShowSurfacing(true);
}

}  // namespace lvb
