/*
 * Keeps a mutex-guarded dictionary in which the presence of a key is the whole answer; the stored
 * string is not read here. SendDataToServer checks and sets a mark before it starts a worker, and
 * TriggerCallbacks removes it when the outcome is delivered. The static methods all work on the
 * one shared instance.
 */
#include "net/jsonrpc/ZBRDataConnectionContainer.h"

#include "engine/String.h"

namespace zobrin {

ZBRDataConnectionContainer::ZBRDataConnectionContainer() : m_connections(new engine::Dictionary()) {}

ZBRDataConnectionContainer* ZBRDataConnectionContainer::sharedZBRDataConnections() {
    static ZBRDataConnectionContainer* container = new ZBRDataConnectionContainer();  // lives for the process
    return container;
}

void ZBRDataConnectionContainer::SetCurrentZBRDataConnections(const std::string& method) {
    ZBRDataConnectionContainer* self = sharedZBRDataConnections();
    engine::String* entry = new engine::String(method);
    system_util::MutexGuard hold(self->m_lock);
    self->m_connections->setObject(entry, method);
    entry->release();
}

// The lock is gone once this returns, so a check followed by a set is not one atomic step. Both
// must be made on the same thread, or two callers could each find the mark free.
bool ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(const std::string& method) {
    ZBRDataConnectionContainer* self = sharedZBRDataConnections();
    system_util::MutexGuard hold(self->m_lock);
    return self->m_connections->objectForKey(method) != nullptr;
}

void ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(const std::string& method) {
    if (method.empty()) return;
    ZBRDataConnectionContainer* self = sharedZBRDataConnections();
    system_util::MutexGuard hold(self->m_lock);
    self->m_connections->removeObjectForKey(method);
}

unsigned int ZBRDataConnectionContainer::GetConnectionCount() {
    ZBRDataConnectionContainer* self = sharedZBRDataConnections();
    system_util::MutexGuard hold(self->m_lock);
    return static_cast<unsigned int>(self->m_connections->count());
}

}  // namespace zobrin
