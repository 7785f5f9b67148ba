// The losing-streak gift popup for an energy amount. Its gift and layout
// arrive with the rewards; what is here is what it is given and its leaving:
// while the low-on-coins placement is active it raises the low-on-energy
// moment, otherwise it offers the daub-alert sale. The popup queue and then
// the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>

namespace zobrin {

class LosingStreakGiftPopup : public KSPopupScreen {
public:
    explicit LosingStreakGiftPopup(int64_t amount = 0, bool flag = false)
        : KSPopupScreen(true, true), m_amount(amount), m_flag(flag) {}

    void UnloadContent() override;

    // The energy the gift gives.
    int64_t GetAmount() const { return m_amount; }
    bool GetFlag() const { return m_flag; }

private:
    int64_t m_amount;
    bool m_flag;
};

}  // namespace zobrin
