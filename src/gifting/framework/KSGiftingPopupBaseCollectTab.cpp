// The collect tab's screen, apart from the rest of the popup base: the inbox
// screen that it opens is built with the collect tab's own sources.
#include "gifting/framework/KSGiftingPopupBase.h"

#include "engine/Log.h"

namespace zobrin {

KSGiftingPopupBase* KSGiftingPopupBase::NewCollectScreen() {
    engine::log("[KSGiftingPopupBase] the collect tab has no screen in this build");
    return nullptr;
}

}  // namespace zobrin
