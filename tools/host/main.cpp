// Desktop host: plays the engine's part headless. It sets up a documents folder
// and an app package, launches the library's application, runs the frame loop
// at 60 frames per second of game time (with one trip to the background half
// way), and prints what happened.
//
//   zbr_host [frames] [--keep]    frames defaults to 600; --keep leaves the data folder
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AppPackageBuilder.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/ZBRApplication.h"
#include "java/JavaSideControl.h"
#include "platform/KSGenericUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// The app package: the host's asset folder plus the system's CA bundle and
// the deployment settings (config/deployment.json).
bool BuildPackage(const fs::path& root, const fs::path& packagePath) {
    fs::path staging = root / "package";
    fs::create_directories(staging);
    fs::path assets = fs::path(ZBR_HOST_ASSETS_DIR);
    if (fs::is_directory(assets)) fs::copy(assets, staging, fs::copy_options::recursive);
    if (fs::exists(kSystemCertificates)) fs::copy_file(kSystemCertificates, staging / "cacert.pem");
    fs::path deployment = assets.parent_path().parent_path().parent_path() / "config" / "deployment.json";
    if (fs::exists(deployment) && !fs::exists(staging / "deployment.json"))
        fs::copy_file(deployment, staging / "deployment.json");
    return engine::hosttest::buildAppPackage(staging.string(), packagePath.string());
}

// The device this run plays on, as the Java side reports it.
void ScriptDeviceFacts() {
    const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
    const char kText[] = "()Ljava/lang/String;";
    const std::pair<const char*, const char*> facts[] = {
        {"GetGameVersion", "7.1.0"},
        {"GetBundleVersion", "710"},
        {"GetVersionName", "7.1.0-desktop"},
        {"GetPlatform", "android"},
        {"GetOsVersion", "14"},
        {"GetDeviceModel", "Desktop Host"},
        {"GetPackageId", "com.zobrin.bingo"},
        {"GetDeviceIdentifier", "desktop-device-0001"},
        {"GetCurrentNetworkInfo", "WIFI"},
        {"GetFreeMemory", "2048 MB"},
        {"GetTotalMemory", "8192 MB"},
    };
    for (const auto& fact : facts)
        jni::hosttest::registerAnswer(kUtils, fact.first, kText, jni::Value(fact.second));
    jni::hosttest::registerAnswer(kUtils, "IsNetworkConnectedToWifi", "()Z", jni::Value(true));
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--keep") == 0)
            keep = true;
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
    if (!BuildPackage(root, package)) {
        fprintf(stderr, "could not build the app package\n");
        return 1;
    }
    engine::hosttest::setDocumentsPath(documents.string());
    engine::hosttest::setAppPackagePath(package.string());
    jni::hosttest::resetJavaSide();
    ScriptDeviceFacts();

    std::map<std::string, int> logCounts;
    std::vector<std::string> log;
    engine::hosttest::setLogSink([&](const std::string& line) { log.push_back(line); });

    printf("zbr_host: data folder %s\n", root.c_str());
    engine::Director& director = engine::Director::getInstance();
    director.setWinSizeInPixels({1920, 1080});

    zobrin::ZBRApplication app;
    app.applicationDidFinishLaunching();

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setInt(settings->getInt("HOST_LAUNCH_COUNT") + 1, "HOST_LAUNCH_COUNT");

    const long half = frames / 2;
    for (long i = 0; i < frames; ++i) {
        if (i == half) {
            app.applicationDidEnterBackground();
            director.drawFrame();  // a frame while in the background draws nothing
            app.applicationWillEnterForeground();
        }
        director.drawFrame();
    }
    engine::hosttest::setLogSink(nullptr);

    // What happened.
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    printf("frames run: %lu at %.0f per second (%.1f s of game time)\n", director.totalFrames(),
           1.0 / director.getAnimationInterval(), director.totalFrames() * director.getAnimationInterval());
    printf("window %dx%d, design %dx%d, scale %.4f, offsets (%d, %d)\n", utils->screenWidth,
           utils->screenHeight, utils->designWidth, utils->designHeight, utils->getResolutionHandler(),
           utils->getscreenWidthOffset(), utils->getscreenHeightOffset());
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

    if (!keep) fs::remove_all(root);
    return 0;
}
