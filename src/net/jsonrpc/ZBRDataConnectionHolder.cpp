/*
 * Ties the network outcome of a call to the callbacks its caller asked for. A response goes to
 * JSONRPCClient together with this holder, and the factory methods build the matching
 * TriggerCallbacks, which keeps a reference to the holder so that blocking it later can still stop
 * the delivery.
 */
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/TriggerCallbacks.h"

namespace zobrin {

// With an empty inFlightMark the method string serves as the mark: "getList" is then in flight as
// "getList", while a mark of "getList#2" keeps the call apart.
ZBRDataConnectionHolder::ZBRDataConnectionHolder(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                                 engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                                 const std::string& method, int32_t requestId,
                                                 const std::string& inFlightMark)
    : m_successTarget(successTarget),
      m_failureTarget(failureTarget),
      m_success(success),
      m_failure(failure),
      m_method(method),
      m_inFlightMark(inFlightMark.empty() ? method : inFlightMark),
      m_requestId(requestId) {}

void ZBRDataConnectionHolder::Response(KSHTTPResponse* response) {
    JSONRPCClient::ReplyArrived(this, response);
}

void ZBRDataConnectionHolder::addToRemoveArray() {
    // Removal comes before the release, which can destroy this holder and would leave the client
    // with a dangling pointer.
    if (JSONRPCClient* client = JSONRPCClient::GetInstance()) client->RemoveZBRDataConnectionHolder(this);
    release();
}

TriggerCallbacks* ZBRDataConnectionHolder::SuccessCallback(engine::Object* object) {
    return new TriggerCallbacks(m_successTarget, m_success, object, m_method, this);
}

TriggerCallbacks* ZBRDataConnectionHolder::FailureCallback(engine::Object* object) {
    return new TriggerCallbacks(m_failureTarget, m_failure, object, m_method, this);
}

TriggerCallbacks* ZBRDataConnectionHolder::NoCallback() {
    // With no target or selector Trigger runs no callback, yet it still clears the mark unless the
    // holder is blocked.
    return new TriggerCallbacks(nullptr, nullptr, nullptr, m_method, this);
}

}  // namespace zobrin
