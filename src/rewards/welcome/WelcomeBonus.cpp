#include "rewards/welcome/WelcomeBonus.h"

#include "framework/core/ZBRNotificationCenter.h"

namespace zobrin {

void WelcomeBonus::UnloadContent() {
    KSPopupScreen::UnloadContent();
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kStartRevealNotification);
}

}  // namespace zobrin
