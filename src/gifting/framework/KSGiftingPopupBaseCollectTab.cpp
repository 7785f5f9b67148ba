// The collect tab's screen, apart from the rest of the popup base: the inbox
// screen that it opens is built with the collect tab's own sources.
#include "gifting/framework/KSGiftingInboxScreen.h"
#include "gifting/framework/KSGiftingPopupBase.h"

namespace zobrin {

KSGiftingPopupBase* KSGiftingPopupBase::NewCollectScreen() {
    return new KSGiftingInboxScreen(true, false);
}

}  // namespace zobrin
