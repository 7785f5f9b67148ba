// Desktop host: plays the engine's and the Java side's part headless. It sets
// up a documents folder and an app package (the host's assets, the system's
// certificate bundle and the deployment settings), answers the device facts
// the game asks of the Java side, and boots the library as the engine would:
// renderer start (the application object is created and installs the product
// delegate, whose wiring registers the hub's observers), launch finished (the
// scene runs and the layer's launch hook starts the loading), then frames at
// 60 per second with one trip to the background half way. It prints the
// hub's state, the events the hub handled and the notifications raised.
//
// With --show-demo it then shows a screen and a popup built from the test
// fixtures' layouts and prints the draws of the frame that shows them.
//
//   zbr_host [frames] [--keep] [--show-demo]
//       frames defaults to 600; --keep leaves the data folder
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AppPackageBuilder.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "engine/NativeEntry.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/GameApplication.h"
#include "game/hub/KSGame.h"
#include "game/hub/ZBRGameLayer.h"
#include "game/user/KSUserData.h"
#include "gl/GLRecorder.h"
#include "java/JavaSideControl.h"
#include "platform/KSGenericUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";
const char kGenericUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";

// The app package: the host's asset folder, the system's CA bundle and the
// deployment settings, as the app's build packages them.
// With the demo, the UI test fixtures' layouts, sheets and fonts too.
bool BuildPackage(const fs::path& root, const fs::path& packagePath, bool withDemo) {
    fs::path staging = root / "package";
    fs::create_directories(staging);
    fs::path assets = fs::path(ZBR_HOST_ASSETS_DIR);
    if (fs::is_directory(assets)) fs::copy(assets, staging, fs::copy_options::recursive);
    if (withDemo) {
        const fs::path fixtures = fs::path(ZBR_CONFIG_DIR).parent_path() / "tests" / "fixtures" / "ui";
        if (fs::is_directory(fixtures))
            fs::copy(fixtures, staging, fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    if (fs::exists(kSystemCertificates)) fs::copy_file(kSystemCertificates, staging / "cacert.pem");
    fs::path deployment = fs::path(ZBR_CONFIG_DIR) / "deployment.json";
    if (fs::exists(deployment)) fs::copy_file(deployment, staging / "deployment.json");
    return engine::hosttest::buildAppPackage(staging.string(), packagePath.string());
}

// The device this run plays on, as the Java side reports it.
void ScriptDeviceFacts() {
    const char kText[] = "()Ljava/lang/String;";
    const std::pair<const char*, const char*> facts[] = {
        {"GetGameVersion", "7.1.0"},
        {"GetBundleVersion", "710"},
        {"GetVersionName", "7.1.0-desktop"},
        {"GetPlatform", "android"},
        {"GetOsVersion", "14"},
        {"GetDeviceModel", "Desktop Host"},
        {"GetPackageId", "com.zobrin.bingo"},
        {"GetFacebookAppID", "100000000000001"},
        {"GetDeviceIdentifier", "desktop-device-0001"},
        {"GetCurrentNetworkInfo", "WIFI"},
        {"GetFreeMemory", "2048 MB"},
        {"GetTotalMemory", "8192 MB"},
    };
    for (const auto& fact : facts)
        jni::hosttest::registerAnswer(kGenericUtilsClass, fact.first, kText, jni::Value(fact.second));
    jni::hosttest::registerAnswer(kGenericUtilsClass, "IsNetworkConnectedToWifi", "()Z", jni::Value(true));
}

// One observer per name, so each delivery is counted under its name.
class NameCounter : public engine::Object {
public:
    NameCounter(const char* name, std::map<std::string, int>* counts) : m_name(name), m_counts(counts) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&NameCounter::Seen), name, nullptr);
    }
    ~NameCounter() override {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str());
    }
    void Seen(engine::Object*) { (*m_counts)[m_name] += 1; }

private:
    std::string m_name;
    std::map<std::string, int>* m_counts;
};

const char* YesNo(bool flag) {
    return flag ? "yes" : "no";
}

// The demonstration screen: the fixture layout "DemoScreen", revealed once loaded.
class DemoScreen : public zobrin::KSInteractiveScreen {
public:
    void LoadContent() override {
        KSInteractiveScreen::LoadContent();
        LayoutScreen("DemoScreen", 1);
        RevealScreen();
    }
};

// Shows the demo screen through the loading transition, then a generic popup
// over it, and prints the draws of the frame that shows both.
void ShowDemo() {
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    zobrin::ZBRLoadingScreen* transition = zobrin::ZBRLoadingScreen::GetInstance();
    transition->LoadScreen(new DemoScreen(), false, nullptr);
    int frames = 0;
    for (; frames < 600 && transition->IsLoadingSomething(); ++frames) engine::native::render();
    printf("demo: screen shown through the transition in %d frames, %d screens stacked\n", frames,
           zobrin::EngineUtils::GetInstance()->screenManager->GetScreenCount());

    zobrin::KSGenericPopupConfiguration config;
    config.widgetLayoutName = "popups/GenericTest_layout_widget";
    config.fontConfigFileName = "popups/GenericPopupFontConfig.json";
    config.labelTexts = engine::Dictionary::create();
    config.labelTexts->setObject(engine::String::create("Hello"), "PopupTitle");
    config.labelTexts->setObject(engine::String::create("from the desktop host"), "PopupBody");
    auto* popup = new zobrin::KSGenericPopup(&config);
    popup->retain();  // ours, to read it after the frames
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    for (int i = 0; i < 40; ++i) engine::native::render();
    printf(
        "demo: popup %s, tween value %.2f, background %s\n",
        zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen() == popup ? "on top" : "not on top",
        popup->getTweenValue(), popup->GetBackgroundName().c_str());
    popup->release();

    const auto& calls = gl::hosttest::DrawCalls();
    printf("demo: recorded frame, %zu draw calls:\n", calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto& call = calls[i];
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (size_t v = 0; v < call.vertexCount; ++v) {
            const auto& p = gl::hosttest::Corner(call, v);
            if (v == 0 || p.x < minX) minX = p.x;
            if (v == 0 || p.y < minY) minY = p.y;
            if (v == 0 || p.x > maxX) maxX = p.x;
            if (v == 0 || p.y > maxY) maxY = p.y;
        }
        const auto& first = gl::hosttest::Corner(call, 0);
        printf(
            "  %3zu: mode %#x, texture %u, %zu vertices, (%.0f, %.0f) to (%.0f, %.0f), colour %.2f %.2f %.2f "
            "%.2f%s\n",
            i, call.mode, call.textures[0], call.vertexCount, minX, minY, maxX, maxY, first.r, first.g,
            first.b, first.a, call.scissor ? ", clipped" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    bool keep = false;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (strcmp(argv[i], "--show-demo") == 0)
            demo = true;
        else
            frames = atol(argv[i]);
    }
    if (frames < 2) frames = 2;

    char rootTemplate[] = "/tmp/zbr-host-XXXXXX";
    if (!mkdtemp(rootTemplate)) {
        perror("mkdtemp");
        return 1;
    }
    const fs::path root = rootTemplate;
    const fs::path documents = root / "documents";
    const fs::path package = root / "app.zip";
    fs::create_directories(documents);
    if (!BuildPackage(root, package, demo)) {
        fprintf(stderr, "could not build the app package\n");
        return 1;
    }
    engine::hosttest::setDocumentsPath(documents.string());
    engine::hosttest::setAppPackagePath(package.string());
    jni::hosttest::resetJavaSide();
    ScriptDeviceFacts();

    std::vector<std::string> log;
    engine::hosttest::setLogSink([&](const std::string& line) { log.push_back(line); });

    // The notifications the game raises at start-up and in the frame loop.
    std::map<std::string, int> notifications;
    std::vector<NameCounter*> counters;
    for (const char* name :
         {"KSGameEvents::ReloadGame", "KSGame::AddScreen", "KSGame::AddPopup",
          "ZBRLoadingScreen::ScreenRemoved", "ZBRLoadingScreen::ScreenRevealing",
          "ZBRLoadingScreen::ScreenRevealed", "ZBRGameScreen::RevealedScreen",
          "KSSequenceController::ProcessCompleted", "KSSequenceController::ProcessFailed",
          "KSSequencedProcess_RetryCount_Exceeded", "KSNetworkEventsNetworkConnectionLost",
          "KSNetworkEventsNetworkConnectionGain", "ZBRScreenManager::HandleBackButtonNotification",
          "SYNCHRONIZE_LOCAL_SAVE_DATA", "ResetShader", "CLEAR_GAMELAYER_TOUCH_ARRAY"})
        counters.push_back(new NameCounter(name, &notifications));

    printf("zbr_host: data folder %s\n", root.c_str());
    const engine::Size window{1920, 1080};

    // The engine's renderer starts: the application object is created and
    // launching is reported finished in the same call.
    engine::setApplicationInit(&lvb::InitGameApplication);
    engine::native::rendererInit(static_cast<int>(window.width), static_cast<int>(window.height));
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    engine::Director& director = engine::Director::getInstance();

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setInt(settings->getInt("HOST_LAUNCH_COUNT") + 1, "HOST_LAUNCH_COUNT");

    const long half = frames / 2;
    for (long i = 0; i < frames; ++i) {
        if (i == 10) {
            // A tap in the middle of the window, and the back key.
            engine::native::touchesBegin(0, window.width / 2, window.height / 2);
            engine::native::touchesEnd(0, window.width / 2, window.height / 2);
            engine::native::keyDown(engine::native::kKeyCodeBack);
        }
        if (i == half) {
            engine::native::pause();
            engine::native::render();  // a frame while in the background draws nothing
            engine::native::resume();
        }
        engine::native::render();
    }
    if (demo) ShowDemo();
    engine::hosttest::setLogSink(nullptr);

    // What happened.
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    printf("frames run: %lu (%lu drawn) at %.0f per second (%.1f s of game time)\n", director.totalFrames(),
           director.drawnFrames(), 1.0 / director.getAnimationInterval(),
           director.totalFrames() * director.getAnimationInterval());
    printf("window %dx%d, device kind %d, design %dx%d, scale %.4f, offsets (%d, %d)\n", utils->screenWidth,
           utils->screenHeight, utils->gameLayer ? utils->gameLayer->getDeviceKind() : 0, utils->designWidth,
           utils->designHeight, utils->getResolutionHandler(), utils->getscreenWidthOffset(),
           utils->getscreenHeightOffset());

    printf("hub:\n");
    printf("  delegate installed %s, deployment mode %d, endpoint %s\n", YesNo(hub->IsDelegateInstalled()),
           hub->GetDeploymentMode(),
           hub->GetServerEndpoint().empty() ? "(not set)" : hub->GetServerEndpoint().c_str());
    printf("  managers: user data %s, game data %s, delegate registry %s, loading flow %s, user object %s\n",
           YesNo(kestova::KSGame::GetUserDataManager()), YesNo(kestova::KSGame::GetGameDataManager()),
           YesNo(kestova::KSGame::GetDelegateManager()), YesNo(kestova::KSGame::GetGameLoader()),
           YesNo(kestova::KSGame::GetUserData()));
    printf("  loading completed %s, current screen \"%s\", machine type %d, screens stacked %d\n",
           YesNo(hub->getGameLoadingCompleted()), hub->getCurrentScreen().c_str(),
           static_cast<int>(hub->getCurrentMachineType()), utils->screenManager->GetScreenCount());
    printf("  music %s, effects %s, voice callout %s, auto-daub %s, idle-popup countdown %d\n",
           YesNo(hub->getStatusMusic()), YesNo(hub->getStatusEffects()), YesNo(hub->getStatusVoiceCallout()),
           YesNo(hub->getStatusDaub()), hub->GetIdlePopupCountdown());
    printf("  analytics session %s, parked loading steps %zu\n",
           YesNo(kestova::KestovaAnalyticsManager::GetInstance()->IsSessionActive()),
           hub->GetFailedServices().size());

    printf("events handled by the hub:");
    const std::string eventPrefix = "[KSGame] event ";
    for (const std::string& line : log)
        if (line.compare(0, eventPrefix.size(), eventPrefix) == 0)
            printf(" %s;", line.c_str() + eventPrefix.size());
    printf("\n");
    printf("notifications delivered:");
    for (const auto& entry : notifications) printf(" %s x%d;", entry.first.c_str(), entry.second);
    printf("\n");

    printf("certificate bundle: %s\n", zobrin::ZBRFileSaverAdapter::GetCACertPath().c_str());
    printf("settings: launch count %d, saved file %s\n", settings->getInt("HOST_LAUNCH_COUNT"),
           fs::exists(documents / "standardUserDefaults.json") ? "present" : "missing");
    kestova::KSGenericUtils* device = kestova::KSGenericUtils::GetInstance();
    printf("device: %s, OS %s, package %s, id %s\n", device->GetDeviceModel().c_str(),
           device->GetOSVersion().c_str(), device->GetPackageId().c_str(),
           device->GetIdentifierForVendor().c_str());
    printf("app: version %s (bundle %s, name %s), store platform %s (code %d)\n",
           device->GetGameVersion().c_str(), device->GetBundleVersion().c_str(),
           device->GetVersionName().c_str(), device->GetPlatform().c_str(), device->GetApplicationPlatform());
    printf("network: %s, connected %s, wifi %s; memory %s free of %s\n",
           device->GetCurrentNetworkInfo().c_str(), device->IsConnectedToNetwork() ? "yes" : "no",
           device->IsNetworkConnectedToWifi() ? "yes" : "no", device->GetFreeMemory().c_str(),
           device->GetTotalMemory().c_str());
    std::map<std::string, int> javaCalls;
    for (const auto& call : jni::hosttest::recordedCalls()) ++javaCalls[call.methodName];
    printf("java calls:");
    for (const auto& entry : javaCalls) printf(" %s x%d", entry.first.c_str(), entry.second);
    printf("\n");
    printf("error reports queued: %zu\n",
           kestova::KSInhouseErrorTracker::GetInstance()->GetQueuedReports().size());
    printf("log (%zu lines):\n", log.size());
    for (const std::string& line : log) printf("  %s\n", line.c_str());

    for (NameCounter* counter : counters) counter->release();
    if (!keep) fs::remove_all(root);
    return 0;
}
