// The gifting introduction shown the first time the gift button is tapped, at
// its least: a plain popup until the gift center's pages arrive.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class GiftingSurfacingPopup : public zobrin::KSPopupScreen {
public:
    GiftingSurfacingPopup() : KSPopupScreen(false, false) {}
};

}  // namespace kestova
