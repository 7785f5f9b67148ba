#include "support/StartUpTestKit.h"
#include "support/AnalyticsTestKit.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Application.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "engine/NativeEntry.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/GameApplication.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/sdk/KSAppsFlyerManagerJni.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zbrtest {

namespace fs = std::filesystem;

namespace {

const char kUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kAppsFlyerClass[] = "com/zobrin/zbrjavalib/KSAppsFlyerManager";
const char kAttributionData[] = R"({"media_source":"rig","campaign":"start-up"})";

// The hub fixture's reset, reached from outside a test.
struct HubReset : HubTest {
    static void Run() { ResetAll(); }
};

std::string HostAssetsFolder() {
    return (fs::path(ZBR_FIXTURES_DIR).parent_path().parent_path() / "tools" / "host" / "assets").string();
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The device of every start-up run, as the Java side reports it.
void ScriptDevice() {
    const char kText[] = "()Ljava/lang/String;";
    const std::pair<const char*, const char*> facts[] = {
        {"GetGameVersion", "7.1.0"},
        {"GetBundleVersion", "710"},
        {"GetVersionName", "7.1.0-rig"},
        {"GetPlatform", "android"},
        {"GetOsVersion", "14"},
        {"GetDeviceModel", "Start-up Rig"},
        {"GetPackageId", "com.zobrin.bingo"},
        {"GetFacebookAppID", "100000000000001"},
        {"GetDeviceIdentifier", "rig-device-0001"},
        {"GetAdvertisingIdentifier", "rig-adv-0001"},
        {"GetPushRegistrationID", StartUpRig::kPushRegistrationId},
        {"GetCurrentNetworkInfo", "WIFI"},
    };
    for (const auto& fact : facts)
        jni::hosttest::registerAnswer(kUtilsClass, fact.first, kText, jni::Value(fact.second));
    jni::hosttest::registerAnswer(kUtilsClass, "IsNetworkConnectedToWifi", "()Z", jni::Value(true));
}

}  // namespace

StartUpRig::StartUpRig() {
    // The lobby downloads the rooms' icon packs as it opens, as in the
    // desktop host's run.
    if (server.IsRunning() && !server.ServeRoomPacks())
        fprintf(stderr, "[StartUpRig] could not write the room packs\n");
}

StartUpRig::~StartUpRig() {
    Shutdown();
    std::error_code ignored;
    fs::remove_all(fs::path(TempAppFolders::Root()) / "StartUpRigUsed", ignored);
}

void StartUpRig::Prepare(bool keepDocuments) {
    Shutdown();
    if (keepDocuments) {
        engine::hosttest::setDocumentsPath(TempAppFolders::DocumentsPath());
        engine::hosttest::setAppPackagePath(TempAppFolders::PackagePath());
        jni::hosttest::resetJavaSide();
        jni::hosttest::setNetworkConnected(true);
    } else {
        // The last start-up's documents are put aside, not deleted, until the
        // rig goes, for the same reason as the package is staged once (below).
        std::error_code ignored;
        const fs::path used = fs::path(TempAppFolders::Root()) / "StartUpRigUsed";
        fs::create_directories(used, ignored);
        fs::rename(TempAppFolders::DocumentsPath(), used / std::to_string(m_putAside++), ignored);
        folders.Reset();
    }
    Package();
    HubReset::Run();
    zobrin::ZBRDeploymentSettings::LoadFromFile(m_settingsPath);
    zbrtest::ClearErrorReports();
    ScriptDevice();
    // The server keeps its accounts and records for the app started again.
    if (!keepDocuments) server.Reset();
    m_log = std::make_unique<engine::hosttest::LogCapture>();
    m_frames = 0;
}

void StartUpRig::Package() {
    // The app's assets: the desktop host's, the bundle of the CA that signed
    // the local server's certificate, and the deployment settings with the
    // game server and the in-house tracker moved to the local server. They
    // are the same for every start-up of this rig's server, so they are
    // staged once, outside the folders a reset empties: copying the assets
    // anew for each start-up deleted and made some hundreds of files just
    // before it, and a file system that skips recently freed inodes then
    // spent the start-up's every new file walking past them.
    const fs::path staging = fs::path(TempAppFolders::Root()) / "StartUpRigPackage";
    m_settingsPath = (staging.parent_path() / "StartUpRigDeployment.json").string();
    if (!m_staged) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        fs::create_directories(staging);
        if (fs::is_directory(HostAssetsFolder()))
            fs::copy(HostAssetsFolder(), staging, fs::copy_options::recursive);
        fs::copy_file(LocalGameServer::CABundlePath(), staging / "cacert.pem");
        Json::Value settings = ParseJsonText(ReadWhole(DeploymentSettingsPath()));
        settings["gameServerEndpoint"] = server.JsonRpcURL();
        settings["inHouseTrackerURL"] = server.BaseURL() + "/v2/tpc-tracker.php";
        settings["campaignServiceURL"] = server.BaseURL();
        settings["errorTrackerURL"] = server.BaseURL() + "/error_tracker.php";
        std::ofstream(m_settingsPath, std::ios::binary | std::ios::trunc)
            << Json::writeString(Json::StreamWriterBuilder(), settings);
        fs::copy_file(m_settingsPath, staging / "deployment.json");
        m_staged = true;
    }
    folders.SetPackageFromFolder(staging.string());
    // The framework remembers the bundle's path once per process and installs
    // the packaged bundle again when the documents folder lost it.
    zobrin::ZBRFileSaverAdapter::SetCACertPath();
}

void StartUpRig::Boot() {
    engine::setApplicationInit(&lvb::InitGameApplication);
    engine::native::rendererInit(1920, 1080);
    m_booted = true;
    // The attribution SDK has the install's attribution soon after the launch.
    jni::hosttest::registerStaticMethod(kAppsFlyerClass, "KSGetAppsFlyerAtributionParameter",
                                        "(I)Ljava/lang/String;", [](const std::vector<jni::Value>& args) {
                                            const bool whole = !args.empty() && args[0].asInt() == 0;
                                            return jni::Value(whole ? kAttributionData : "");
                                        });
    jni::hosttest::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionUpdateCallback);
}

bool StartUpRig::RunFramesUntil(const std::function<bool()>& done, int maxFrames) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < giveUp; ++i) {
        if (done()) return true;
        // The second read of a new player's empty record goes at once: a
        // test may hold the clock its wait counts on.
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        if (users) users->ConfirmNewPlayerNow();
        engine::native::render();
        ++m_frames;
        // The server's answers come on worker threads: give them a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool StartUpRig::StartUpToFirstScreen(int maxFrames) {
    Boot();
    return RunFramesUntil(&StartUpRig::FirstScreenUp, maxFrames);
}

void StartUpRig::Settle() {
    StepUntilNoCallPending(
        [this] {
            engine::native::render();
            ++m_frames;
        },
        20000);
}

void StartUpRig::Shutdown() {
    if (!m_booted) return;
    m_booted = false;
    Settle();
    delete engine::Application::getInstance();
    engine::setApplicationInit(nullptr);
    if (kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance())
        data->ResetInitConfigLoadingState();
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    client->setUserID("");
    client->setSessionID("");
    client->setBlobID("");
    client->setSessionIDForGame("");
    HubReset::Run();
    if (getenv("ZBR_RIG_LOG"))
        for (const std::string& line : LogLines()) fprintf(stderr, "  rig| %s\n", line.c_str());
    m_log.reset();
}

bool StartUpRig::FirstScreenUp() {
    const std::string screen = kestova::KSGame::GetInstance()->getCurrentScreen();
    if (screen != "main_lobby" && screen != "DailyBonus") return false;
    if (zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething()) return false;
    // The hub still names the last loading's first screen while a reload's
    // loading screen is up.
    // A start-up popup the lobby's first pass opened may stand above it.
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    zobrin::ZBRGameScreen* top = nullptr;
    for (int i = screens->GetScreenCount() - 1; i >= 0 && !top; --i) {
        zobrin::ZBRGameScreen* screen = screens->GetScreenAt(i);
        if (!dynamic_cast<zobrin::KSPopupScreen*>(screen)) top = screen;
    }
    return top && top->getRevealed() && !dynamic_cast<kestova::KSLoadingScreen*>(top);
}

std::vector<std::string> StartUpRig::RequestNames() {
    std::vector<std::string> names;
    for (const Json::Value& request : server.Requests()) {
        const std::string path = request["path"].asString();
        Json::Value body = ParseJsonText(request["body"].asString());
        if (path.rfind("/jsonrpc/", 0) == 0 && body.isObject()) {
            const std::string method = body["method"].asString();
            names.push_back(method.substr(0, method.find('|')));
        } else
            names.push_back(request["verb"].asString() + " " + path);
    }
    return names;
}

std::vector<std::string> StartUpRig::HubEvents() const {
    std::vector<std::string> events;
    const std::string prefix = "[KSGame] event ";
    for (const std::string& line : LogLines())
        if (line.compare(0, prefix.size(), prefix) == 0) events.push_back(line.substr(prefix.size()));
    return events;
}

std::vector<std::string> StartUpRig::LogLines() const {
    return m_log ? m_log->lines() : std::vector<std::string>();
}

}  // namespace zbrtest
