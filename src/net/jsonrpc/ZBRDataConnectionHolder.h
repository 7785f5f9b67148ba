// A JSON-RPC call's pending-call record: the caller's success and failure
// callbacks (targets not retained) and the call's method string. The call's
// worker hands it the outcome (Response), which it checks and turns into one
// queued callback; the client's pending list holds its first reference.
#pragma once

#include "engine/Object.h"
#include "net/jsonrpc/ZBRDataConnection.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace zobrin {

class ZBRDataConnectionHolder : public ZBRDataConnectionResponseDelegate {
public:
    // Failure objects other than the response record.
    static constexpr const char* kJsonError = "JSON_ERROR";
    static constexpr const char* kHashingFailed = "HASHING_FAILED";
    static constexpr const char* kNullValueReceived = "NULL_VALUE_RECEIVED";

    ZBRDataConnectionHolder(engine::Object* successTarget, engine::SEL_CallFuncO success,
                            engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                            const std::string& method, int32_t requestId);

    // On the call's worker, once per call: checks the outcome, files error
    // reports and queues exactly one callback (none when blocked or for
    // "DC_SKIP"), then leaves the client's pending calls.
    void Response(KSHTTPResponse* response) override;

    // Main thread: the response will be discarded.
    void BlockResponse() { m_blocked.store(true); }
    bool IsBlocked() const { return m_blocked.load(); }
    bool HasResponded() const { return m_responded.load(); }
    std::string GetNotificationName() const { return m_method; }
    // The request's "id"; always JSONRPCClient::kRequestId, whose replies are hash-verified.
    int32_t GetRequestId() const { return m_requestId; }
    // Leaves the client's pending calls and drops the list's reference.
    void addToRemoveArray();

private:
    void Check(KSHTTPResponse* response, const std::string& text);
    void Report(const std::string& message) const;
    // A record without target only takes the call out of flight.
    void Queue(bool success, engine::Object* object, bool takeOutOfFlightOnly = false);
    void QueueFailureCode(const char* code);

    std::atomic<bool> m_blocked{false};
    std::atomic<bool> m_responded{false};
    engine::Object* m_successTarget;
    engine::Object* m_failureTarget;
    engine::SEL_CallFuncO m_success;
    engine::SEL_CallFuncO m_failure;
    std::string m_method;
    int32_t m_requestId;
};

}  // namespace zobrin
