#include "framework/ui/ZBRScreenManager.h"

#include "framework/display/DisplayContainer.h"

#include <algorithm>

namespace zobrin {

void ZBRScreenManager::HandleTouchAtX(int, int) {
    m_touchInProgress = true;
}

void ZBRScreenManager::HandleTouchMoveAtX(int, int) {}

void ZBRScreenManager::HandleTouchEndAtX(int, int) {
    m_touchInProgress = false;
    // Clearing one pool can destroy another container (a removed widget view),
    // which takes itself off both lists.
    m_clearing.swap(m_destroyPools);
    m_destroyPools.clear();
    for (size_t i = 0; i < m_clearing.size(); ++i) {
        if (DisplayContainer* container = m_clearing[i]) container->clearDestroyPool();
    }
    m_clearing.clear();
}

void ZBRScreenManager::HandleDestroyPool(DisplayContainer* container) {
    if (container) m_destroyPools.push_back(container);
}

void ZBRScreenManager::RemoveDestroyPool(DisplayContainer* container) {
    m_destroyPools.erase(std::remove(m_destroyPools.begin(), m_destroyPools.end(), container),
                         m_destroyPools.end());
    std::replace(m_clearing.begin(), m_clearing.end(), container, static_cast<DisplayContainer*>(nullptr));
}

}  // namespace zobrin
