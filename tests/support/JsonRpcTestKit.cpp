/*
 * Drives the JSON-RPC client's callbacks from a test, either by handing a reply straight to a
 * call's holder or by running frames until real calls have been answered. Replies pass through the
 * notification queue, so nothing reaches a target until a frame processes it. Targets and
 * notification counters draw their order numbers from one shared counter, which lets a test
 * compare deliveries across them. The rest prepares settings, builds replies with a matching hash
 * and decodes queued error reports.
 */
#include "support/JsonRpcTestKit.h"
#include "support/AnalyticsTestKit.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"

#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace zbrtest {

std::string DeploymentSettingsPath() {
    // The fixtures folder is <source>/tests/fixtures.
    return (std::filesystem::path(ZBR_FIXTURES_DIR).parent_path().parent_path() / "config" /
            "deployment.json")
        .string();
}

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 fills 16 bytes of the buffer, so the text comes out as 32 lower-case digits.
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(digest[i]));
        hex += pair;
    }
    return hex;
}

void UseDeploymentSettings() {
    zobrin::ZBRDeploymentSettings::LoadFromFile(DeploymentSettingsPath());
    // Follows the load, since the name is read from the settings just loaded.
    zobrin::JSONRPCClient::SetPackageName(zobrin::ZBRDeploymentSettings::GetString("packageName"));
}

void UseDeploymentSettings(const Json::Value& extra) {
    std::ifstream in(DeploymentSettingsPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value settings = ParseJsonText(text.str());
    // Replaces whole top-level members: an object given in `extra` takes the place of the
    // committed one and isn't merged with it.
    for (const std::string& name : extra.getMemberNames()) settings[name] = extra[name];
    zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings));
    zobrin::JSONRPCClient::SetPackageName(zobrin::ZBRDeploymentSettings::GetString("packageName"));
}

RecordingTarget::~RecordingTarget() {
    for (Call& call : m_calls) engine::safeRelease(call.object);
}

void RecordingTarget::Record(bool success, engine::Object* object) {
    if (object) object->retain();
    // Recorded before the hook below runs, so the hook already finds this call in the list.
    m_calls.push_back(
        Call{success, object, GetRefreshKey(), std::this_thread::get_id(), NextDeliveryIndex()});
    if (duringCallback) {
        std::function<void()> once;
        // The hook is moved out before it runs, so it fires once, and it may set a new
        // duringCallback without destroying the function being executed.
        once.swap(duringCallback);
        once();
    }
}

std::string RecordingTarget::lastJson() const {
    return m_calls.empty() ? "" : zobrin::ZBRJSONParser::GetJsonString(m_calls.back().object);
}

std::string RecordingTarget::lastText() const {
    if (m_calls.empty() || !m_calls.back().object) return "";
    engine::Object* object = m_calls.back().object;
    if (auto* response = dynamic_cast<zobrin::KSHTTPResponse*>(object)) return response->getResponseText();
    if (auto* text = dynamic_cast<engine::String*>(object)) return text->getString();
    return "";
}

namespace {
// Atomic because deliveries may be numbered from different threads. Numbers start at 0 and aren't
// reset between tests, so only their order matters.
std::atomic<int> g_deliveries{0};
}

int NextDeliveryIndex() {
    return g_deliveries++;
}

NotificationCounter::NotificationCounter(const std::string& name) : m_name(name) {
    // The centre is given this object's own address, so the destructor has to unregister it under
    // the same name.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&NotificationCounter::On), m_name.c_str(), nullptr);
}

NotificationCounter::~NotificationCounter() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str());
}

void NotificationCounter::On(engine::Object* object) {
    ++count;
    order = NextDeliveryIndex();
    // Cleared first, so a payload that is neither a response nor a string leaves "" rather than
    // the previous delivery's text.
    lastText.clear();
    if (auto* response = dynamic_cast<zobrin::KSHTTPResponse*>(object))
        lastText = response->getResponseText();
    if (auto* text = dynamic_cast<engine::String*>(object)) lastText = text->getString();
}

void RunFrame() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    // Drained after the delivery, so autoreleased payloads last through the callbacks.
    engine::AutoreleasePool::shared().drain();
}

void HandReplyToCall(RecordingTarget* target, const std::string& method, const WorkerReply& reply) {
    zobrin::ZBRDataConnectionContainer::SetCurrentZBRDataConnections(method);
    // The same target takes both outcomes; which of its two callbacks ran shows in the recorded
    // success flag.
    auto* holder = new zobrin::ZBRDataConnectionHolder(
        target, engine::callfuncO_selector(&RecordingTarget::OnSuccess), target,
        engine::callfuncO_selector(&RecordingTarget::OnFailure), method, zobrin::JSONRPCClient::kRequestId);
    // Has to come before the response is handed over, or there would be nothing left to block.
    if (reply.blockedFirst) holder->BlockResponse();
    auto* response = new zobrin::KSHTTPResponse(reply.text);
    response->setDescription(reply.description);
    response->setServerAddress(reply.serverAddress);
    // The holder isn't touched after this line, as its first reference is gone.
    holder->Response(response);  // drops the record's first reference
    response->release();
    RunFrame();
}

std::string VerifiedReply(const std::string& resultText, const std::string& extraMembers) {
    // The hash covers the plain result text, a "|" and the key. The quoting below happens
    // afterwards, so the hash matches the text a reader gets once the string is unescaped.
    const std::string hash =
        zobrin::ZBRUtils::digestString(resultText + "|" + zobrin::JSONRPCClient::GenHKey());
    const std::string quoted = Json::writeString(Json::StreamWriterBuilder(), Json::Value(resultText));
    // `extraMembers` is pasted in as it is, so when not empty it must end with a comma, as in
    // "id":7, for the reply to be valid JSON.
    return "{" + extraMembers + "\"hashKey\":\"" + hash + "\",\"result\":" + quoted + "}";
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the clock, so one that already holds returns at once. It is
    // called again about every 2 ms and should be cheap and repeatable.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void StepUntilNoCallPending(const std::function<void()>& step, int limit) {
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    if (!client) return;
    // Asks for three quiet steps in a row: quiet, quiet, busy starts the count again, so at least
    // six steps are run. Reaching the limit ends the loop without a report.
    for (int quiet = 0, i = 0; quiet < 3 && i < limit; ++i) {
        step();
        // A reply that arrived during the step waits in the queue for the next.
        if (client->GetUnhandledCallCount() == 0) {
            ++quiet;
        } else {
            quiet = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

bool FrameUntilCallsSettle(const std::function<void()>& frame, int quietFrames) {
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    // Without a client both counts read 0, so the frames asked for still run and each counts as
    // quiet.
    auto inFlight = [client] { return client ? client->GetPendingCallCount() : 0; };
    // A call sent during a frame may be answered before the frame ends: its
    // reply then waits in the queue, out of the calls in flight, for the next.
    auto unhandled = [client] { return client ? client->GetUnhandledCallCount() : 0; };
    // Each round first waits for the calls in flight, then runs a frame to deliver their replies.
    // A frame that sends new calls is followed by another wait. With `quietFrames` at 0 no frame
    // is run and the result is true.
    for (int quiet = 0, frames = 0; quiet < quietFrames; ++frames) {
        if (frames == kMostSettlingFrames ||
            (inFlight() > 0 && !WaitFor([&inFlight] { return inFlight() == 0; }))) {
            fprintf(
                stderr,
                "[FrameUntilCallsSettle] not settled after %d frames: %zu call(s) in flight, %zu reply(s) "
                "waiting\n",
                frames, inFlight(), unhandled());
            return false;
        }
        frame();
        // A reply still waiting puts the count back to 0, because handling it in the next frame
        // may send further calls.
        quiet = unhandled() == 0 ? quiet + 1 : 0;
    }
    return true;
}

std::vector<DecodedReport> DecodedReports() {
    std::vector<DecodedReport> out;
    // The queue holds messages in base64; they are decoded here so that tests can compare plain
    // text.
    for (const auto& report : zbrtest::QueuedErrorReports())
        out.push_back(DecodedReport{report.tag, zobrin::base64_decode(report.message), report.owner});
    return out;
}

Json::Value ParseJsonText(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Text that doesn't parse gives a null value and the parser's message is dropped, so a caller
    // can't tell it from the valid text "null".
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value();
    return value;
}

}  // namespace zbrtest
