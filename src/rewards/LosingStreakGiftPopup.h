// The losing-streak gift popup. Its gift and layout arrive with the rewards;
// what is here is its leaving: while the low-on-coins placement is active it
// raises the low-on-energy moment, otherwise it offers the daub-alert sale.
// The popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace zobrin {

class LosingStreakGiftPopup : public KSPopupScreen {
public:
    LosingStreakGiftPopup() : KSPopupScreen(true, true) {}

    void UnloadContent() override;
};

}  // namespace zobrin
