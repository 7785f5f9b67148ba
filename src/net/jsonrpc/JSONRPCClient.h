// The game server's JSON-RPC 2.0 client: builds each call's request and URL,
// refuses a call whose method string is already in flight, and hands the rest
// to a data connection that sends it on a worker thread. The reply comes back
// here on that worker, is checked into one callback record and queued; the
// success or failure callback runs on the main loop at the next frame. One
// client per process, made by the first setter and never destroyed (workers
// may still hold it); targets are not retained.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "framework/core/Mutex.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Dictionary;
}

namespace zobrin {

class JSONRPCReplyHook;
class KSHTTPResponse;
class TriggerCallbacks;
class ZBRDataConnectionHolder;

class JSONRPCClient : public engine::Object {
public:
    static constexpr const char* kTriggerCallBackFunctions = "JSONRPCClient::TriggerCallBackFunctions";
    // Ends a parameter list; it is not sent.
    static constexpr const char* kParamsEnd = "__null__";
    // The "id" of every request; replies to it are hash-verified.
    static constexpr int32_t kRequestId = 2;

    // ---- Settings (main thread; each creates the client when needed) -------
    static void SetPackageName(const std::string& packageName);
    static void SetURL(const std::string& url);
    static void UpdateURLParams(const std::string& userId, const std::string& sessionId);
    static void SetGameSessionId(const std::string& sessionId);
    // Platform 0 "ios", 1 "android", 2 "amazon", 3 "windows"; any other number
    // keeps the game platform.
    static void SetAppIdAndVersion(const std::string& appId, const std::string& version, int32_t platform,
                                   const std::string& osVersion);
    static void SetUserBlobID(const std::string& blobId);
    // The game's bookkeeping on replies (not owned; null removes it).
    static void SetReplyHook(JSONRPCReplyHook* hook);

    // The request key: 16 ASCII letters derived from the package name ("default"
    // before the client exists) and the deployment's secret; never stored,
    // never logged. Any thread.
    static std::string GenHKey();
    // Whether a reply's "hashKey" vouches for its "result" text: the digest of
    // the result, "|" and the request key. Any thread.
    static bool ResultMatchesHashKey(const std::string& result, const std::string& hashKey);

    // ---- Calls (main thread) ------------------------------------------------
    // The parameters are texts (C strings or strings); the list ends at the
    // first "__null__" or with the arguments. Nothing happens before the client
    // exists, or while the same method string is in flight.
    template <class... Params>
    static void CallServerMethodWithParams(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                           engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                           const std::string& method, const Params&... params) {
        SendCall(nullptr, successTarget, success, failureTarget, failure, method, ParamList(params...),
                 nullptr);
    }
    // Despite its name, identical in every respect to CallServerMethodWithParams:
    // the request is the same and its reply is hash-checked the same way.
    template <class... Params>
    static void CallServerMethodWithParamsDisableHashing(engine::Object* successTarget,
                                                         engine::SEL_CallFuncO success,
                                                         engine::Object* failureTarget,
                                                         engine::SEL_CallFuncO failure,
                                                         const std::string& method, const Params&... params) {
        SendCall(nullptr, successTarget, success, failureTarget, failure, method, ParamList(params...),
                 nullptr);
    }
    template <class... Params>
    static void CallServerURLWithParams(const std::string& url, engine::Object* successTarget,
                                        engine::SEL_CallFuncO success, engine::Object* failureTarget,
                                        engine::SEL_CallFuncO failure, const std::string& method,
                                        const Params&... params) {
        SendCall(&url, successTarget, success, failureTarget, failure, method, ParamList(params...), nullptr);
    }
    // Structured parameters travel signed with the key and the number.
    template <class... Params>
    static void CallServerMethodWithHashing(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                            engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                            const std::string& key, int64_t number, const std::string& method,
                                            const Params&... params) {
        const Signing signing{key, number};
        SendCall(nullptr, successTarget, success, failureTarget, failure, method, ParamList(params...),
                 &signing);
    }

    // Sends a request text made before by BuildRequestText under the method
    // string, to the URL BuildRequestURL makes with one more query parameter,
    // "requestKey", last; a resend of the same text and key is the same
    // request. False when nothing was sent (no client yet, or the same
    // method string in flight): no callback will come. The call is marked in
    // flight under `inFlightMark` when one is given (the method string
    // otherwise), so that it and the direct calls of its method do not take
    // each other for repeats; replies, logs and reports still name the method.
    // `beforeSending` (optional) runs on the call's worker before anything
    // goes out (flushing what the call relies on to disk); when it fails, the
    // call ends as a send error and nothing was sent.
    static bool SendPreparedRequest(engine::Object* successTarget, engine::SEL_CallFuncO success,
                                    engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                                    const std::string& method, const std::string& requestText,
                                    const std::string& requestKey, const std::string& inFlightMark = {},
                                    std::function<bool()> beforeSending = {});
    // The same, to another endpoint's address than the game server's.
    static bool SendPreparedRequestTo(const std::string& baseURL, engine::Object* successTarget,
                                      engine::SEL_CallFuncO success, engine::Object* failureTarget,
                                      engine::SEL_CallFuncO failure, const std::string& method,
                                      const std::string& requestText, const std::string& requestKey,
                                      const std::string& inFlightMark = {},
                                      std::function<bool()> beforeSending = {});

    // libcurl's process-wide state is set up once and kept: workers may still
    // be transferring when the app goes to the background.
    static void NetworkInit();
    static void NetworkCleanup();
    // Every pending call's response will be discarded, and its method string
    // may be sent again at once; so are the replies already queued for the
    // main loop and not yet delivered (a reload may drop them unrun).
    static void BlockCurrentNetworkCalls();
    // Back to how the library loaded: calls in flight are discarded as
    // BlockCurrentNetworkCalls does, no reply hook is set and there is no
    // client until a setter makes one again. The old object is kept out of
    // use, never destroyed, since a worker still transferring may hold it.
    static void Reset();

    // ---- The exact texts a call sends ---------------------------------------
    // The request body: compact, members in name order, "id" 2, "params" ending
    // with null, a closing line feed. With a key and number, structured
    // parameters are signed.
    static std::string BuildRequestText(const std::string& method, const std::vector<std::string>& params,
                                        const std::string* key = nullptr, int64_t number = 0);
    // The text a signed parameter of such a request was made from: the
    // parameter at `index` is "text|number|digest". False when the request
    // does not parse or that parameter is no signed text.
    static bool SignedParamText(const std::string& requestText, size_t index, std::string* text);
    // The URL for the JSON-RPC method from the current settings; values are
    // percent-encoded outside "A-Z a-z 0-9 - . _ ~".
    std::string BuildRequestURL(const std::string& baseURL, const std::string& jsonMethod) const;

    // The client, or null before the first setter made it.
    static JSONRPCClient* GetInstance() { return s_instance.load(); }

    // ---- Replies -------------------------------------------------------------
    // On the call's worker, from the call's record: the reply's whole way to
    // its queued callback (see the client's source). Ends by taking the record
    // out of the pending calls.
    static void ReplyArrived(ZBRDataConnectionHolder* call, KSHTTPResponse* response);

    // ---- Operations of the client object ------------------------------------
    // Any thread: drops every occurrence of the record from the pending calls.
    void RemoveZBRDataConnectionHolder(ZBRDataConnectionHolder* holder);
    // Observer of "JSONRPCClient::TriggerCallBackFunctions": delivers the record.
    void TriggerCallBackFunctions(engine::Object* callbacks);
    // Main thread: the call's queued reply has reached the main loop (run or
    // discarded); the call is no longer among the queued replies.
    void QueuedReplyDelivered(ZBRDataConnectionHolder* holder);
    // Number of calls sent whose reply has not arrived yet. A call leaves this
    // count on its worker once its reply is queued for the main loop, which
    // may be before the frame that sent it has ended; its callback runs at a
    // later frame. Waiting for this to reach zero needs no frame.
    size_t GetPendingCallCount();
    // Number of calls sent whose reply has not reached the main loop yet: the
    // pending calls and the replies queued for the main loop, each call once.
    // Zero after a frame means no callback of a call is still to come.
    size_t GetUnhandledCallCount();

    virtual engine::Array* getCanRemoveHolders() const { return m_removableHolders; }
    virtual void setCanRemoveHolders(engine::Array* holders);
    virtual std::string getServerURL() const { return m_serverURL; }
    virtual void setServerURL(const std::string& value) { m_serverURL = value; }
    virtual std::string getUserID() const { return m_userID; }
    virtual void setUserID(const std::string& value) { m_userID = value; }
    virtual std::string getSessionID() const { return m_sessionID; }
    virtual void setSessionID(const std::string& value) { m_sessionID = value; }
    virtual std::string getAppID() const { return m_appID; }
    virtual void setAppID(const std::string& value) { m_appID = value; }
    virtual std::string getVersion() const { return m_version; }
    virtual void setVersion(const std::string& value) { m_version = value; }
    // The package name is read by workers (the request key): guarded.
    virtual std::string getPackageName() const;
    virtual void setPackageName(const std::string& value);
    virtual std::string getGamePlatform() const { return m_gamePlatform; }
    virtual void setGamePlatform(const std::string& value) { m_gamePlatform = value; }
    virtual std::string getOSVersion() const { return m_osVersion; }
    virtual void setOSVersion(const std::string& value) { m_osVersion = value; }
    virtual std::string getBlobID() const { return m_blobID; }
    virtual void setBlobID(const std::string& value) { m_blobID = value; }
    virtual std::string getSessionIDForGame() const { return m_sessionIDForGame; }
    virtual void setSessionIDForGame(const std::string& value) { m_sessionIDForGame = value; }

private:
    struct Signing {
        std::string key;
        int64_t number;
    };

    JSONRPCClient();
    ~JSONRPCClient() override;
    static JSONRPCClient* Create();

    // Blocks every pending and queued call and takes their method strings out
    // of flight.
    static void DiscardCallsInFlight(JSONRPCClient* client);
    static bool Dispatch(const std::string& target, const std::string& request, engine::Object* successTarget,
                         engine::SEL_CallFuncO success, engine::Object* failureTarget,
                         engine::SEL_CallFuncO failure, const std::string& method,
                         const std::string& inFlightMark, std::function<bool()> beforeSending = {});
    static void SendCall(const std::string* url, engine::Object* successTarget, engine::SEL_CallFuncO success,
                         engine::Object* failureTarget, engine::SEL_CallFuncO failure,
                         const std::string& method, const std::vector<std::string>& params,
                         const Signing* signing);

    // The reply's one callback record; `reply` gets the reply's members when
    // the reply is a JSON object (the caller releases them).
    static TriggerCallbacks* CheckReply(ZBRDataConnectionHolder* call, KSHTTPResponse* response,
                                        engine::Dictionary** reply);
    static TriggerCallbacks* FailureWithCode(ZBRDataConnectionHolder* call, const char* code);
    static void Report(const ZBRDataConnectionHolder* call, const std::string& message);

    static std::string ParamText(const char* text) { return text ? text : kParamsEnd; }
    static std::string ParamText(const std::string& text) { return text; }
    template <class... Params>
    static std::vector<std::string> ParamList(const Params&... params) {
        std::vector<std::string> list;
        list.reserve(sizeof...(params));
        (list.push_back(ParamText(params)), ...);
        return list;
    }

    static std::atomic<JSONRPCClient*> s_instance;
    static std::atomic<JSONRPCReplyHook*> s_replyHook;

    system_util::Mutex m_pendingLock;  // guards m_pendingCalls and m_queuedReplies, iteration included
    std::list<ZBRDataConnectionHolder*> m_pendingCalls;
    // Calls whose reply is queued for the main loop and not yet delivered,
    // one reference each: their method strings are still in flight.
    std::list<ZBRDataConnectionHolder*> m_queuedReplies;
    engine::Array* m_removableHolders;
    std::string m_serverURL;
    std::string m_userID;
    std::string m_sessionID;
    std::string m_appID;
    std::string m_version;
    mutable system_util::Mutex m_packageLock;  // guards m_packageName only
    std::string m_packageName;
    std::string m_gamePlatform;
    std::string m_osVersion;
    std::string m_blobID;
    std::string m_sessionIDForGame;
};

}  // namespace zobrin
