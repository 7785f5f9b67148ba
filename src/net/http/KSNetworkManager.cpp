/*
 * Counts frames until a connectivity check is due, then compares the platform's answer with the
 * stored flag. A gain is accepted at once, a loss only after repeated failures, and an unchanged
 * answer posts nothing. The flag and both counters carry over from frame to frame.
 */
#include "net/http/KSNetworkManager.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "platform/KSGenericUtils.h"

namespace zobrin {

bool KSNetworkManager::m_isConnectedToNetwork = true;
// Starting at 480, the first default call makes 481 and checks at once; from 0, the next check
// while connected takes 481 calls.
int64_t KSNetworkManager::m_counter = kConnectedCadence;
int64_t KSNetworkManager::m_retryCounter = 0;

void KSNetworkManager::UpdateNetworkStatus() {
    UpdateNetworkStatus(kConnectedCadence);
}

void KSNetworkManager::UpdateNetworkStatus(int32_t frames) {
    ++m_counter;
    int64_t cadence = m_isConnectedToNetwork ? frames : kDisconnectedCadence;
    if (m_counter > cadence) {
        updateStatus();
        m_counter = 0;
    }
}

void KSNetworkManager::updateStatus() {
    bool online = kestova::KSGenericUtils::GetInstance()->IsConnectedToNetwork();
    if (online == m_isConnectedToNetwork) {
        if (online) m_retryCounter = 0;
        return;
    }
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    if (online) {
        // Still 2 from the loss: left so, one later failure would make 3 and count as another
        // loss.
        m_retryCounter = 0;
        center->postNotification(KSNetworkEvents::NetworkConnectionGain(), false);
        m_isConnectedToNetwork = true;
        return;
    }
    // One failed check may be a blip: only the second in a row counts.
    if (++m_retryCounter >= kFailuresForLost) {
        center->postNotification(KSNetworkEvents::NetworkConnectionLost(), false);
        m_isConnectedToNetwork = false;
    }
}

void KSNetworkManager::Reset() {
    m_isConnectedToNetwork = true;
    m_counter = kConnectedCadence;
    m_retryCounter = 0;
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kNet, "KSNetworkManager", &KSNetworkManager::Reset);

}  // namespace

}  // namespace zobrin
