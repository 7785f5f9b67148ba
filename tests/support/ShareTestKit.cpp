/*
 * Drives the sharing code between scripted Java answers and a local game server, then turns what
 * each side received into plain values a test can compare. SetUp scripts the answers, points
 * JSON-RPC at the server and loads the standard sheet before clearing the recorded calls. Frame
 * moves the game on by one step, and Deliver repeats it until server calls settle, so Deliver
 * comes before ParamsOf or DataOf when a request may still be under way. The managers and the Java
 * call record are process-wide, which is why TearDown undoes the registrations made on them.
 */
#include "support/ShareTestKit.h"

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
#include "platform/KSGenericUtils.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/TestFiles.h"
#include "support/sharing/ActionSheetConfigManager.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

const char kUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
// JNI descriptor of a method that takes no arguments and returns a String. Answers are registered
// under class, method name and descriptor together.
const char kText[] = "()Ljava/lang/String;";

}  // namespace

void ShareTest::SetUp() {
    HubTest::SetUp();
    namespace control = jni::hosttest;
    control::registerAnswer(kUtilsClass, "GetGameVersion", kText, jni::Value(kGameVersion));
    control::registerAnswer(kUtilsClass, "GetPlatform", kText, jni::Value(kPlatform));
    control::registerAnswer(kUtilsClass, "ShowLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "HideLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "ShowCustomLoader", "()V", jni::Value());
    control::registerAnswer(kUtilsClass, "HideCustomLoader", "()V", jni::Value());
    product = InstallDelegate();
    InstallCertificateBundle(folders);
    folders.SetPackagedAssets({{"cacert.pem", ReadFile(LocalGameServer::CABundlePath())},
                               {"ActionShareWidget_layout_widget.json",
                                ReadFile(std::string(ZBR_FIXTURES_DIR) +
                                         "/../../tools/host/assets/ActionShareWidget_layout_widget.json")}});
    UseDeploymentSettings();
    // Set after the deployment settings, so that the local server's address is the last one given
    // here.
    zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
    RestartAnalytics();
    kestova::KSGame::GetUserDataManager()->SetBlobID(kBlob);
    Sheets(StandardSheet());
    // Comes last, so Java calls made during SetUp do not show up in SharesOpened.
    control::clearRecordedCalls();
}

void ShareTest::TearDown() {
    // Calls still pending finish first, while the listener and the account they may report to are
    // still in place.
    Deliver();
    kestova::ActionSheetConfigManager* manager = kestova::ActionSheetConfigManager::GetInstance();
    manager->UnregisterForLinkGeneration();
    manager->UnregisterShareListener(manager->GetShareListener());
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Frame();
    zobrin::Tweener::RemoveAllTweens();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) users->SetBlobID("");
    HubTest::TearDown();
}

std::string ShareTest::StandardSheet() {
    // In a raw string the backslashes reach the JSON parser, so the second text is read as: Join
    // me "here". That row has an empty image and the third has no image key, which covers both
    // forms of a share without a picture.
    return R"({"actionSheetConfig": [
        {"id": "level_up", "eventID": 11, "shareText": "I reached a new level!",
         "shareLink": "https://zbr.example/levelup", "shareImage": "/share/levelup.png",
         "shareSubject": "Level up"},
        {"id": "gift_center", "eventID": 12, "shareText": "Join me \"here\"",
         "shareLink": "https://zbr.example/gifts", "shareImage": "", "shareSubject": "Free coins"},
        {"id": "bingo_round_over", "eventID": 13, "shareText": "",
         "shareLink": "https://zbr.example/bingo", "shareSubject": "Bingo!"}]})";
}

void ShareTest::Sheets(const std::string& json) {
    // The cast gives null for anything but a JSON object. The assertion then leaves this method
    // before the managers are touched, but the calling test runs on.
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    ASSERT_NE(data, nullptr) << json;
    kestova::KSGameDataManager::GetInstance()->setGameData(data);
    kestova::ActionSheetConfigManager::GetInstance()->setConfigDict(
        kestova::KSGameDataManager::GetVODictionary<kestova::ActionSheetConfigVO>("actionSheetConfig", "id"));
}

void ShareTest::Frame() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::Tweener::UpdateTweens();
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    // The time is 0 in each frame, so whatever a screen measures from this argument stands still.
    screens->Update(0);
    screens->Draw();
    // Autoreleased objects lose their pool reference here. A test that keeps one across frames has
    // to retain it.
    engine::AutoreleasePool::shared().drain();
}

void ShareTest::Deliver() {
    // A failed assertion returns from Deliver alone, so TearDown still does the rest of its
    // cleaning.
    ASSERT_TRUE(FrameUntilCallsSettle(&ShareTest::Frame));
}

std::vector<Json::Value> ShareTest::ParamsOf(const std::string& method) {
    std::vector<Json::Value> found;
    for (const Json::Value& request : server.Requests()) {
        // The server keeps the body as text, so it is parsed here. Bodies that are not JSON
        // objects are skipped, and the method name has to match in full.
        Json::Value body = ParseJsonText(request["body"].asString());
        if (body.isObject() && body["method"].asString() == method) found.push_back(body["params"]);
    }
    return found;
}

std::vector<Json::Value> ShareTest::DataOf(const std::string& method) {
    std::vector<Json::Value> found;
    // A string second parameter is parsed once more, and any other kind is kept as it is. A params
    // array with one entry adds a null value, so the results stay in step with ParamsOf.
    for (const Json::Value& params : ParamsOf(method))
        found.push_back(params[1].isString() ? ParseJsonText(params[1].asString()) : params[1]);
    return found;
}

std::vector<std::vector<std::string>> ShareTest::SharesOpened() {
    std::vector<std::vector<std::string>> shares;
    for (const jni::hosttest::RecordedCall& call : jni::hosttest::recordedCalls()) {
        if (call.className != kUtilsClass) continue;
        if (call.methodName != "ShowShareActionSheet" && call.methodName != "ShowShareActionSheetWithImage")
            continue;
        std::vector<std::string> texts;
        for (const jni::Value& arg : call.args) texts.push_back(arg.asString());
        shares.push_back(texts);
    }
    return shares;
}

// Nothing here checks that a sheet was opened first; SharesOpened shows that.
void ShareTest::AnswerShare(const char* medium) {
    jni::hosttest::callNativeOnJavaThread(
        &::Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareSuccess, medium);
}

void ShareTest::CancelShare() {
    jni::hosttest::callNativeOnJavaThread(
        &::Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareCancel);
}

}  // namespace zbrtest
