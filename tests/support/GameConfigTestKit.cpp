/*
 * Runs the configuration calls against scripted neighbours: Java methods answer with registered
 * values, and server calls go to a local server that keeps the requests. SetUp fixes the Java
 * answers first, then the delegate, the server address and the step log; TearDown drains pending
 * calls before it clears shared state. In between, a test triggers a call, runs Deliver so that
 * the answers arrive, and reads the step keys, request params or Java calls. The readers build
 * their result from the logs at the time of the call, so a result taken before Deliver goes stale.
 */
#include "support/GameConfigTestKit.h"

#include "support/AnalyticsTestKit.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaValue.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/JsonRpcTestKit.h"

#include <chrono>
#include <thread>

namespace zbrtest {

namespace {

// JNI descriptor of a method that takes no arguments and returns a String; an answer is registered
// under class, method name and descriptor together.
const char kText[] = "()Ljava/lang/String;";

}  // namespace

void GameConfigTest::SetUp() {
    HubTest::SetUp();
    namespace control = jni::hosttest;
    control::registerAnswer(kUtilsClass, "GetGameVersion", kText, jni::Value(kGameVersion));
    control::registerAnswer(kUtilsClass, "GetVersionName", kText, jni::Value(kVersionName));
    control::registerAnswer(kUtilsClass, "GetPlatform", kText, jni::Value(kPlatform));
    control::registerAnswer(kUtilsClass, "GetDeviceIdentifier", kText, jni::Value(kVendorId));
    control::registerAnswer(kUtilsClass, "GetAdvertisingIdentifier", kText, jni::Value(kAdvertisingId));
    const char kTwo[] = "(Ljava/lang/String;Ljava/lang/String;)V";
    const char kFour[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const char kFive[] =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    control::registerAnswer(kUtilsClass, "ShowAlert", kTwo, jni::Value());
    control::registerAnswer(kUtilsClass, "ShowNativeUserBan", kFour, jni::Value());
    control::registerAnswer(kUtilsClass, "ShowNativeForceUpdateAlert", kFive, jni::Value());
    control::registerAnswer(kUtilsClass, "ShowWebView", "(Ljava/lang/String;Z)V", jni::Value());
    control::registerAnswer(kUtilsClass, "ShowLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "HideLoader", "()V", jni::Value());
    // Drops the Java calls made so far in the set-up, so a test's own calls are not mixed with
    // them.
    control::clearRecordedCalls();

    delegate = InstallDelegate(CreateDelegate());
    InstallCertificateBundle(folders);
    UseDeploymentSettings();
    zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
    RestartAnalytics();
    zbrtest::ClearErrorReports();
    // The manager is a singleton, so loading state from an earlier test could otherwise carry
    // over.
    Manager()->ResetInitConfigLoadingState();
    steps.Listen(kestova::KSSequenceController::kProcessCompletedNotification);
    steps.Listen(kestova::KSSequenceController::kProcessFailedNotification);
}

void GameConfigTest::TearDown() {
    // Pending answers must land while the server and the step log still exist. A failed ASSERT
    // inside Deliver returns from Deliver alone, so the clean-up below still runs.
    Deliver();
    Manager()->ResetInitConfigLoadingState();
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    // The client is shared between tests, so ids left here would still be set when the next one
    // starts.
    client->setUserID("");
    client->setSessionID("");
    client->setBlobID("");
    client->setSessionIDForGame("");
    zbrtest::ClearErrorReports();
    HubTest::TearDown();
}

void GameConfigTest::Deliver() {
    // A few frames even when nothing is pending: reports are notifications,
    // and a report's handler may post another (a refresh's outcome, then the
    // outcome of what waited for it), each delivered a frame later.
    ASSERT_TRUE(FrameUntilCallsSettle(&GameConfigTest::Frame));
    // An empty record read in the loading step is read again before it counts
    // as a new player's: the kit sends that read at once instead of waiting
    // out the real seconds.
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (users && users->IsWaitingToConfirmNewPlayer()) {
        users->ConfirmNewPlayerNow();
        // The confirming read is itself a server call, so the frames have to run again for its
        // answer.
        ASSERT_TRUE(FrameUntilCallsSettle(&GameConfigTest::Frame));
    }
}

std::vector<std::string> GameConfigTest::Completed() const {
    std::vector<std::string> keys;
    for (const auto& delivery : steps.deliveries())
        if (delivery.name == kestova::KSSequenceController::kProcessCompletedNotification)
            keys.push_back(NotificationLog::TextOf(delivery));
    return keys;
}

std::vector<std::string> GameConfigTest::Failed() const {
    std::vector<std::string> keys;
    for (const auto& delivery : steps.deliveries())
        if (delivery.name == kestova::KSSequenceController::kProcessFailedNotification)
            keys.push_back(NotificationLog::TextOf(delivery));
    return keys;
}

// With the keys a, b, a reported, the count is 2 for a and 0 for c.
size_t GameConfigTest::CompletedCount(const std::string& key) const {
    size_t count = 0;
    for (const std::string& completed : Completed()) count += completed == key ? 1 : 0;
    return count;
}

std::vector<Json::Value> GameConfigTest::ParamsOf(const std::string& method) {
    std::vector<Json::Value> found;
    for (const Json::Value& request : server.Requests()) {
        Json::Value body = ParseJsonText(request["body"].asString());
        // The object check comes first because jsoncpp treats looking up a name in an array or
        // string as an error. A matching request without params adds a null, so the result's size
        // still equals the number of matching requests.
        if (body.isObject() && body["method"].asString() == method) found.push_back(body["params"]);
    }
    return found;
}

std::vector<jni::hosttest::RecordedCall> GameConfigTest::JavaCalls(const std::string& method) {
    return jni::hosttest::recordedCallsTo(kUtilsClass, method);
}

void GameConfigTest::ScriptNext(const std::string& method, const Json::Value& action) {
    Json::Value rule;
    rule["match"]["kvcall"] = method;
    rule["action"] = action;
    // Limits the rule to one use; a test that needs two scripted answers calls this twice.
    rule["times"] = 1;
    ASSERT_TRUE(server.Script(rule));
}

}  // namespace zbrtest
