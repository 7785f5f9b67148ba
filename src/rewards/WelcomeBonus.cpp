/*
 * Finishes the base popup's unloading first, then posts the notification for the lobby's reveal.
 */
#include "rewards/WelcomeBonus.h"

#include "framework/core/ZBRNotificationCenter.h"

namespace kestova {

void WelcomeBonus::UnloadContent() {
    KSPopupScreen::UnloadContent();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kRevealNotification);
}

}  // namespace kestova
