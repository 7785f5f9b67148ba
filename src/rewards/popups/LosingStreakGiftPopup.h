// The losing-streak gift popup for an energy amount. Its gift and layout
// arrive with the rewards; what is here is the amount it offers and its
// leaving: while the low-on-coins placement is active it raises the
// low-on-energy moment, otherwise it offers the daub-alert sale. The popup
// queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>

namespace zobrin {

class LosingStreakGiftPopup : public KSPopupScreen {
public:
    LosingStreakGiftPopup() : KSPopupScreen(true, true) {}
    // The energy amount the gift offers; with useLocalizedTexts the
    // configuration's localised texts are shown.
    LosingStreakGiftPopup(int64_t amount, bool useLocalizedTexts)
        : KSPopupScreen(true, true), m_amount(amount), m_useLocalizedTexts(useLocalizedTexts) {}

    int64_t GetAmount() const { return m_amount; }
    bool GetUseLocalizedTexts() const { return m_useLocalizedTexts; }

    void UnloadContent() override;

private:
    int64_t m_amount = 0;
    bool m_useLocalizedTexts = false;
};

}  // namespace zobrin
