// The product's generic reward popup at its least: the reward status it shows
// ("promoStatus", "awardCount" and the amounts "coins", "energy",
// "powerUps"), its type (0 or 1), an amount and a flag, recorded until its
// layout arrives with the rewards. It holds a reference of its own to the
// status, so the builder may let go of its one. The popup queue and then the
// screen stack own the popup.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSPopupScreen.h"

#include <cstdint>

namespace lvb {

class LVBGenericRewardPopup : public zobrin::KSPopupScreen {
public:
    LVBGenericRewardPopup(engine::Dictionary* status, int type, int64_t amount, bool flag);
    ~LVBGenericRewardPopup() override;
    LVBGenericRewardPopup(const LVBGenericRewardPopup&) = delete;
    LVBGenericRewardPopup& operator=(const LVBGenericRewardPopup&) = delete;

    engine::Dictionary* GetStatus() const { return m_status; }
    int GetType() const { return m_type; }
    int64_t GetAmount() const { return m_amount; }
    bool GetFlag() const { return m_flag; }

private:
    engine::Dictionary* m_status;  // one reference, or null
    int m_type;
    int64_t m_amount;
    bool m_flag;
};

}  // namespace lvb
