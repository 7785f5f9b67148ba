// The casino's level-up popup. So far an empty popup; its rewards and
// animation arrive with the bonuses.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class KSCasinoLevelUpPopup : public zobrin::KSPopupScreen {
public:
    KSCasinoLevelUpPopup() : KSPopupScreen(true, true) {}
};

}  // namespace kestova
