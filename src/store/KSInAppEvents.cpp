/*
 * Returns fixed strings, each spelled like its own method, so poster and observer match on the
 * same name.
 */
#include "store/KSInAppEvents.h"

namespace kestova {

const char* KSInAppEvents::PurchaseValidatingCompleted() {
    return "KSInAppEvents::PurchaseValidatingCompleted";
}

const char* KSInAppEvents::PurchaseValidatingFailed() {
    return "KSInAppEvents::PurchaseValidatingFailed";
}

const char* KSInAppEvents::PurchaseCancelled() {
    return "KSInAppEvents::PurchaseCancelled";
}

}  // namespace kestova
