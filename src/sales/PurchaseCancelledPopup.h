// The notice shown over the game when the player cancelled a purchase. Its
// layout and buttons arrive with the sales subsystem; until then it opens
// and closes like any untweened popup.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class PurchaseCancelledPopup : public zobrin::KSPopupScreen {
public:
    PurchaseCancelledPopup() : KSPopupScreen(false, false) {}
};

}  // namespace kestova
