// The popup granting a coin reward after the app was updated. So far an empty
// popup; its reward arrives with the bonuses.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class ForceUpdateRewardPopup : public zobrin::KSPopupScreen {
public:
    ForceUpdateRewardPopup() : KSPopupScreen(true, true) {}
};

}  // namespace kestova
