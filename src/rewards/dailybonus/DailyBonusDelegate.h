// The product's side of the daily-bonus screen: collects, paid re-runs, the
// end of the bonus game and two questions the screen asks. The screen does
// not own it.
#pragma once

#include "engine/Dictionary.h"

#include <cstdint>
#include <string>

namespace kestova {

class DailyBonusDelegate {
public:
    // Every collect press, with the panel's total and the button's position.
    virtual void DailyBonusCollected(int64_t amount, float x, float y) = 0;
    virtual void TrackDailyBonusPayoutAsPaid(int64_t amount) = 0;
    // The screen unloads.
    virtual void DailyBonusGameOver() = 0;
    virtual void ShowAd() = 0;
    // True holds back the bonus-collect platform event as the screen exits.
    virtual bool CheckDQSurfacingCanBeShown() { return false; }
    virtual std::string GetTertiaryAnalyticsData(const std::string& amount, engine::Dictionary* reply) {
        (void)reply;
        return amount;
    }

protected:
    ~DailyBonusDelegate() = default;
};

}  // namespace kestova
