/*
 * Carries the result of a finished call to its callback. Construction takes references on the
 * object and the holder; Trigger then notifies the client, drops the result if the holder was
 * blocked, and otherwise clears the in-flight mark before it runs the selector.
 */
#include "net/jsonrpc/TriggerCallbacks.h"

#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

namespace zobrin {

TriggerCallbacks::TriggerCallbacks(engine::Object* target, engine::SEL_CallFuncO selector,
                                   engine::Object* object, const std::string& method,
                                   ZBRDataConnectionHolder* holder)
    : m_target(target), m_selector(selector), m_object(object), m_method(method), m_holder(holder) {
    if (m_object) m_object->retain();
    if (m_holder) m_holder->retain();
}

TriggerCallbacks::~TriggerCallbacks() {
    engine::safeRelease(m_object);
    engine::safeRelease(m_holder);
}

void TriggerCallbacks::Trigger() {
    // Comes before the blocked check, so that the client hears of discarded replies as well.
    if (m_holder)
        if (JSONRPCClient* client = JSONRPCClient::GetInstance()) client->QueuedReplyDelivered(m_holder);
    if (m_holder && m_holder->IsBlocked()) {
        engine::safeRelease(m_object);
        return;
    }
    if (ZBRDataConnectionTarget* target = dynamic_cast<ZBRDataConnectionTarget*>(m_target))
        target->SetRefreshKey(m_method);
    // Cleared before the callback runs, because a callback that sends the same call again would
    // otherwise be refused as still in flight.
    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections(m_holder ? m_holder->GetInFlightMark()
                                                                         : m_method);
    if (m_target && m_selector) (m_target->*m_selector)(m_object);
    engine::safeRelease(m_object);
}

}  // namespace zobrin
