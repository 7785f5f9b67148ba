// The product delegate's lobby operations: the subscription collect check.
#include "product/LVBGameDelegate.h"

namespace lvb {

bool LVBGameDelegate::ShowSubscription() {
    ++m_subscriptionShows;
    return false;
}

}  // namespace lvb
