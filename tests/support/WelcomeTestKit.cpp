/*
 * Runs the welcome flow against a local game server, with Java answers, a packaged asset folder
 * and a signed-in player set up beforehand. Tests change the package or the sheets, step the game
 * with Frame or Deliver, and then read from the server which calls arrived and which were
 * credited. One player id, kBlob, links the user data, the outbox and the server's records, so all
 * three must use the same one.
 */
#include "support/WelcomeTestKit.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <filesystem>
#include <fstream>

namespace zbrtest {

namespace {

namespace fs = std::filesystem;
const char kUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
// The JNI signature of a method that takes nothing and returns a String.
const char kText[] = "()Ljava/lang/String;";

}  // namespace

std::string WelcomeTest::HostAssetsFolder() {
    return std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets";
}

void WelcomeTest::SetUp() {
    HubTest::SetUp();
    namespace control = jni::hosttest;
    control::registerAnswer(kUtilsClass, "GetGameVersion", kText, jni::Value(kGameVersion));
    control::registerAnswer(kUtilsClass, "GetVersionName", kText, jni::Value("7.1"));
    control::registerAnswer(kUtilsClass, "GetPlatform", kText, jni::Value(kPlatform));
    control::registerAnswer(kUtilsClass, "ShowLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "HideLoader", "()V", jni::Value());
    product = new WelcomeDelegate();
    InstallDelegate(product);
    InstallCertificateBundle(folders);
    Package();
    UseDeploymentSettings();
    zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
    RestartAnalytics();
    kestova::KSGame::GetUserDataManager()->SetBlobID(kBlob);
    // The player the outbox sends the claims of, as the game names it once signed in.
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
}

void WelcomeTest::TearDown() {
    // Outstanding calls settle before the popups and tweens are cleared, so a late reply can't add
    // new ones afterwards. A failed assertion inside Deliver returns from Deliver alone, and the
    // cleanup below still runs.
    Deliver();
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Frame();
    zobrin::Tweener::RemoveAllTweens();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) users->SetBlobID("");
    HubTest::TearDown();
}

void WelcomeTest::Package(const std::vector<std::pair<std::string, std::string>>& replaced) {
    const fs::path staging = fs::path(TempAppFolders::ScratchPath()) / "welcome-package";
    std::error_code ignored;
    // The folder is emptied first because the copies below don't overwrite: a file left from an
    // earlier call would make them throw. A folder that isn't there yet is no error.
    fs::remove_all(staging, ignored);
    fs::create_directories(staging);
    fs::copy(HostAssetsFolder(), staging, fs::copy_options::recursive);
    fs::copy_file(LocalGameServer::CABundlePath(), staging / "cacert.pem");
    // Replacements are written last, over the copied files. The stream creates no directories, so
    // a replacement's folder must be among the host assets.
    for (const auto& file : replaced) std::ofstream(staging / file.first, std::ios::trunc) << file.second;
    folders.SetPackageFromFolder(staging.string());
}

void WelcomeTest::Sheets(const std::string& json) {
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    // Text that isn't a JSON object stops here, and the game data stays as it was.
    ASSERT_NE(data, nullptr) << json;
    kestova::KSGameDataManager::GetInstance()->setGameData(data);
}

void WelcomeTest::Frame() {
    // Notifications go first, so tweens and screens in the same frame already see their effects.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::Tweener::UpdateTweens();
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    // The screens are told that no time has passed; repeated frames don't advance anything that
    // relies on this value.
    screens->Update(0);
    screens->Draw();
    // Drained last, because objects autoreleased during the frame may be used until it ends. A
    // test that keeps one past Frame must retain it.
    engine::AutoreleasePool::shared().drain();
}

void WelcomeTest::AwaitReplies() {
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    // Returns at once when there is no client or nothing is pending.
    if (client && client->GetPendingCallCount() > 0)
        WaitFor([client] { return client->GetPendingCallCount() == 0; });
}

void WelcomeTest::Deliver() {
    ASSERT_TRUE(FrameUntilCallsSettle(&WelcomeTest::Frame));
}

std::vector<Json::Value> WelcomeTest::ParamsOf(const std::string& method) {
    std::vector<Json::Value> found;
    for (const Json::Value& request : server.Requests()) {
        Json::Value body = ParseJsonText(request["body"].asString());
        // The object check comes first, as looking up a name in an array or a string would throw.
        // A matching call without "params" still adds a null entry, so the size of the result is
        // the number of calls.
        if (body.isObject() && body["method"].asString() == method) found.push_back(body["params"]);
    }
    return found;
}

Json::Value WelcomeTest::WelcomeCalls() {
    Json::Value kept = server.Kept("welcome");
    // The records are keyed by player id. When the server has kept nothing, the empty array lets
    // callers loop without a check.
    return kept.isObject() ? kept[kBlob] : Json::Value(Json::arrayValue);
}

int WelcomeTest::PaidCalls(const std::string& method) {
    int paid = 0;
    // A call counts only if both the method matches and it was credited: of two calls to the same
    // method with one credited, the result is 1.
    for (const Json::Value& call : WelcomeCalls())
        if (call["method"].asString() == method && call["credited"].asBool()) ++paid;
    return paid;
}

}  // namespace zbrtest
