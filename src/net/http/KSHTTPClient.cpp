/*
 * Turns a URL, a body and two notification names into one request on a detached worker, whose
 * outcome is handed to the main loop under one of those names. The static senders create a client,
 * start it and return it. Start comes last in each of them, because from then on the worker uses
 * m_request without a lock. A finished request and a thread that could not start both end in
 * HandOver, which gives up the creator's reference.
 */
#include "net/http/KSHTTPClient.h"

#include "engine/Log.h"
#include "net/Thread.h"
#include "net/http/KSHTTPResponse.h"

#include <cstdarg>

namespace zobrin {

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& body,
                                             const char* successName, const char* failureName) {
    return SendDataToServer(url, std::string(), body, successName, failureName);
}

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                             const std::string& body, const char* successName,
                                             const char* failureName) {
    KSHTTPClient* client = new KSHTTPClient(url, userAgent, body, successName, failureName);
    // The result can be ignored: a failed start reports itself under the failure name.
    client->Start();
    return client;
}

KSHTTPClient* KSHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                             const std::string& body, const char* successName,
                                             const char* failureName, const char* firstHeader, ...) {
    va_list rest;
    va_start(rest, firstHeader);
    // The variable arguments carry no count, so the list ends only at the closing string the
    // caller must pass.
    std::vector<std::string> lines = WorkerRequest::HeaderLines(firstHeader, rest);
    va_end(rest);
    KSHTTPClient* client = new KSHTTPClient(url, userAgent, body, successName, failureName);
    // The lines have to be in the request before Start, since the worker may read them at once.
    client->SetHeader(lines);
    client->Start();
    return client;
}

// A null name becomes an empty string, because building a std::string from a null pointer is
// undefined.
KSHTTPClient::KSHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                           const char* successName, const char* failureName)
    : m_successName(successName ? successName : ""), m_failureName(failureName ? failureName : "") {
    m_request.owner = "KSHTTPClient";
    m_request.url = url;
    m_request.userAgent = userAgent;
    m_request.body = body;
    m_request.connectLimit = kConnectLimit;
    m_request.transferLimit = kTransferLimit;
}

void KSHTTPClient::SetHeader(const std::vector<std::string>& lines) {
    // Appends, so lines from an earlier call stay in front.
    m_request.headers.insert(m_request.headers.end(), lines.begin(), lines.end());
}

bool KSHTTPClient::Start() {
    if (system_util::Thread::StartDetached(
            new system_util::ThreadArgImpl<KSHTTPClient>(*this, &KSHTTPClient::MethodForThread, nullptr)))
        return true;
    WorkerRequest::Result failed;
    // An error code makes HandOver take its failure branch. Here it runs on the caller's thread,
    // before Start returns.
    failed.code = CURLE_FAILED_INIT;
    HandOver(failed);
    return false;
}

void* KSHTTPClient::MethodForThread(void*) {
    // The result is a temporary of this call, not a member, so it outlives the release at the end
    // of HandOver.
    HandOver(m_request.Perform());
    return nullptr;
}

void KSHTTPClient::HandOver(const WorkerRequest::Result& result) {
    // Only the libcurl code decides; no HTTP status is looked at here.
    const bool succeeded = result.code == CURLE_OK;
    KSHTTPResponse* response = new KSHTTPResponse(result.body);
    // The body may carry tokens: only its size goes to the log.
    if (succeeded) engine::log("[KSHTTPClient] Response : %zu bytes", result.body.size());
    WorkerRequest::HandToMainLoop(succeeded ? m_successName : m_failureName, response);
    response->release();
    release();  // the creator's; may destroy the client, so nothing follows
}

}  // namespace zobrin
