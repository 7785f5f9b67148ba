// The two offers that follow the bingo rounds: the losing-streak gift after
// an energy purchase was mostly lost again, and the daub-alert sale after a
// round with missed daubs.
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/KSGenericHud.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/LosingStreakBonusVO.h"
#include "sales/KSSalesManager.h"

#include <string>

namespace lvb {

namespace {

// At most three daub-alert sales in all, counted until a daub alert is bought.
constexpr int kMaxDaubAlertSalesShown = 2;
// The start of the streak whose gift was raised last. The streak's reset
// reaches the server in a full save, which nothing sends again after a kill,
// while the gift's energy waits in the outbox: a streak the server still holds
// open after such a kill ends here rather than being gifted a second time.
// The note lasts until a read of that player's record shows the streak ended,
// so a streak the server opens again with the same start is gifted again; a
// note without its player (kept by earlier versions) goes at any such read.
constexpr const char* kGiftedStreakKey = "losingStreakGifted";
constexpr const char* kGiftedStreakPlayerKey = "losingStreakGiftedPlayer";

// One daub-alert sale per process.
bool g_daubAlertSaleAllowed = true;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "LVBGameDelegate daub alert sale",
                                   [] { g_daubAlertSaleAllowed = true; });

int64_t ServerNow() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : 0;
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

std::string CurrentPlayer() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetBlobID() : std::string();
}

zobrin::LosingStreakBonusVO* LosingStreakConfig() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<zobrin::LosingStreakBonusVO>(
        zobrin::LosingStreakBonusVO::kSheetName);
    if (!rows || rows->count() == 0) return nullptr;
    return dynamic_cast<zobrin::LosingStreakBonusVO*>(rows->objectAtIndex(0));
}

}  // namespace

bool LVBGameDelegate::GetDaubAlertSaleAllowed() {
    return g_daubAlertSaleAllowed;
}

void LVBGameDelegate::SetDaubAlertSaleAllowed(bool allowed) {
    g_daubAlertSaleAllowed = allowed;
}

void LVBGameDelegate::SaveLoosingStreakData() {
    NoteProductAction("SaveLoosingStreakData");
    if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>()) {
        record->SetLoosingStreakTimer(m_loosingStreakStartTime);
        record->SetEnergyAfterPuchase(m_energyAfterPurchase);
        record->SetEnergyPurchased(m_energyPurchased);
    }
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(true);
}

void LVBGameDelegate::CheckLoosingStreakCondition() {
    NoteProductAction("CheckLoosingStreakCondition");
    const int64_t now = ServerNow();
    // A purchase whose window the casino interface did not open yet.
    if (!Settings()->getBool("energyPurchased", false) && m_loosingStreakStartTime == 0 &&
        m_energyAfterPurchase > 0) {
        m_loosingStreakStartTime = now;
        if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>())
            record->SetLoosingStreakTimer(now);
    }
    if (m_loosingStreakStartTime < 1) return;
    zobrin::LosingStreakBonusVO* config = LosingStreakConfig();
    if (!config) return;
    const bool gifted = Settings()->getLongLong(kGiftedStreakKey, 0) == m_loosingStreakStartTime;
    if (config->isEnabled && !gifted) {
        if (m_energyAfterPurchase < 1 || m_showLoosingStreakPopup) return;
        // The start is the record's and the energy the purchase's: any number.
        if (zobrin::SaturatingAdd(m_loosingStreakStartTime, config->time) >= now) {
            const int64_t threshold =
                zobrin::SaturatingFromDouble(config->lossPercent * static_cast<float>(m_energyPurchased));
            if (kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency() <
                zobrin::SaturatingSubtract(m_energyAfterPurchase, threshold))
                m_showLoosingStreakPopup = true;
            return;
        }
    } else if (!config->isEnabled) {
        engine::log("RESET AT Disable");
    }
    m_loosingStreakStartTime = 0;
    m_energyAfterPurchase = 0;
    m_energyPurchased = 0;
    SaveLoosingStreakData();
}

void LVBGameDelegate::HandleLoosingStreak() {
    NoteProductAction("HandleLoosingStreak");
    if (!m_showLoosingStreakPopup) return;
    // The popup reads the bought energy as it is built, before the reset.
    kestova::KSGame::GetInstance()->LoadPopup("LoosingStreak", false, false, nullptr);
    Settings()->setLongLong(m_loosingStreakStartTime, kGiftedStreakKey);
    Settings()->setString(CurrentPlayer(), kGiftedStreakPlayerKey);
    Settings()->synchronize();
    m_showLoosingStreakPopup = false;
    m_loosingStreakStartTime = 0;
    m_energyAfterPurchase = 0;
    m_energyPurchased = 0;
    SaveLoosingStreakData();
    m_isLosingStreakShown = true;
}

void LVBGameDelegate::ForgetGiftedStreakEndedOnServer(int64_t serverStreakStart) {
    zobrin::ZBRUserDefaults* settings = Settings();
    if (!settings->haveLongLong(kGiftedStreakKey)) return;
    if (settings->getLongLong(kGiftedStreakKey, 0) == serverStreakStart) return;
    // Another player's read says nothing of the gifted player's streak.
    const std::string player = settings->getString(kGiftedStreakPlayerKey, std::string());
    if (!player.empty() && player != CurrentPlayer()) return;
    settings->RemoveObjectForKey(kGiftedStreakKey);
    settings->RemoveObjectForKey(kGiftedStreakPlayerKey);
    settings->synchronize();
}

void LVBGameDelegate::ShowDaubAlertSale() {
    NoteProductAction("ShowDaubAlertSale");
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    // A daub alert still running leaves the missed daubs for later.
    if (record && ServerNow() < record->GetDaubAlertTime()) return;
    if (m_missedDaubCount == 0) return;
    const int shown = Settings()->getInt("DaubAlertSaleCount", 0);
    if (g_daubAlertSaleAllowed && shown <= kMaxDaubAlertSalesShown) {
        g_daubAlertSaleAllowed = false;
        Settings()->setInt(shown + 1, "DaubAlertSaleCount");
        Settings()->synchronize();
        const std::string daubs = m_missedDaubCount <= 1 ? " Daub" : " Daubs";
        const std::string message = "You Missed " + std::to_string(m_missedDaubCount) + daubs + " Last Round";
        kestova::KSSalesManager::GetInstance()->ShowSaleWithTag(
            "daubalert", GetAnalyticsIDForScreen(std::string()), 0, false, message);
    }
    m_missedDaubCount = 0;
}

}  // namespace lvb
