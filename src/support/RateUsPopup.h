// The rate-us prompt at its least: a popup screen with no content of its own
// yet; the rating flow and its feedback arrive with the rate-us feature. The
// popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class RateUsPopup : public zobrin::KSPopupScreen {
public:
    RateUsPopup() : KSPopupScreen(true, true) {}
    ~RateUsPopup() override = default;
};

}  // namespace kestova
