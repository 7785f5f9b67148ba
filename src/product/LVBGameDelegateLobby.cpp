// The product delegate's lobby operations: the quest refresh and the
// subscription collect check.
#include "product/LVBGameDelegate.h"

namespace lvb {

void LVBGameDelegate::InitAndUpdateQuests() {
    ++m_questRefreshes;
}

bool LVBGameDelegate::ShowSubscription() {
    ++m_subscriptionShows;
    return false;
}

}  // namespace lvb
