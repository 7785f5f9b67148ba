// The popup for collecting received gifts, at its least: a popup that keeps
// the flag it was built with until the gift lists arrive with the gifting.
// The popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class GiftCollectPopup : public zobrin::KSPopupScreen {
public:
    explicit GiftCollectPopup(bool flag) : KSPopupScreen(true, true), m_flag(flag) {}

    bool GetFlag() const { return m_flag; }

private:
    bool m_flag;
};

}  // namespace kestova
