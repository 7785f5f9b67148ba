#include "rewards/dailybonus/DailyBonusPayout.h"

#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/dailybonus/DailyBonusScreen.h"

namespace kestova {

namespace {

// The screen waiting for the first try of its payout, retained, and that payout's request key.
struct Waiting {
    std::string key;
    DailyBonusScreen* screen = nullptr;
};
Waiting g_waiting;

// The waiting screen, handed over (the caller releases it), when the entry
// settling or tried is the one it waits for.
DailyBonusScreen* TakeWaitingScreen() {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!g_waiting.screen || !entry || entry->key != g_waiting.key) return nullptr;
    DailyBonusScreen* screen = g_waiting.screen;
    g_waiting = Waiting();
    return screen;
}

// Hands the answer to the screen waiting for this entry, which is then let
// go; false when none waits.
bool TellWaitingScreen(void (DailyBonusScreen::*tell)(engine::Object*), engine::Object* answer) {
    DailyBonusScreen* screen = TakeWaitingScreen();
    if (!screen) return false;
    (screen->*tell)(answer);
    screen->release();
    return true;
}

void Confirmed(engine::Object* result) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users) users->setDailyBonusDue(false);
    if (TellWaitingScreen(&DailyBonusScreen::ServerNotificationSuccess, result)) return;
    // Nobody waits for it (its first try ended earlier, or it was read back
    // after a restart): the balances come with the server's record.
    if (users) users->UserDataRefreshServer("");
}

void Refused(engine::Object* result) {
    // The server paid nothing: the bonus stays due there.
    if (TellWaitingScreen(&DailyBonusScreen::ServerNotificationFailed, result)) return;
    engine::log("[DailyBonusPayout] a payout was refused by the server");
}

void NotSettled(engine::Object* failure) {
    // The screen waits no longer than the first try; the entry is sent again.
    TellWaitingScreen(&DailyBonusScreen::ServerNotificationFailed, failure);
}

// A fresh process has no screen waiting.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "DailyBonusPayout", [] {
    DailyBonusScreen* screen = g_waiting.screen;
    g_waiting = Waiting();
    if (screen) screen->release();
});

}  // namespace

void DailyBonusPayout::RegisterOutboxKind() {
    zobrin::ServerOutbox::GetInstance()->RegisterKind(kKind, {&Confirmed, &Refused, &NotSettled});
}

void DailyBonusPayout::Send(DailyBonusScreen* screen, int64_t amount, zobrin::KSCurrencyType currency) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    const std::string amountText = std::to_string(amount);
    // The key signs the amount here and the reply's check in the net layer; it is never logged.
    const std::string key = users->getFBSecretKey();
    const std::string digest = zobrin::ZBRUtils::digestString(amountText + "|" + key);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The screen stays alive until its first try has ended, also when it has closed meanwhile.
    if (screen) screen->retain();
    DailyBonusScreen* previous = g_waiting.screen;
    g_waiting.screen = screen;
    g_waiting.key.clear();
    if (previous) previous->release();
    const std::string requestKey = zobrin::ServerOutbox::GetInstance()->SendSigned(
        kKind, kMethod, key, users->GetCurrentServerTime(), users->GetUserIdWithPrefix(),
        utils->GetApplicationPlatformName(), utils->GetGameVersion(), "true", amountText, digest,
        std::to_string(static_cast<int>(currency)), zobrin::JSONRPCClient::kParamsEnd);
    g_waiting.key = requestKey;
}

}  // namespace kestova
