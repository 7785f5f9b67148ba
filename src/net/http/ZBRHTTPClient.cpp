/*
 * Turns one POST on a detached thread into a status, a text and a notification. The
 * SendDataToServer overloads build the client, add any header lines and call Start, whose worker
 * performs the request in MethodForThread and ends in HandOver. HandOver also serves a thread that
 * could not be started, so both routes finish the client the same way.
 */
#include "net/http/ZBRHTTPClient.h"

#include "engine/String.h"
#include "net/Thread.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace zobrin {

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& body,
                                               const char* notificationName) {
    return SendDataToServer(url, std::string(), body, notificationName);
}

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                               const std::string& body, const char* notificationName) {
    ZBRHTTPClient* client = new ZBRHTTPClient(url, userAgent, body, notificationName);
    client->Start();
    return client;
}

ZBRHTTPClient* ZBRHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                               const std::string& body, const char* notificationName,
                                               const char* firstHeader, ...) {
    va_list rest;
    va_start(rest, firstHeader);
    // The lines are copied into strings here, so they outlast va_end.
    std::vector<std::string> lines = WorkerRequest::HeaderLines(firstHeader, rest);
    va_end(rest);
    ZBRHTTPClient* client = new ZBRHTTPClient(url, userAgent, body, notificationName);
    // Has to precede Start: the worker reads the header list without a lock.
    client->SetHeader(lines);
    client->Start();
    return client;
}

ZBRHTTPClient::ZBRHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                             const char* notificationName)
    : m_notificationName(notificationName ? notificationName : "") {
    m_request.owner = "ZBRHTTPClient";
    m_request.url = url;
    m_request.userAgent = userAgent;
    m_request.body = body;
    m_request.connectLimit = kConnectLimit;
    m_request.transferLimit = kTransferLimit;
    m_request.tcpNoDelay = true;
}

void ZBRHTTPClient::SetHeader(const std::vector<std::string>& lines) {
    m_request.headers.insert(m_request.headers.end(), lines.begin(), lines.end());
}

bool ZBRHTTPClient::Start() {
    // Taken before the thread exists; a quick worker could otherwise release first and use up the
    // caller's reference.
    retain();  // the worker's
    if (system_util::Thread::StartDetached(
            new system_util::ThreadArgImpl<ZBRHTTPClient>(*this, &ZBRHTTPClient::MethodForThread, nullptr)))
        return true;
    // With no worker, its part is played on the calling thread: status 0, the text "ERROR", and
    // the reference taken above dropped by HandOver.
    WorkerRequest::Result failed;
    failed.code = CURLE_FAILED_INIT;
    HandOver(failed);
    return false;
}

void* ZBRHTTPClient::MethodForThread(void*) {
    HandOver(m_request.Perform());
    return nullptr;
}

void ZBRHTTPClient::HandOver(const WorkerRequest::Result& result) {
    // Any completed exchange counts, whatever its status. Observers get the
    // text up to its first zero byte, and at most the engine's formatted-string
    // length.
    std::string text = "ERROR";
    if (result.code == CURLE_OK) {
        // A body of "ab", a zero byte and "cd" has size 5 but length 2, so "ab" is posted.
        size_t length = strnlen(result.body.c_str(), result.body.size());
        text = result.body.substr(0, std::min(length, kMaximumPostedLength));
    }
    m_responseStatus.store(result.code == CURLE_OK ? result.status : 0);
    m_outcome = text;
    // Stored after m_outcome and paired with the acquire load in HasFinished, so a thread that
    // sees true can read the plain string without a lock.
    m_finished.store(true, std::memory_order_release);
    engine::String* answer = new engine::String(text);
    // Not coalesced: two requests under one name deliver two notifications.
    WorkerRequest::HandToMainLoop(m_notificationName, answer);
    answer->release();
    release();  // the worker's; may destroy the client, so nothing follows
}

}  // namespace zobrin
