// A JSON-RPC call's pending-call record: the caller's success and failure
// callbacks (targets not retained), the call's method string and whether its
// reply is to be discarded. The call's worker hands it the outcome
// (Response), which the client turns into the call's one queued callback;
// the client's pending list holds the record's first reference.
#pragma once

#include "engine/Object.h"
#include "net/jsonrpc/ZBRDataConnection.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace zobrin {

class TriggerCallbacks;

class ZBRDataConnectionHolder : public ZBRDataConnectionResponseDelegate {
public:
    // Failure objects other than the response record.
    static constexpr const char* kJsonError = "JSON_ERROR";
    static constexpr const char* kHashingFailed = "HASHING_FAILED";
    static constexpr const char* kNullValueReceived = "NULL_VALUE_RECEIVED";

    ZBRDataConnectionHolder(engine::Object* successTarget, engine::SEL_CallFuncO success,
                            engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                            const std::string& method, int32_t requestId,
                            const std::string& inFlightMark = {});

    // On the call's worker, once per call: passes the outcome to the client
    // (JSONRPCClient::ReplyArrived), which checks it, queues exactly one
    // callback (none when blocked or for "DC_SKIP") and takes the record out
    // of its pending calls.
    void Response(KSHTTPResponse* response) override;

    // Main thread: the response will be discarded.
    void BlockResponse() { m_blocked.store(true); }
    bool IsBlocked() const { return m_blocked.load(); }
    // Set once a reply other than a discarded one arrived; nothing reads it.
    void MarkResponded() { m_responded.store(true); }
    bool HasResponded() const { return m_responded.load(); }
    std::string GetNotificationName() const { return m_method; }
    // What the call is marked in flight under: its method string (when no
    // mark is given), or a mark of the caller's own that keeps it apart from
    // the method's direct calls.
    const std::string& GetInFlightMark() const { return m_inFlightMark; }
    // The request's "id"; always JSONRPCClient::kRequestId, whose replies are hash-verified.
    int32_t GetRequestId() const { return m_requestId; }
    // Leaves the client's pending calls and drops the list's reference.
    void addToRemoveArray();

    // The callback records of this call, with their object (retained by the
    // record). NoCallback only takes the call out of flight.
    TriggerCallbacks* SuccessCallback(engine::Object* object);
    TriggerCallbacks* FailureCallback(engine::Object* object);
    TriggerCallbacks* NoCallback();

private:
    std::atomic<bool> m_blocked{false};
    std::atomic<bool> m_responded{false};
    engine::Object* m_successTarget;
    engine::Object* m_failureTarget;
    engine::SEL_CallFuncO m_success;
    engine::SEL_CallFuncO m_failure;
    std::string m_method;
    std::string m_inFlightMark;
    int32_t m_requestId;
};

}  // namespace zobrin
