// Test support for the JSON-RPC client: a callback target that records what
// reaches it (and on which thread), a notification counter, frame and wait
// helpers, and the deployment settings the local game server also reads.
#pragma once

#include "engine/Object.h"
#include "framework/core/ZBRJSONParser.h"
#include "net/jsonrpc/ZBRDataConnectionTarget.h"

#include <json/json.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zbrtest {

// The committed deployment settings (config/deployment.json).
std::string DeploymentSettingsPath();
// Loads them into the library and sets the client's package name to theirs,
// so that the client's request key matches the local server's.
void UseDeploymentSettings();
// The same, with the members of `extra` (texts) added to the settings or in
// place of theirs.
void UseDeploymentSettings(const Json::Value& extra);

// Success and failure callbacks of a JSON-RPC call; keeps each object it gets.
class RecordingTarget : public zobrin::ZBRDataConnectionTarget {
public:
    struct Call {
        bool success;
        engine::Object* object;  // retained
        std::string refreshKey;
        std::thread::id thread;
        int order;  // place in the delivery order shared with NotificationCounter
    };

    ~RecordingTarget() override;
    void OnSuccess(engine::Object* object) { Record(true, object); }
    void OnFailure(engine::Object* object) { Record(false, object); }

    size_t count() const { return m_calls.size(); }
    const Call& last() const { return m_calls.back(); }
    const std::vector<Call>& calls() const { return m_calls; }
    // The last object as compact JSON (typed strings as the parser made them).
    std::string lastJson() const;
    // The last object's text: a typed string's, or a response record's.
    std::string lastText() const;

    // Runs inside a callback, once.
    std::function<void()> duringCallback;

private:
    void Record(bool success, engine::Object* object);
    std::vector<Call> m_calls;
};

// Counts the deliveries of one notification name while it lives.
class NotificationCounter : public engine::Object {
public:
    explicit NotificationCounter(const std::string& name);
    ~NotificationCounter() override;
    void On(engine::Object* object);
    int count = 0;
    std::string lastText;  // a response record's text or an engine string's
    // Index in the delivery order shared by every counter (and -1 before).
    int order = -1;

private:
    std::string m_name;
};

// One main-loop frame: delivers the queued notifications, drains the pool.
void RunFrame();

// What a call's worker hands over, for HandReplyToCall.
struct WorkerReply {
    std::string text;
    std::string description;
    std::string serverAddress;
    bool blockedFirst = false;  // the call is blocked before its reply arrives
};
// Hands the reply to a fresh pending-call record of the method (callbacks to
// the target's OnSuccess and OnFailure), as the call's worker does after the
// method string was marked in flight, then runs one frame.
void HandReplyToCall(RecordingTarget* target, const std::string& method, const WorkerReply& reply);
// A reply body whose "result" is the text with its correct digest for the
// client's current request key, after the extra members (written as JSON
// members with a trailing comma, e.g. "\"reloadCount\":3,").
std::string VerifiedReply(const std::string& resultText, const std::string& extraMembers = "");
// Waits (sleeping briefly) until the condition holds; false after 60 s.
bool WaitFor(const std::function<bool()>& condition);
// Runs the step until no JSON-RPC call has been pending, nor its reply left
// waiting for the main loop, for three steps in a row, a millisecond apart
// while one is, and at most `limit` steps; nothing when the client does not
// exist yet. The step is to deliver the queued replies.
void StepUntilNoCallPending(const std::function<void()>& step, int limit);
// Runs frames until no JSON-RPC call has been in flight, nor its reply left
// waiting for the main loop, for `quietFrames` frames in a row, waiting for
// the calls in flight to be answered before each frame: a reply's handler may
// send another call, or post a report that is delivered a frame later. False,
// told on standard error, when a call is still in flight after WaitFor's time
// or the calls have not settled in kMostSettlingFrames frames.
constexpr int kMostSettlingFrames = 5000;
bool FrameUntilCallsSettle(const std::function<void()>& frame, int quietFrames = 6);
// The error reports queued so far with their messages Base64-decoded.
struct DecodedReport {
    std::string tag;
    std::string message;
    std::string owner;
};
std::vector<DecodedReport> DecodedReports();
// The text's JSON value, or null.
Json::Value ParseJsonText(const std::string& text);
// MD5 of every byte of the text, zero bytes included, as 32 lower-case hex
// digits; computed apart from the library, so digests are checked independently.
std::string Md5Hex(const std::string& text);
// The delivery counter NotificationCounter::order reads from.
int NextDeliveryIndex();

}  // namespace zbrtest
