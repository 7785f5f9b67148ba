/*
 * Maps a service and call name to the handler registered for it and passes request bodies on to
 * that handler. RegisterService must come before SendData for the same pair, and again after a
 * reset has emptied the map.
 */
#include "net/http/KSCommunicationManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRProcessState.h"

namespace zobrin {

namespace {

// Registering and looking up must both build the key here: "a" and "b" give "a_b".
std::string KeyOf(const std::string& service, const std::string& name) {
    return service + "_" + name;
}

}  // namespace

KSCommunicationManager* KSCommunicationManager::GetManager() {
    // Made on the first call and not deleted, so code running at process exit can still reach it.
    static KSCommunicationManager* manager = new KSCommunicationManager();  // lives for the process
    return manager;
}

void KSCommunicationManager::ForgetHandlers() {
    GetManager()->m_handlers.clear();
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kNet, "KSCommunicationManager",
                           &KSCommunicationManager::ForgetHandlers);

}  // namespace

void KSCommunicationManager::RegisterService(const std::string& service, const std::string& name,
                                             KSCommunicationHandler* handler) {
    // A null handler may be stored; GetHandler then answers null, as for an unknown key, and
    // SendData only logs.
    m_handlers[KeyOf(service, name)] = handler;
}

void KSCommunicationManager::SendData(const std::string& service, const std::string& name,
                                      const std::string& body) {
    KSCommunicationHandler* handler = GetHandler(service, name);
    if (!handler) {
        engine::log("[KSCommunicationManager] no handler for %s", KeyOf(service, name).c_str());
        return;
    }
    handler->SendData(body);
}

KSCommunicationHandler* KSCommunicationManager::GetHandler(const std::string& service,
                                                           const std::string& name) const {
    auto found = m_handlers.find(KeyOf(service, name));
    return found == m_handlers.end() ? nullptr : found->second;
}

std::string KSCommunicationManager::GetUserAgent() {
    return ZBRFileSaverAdapter::GetUserAgent();
}

}  // namespace zobrin
