// The daily bonus payout ("User.getDailyBonusStatus", signed) on the server
// outbox. Its handlers are registered once at start-up and live for the
// process, so a payout read back after a restart is settled by the same code
// when no daily bonus screen is open. The screen that sends a payout waits
// only for its first try: it hears of that try's end (settled or not) and is
// let go; the entry goes on in the background until the server settles it.
#pragma once

#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>
#include <string>

namespace kestova {

class DailyBonusScreen;

class DailyBonusPayout {
public:
    static constexpr const char* kKind = "dailyBonus.payout";
    static constexpr const char* kMethod = "User.getDailyBonusStatus";

    // Registers the kind's handlers with the outbox; once is enough, again is harmless.
    static void RegisterOutboxKind();
    // Keeps the payout in the outbox and sends it. The screen (null: none) is
    // retained until the first try ends, then hears ServerNotificationSuccess
    // (confirmed) or ServerNotificationFailed (refused, or not settled yet).
    static void Send(DailyBonusScreen* screen, int64_t amount, zobrin::KSCurrencyType currency);
};

}  // namespace kestova
