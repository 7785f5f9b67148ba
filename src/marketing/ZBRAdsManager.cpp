#include "marketing/ZBRAdsManager.h"

#include "engine/Log.h"

namespace zobrin {

ZBRAdsManager* ZBRAdsManager::GetInstance() {
    static ZBRAdsManager* manager = new ZBRAdsManager();  // lives for the process
    return manager;
}

void ZBRAdsManager::InitializeMediationSDKs() {
    m_mediationInitialized = true;
    engine::log("[ZBRAdsManager] mediation SDKs started");
}

}  // namespace zobrin
