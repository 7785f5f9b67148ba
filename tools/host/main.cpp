// Desktop host: plays the engine's and the Java side's part headless. It sets
// up a documents folder and an app package (the host's assets, a certificate
// bundle and the deployment settings, pointed at the game server when one is
// named), answers the device facts the game asks of the Java side, and boots
// the library as the engine would: renderer start (the application object is
// created and installs the product delegate, whose wiring registers the hub's
// observers), launch finished (the scene runs and the layer's launch hook
// starts the loading), then frames at 60 per second.
//
// With a game server (--server, normally the local one that ./run.sh starts)
// the frames are paced in real time and run until the first screen after the
// loading is up, printing each loading step, each server call, the hub's
// events and the loading progress as they happen; then a few more frames with
// one trip to the background. Without one it runs the given frames with the
// trip half way. Either way it then prints the hub's state, the events the hub
// handled, the notifications raised and (with --log) the whole log. With
// --data the documents folder lasts from run to run, so a second run starts
// from the caches the first one wrote.
//
// With --show-demo it then shows a screen and a popup built from the test
// fixtures' layouts and prints the draws of the frame that shows them.
//
// With --snapshot FRAME FILE (repeatable) the draws of that frame are
// rasterised in software and written to FILE as a PNG of the window.
//
// With --gallery DIR (and a server) it writes one PNG of the window into DIR
// for each screen the run passes, named after the screen ("loading.png",
// "lobby.png", ...), and says which it has no picture of.
//
// With --tutorial (and a server) it then runs tutorial 0 from its start popup
// through its pages to its completion event and tutorial 2 to its end popup
// and reward, tapping through the engine's touch entry points.
//
// With --kill-at FRAME the host ends abruptly at that frame (SIGKILL: no
// shutdown, nothing saved on the way out), as the system ends an app; a next
// run on the same --data goes on from what the documents folder holds.
// --kill-at-tutorial-reward (implies --tutorial) ends it the same way right
// after tutorial 2 has paid its reward, before any save has carried it.
// With --settle SECONDS the frames go on after the play until the outbox is
// empty, at most that long, so that the saves still out get their answers or
// resends, and the end prints the outbox's waiting entries and the server's
// ledger of the player. With --no-play nothing is played after
// the start-up (a restart that only lets the saves settle). Every run with a
// server ends with the shown balances beside the server's record ("balances
// at the end of ..."). With --network-second MS each second of the network's
// time limits lasts MS milliseconds (the clients' test setting), so that a
// call the server holds past the client's time-out costs a test run less.
//
//   zbr_host [frames] [--server URL --ca FILE] [--data DIR] [--keep] [--log] [--show-demo]
//            [--tutorial] [--page=browser|stand-in] [--snapshot FRAME FILE]... [--gallery DIR]
//            [--kill-at FRAME] [--kill-at-tutorial-reward] [--settle SECONDS] [--no-play]
//            [--network-second MS]
//       frames: without a server the frames run (default 600); with one the
//       start-up's limit, at most this many until the first screen is up and
//       the trip to the background after it is done (default 1800), the play
//       after it running frames of its own, so a whole run draws more;
//       --server: the game server's address ("https://127.0.0.1:<port>"),
//       --ca: the bundle of the CA that signed its certificate;
//       --data: the lasting data folder (otherwise a temporary one, removed
//       at the end unless --keep);
//       --page: who shows the web games: the headless browser, with the
//       server's pages (the default with a server), or the C++ stand-in page
//   The usage line it prints on a mistake names only what a person passes
//   through ./run.sh: run.sh sets --server, --ca and --data, the tests
//   --keep and --network-second. A --data folder another host is using is
//   refused (exit 75), as is a mistake in the options (exit 64).
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/widgets/LoadingBGView.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "casino/loaders/SlotMachineLoader.h"
#include "engine/AppPackageBuilder.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "engine/NativeEntry.h"
#include "engine/String.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/GameApplication.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSLoadingScreen.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "gifting/KSGiftTileWidget.h"
#include "gifting/KSGiftingSystem.h"
#include "gl/GLRecorder.h"
#include "host/Gallery.h"
#include "host/GalleryScenes.h"
#include "host/PageOverlay.h"
#include "host/Snapshot.h"
#include "host/StandardErrorLines.h"
#include "host/TutorialRun.h"
#include "java/JavaSideControl.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/GenericSubLobbyView.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSGenericIconModelBase.h"
#include "lobby/KSGenericIconView.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/KSMachineOpenPopup.h"
#include "lobby/LVBMainLobbyView.h"
#include "lobby/MainLobby.h"
#include "lobby/MapScreen.h"
#include "net/CurlSupport.h"
#include "net/Thread.h"
#include "net/jsonrpc/HttpClient.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "platform/sdk/KSAppsFlyerManagerJni.h"
#include "platform/sdk/KSFacebookSocialJni.h"
#include "product/LVBGameDelegate.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "rewards/welcome/WelcomeBonus.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"
#include "webgames/service/WebGameLogText.h"
#include "webview/WebGameScreen.h"

#include <curl/curl.h>
#include <json/json.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool g_launchPopupsRaised = false;
// What the product's first popup chain pass showed ("" before the first pass).
std::string g_firstChainPass;
constexpr const char* kChainPassLine = "[LVBGameDelegate] popup chain pass: ";

const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";
const char kGenericUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kAppsFlyerClass[] = "com/zobrin/zbrjavalib/KSAppsFlyerManager";
const char kAttributionData[] = R"({"media_source":"desktop","campaign":"local"})";
// The frame at which the attribution SDK reports the install's attribution.
const long kAttributionFrame = 30;
// The frame at which the host opens the login choice on the start-up's loading screen.
const long kLoginChoiceFrame = 12;
// Frames run after the first screen is up, before and after the trip to the background.
const long kFramesAfterFirstScreen = 60;

struct Options {
    long frames = 0;  // 0: the default for the mode
    std::string server;
    std::string ca;
    std::string data;
    bool keep = false;
    bool demo = false;
    bool log = false;
    bool tutorial = false;
    // The page of the web games: the headless browser's (the default with a
    // server) or the C++ stand-in's.
    bool browserPage = true;
    // --kill-at: the frame at which the host ends abruptly (-1: never).
    long killAt = -1;
    // --kill-at-tutorial-reward: the host ends abruptly once tutorial 2 has paid its reward.
    bool killAtTutorialReward = false;
    // --settle: seconds the frames go on after the play for the saves still out.
    double settleSeconds = 0;
    // --no-play: after the start-up no scripted play (a restart that only settles).
    bool play = true;
    // --network-second: milliseconds a second of the network's time limits lasts (0: a real second).
    long networkSecond = 0;
};

// The frame being run, for lines printed from worker threads too.
std::atomic<long> g_frame{0};

// The pictures asked for with --snapshot, and whether each was written.
struct SnapshotOrder {
    long frame = 0;
    std::string file;
    bool written = false;
};
std::vector<SnapshotOrder> g_snapshots;

// The window as the last frame drew it, with what the platform draws over it.
snapshot::Picture PictureOfWindow() {
    const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
    return snapshot::PictureOfFrame(static_cast<int>(window.width), static_cast<int>(window.height),
                                    snapshot::Sampling::Bilinear);
}

// After a frame is drawn: the pictures asked for at it.
void TakeSnapshots() {
    const long frame = g_frame.load();
    for (SnapshotOrder& order : g_snapshots) {
        if (order.frame != frame || order.written) continue;
        const snapshot::Picture picture = PictureOfWindow();
        std::string error;
        order.written = snapshot::WritePNG(picture, order.file, &error);
        if (order.written)
            printf("[frame %ld] snapshot %s: %zu draws, %zu left out (points, lines, odd draws)\n", frame,
                   order.file.c_str(), picture.drawn, picture.skipped);
        else
            fprintf(stderr, "[frame %ld] snapshot not written: %s\n", frame, error.c_str());
    }
}

// The gallery asked for with --gallery: one picture per screen the run passes.
snapshot::Gallery g_gallery;
bool g_galleryFailed = false;
// The screens every run with a server passes, in the order it passes them
// (the daily bonus's only when it is due).
const char* const kGalleryScreens[] = {"loading",    "lobby",       "popup",     "slot",
                                       "bingo-room", "gift-center", "sub-lobby", "map"};

// The last frame drawn, as the gallery's picture of the screen (the first one kept).
void GalleryPicture(const char* screen) {
    if (!g_gallery.IsOpen() || g_gallery.Has(screen)) return;
    std::string error;
    if (g_gallery.Take(screen, PictureOfWindow(), &error)) {
        printf("[frame %ld] gallery: %s\n", g_frame.load(), g_gallery.Written().back().c_str());
    } else {
        g_galleryFailed = true;
        fprintf(stderr, "[frame %ld] gallery: no picture of the %s: %s\n", g_frame.load(), screen,
                error.c_str());
    }
}

bool ReadFile(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// The committed deployment settings, with the game server's, the in-house
// tracker's and the campaign service's addresses moved to the given server
// when there is one.
bool WriteDeploymentSettings(const std::string& server, const fs::path& target) {
    const fs::path committed = fs::path(ZBR_CONFIG_DIR) / "deployment.json";
    std::string text;
    if (!ReadFile(committed, &text)) return false;
    if (server.empty()) return fs::copy_file(committed, target, fs::copy_options::overwrite_existing);
    Json::Value settings;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(reader, in, &settings, &errors) || !settings.isObject()) return false;
    settings["gameServerEndpoint"] = server + "/jsonrpc/v2/";
    settings["inHouseTrackerURL"] = server + "/v2/tpc-tracker.php";
    settings["campaignServiceURL"] = server;
    settings["errorTrackerURL"] = server + "/error_tracker.php";
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << Json::writeString(Json::StreamWriterBuilder(), settings);
    return static_cast<bool>(out);
}

// The app package: the host's asset folder, the certificate bundle and the
// deployment settings, as the app's build packages them.
// With the demo, the UI test fixtures' layouts, sheets and fonts too.
bool BuildPackage(const fs::path& root, const fs::path& packagePath, const Options& options) {
    fs::path staging = root / "package";
    fs::remove_all(staging);
    fs::create_directories(staging);
    fs::path assets = fs::path(ZBR_HOST_ASSETS_DIR);
    if (fs::is_directory(assets)) fs::copy(assets, staging, fs::copy_options::recursive);
    if (options.demo) {
        const fs::path fixtures = fs::path(ZBR_CONFIG_DIR).parent_path() / "tests" / "fixtures" / "ui";
        if (fs::is_directory(fixtures))
            fs::copy(fixtures, staging, fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    const fs::path bundle = options.ca.empty() ? fs::path(kSystemCertificates) : fs::path(options.ca);
    if (fs::exists(bundle)) fs::copy_file(bundle, staging / "cacert.pem");
    if (!WriteDeploymentSettings(options.server, staging / "deployment.json")) return false;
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
        {"GetAdvertisingIdentifier", "desktop-adv-0001"},
        {"GetPushRegistrationID", "desktop-push-0001"},
        {"GetCurrentNetworkInfo", "WIFI"},
        {"GetFreeMemory", "2048 MB"},
        {"GetTotalMemory", "8192 MB"},
    };
    for (const auto& fact : facts)
        jni::hosttest::registerAnswer(kGenericUtilsClass, fact.first, kText, jni::Value(fact.second));
    jni::hosttest::registerAnswer(kGenericUtilsClass, "IsNetworkConnectedToWifi", "()Z", jni::Value(true));
    jni::hosttest::registerStaticMethod(kAppsFlyerClass, "KSGetAppsFlyerAtributionParameter",
                                        "(I)Ljava/lang/String;", [](const std::vector<jni::Value>& args) {
                                            const bool whole = !args.empty() && args[0].asInt() == 0;
                                            return jni::Value(whole ? kAttributionData : "");
                                        });
}

// The web view's Java class with the page that plays the web game; every
// load and every text posted to the page is printed as a line. Tokens are
// starred: the session token rides in some URLs, the Facebook token in the
// bingo data.
std::string WithoutTokens(std::string text) {
    const std::string key = "sessionToken=";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        const size_t start = at + key.size();
        const size_t end = text.find('&', start);
        text.replace(start, (end == std::string::npos ? text.size() : end) - start, "***");
    }
    return fennics::MaskTokensForLog(text);
}

void InstallWebView(std::atomic<int>* loads, std::atomic<int>* posts) {
    webview::NativeEntryPoints entries;
    entries.jsCallBack = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeJSCallBack;
    entries.gameLoaded = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeGameLoaded;
    entries.hudOrientationChanged =
        &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHUDOrientationChanged;
    entries.renderProcessGone = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHandleRenderProcessGone;
    entries.orientationChanged = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeOrientationChanged;
    webview::installWebGameScreen(entries);
    webview::WebGamePage::get().setSecret(
        zobrin::ZBRDeploymentSettings::GetString(fennics::FennicManager::kSigningSecretSetting));
    webview::setObserver([loads, posts](const std::string& kind, const std::string& text) {
        if (kind == "evaluated") {
            // "ok: script" or "error: what: script"; the script itself was
            // printed as the text posted.
            const bool ok = text.rfind("ok: ", 0) == 0;
            const size_t what = text.find(": ", 7);
            printf(
                "[frame %ld] web view: the page evaluated the script %s\n", g_frame.load(),
                ok ? "without an error"
                   : ("with an error: " +
                      WithoutTokens(text.substr(7, what == std::string::npos ? std::string::npos : what - 7)))
                         .c_str());
            return;
        }
        if (kind == "browser") {
            printf("[frame %ld] web view: %s\n", g_frame.load(), text.c_str());
            return;
        }
        ++*(kind == "load" ? loads : posts);
        printf("[frame %ld] web view %s: %s\n", g_frame.load(), kind.c_str(), WithoutTokens(text).c_str());
    });
}

// The page in the headless browser, trusting only the local game server's
// own key (its certificate is beside the CA), its profile in the run's
// folder. False when it cannot start.
bool StartBrowserPage(const Options& options, const fs::path& root) {
    webview::BrowserSettings settings;
    settings.profileParent = root.string();
    const fs::path certificate = fs::path(options.ca).parent_path() / "server.pem";
    const std::string key = webview::publicKeyHashOfCertificate(certificate.string());
    if (key.empty()) {
        fprintf(stderr, "web view: no key in %s for the browser to trust\n", certificate.string().c_str());
        return false;
    }
    settings.trustedKeyHashes.push_back(key);
    // The game bundle a device's Java side serves comes from the server.
    settings.bundleServer = options.server;
    webview::useBrowser(settings);
    std::string error;
    const std::string engine = webview::startBrowser(&error);
    if (engine.empty()) {
        fprintf(stderr, "web view: %s\n", error.c_str());
        return false;
    }
    printf("web view: %s\n", engine.c_str());
    // Pictures of the window show the page where the view lies, as the
    // browser draws it; taken only when a picture is.
    snapshot::SetOverlaySource([] {
        const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
        std::string why;
        std::vector<snapshot::Overlay> page =
            snapshot::WebViewOverlays(static_cast<int>(window.height), &why);
        if (!why.empty()) fprintf(stderr, "web view: no picture of the page: %s\n", why.c_str());
        return page;
    });
    return true;
}

// "N scripts evaluated, M with an error"; false when one had an error.
bool PrintEvaluations() {
    if (!webview::browserMode()) return true;
    int failed = 0;
    const std::vector<webview::Evaluation> done = webview::evaluations();
    for (const webview::Evaluation& evaluation : done) failed += evaluation.ok ? 0 : 1;
    printf("web view: the page evaluated %zu script(s) the library sent, %d with an error\n", done.size(),
           failed);
    for (const std::string& error : webview::pageErrors())
        printf("web view: page error: %s\n", error.c_str());
    return failed == 0;
}

// " (sub-step i of n)" for a report of a key whose sequence has several steps.
// The host observes before the sequencer exists, so it hears each report
// before the sequencer takes the sequence's head step, the one completed, off.
std::string SubStep(const std::string& key) {
    engine::Dictionary* sequences = kestova::KSSequenceController::GetInstance()->getProcessDictionary();
    auto* sequence =
        sequences ? dynamic_cast<kestova::KSSequencesWrapper*>(sequences->objectForKey(key)) : nullptr;
    if (!sequence || !sequence->IsStarted() || sequence->GetStepsHeld() == 0) return "";
    const int added = sequence->GetStepsAdded();
    if (added < 2) return "";
    return " (sub-step " + std::to_string(added - sequence->GetStepsHeld() + 1) + " of " +
           std::to_string(added) + ")";
}

// One observer per name, so each delivery is counted under its name; the
// loading's own notices are printed as they arrive.
class NameCounter : public engine::Object {
public:
    NameCounter(const char* name, std::map<std::string, int>* counts, bool print)
        : m_name(name), m_counts(counts), m_print(print) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&NameCounter::Seen), name, nullptr);
    }
    ~NameCounter() override {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str());
    }
    void Seen(engine::Object* object) {
        (*m_counts)[m_name] += 1;
        if (!m_print) return;
        auto* text = dynamic_cast<engine::String*>(object);
        const std::string key = text ? text->getString() : std::string();
        const std::string which =
            m_name == kestova::KSSequenceController::kProcessCompletedNotification ? SubStep(key) : "";
        printf("[frame %ld] %s %s%s\n", g_frame.load(), Label(), key.c_str(), which.c_str());
    }

private:
    const char* Label() const {
        if (m_name == kestova::KSSequenceController::kProcessCompletedNotification) return "step completed:";
        if (m_name == kestova::KSSequenceController::kProcessFailedNotification) return "step failed:   ";
        if (m_name == kestova::KSSequenceController::kRetryCountExceededNotification)
            return "step parked at its retry limit:";
        return "loading progress from";
    }
    std::string m_name;
    std::map<std::string, int>* m_counts;
    bool m_print;
};

// The frame --kill-at names, -1 for none.
long g_killAt = -1;

// One frame. The frame's writes to standard error go out at its end; a line
// the library left open there is ended before anything else is printed.
void RenderFrame() {
    if (g_killAt >= 0 && g_frame.load() >= g_killAt) {
        printf("[frame %ld] killed (--kill-at): the host ends here without shutting down\n", g_frame.load());
        fflush(stdout);
        // As the system ends an app: no destructors, no saves, nothing flushed.
        raise(SIGKILL);
    }
    engine::native::render();
    hostlines::EndStandardErrorLine();
}

const char* YesNo(bool flag) {
    return flag ? "yes" : "no";
}

// What the log says as it happens: the server calls sent and the hub's events.
void PrintLiveLine(const std::string& line) {
    const std::string sent = "Sent: ";
    const std::string event = "[KSGame] event ";
    if (line.compare(0, sent.size(), sent) == 0)
        printf("[frame %ld] server call: %s\n", g_frame.load(), line.c_str() + sent.size());
    else if (line.compare(0, event.size(), event) == 0)
        printf("[frame %ld] hub event: %s\n", g_frame.load(), line.c_str() + event.size());
    else if (line.compare(0, std::strlen(kChainPassLine), kChainPassLine) == 0)
        printf("[frame %ld] popup chain pass: %s\n", g_frame.load(),
               line.c_str() + std::strlen(kChainPassLine));
    else if (line.compare(0, 7, "Error: ") == 0 || line.find("Failed") != std::string::npos)
        printf("[frame %ld] %s\n", g_frame.load(), line.c_str());
}

size_t AppendToString(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// What the local game server's control endpoint answers at the path, or null.
Json::Value ServerControl(const Options& options, const std::string& path) {
    Json::Value requests;
    zobrin::CurlSupport::EnsureGlobalInit();
    CURL* handle = curl_easy_init();
    if (!handle) return requests;
    const std::string url = options.server + path;
    std::string received;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, options.ca.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendToString);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    const CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(handle);
    if (result != CURLE_OK || status != 200) return requests;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(received);
    Json::parseFromStream(reader, in, &requests, &errors);
    return requests;
}

// The requests the local game server received, or null.
Json::Value ServerRequests(const Options& options) {
    return ServerControl(options, "/control/requests");
}

// The reports the local error service has kept, oldest first, as
// "tag: message"; it keeps them from run to run with the player's record.
std::vector<std::string> ServiceErrorReports(const Options& options) {
    std::vector<std::string> reports;
    const Json::Value kept = ServerControl(options, "/control/kept/error_tracker");
    if (!kept["reports"].isArray()) return reports;
    for (const Json::Value& report : kept["reports"]) {
        std::string tag, message;
        if (report.isArray())
            for (const Json::Value& field : report) {
                if (!field.isArray() || field.size() != 2) continue;
                if (field[0].asString() == "error_tag") tag = field[1].asString();
                if (field[0].asString() == "error_message") message = field[1].asString();
            }
        reports.push_back(tag + ": " + message);
    }
    return reports;
}

// "kvcall" of a JSON-RPC request's query, else the path.
std::string RequestName(const Json::Value& request) {
    const std::string query = request["query"].asString();
    const std::string key = "kvcall=";
    size_t at = query.find(key);
    if (request["path"].asString().rfind("/jsonrpc/", 0) == 0 && at != std::string::npos) {
        std::string name = query.substr(at + key.size());
        size_t end = name.find('&');
        if (end != std::string::npos) name.resize(end);
        std::string decoded;
        for (size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '%' && i + 2 < name.size()) {
                decoded.push_back(static_cast<char>(strtol(name.substr(i + 1, 2).c_str(), nullptr, 16)));
                i += 2;
            } else {
                decoded.push_back(name[i]);
            }
        }
        return decoded;
    }
    return request["verb"].asString() + " " + request["path"].asString();
}

// The top screen under any popups.
zobrin::ZBRGameScreen* ScreenUnderPopups() {
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = stack ? stack->GetScreenCount() - 1 : -1; i >= 0; --i) {
        zobrin::ZBRGameScreen* screen = stack->GetScreenAt(i);
        if (!dynamic_cast<zobrin::KSPopupScreen*>(screen)) return screen;
    }
    return nullptr;
}

bool FirstScreenUp(kestova::KSGame* hub) {
    const std::string screen = hub->getCurrentScreen();
    if (screen != "main_lobby" && screen != "DailyBonus") return false;
    if (zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething()) return false;
    // The hub still names the last loading's first screen while a reload's
    // loading screen is up; a start-up popup may stand above the lobby.
    zobrin::ZBRGameScreen* top = ScreenUnderPopups();
    return top && top->getRevealed() && !dynamic_cast<kestova::KSLoadingScreen*>(top);
}

// The new player closes the start-up popup the lobby's first chain pass
// opened over it, once, as a player taps its close button. The welcome bonus
// has no close button: the player watches it until it closes itself, and
// the answer is true while it plays.
bool ClosePopupOverTheLobby(long frame) {
    static bool closed = false;
    static bool welcomePlayed = false;
    static bool welcomeGone = false;
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    auto* popup = dynamic_cast<zobrin::KSPopupScreen*>(stack->GetTopScreen());
    const bool overTheLobby = popup && dynamic_cast<kestova::MainLobby*>(ScreenUnderPopups());
    static int welcomeFrames = 0;
    if (overTheLobby && dynamic_cast<whitelabel::WelcomeBonus*>(popup)) {
        if (!welcomePlayed) printf("[frame %ld] the welcome bonus plays over the lobby\n", frame);
        welcomePlayed = true;
        // A second and a half in, its coins are up.
        if (++welcomeFrames == 90) GalleryPicture("popup");
        return true;
    }
    if (welcomePlayed && !welcomeGone) {
        welcomeGone = true;
        printf("[frame %ld] the welcome bonus closed itself\n", frame);
    }
    if (closed || !overTheLobby) return false;
    closed = true;
    GalleryPicture("popup");
    printf("[frame %ld] the player closes the popup over the lobby\n", frame);
    popup->ClosePopUp();
    return false;
}

// The start-up's loading screen, wherever it is in the stack; null once it has gone.
kestova::KSLoadingScreen* StartUpLoadingScreen() {
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = 0; screens && i < screens->GetScreenCount(); ++i)
        if (auto* loading = dynamic_cast<kestova::KSLoadingScreen*>(screens->GetScreenAt(i))) return loading;
    return nullptr;
}

// The animated background of one of the loading screen's panels, followed frame by frame: which layout it
// drew, how often "S1" started again, and whether it was still playing when it went.
struct BackgroundWatch {
    BackgroundWatch(const char* panel, const char* screen) : panel(panel), screen(screen) {}
    const char* panel;
    const char* screen;
    const whitelabel::LoadingBGView* view = nullptr;
    std::string layout;
    long from = -1, last = -1;
    int repeats = 0, remaining = 0;
    bool playing = false;
};
BackgroundWatch g_backgrounds[] = {{kestova::KSLoadingScreen::kLoginPanel, "login"},
                                   {kestova::KSLoadingScreen::kLoadingPanel, "loading"}};

whitelabel::LoadingBGView* PanelBackground(kestova::KSLoadingScreen* screen, const std::string& panelName) {
    if (!screen) return nullptr;
    for (zobrin::ZBRDrawable* child : screen->getChildren()) {
        auto* panel = dynamic_cast<zobrin::KSWidgetPanel*>(child);
        if (panel && panel->GetWidgetId() == panelName)
            return dynamic_cast<whitelabel::LoadingBGView*>(panel->GetWidget("LoadingBG"));
    }
    return nullptr;
}

void WatchLoadingBackgrounds(long frame) {
    kestova::KSLoadingScreen* screen = StartUpLoadingScreen();
    for (BackgroundWatch& watch : g_backgrounds) {
        whitelabel::LoadingBGView* view = PanelBackground(screen, watch.panel);
        if (watch.view && view != watch.view) {
            printf(
                "[frame %ld] %s screen background gone: \"%s\" from frame %ld to %ld, \"S1\" repeated %d "
                "times, %s\n",
                frame, watch.screen, watch.layout.c_str(), watch.from, watch.last, watch.repeats,
                watch.playing ? "still looping when it went" : "no longer playing when it went");
            watch.view = nullptr;
        }
        if (!view) continue;
        kestova::KSAnimationSequenceV2* sequencer = view->GetAnimationSequencer();
        const int remaining = sequencer ? sequencer->getRemainingGroups() : 0;
        if (view != watch.view) {
            watch.view = view;
            watch.layout = view->GetChosenLayoutName();
            watch.from = frame;
            watch.repeats = 0;
            printf(
                "[frame %ld] %s screen background: LoadingBGView \"%s\" from the product's widget factory\n",
                frame, watch.screen, watch.layout.c_str());
        } else if (remaining > watch.remaining) {
            ++watch.repeats;
        }
        watch.remaining = remaining;
        watch.last = frame;
        watch.playing = sequencer && sequencer->getAnimationName() == "S1" && remaining > 0;
    }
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
    for (; frames < 600 && transition->IsLoadingSomething(); ++frames) RenderFrame();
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
    for (int i = 0; i < 40; ++i) RenderFrame();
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

// Frames at 60 per second in real time, so that server replies arrive in between.
void RunFrames(long count) {
    const auto tick = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        ++g_frame;
        RenderFrame();
        TakeSnapshots();
        next += tick;
        std::this_thread::sleep_until(next);
    }
}

// Real-time frames until `done` holds, at most `limit`.
bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

// ---- The daily bonus, when it is the first screen --------------------------------------------
//
// A migrated player whose bonus is due (./run.sh --daily-bonus) gets the daily
// bonus screen first: its stages play, the payout goes to the game server and
// the record is refreshed; the player then taps collect once the panel is
// enabled, and the coin fly ends in the main lobby.

// True when there was no daily bonus screen, or it was played to the lobby.
bool PlayDailyBonus(kestova::KSGame* hub) {
    auto* screen = dynamic_cast<kestova::DailyBonusScreen*>(ScreenUnderPopups());
    if (!screen) return true;
    screen->retain();  // ours, to read it once it has gone
    printf("[frame %ld] daily bonus: the stages play\n", g_frame.load());
    bool played = FramesUntil([screen] { return screen->GetServerCallPending(); }, 3000) &&
                  FramesUntil([screen] { return !screen->GetServerCallPending(); }, 3000);
    printf("[frame %ld] daily bonus: %s %lld in currency %d, the record refreshed\n", g_frame.load(),
           played ? "paid" : "not paid", static_cast<long long>(screen->GetBonusTotal()),
           static_cast<int>(screen->GetPayoutCurrency()));
    zobrin::KSWidgetController* controller = screen->GetPanelController();
    auto* panel = controller ? controller->GetView<zobrin::DailyBonusBaseWidgetView>() : nullptr;
    GalleryPicture("daily-bonus");
    if (played && panel && panel->GetCollectButton()) {
        printf("[frame %ld] daily bonus: the player taps collect\n", g_frame.load());
        panel->CollectButtonPressed(nullptr);
    }
    played =
        FramesUntil([hub] { return hub->getCurrentScreen() == "main_lobby" && FirstScreenUp(hub); }, 3000) &&
        played;
    printf("[frame %ld] daily bonus: %s, screen \"%s\"\n", g_frame.load(),
           played ? "closed to the main lobby" : "did not reach the main lobby",
           hub->getCurrentScreen().c_str());
    screen->release();
    // The lobby's start-up popup, as after the loading.
    RunFrames(30);
    ClosePopupOverTheLobby(g_frame.load());
    RunFrames(30);
    return played;
}

// ---- One slot round after the lobby -------------------------------------------------------

// The first machine of a list of the served machine configuration
// ("MachineConfig" / "machine" for slots, "BingoMachineConfig" / "machines"
// for bingo rooms), or empty.
std::string FirstServedMachine(const char* configKey, const char* listKey) {
    engine::Dictionary* machines = kestova::KSGameDataManager::GetInstance()->getMachineData();
    auto* config = machines ? dynamic_cast<engine::Dictionary*>(machines->objectForKey(configKey)) : nullptr;
    auto* rows = config ? dynamic_cast<engine::Array*>(config->objectForKey(listKey)) : nullptr;
    auto* row =
        rows && rows->count() > 0 ? dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(0)) : nullptr;
    auto* id = row ? dynamic_cast<engine::String*>(row->objectForKey("machine_identifier")) : nullptr;
    return id ? id->getString() : std::string();
}

std::string FirstServedSlot() {
    return FirstServedMachine("MachineConfig", "machine");
}

fennics::FennicBaseScreen* RunningSlotScreen() {
    auto* loader = dynamic_cast<whitelabel::SlotMachineLoader*>(
        whitelabel::MachineLoader::getInstance()->GetCurrentLoader());
    return loader ? loader->GetScreen() : nullptr;
}

// What the page says: the event's fields, stamped and signed by the web-view
// stand-in's page as a web game signs (its machine name and the player), sent
// from the page's Java thread and taken by the next frame.
// In the browser the page sends its own step of the round (`step`), signed
// with its MD5 library; the C++ page sends the fields. A new browser page
// knows only the stamps it has seen, so its steps go above the last one the
// library took, as the C++ page's do (it outlives the views).
void PostPageMessage(const std::string& machineName, const std::string& step, const std::string& fields) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    webview::WebGamePage& page = webview::WebGamePage::get();
    page.setIdentity(machineName, users ? users->GetUserIdWithPrefix() : "");
    const std::string text = webview::browserMode()
                                 ? page.playStep(step, fennics::FennicManager::GetLastEventTimeStamp() + 1)
                                 : page.sendSigned("{" + fields + "}");
    page.flush();
    printf("[frame %ld] the page says: %s\n", g_frame.load(), WithoutTokens(text).c_str());
}

int SavesReceived(const Options& options) {
    int saves = 0;
    const Json::Value requests = ServerRequests(options);
    if (requests.isArray())
        for (const Json::Value& request : requests) {
            const std::string name = RequestName(request);
            if (name == "User.setOffsetDataWithHashing" || name == "User.setData") ++saves;
        }
    return saves;
}

// Opens the first served slot through the catalogue and the swap screen,
// plays a scripted wager, win and bet change through the page's messages and
// leaves by the HUD's back button. False when a step did not happen.
bool PlaySlotRound(const Options& options) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    const std::string slot = FirstServedSlot();
    if (slot.empty()) {
        printf("slot: the served machine configuration has no slot\n");
        return false;
    }
    printf("[frame %ld] slot: opening \"%s\" through the catalogue and the swap screen\n", g_frame.load(),
           slot.c_str());
    kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(slot, kestova::KSMachineCategorySlots,
                                                                        false, false, "desktop_host");
    fennics::FennicBaseScreen* screen = nullptr;
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        screen = RunningSlotScreen();
        if (screen && stack->GetTopScreen() == screen &&
            !zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething())
            break;
    }
    if (!screen) {
        printf("slot: no slot screen came up\n");
        return false;
    }
    const fennics::FNMachineParams& params = screen->GetMachineParams();
    printf("[frame %ld] slot screen up: \"%s\" (hub screen \"%s\")\n", g_frame.load(),
           screen->GetGameFolder().c_str(), hub->getCurrentScreen().c_str());
    printf("  launch address: %s\n", params.launchUrl.c_str());
    std::string bets;
    if (params.betList)
        for (size_t i = 0; i < params.betList->count(); ++i) {
            engine::Object* bet = params.betList->objectAtIndex(i);
            auto* number = dynamic_cast<zobrin::BoxedNumber<long long>*>(bet);
            bets += (i ? "," : "") + (number ? std::to_string(number->getValue()) : std::string("?"));
        }
    printf(
        "  parameters: machine %s (type %d), web-game type %d, web-view mode %d, bets [%s], default bet "
        "%lld, "
        "sound %s, site \"%s\", portrait %s, HUD height %d\n",
        params.machineId.c_str(), params.machineType, params.webGameType, params.viewOption, bets.c_str(),
        static_cast<long long>(params.defaultBet), YesNo(params.volumeOn), params.casinoName.c_str(),
        YesNo(params.orientationAware), screen->GetHudHeight());

    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    const int savesBefore = SavesReceived(options);
    printf("[frame %ld] balance before the round: %lld coins, %lld XP\n", g_frame.load(),
           static_cast<long long>(record ? record->GetPrimaryCurrency() : 0),
           static_cast<long long>(record ? record->GetXp() : 0));
    const std::string name = params.machineName;
    PostPageMessage(name, "loaded", "\"event\":\"machine_loaded\"");
    RunFrames(2);
    PostPageMessage(
        name, "wager",
        "\"event\":\"analytics_primary_sink\",\"origin\":\"spin\",\"value\":\"200\",\"param\":\"\"");
    RunFrames(2);
    PostPageMessage(name, "win",
                    "\"event\":\"analytics_primary_source\",\"origin\":\"spin_win\",\"value\":\"750\","
                    "\"param\":\"\"");
    RunFrames(2);
    PostPageMessage(name, "betChange", "\"event\":\"bet_changed\",\"bet\":\"500\"");
    RunFrames(90);
    GalleryPicture("slot");
    printf(
        "[frame %ld] balance after the round: %lld coins, %lld XP; saves the server received during it: %d\n",
        g_frame.load(), static_cast<long long>(record ? record->GetPrimaryCurrency() : 0),
        static_cast<long long>(record ? record->GetXp() : 0), SavesReceived(options) - savesBefore);

    printf("[frame %ld] the HUD's back button\n", g_frame.load());
    hub->GetKSGameDelegate()->HandleHudButtons("BackButton");
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        if (FirstScreenUp(hub)) break;
    }
    const bool back = FirstScreenUp(hub);
    printf("[frame %ld] %s \"%s\", machine %s\n", g_frame.load(),
           back ? "back on" : "not back on a lobby, on", hub->getCurrentScreen().c_str(),
           hub->GetKSGameDelegate()->getActiveMachine() ? "still active" : "left");
    return back;
}

// A room icon's state as its model last evaluated it.
const char* IconState(kestova::KSGenericIconView* icon) {
    static const char* const names[] = {"not downloaded",
                                        "downloading",
                                        "downloaded",
                                        "no download needed",
                                        "locked",
                                        "coming soon",
                                        "not available in the country",
                                        "under maintenance"};
    kestova::KSGenericIconModelBase* model = icon->GetIconModel();
    const int state = model ? static_cast<int>(model->getState()) : -1;
    return state >= 0 && state < 8 ? names[state] : "no model";
}

// The main lobby on top: its state, the objects its view draws and the draws
// of the last frame.
void PrintMainLobby() {
    auto* lobby =
        dynamic_cast<kestova::MainLobby*>(zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    if (!lobby || !lobby->GetView()) {
        printf("main lobby: not on top\n");
        return;
    }
    kestova::MainLobbyView* view = lobby->GetView();
    printf("main lobby: revealed %s, set up %s, entry done %s, animation %s, launch popups asked %s\n",
           YesNo(lobby->getRevealed()), YesNo(view->getLobbySetupDone()),
           YesNo(view->getMainLobbyFlowCompleted()), view->getAnimationSequencer() ? "looping" : "none",
           YesNo(g_launchPopupsRaised));
    if (g_firstChainPass.empty())
        printf("main lobby: no popup chain pass ran\n");
    else
        printf("main lobby: the popup chain's first pass showed %s\n", g_firstChainPass.c_str());
    printf("main lobby: objects drawn:");
    for (zobrin::ZBRDrawable* child : view->getChildren()) {
        auto* basic = dynamic_cast<zobrin::ZBRBasicObject*>(child);
        printf(" %s at (%.0f, %.0f)%s;", child->getName().c_str(), child->GetCenterX(), child->GetCenterY(),
               basic && !basic->IsVisible() ? " hidden" : "");
    }
    printf("\n");
    if (auto* product = dynamic_cast<lvb::LVBMainLobbyView*>(view)) {
        kestova::KSIconsContainerView* rooms = product->GetMachineIconsView();
        printf("main lobby: room icons:");
        if (rooms)
            for (kestova::KSGenericIconView* icon : rooms->GetChildIcons())
                printf(" %s (%s);", icon->GetWidgetId().c_str(), IconState(icon));
        printf("\n");
        printf("main lobby: Facebook connected %s, gift badge \"%s\"\n", YesNo(product->GetFbConnected()),
               product->GetGiftCountLabel() ? product->GetGiftCountLabel()->GetText().c_str() : "");
    }
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD())) {
        printf("main lobby: HUD labels:");
        for (const char* name :
             {"PrimaryCurrency", "SecondaryCurrency", "PowerupsCount", "Level", "InboxCount"})
            if (zobrin::KSNumberIncrementerLabel* label = hud->GetHudLabel(name))
                printf(" %s \"%s\";", name, label->GetText().c_str());
        printf("\n");
    }
    printf("main lobby: last frame, %zu draw calls\n", gl::hosttest::DrawCalls().size());
}

// ---- One bingo round after the slot round ---------------------------------------------------

std::string FirstServedBingoRoom() {
    return FirstServedMachine("BingoMachineConfig", "machines");
}

// How many of the method's calls the local game server received.
int CallsReceived(const Options& options, const std::string& method) {
    int calls = 0;
    const Json::Value requests = ServerRequests(options);
    if (requests.isArray())
        for (const Json::Value& request : requests) calls += RequestName(request) == method;
    return calls;
}

// Runs frames until the server has received the method once more than
// `before` and the record asked for again after it has had time to come
// back; false when it did not arrive within five seconds.
bool AwaitCall(const Options& options, const std::string& method, int before) {
    for (int i = 0; i < 30; ++i) {
        RunFrames(10);
        if (CallsReceived(options, method) > before) {
            RunFrames(30);
            return true;
        }
    }
    return false;
}

void PrintBalances(const char* when) {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    printf("[frame %ld] balances %s: %lld coins, %lld energy, %lld XP\n", g_frame.load(), when,
           static_cast<long long>(record ? record->GetPrimaryCurrency() : 0),
           static_cast<long long>(record ? record->GetSecondaryCurrency() : 0),
           static_cast<long long>(record ? record->GetXp() : 0));
}

// The room's page signs its messages under the room's machine name and
// checks the texts it is sent under its launch URL's machine name.
void PostRoomMessage(const std::string& roomName, const std::string& step, const std::string& fields) {
    webview::WebGamePage& page = webview::WebGamePage::get();
    const webview::LaunchCheck launch = page.launch();
    page.setIdentity(roomName, launch.userId);
    const std::string text = webview::browserMode()
                                 ? page.playStep(step, fennics::FennicManager::GetLastEventTimeStamp() + 1)
                                 : page.sendSigned("{" + fields + "}");
    page.setIdentity(launch.machineName, launch.userId);
    page.flush();
    printf("[frame %ld] the page says: %s\n", g_frame.load(), WithoutTokens(text).c_str());
}

// Opens the first served bingo room as an icon tap does (the catalogue and
// the swap screen), plays a scripted round through the page's messages
// (card select, quest data, a power-up, the round's rewards, its end and a
// spin of the wheel), waiting for each save, and leaves by the back key
// (the page then sends its exit).
// False when a step did not happen.
// The first room icon of the product lobby on top; null on another screen.
kestova::KSGenericIconView* FirstRoomIcon() {
    auto* lobby =
        dynamic_cast<kestova::MainLobby*>(zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    auto* product = lobby ? dynamic_cast<lvb::LVBMainLobbyView*>(lobby->GetView()) : nullptr;
    kestova::KSIconsContainerView* rooms = product ? product->GetMachineIconsView() : nullptr;
    if (!rooms || rooms->GetChildIcons().empty()) return nullptr;
    return rooms->GetChildIcons().front();
}

// After a tap on a room whose pack is not on the device: the pack comes from
// the server while the icon shows its download, and a second tap launches
// the room. False when the pack did not arrive within ten seconds.
bool FetchRoomPack(kestova::KSGenericIconView* icon) {
    kestova::KSGenericIconModelBase* model = icon->GetIconModel();
    if (!model || model->getState() != kestova::KSMachineStateDownloading) return true;
    const std::string id = icon->GetWidgetId();
    printf("[frame %ld] bingo: the room's pack is downloading\n", g_frame.load());
    for (int i = 0; i < 600 && model->getState() == kestova::KSMachineStateDownloading; ++i) {
        RunFrames(1);
        // The icon asks each frame while it is drawn; a tile out of view does not.
        if (model->getState() == kestova::KSMachineStateDownloading) model->UpdateMachineStatus();
    }
    if (model->getState() != kestova::KSMachineStateDownloaded) {
        printf("[frame %ld] bingo: the room's pack did not arrive (%s)\n", g_frame.load(), IconState(icon));
        return false;
    }
    printf("[frame %ld] bingo: the room's pack is on the device (%s); tapping \"%s\" again\n", g_frame.load(),
           kestova::KSMachineManager::GetInstance()->GetMachineFolder(id, model->getCategory()).c_str(),
           id.c_str());
    icon->IconTouched(nullptr);
    return true;
}

bool PlayBingoRound(const Options& options) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    const std::string roomId = FirstServedBingoRoom();
    if (roomId.empty()) {
        printf("bingo: the served machine configuration has no bingo room\n");
        return false;
    }
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    kestova::KSGenericIconView* firstIcon = FirstRoomIcon();
    if (firstIcon) {
        printf("[frame %ld] bingo: tapping the lobby's first room icon \"%s\" (%s)\n", g_frame.load(),
               firstIcon->GetWidgetId().c_str(), IconState(firstIcon));
        firstIcon->IconTouched(nullptr);
        if (!FetchRoomPack(firstIcon)) return false;
    } else {
        printf("[frame %ld] bingo: opening room \"%s\" as an icon's tap does, with the reveal\n",
               g_frame.load(), roomId.c_str());
        kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
            roomId, kestova::KSMachineCategoryBingo, true, false, "lobby_icon");
    }
    // The reveal plays over the loading room until the page reports its game
    // loaded ("khtmlWebviewLoaded"), then hands over to the room's view.
    kestova::KSMachineOpenPopup* reveal = nullptr;
    for (int i = 0; i < 300 && !reveal; ++i) {
        RunFrames(1);
        reveal = dynamic_cast<kestova::KSMachineOpenPopup*>(stack->GetTopScreen());
    }
    if (reveal) {
        printf("[frame %ld] reveal: up over the loading room\n", g_frame.load());
        // Its contents come after a short delay: then it shows the room's picture.
        int waited = 0;
        for (; waited < 60 && stack->GetTopScreen() == reveal && !reveal->GetContentsLoaded(); ++waited)
            RunFrames(1);
        kestova::KSGenericIconModelBase* shown = kestova::KSMachineOpenPopup::GetIconModel();
        const std::string picture = shown ? shown->GetIconImage() : std::string();
        zobrin::ZBRBasicObject* drawn = stack->GetTopScreen() == reveal ? reveal->GetIconPicture() : nullptr;
        if (drawn && drawn->IsVisible() && !picture.empty())
            printf("[frame %ld] reveal: shows the room's picture %s (from its icon pack)\n", g_frame.load(),
                   zobrin::ZBRString::getLastPathComponent(picture).c_str());
        else
            printf("[frame %ld] reveal: shows no picture of the room\n", g_frame.load());
        RunFrames(std::max(0, 60 - waited));
        // The reveal is the run's popup when no start-up popup came up over the lobby.
        GalleryPicture("popup");
        RunFrames(60);
        printf("[frame %ld] reveal: the page reports its game loaded\n", g_frame.load());
        webview::WebGamePage::get().reportLoaded();
    } else {
        printf("bingo: no reveal came up\n");
    }
    fennics::FennicBaseScreen* screen = nullptr;
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        if (reveal && stack->GetTopScreen() != reveal) {
            printf("[frame %ld] reveal: handed over\n", g_frame.load());
            reveal = nullptr;
        }
        screen = dynamic_cast<fennics::FennicBaseScreen*>(stack->GetTopScreen());
        if (screen && !zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething()) break;
        screen = nullptr;
    }
    if (!screen) {
        printf("bingo: no room screen came up\n");
        return false;
    }
    const fennics::FNMachineParams& params = screen->GetMachineParams();
    const webview::LaunchCheck launch = webview::WebGamePage::get().launch();
    printf("[frame %ld] bingo room up: \"%s\" (hub screen \"%s\")\n", g_frame.load(),
           params.machineName.c_str(), hub->getCurrentScreen().c_str());
    printf("  launch address: %s\n", WithoutTokens(params.launchUrl).c_str());
    printf("  the page reads: machine \"%s\", player \"%s\", signature %s, room data %s\n",
           launch.machineName.c_str(), launch.userId.c_str(), launch.signatureValid ? "valid" : "NOT valid",
           launch.machineSignatureValid ? "signed" : "NOT signed");
    PrintBalances("before the round");

    const std::string name = params.machineName;
    const std::string room = "\"machine_identifier\":\"" + roomId + "\"";
    const auto items = [](const std::string& list) {
        return "\"event\":\"machine_result\",\"param\":[" + list + "]";
    };
    webview::WebGamePage::get().reportLoaded();
    PostRoomMessage(name, "loaded", "\"event\":\"machine_loaded\"");
    RunFrames(2);
    PostRoomMessage(name, "levelData", items("{\"category\":\"levelData_request\"}"));
    RunFrames(2);

    bool saved = true;
    int before = CallsReceived(options, "User.saveStatsInfo");
    PostRoomMessage(name, "cardSelect",
                    items("{\"category\":\"CARD_SELECT_RESPONSE\",\"result\":\"CARDSELECT success\","
                          "\"cardCount\":\"2\"," +
                          room + ",\"data\":{\"buyin\":\"20\"}}"));
    saved = AwaitCall(options, "User.saveStatsInfo", before) && saved;
    PrintBalances("after the card select");
    GalleryPicture("bingo-room");

    PostRoomMessage(name, "questData",
                    items("{\"category\":\"quest_data\"," + room +
                          ",\"value\":{\"QUEST_DATA\":{\"CARD_BUYIN\":{\"card_cost\":\"20\","
                          "\"no_of_cards\":\"2\"},\"RANKS\":{\"ranks\":[\"1\"]},\"TOTAL_WIN\":{"
                          "\"primaryCurrency\":\"3\",\"secondaryCurrency\":\"150\",\"xp\":\"30\"}}}}"));
    RunFrames(2);
    PostRoomMessage(
        name, "powerUp",
        items("{\"category\":\"gamePlay\",\"currency\":\"powerups\",\"subCategory\":\"powerItem1\"," + room +
              "}"));
    RunFrames(2);

    before = CallsReceived(options, "User.saveBingoRewardsV1");
    PostRoomMessage(name, "roundRewards",
                    items("{\"category\":\"roundComplete\",\"subCategory\":\"roundRewards\"," + room +
                          ",\"value\":{\"rank\":{\"secondaryCurrency\":\"150\",\"primaryCurrency\":\"3\"},"
                          "\"extra\":{\"xp\":\"30\",\"cardCount\":\"2\",\"bingoWins\":\"1\"}}}"));
    saved = AwaitCall(options, "User.saveBingoRewardsV1", before) && saved;
    PrintBalances("after the round's rewards");
    PostRoomMessage(name, "roundEnd",
                    items("{\"category\":\"game_action\",\"action\":\"game_play_end\"," + room + "}"));
    RunFrames(2);

    before = CallsReceived(options, "User.saveSpinWheelRewards");
    PostRoomMessage(
        name, "spinWheel",
        items("{\"category\":\"SpinWheel\",\"currency\":\"secondaryCurrency\",\"value\":\"50\"}"));
    saved = AwaitCall(options, "User.saveSpinWheelRewards", before) && saved;
    PrintBalances("after the spin wheel");
    if (!saved) printf("bingo: a save did not reach the server\n");

    printf("[frame %ld] the back key\n", g_frame.load());
    engine::Director::getInstance().getKeypadDispatcher()->dispatchKeypadMSG(
        engine::KeypadDispatcher::Key::Back);
    RunFrames(30);
    // The key reaches the room as the HUD's home button, which asks the game
    // to leave; the page then sends its exit, as its own back button does.
    if (!FirstScreenUp(hub)) PostRoomMessage(name, "exit", "\"event\":\"exit_machine\"");
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        if (FirstScreenUp(hub)) break;
    }
    const bool back = FirstScreenUp(hub);
    printf("[frame %ld] %s \"%s\", machine %s\n", g_frame.load(),
           back ? "back on" : "not back on a lobby, on", hub->getCurrentScreen().c_str(),
           hub->GetKSGameDelegate()->getActiveMachine() ? "still active" : "left");
    return saved && back;
}

}  // namespace

// ---- Gifting ------------------------------------------------------------------------------------
// A Facebook side with the friends permission, two friends and one gift of
// coins one of them sent (stamped now, by the device clock the server shares).
// The requests load and the send dialog succeed at once, as on a device the
// Java side answers from its own thread.
const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
std::vector<std::string> g_giftRequests = {"desktop-gift-1"};

void ScriptFacebookGifting() {
    using jni::Value;
    namespace java = jni::hosttest;
    java::registerAnswer(kFacebookClass, "HadFriendsPermissionGranted", "()Z", Value(true));
    java::registerAnswer(kFacebookClass, "GetFriendsCount", "()I", Value(2));
    java::registerAnswer(kFacebookClass, "GetFriendsData", "()[Ljava/lang/String;",
                         Value(jni::StringArray{"fb-friend-1", "fb-friend-2"}));
    java::registerAnswer(kFacebookClass, "GetFriendsName", "()[Ljava/lang/String;",
                         Value(jni::StringArray{"Mara", "Tobin"}));
    java::registerAnswer(kFacebookClass, "GetFirstName", "()Ljava/lang/String;", Value("Desk"));
    java::registerAnswer(kFacebookClass, "GetUserName", "()Ljava/lang/String;", Value("Desk Top"));
    java::registerAnswer(kFacebookClass, "PopulateFriendsDetails", "(Z)V", Value());
    java::registerStaticMethod(kFacebookClass, "GetAppRequests", "()V", [](const std::vector<Value>&) {
        java::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppRequestCallBack,
                                     nullptr);
        return Value();
    });
    java::registerStaticMethod(
        kFacebookClass, "GetAppRequestArraySize", "()I",
        [](const std::vector<Value>&) { return Value(static_cast<int>(g_giftRequests.size())); });
    java::registerStaticMethod(
        kFacebookClass, "GetAppRequestsData", "(ILjava/lang/String;)Ljava/lang/String;",
        [](const std::vector<Value>& args) {
            const int index = args.at(0).asInt();
            const std::string field = args.at(1).asString();
            if (index < 0 || index >= static_cast<int>(g_giftRequests.size())) return Value("");
            if (field == "id") return Value(g_giftRequests[index]);
            if (field == "message") return Value("Mara sent you 100 coins");
            if (field == "from") return Value(R"({"id":"fb-friend-1","name":"Mara"})");
            if (field != "data") return Value("");
            const std::string gift =
                R"({\"type\":\"coins\",\"value\":\"100\",\"name\":\"Coins\",\"extra\":\"\"})";
            return Value(std::string(R"({"action_type":"send","gift_type":")") + gift +
                         R"(","request_time":)" + std::to_string(static_cast<long long>(time(nullptr))) +
                         "}");
        });
    java::registerStaticMethod(
        kFacebookClass, "DeleteAppRequest", "(Ljava/lang/String;)V", [](const std::vector<Value>& args) {
            const std::string id = args.at(0).asString();
            g_giftRequests.erase(std::remove(g_giftRequests.begin(), g_giftRequests.end(), id),
                                 g_giftRequests.end());
            return Value();
        });
    java::registerStaticMethod(
        kFacebookClass, "SendOrRequestGift",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
        [](const std::vector<Value>& args) {
            printf("[frame %ld] gifting: Facebook dialog \"%s\" to %zu friend(s): %s\n", g_frame.load(),
                   args.at(2).asString().c_str(), args.at(4).asStringArray().size(),
                   args.at(3).asString().c_str());
            java::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftCallBack,
                                         nullptr);
            return Value();
        });
}

// The gift center the hub opened, when it is the top screen.
kestova::KSGiftTabWidget* ShownGiftCenter() {
    auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(
        zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    if (!popup) return nullptr;
    for (zobrin::KSWidgetView* view : popup->GetHostedViews())
        if (auto* center = dynamic_cast<kestova::KSGiftTabWidget*>(view)) return center;
    return nullptr;
}

// The first tile of the gift type in the shown tab.
kestova::KSGiftTileWidget* GiftTile(kestova::KSGiftTabWidget* center, kestova::KSGiftType_ type) {
    kestova::KSGiftTabWidgetView* tab = center ? center->GetCurrentTabView() : nullptr;
    if (!tab) return nullptr;
    for (zobrin::KSWidgetView* view : tab->GetTiles()) {
        auto* tile = dynamic_cast<kestova::KSGiftTileWidget*>(view);
        if (tile && tile->GetGiftType() == type) return tile;
    }
    return nullptr;
}

// A press of the tile's button, as a tap does: a disabled button does nothing.
bool Press(kestova::KSGiftTileWidget* tile, const char* button) {
    if (tile && !tile->GetinitLoadCompletedStatus()) tile->LazyLoad();
    zobrin::KSButton* pressed = tile ? tile->GetButton(button) : nullptr;
    if (!pressed || pressed->getCurrentState() == zobrin::kButtonStateDisabled) return false;
    pressed->ProcessButton();
    return true;
}

// Opens the gift center, claims the scripted gift on its claim tab through
// the game server and sends one back from its send tab.
bool PlayGifting(const Options& options) {
    kestova::KSGiftingSystem* gifting = kestova::KSGame::GetGiftingSystem();
    if (!gifting) return false;
    RunFrames(10);
    printf("[frame %ld] gifting: %d friend(s), %d gift(s) to collect, %lld claim(s) left\n", g_frame.load(),
           static_cast<int>(gifting->GetFriends().size()), gifting->GetAppRequestCountFor("send"),
           static_cast<long long>(gifting->GetRemainingClaimCount()));
    PrintBalances("before the gift");
    // The gift center lists Facebook gifts and friends only to a player whose
    // Facebook session is open: the Java side reports one from here on.
    jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(true));
    kestova::KSGame::GetInstance()->LoadPopup("GiftCenterPopup", true, false, nullptr);
    RunFrames(40);
    kestova::KSGiftTabWidget* center = ShownGiftCenter();
    if (!center || !center->GetCurrentTabView()) {
        printf("gifting: the gift center did not open\n");
        return false;
    }
    printf("[frame %ld] gifting: gift center open on its claim tab, %zu tile(s)\n", g_frame.load(),
           center->GetCurrentTabView()->GetTiles().size());
    GalleryPicture("gift-center");
    kestova::KSGiftTileWidget* received = GiftTile(center, kestova::GIFT_TYPE_FB_CLAIM);
    if (!received || gifting->GetRemainingClaimCount() <= 0) {
        // A relaunch on kept documents: the gift went in an earlier run, or
        // today's claims are used up; either way nothing is collected twice.
        printf(
            "[frame %ld] gifting: nothing to collect (collected on an earlier launch, or no claim left "
            "today)\n",
            g_frame.load());
    } else {
        const int before = CallsReceived(options, "Gifting.collectGifts");
        if (!Press(received, "ClaimBtn")) {
            printf("gifting: the gift's claim button did not take the tap\n");
            return false;
        }
        if (!AwaitCall(options, "Gifting.collectGifts", before)) {
            printf("gifting: the collect did not reach the server\n");
            return false;
        }
        PrintBalances("after collecting the gift");
        printf("[frame %ld] gifting: %d gift(s) still to collect, the Facebook request %s\n", g_frame.load(),
               gifting->GetAppRequestCountFor("send"), g_giftRequests.empty() ? "deleted" : "still listed");
    }
    center->LoadSendTab(nullptr);
    RunFrames(10);
    kestova::KSGiftTileWidget* friendTile = GiftTile(center, kestova::GIFT_TYPE_FB_SEND);
    printf("[frame %ld] gifting: send tab, %zu tile(s)\n", g_frame.load(),
           center->GetCurrentTabView()->GetTiles().size());
    if (!Press(friendTile, "SendBtn")) {
        printf("[frame %ld] gifting: no friend to send a gift to today (sent on an earlier launch)\n",
               g_frame.load());
    } else {
        RunFrames(20);
        kestova::KSGiftingDataVO* gift = gifting->GetCurrentGift();
        const std::string type = gift ? gift->type : std::string();
        const std::string value = gift ? gift->value : std::string();
        printf("[frame %ld] gifting: %lld %s gift(s) sent today, %lld more can go\n", g_frame.load(),
               static_cast<long long>(gifting->GetSendCountForGift(type, value)), type.c_str(),
               static_cast<long long>(gifting->GetRemainingAvailableSendCount(type, value)));
    }
    PrintBalances("after sending a gift");
    if (auto* popup = dynamic_cast<zobrin::KSCustomPopup*>(
            zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen()))
        popup->TriggerClose();
    RunFrames(40);
    printf("[frame %ld] gifting: gift center %s\n", g_frame.load(),
           ShownGiftCenter() ? "still open" : "closed");
    return true;
}

// ---- The hourly bonus -------------------------------------------------------------------------

// Taps the main lobby's hourly bonus collect when the bonus is due (a new
// player's is): the collect goes to the game server through the outbox and
// the count-down starts again once the server paid it. A bonus not due (a
// relaunch on kept documents, or a claim still waiting in the outbox) is left.
bool PlayHourlyBonus(const Options& options) {
    auto* controller =
        zobrin::KSWidgetsManager::GetController<zobrin::HourlyBonusController>("HourlyBonusWidgetContainer");
    auto* view = controller ? controller->GetView<zobrin::HourlyBonusView>() : nullptr;
    if (!view) {
        printf("hourly bonus: the main lobby has no hourly bonus widget\n");
        return false;
    }
    const auto due = [view] {
        zobrin::HBCollectRewardView* collect = view->GetCollectView();
        return collect && collect->GetVisibility() && !view->GetShowTimer();
    };
    if (!FramesUntil(due, 60) || kestova::KSUserDataManager::IsHourlyCollectWaiting()) {
        printf("[frame %ld] hourly bonus: not due (collected on an earlier launch, or its claim waits)\n",
               g_frame.load());
        return true;
    }
    PrintBalances("before the hourly bonus");
    const int before = CallsReceived(options, "User.getHourlyBonusStatus");
    printf("[frame %ld] hourly bonus: tapping collect\n", g_frame.load());
    controller->OnCollectButtonClick();
    if (!AwaitCall(options, "User.getHourlyBonusStatus", before)) {
        printf("hourly bonus: the collect did not reach the server\n");
        return false;
    }
    PrintBalances("after the hourly bonus");
    printf("[frame %ld] hourly bonus: %s\n", g_frame.load(),
           kestova::KSUserDataManager::IsHourlyCollectWaiting() ? "its claim waits in the outbox"
           : view->GetShowTimer()                               ? "counting down again"
                                                                : "the collect view stays");
    return true;
}

// ---- A sub-lobby and a room map ----------------------------------------------------------------

// The top screen once it is revealed and no loading covers it.
template <typename Screen>
Screen* RevealedOnTop() {
    auto* screen = dynamic_cast<Screen*>(zobrin::EngineUtils::GetInstance()->screenManager->GetTopScreen());
    if (!screen || !screen->getRevealed() || zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething())
        return nullptr;
    return screen;
}

// Back to the main lobby by the HUD's back button; false when it did not come up.
bool BackToTheLobby(kestova::KSGame* hub) {
    printf("[frame %ld] the HUD's back button\n", g_frame.load());
    hub->GetKSGameDelegate()->HandleHudButtons("BackButton");
    const bool back =
        FramesUntil([hub] { return RevealedOnTop<kestova::MainLobby>() && FirstScreenUp(hub); }, 600);
    printf("[frame %ld] %s \"%s\"\n", g_frame.load(), back ? "back on" : "not back on the main lobby, on",
           hub->getCurrentScreen().c_str());
    return back;
}

// Taps the main lobby's bingo button: the bingo sub-lobby opens with its strip
// of the server's "bingoLobby" rooms; then back to the main lobby.
bool PlaySubLobby(kestova::KSGame* hub) {
    auto* lobby = RevealedOnTop<kestova::MainLobby>();
    auto* button = lobby && lobby->GetView()
                       ? lobby->GetView()->GetLayoutObjectByName<zobrin::KSButton>("BingoButton")
                       : nullptr;
    if (!button) {
        printf("sub-lobby: the main lobby has no bingo button\n");
        return false;
    }
    printf("[frame %ld] sub-lobby: tapping the main lobby's \"BingoButton\"\n", g_frame.load());
    button->ProcessButton();
    if (!FramesUntil([] { return RevealedOnTop<kestova::GenericSubLobby>() != nullptr; }, 600)) {
        printf("sub-lobby: no sub-lobby came up\n");
        return false;
    }
    RunFrames(30);
    auto* subLobby = dynamic_cast<kestova::GenericSubLobby*>(ScreenUnderPopups());
    // The strip is the lobby's widget of the bingo rooms' container.
    auto* strip = subLobby && subLobby->GetView()
                      ? dynamic_cast<kestova::KSIconsContainerView*>(
                            subLobby->GetView()->GetWidget("BingoWidgetContainer"))
                      : nullptr;
    std::string rooms;
    if (strip)
        for (kestova::KSGenericIconView* icon : strip->GetChildIcons())
            rooms += " " + icon->GetWidgetId() + " (" + IconState(icon) + ");";
    printf("[frame %ld] sub-lobby \"%s\" up, %zu room(s) in its strip:%s\n", g_frame.load(),
           hub->getCurrentScreen().c_str(), strip ? strip->GetChildIcons().size() : size_t{0}, rooms.c_str());
    GalleryPicture("sub-lobby");
    return BackToTheLobby(hub);
}

// Opens the room map "LumbraMap" as the lobby's map entry does: its pages,
// the served "lumbraMap" rooms on their tiles; then back to the main lobby.
bool PlayMap(kestova::KSGame* hub) {
    printf("[frame %ld] map: opening \"LumbraMap\"\n", g_frame.load());
    hub->LoadScreen("LumbraMap", true);
    if (!FramesUntil([] { return RevealedOnTop<lvb::MapScreen>() != nullptr; }, 600)) {
        printf("map: no room map came up\n");
        return false;
    }
    lvb::MapScreen* map = RevealedOnTop<lvb::MapScreen>();
    // A first visit pans the whole map once, from its far end to the player's rooms.
    RunFrames(lvb::MapScreen::kPanFrames + 30);
    map = RevealedOnTop<lvb::MapScreen>();
    printf("[frame %ld] map up (hub screen \"%s\"): %u tile(s)\n", g_frame.load(),
           hub->getCurrentScreen().c_str(),
           map && map->GetTiles() ? static_cast<unsigned>(map->GetTiles()->count()) : 0u);
    GalleryPicture("map");
    return BackToTheLobby(hub);
}

// ---- The gallery's scenes ---------------------------------------------------------------------

// The popups the run does not reach, each opened over the main lobby through
// the library's popup code, pictured once it has come up and played its
// opening, then left without collecting.
void PlayGalleryScenes() {
    std::string error;
    if (!hostgallery::StockInbox(ZBR_HOST_ASSETS_DIR, &error)) {
        fprintf(stderr, "gallery scenes: %s\n", error.c_str());
        g_galleryFailed = true;
    }
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    for (const hostgallery::Scene& scene : hostgallery::Scenes()) {
        zobrin::KSPopupScreen* popup = hostgallery::OpenScene(scene.screen, &error);
        if (!popup) {
            fprintf(stderr, "[frame %ld] gallery scene %s: %s\n", g_frame.load(), scene.screen,
                    error.c_str());
            g_galleryFailed = true;
            continue;
        }
        popup->retain();  // ours until it has gone
        const bool up = FramesUntil([&] { return screens->GetTopScreen() == popup; }, 120);
        RunFrames(scene.frames);
        printf("[frame %ld] gallery scene %s: %s %s\n", g_frame.load(), scene.screen, scene.shows,
               up ? "is up" : "did not come up");
        if (up) GalleryPicture(scene.screen);
        hostgallery::LeaveScene(popup);
        FramesUntil([&] { return popup->getExited() && screens->GetTopScreen() != popup; }, 120);
        RunFrames(10);
        popup->release();
    }
}

// ---- The tutorials ---------------------------------------------------------------------------

bool PlayTutorials(bool killAtTutorialReward) {
    hosttutorial::TutorialRunHooks hooks;
    hooks.framesUntil = [](const std::function<bool()>& done, int limit) { return FramesUntil(done, limit); };
    hooks.print = [](const std::string& line) { printf("[frame %ld] %s\n", g_frame.load(), line.c_str()); };
    if (killAtTutorialReward)
        hooks.rewardPaid = [] {
            printf(
                "[frame %ld] killed (--kill-at-tutorial-reward): the host ends here without shutting down\n",
                g_frame.load());
            fflush(stdout);
            raise(SIGKILL);
        };
    return hosttutorial::RunTutorials(hooks);
}

// ---- The end of a run: the saves still out, the ledger and the balances ------------------------

bool OutboxEmpty() {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    return outbox->GetEntries().empty() && !outbox->IsSending();
}

// Frames after the play, so that the saves still waiting for an answer or a
// resend get it: until the outbox is empty, at most for the limit.
void Settle(double seconds) {
    printf("[frame %ld] settling: frames go on until the outbox is empty, at most %.0f s\n", g_frame.load(),
           seconds);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    // Empty with no server call out for a few frames: the refreshes its last
    // confirmations started, and any those started in turn, are back and
    // installed (a reply reaches its callback at the frame after it arrived).
    const int quietFrames = 10;
    int quiet = 0;
    while (true) {
        zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
        // A reply that arrived during the last frame waits for the next.
        const bool callsOut = client && client->GetUnhandledCallCount() > 0;
        quiet = OutboxEmpty() && !callsOut ? quiet + 1 : 0;
        if (std::chrono::steady_clock::now() >= end || quiet >= quietFrames) break;
        RunFrames(1);
    }
    printf("[frame %ld] settled after %.1f s: the outbox is %s\n", g_frame.load(),
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
           OutboxEmpty() ? "empty" : "not empty");
}

long long RecordNumber(const Json::Value& record, const char* name) {
    const Json::Value& item = record[name];
    if (!item.isObject() || !item["N"].isString()) return 0;
    return std::strtoll(item["N"].asCString(), nullptr, 10);
}

// One change of the ledger as "coins +670, powerUps.powerItem2 +3 (and 2 texts)": the
// numbers, and how many other values it set.
std::string ChangesText(const Json::Value& changes) {
    std::string text;
    int texts = 0;
    for (const std::string& name : changes.getMemberNames()) {
        const Json::Value& change = changes[name];
        if (!change.isNumeric()) {
            ++texts;
            continue;
        }
        char number[64];
        std::snprintf(number, sizeof number, "%+.15g", change.asDouble());
        text += (text.empty() ? "" : ", ") + name + " " + number;
    }
    if (texts > 0)
        text += (text.empty() ? "" : " ") + std::string("(and ") + std::to_string(texts) +
                (texts == 1 ? " text)" : " texts)");
    return text;
}

// The counts in a value of the record, by their dotted names
// ("powerUps.powerItem1"); numbers and number texts count, anything else not.
void AddCounts(const Json::Value& value, const std::string& name, std::map<std::string, long long>* counts) {
    if (value.isObject()) {
        for (const std::string& member : value.getMemberNames())
            AddCounts(value[member], name + "." + member, counts);
        return;
    }
    if (value.isIntegral()) {
        (*counts)[name] = value.asInt64();
        return;
    }
    if (!value.isString() || value.asString().empty()) return;
    const std::string text = value.asString();
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (end && *end == '\0') (*counts)[name] = number;
}

Json::Value ParsedJson(const std::string& text) {
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &parsed, &errors)) return Json::Value();
    return parsed;
}

// What the player owns besides coins, energy and XP: the paid currencies, and
// the counts of the power-ups and collectibles.
const char* const kOwnedNumbers[] = {"paidCoins", "paidEnergy"};
const char* const kOwnedCollections[] = {"powerUps", "collectibles"};

std::map<std::string, long long> ShownCounts(kestova::KSUserData* shown) {
    std::map<std::string, long long> counts;
    if (!shown) return counts;
    engine::Dictionary* blob = engine::Dictionary::create();
    shown->SetKSUserDataDictionary(blob);
    const Json::Value plain = ParsedJson(zobrin::ZBRJSONParser::GetJsonString(blob));
    for (const char* name : kOwnedNumbers) AddCounts(plain[name], name, &counts);
    for (const char* name : kOwnedCollections) AddCounts(plain[name], name, &counts);
    return counts;
}

std::map<std::string, long long> RecordCounts(const Json::Value& record) {
    std::map<std::string, long long> counts;
    for (const char* name : kOwnedNumbers) counts[name] = RecordNumber(record, name);
    for (const char* name : kOwnedCollections) {
        const Json::Value& item = record[std::string(name) + "_"];
        if (item.isObject() && item["S"].isString())
            AddCounts(ParsedJson(item["S"].asString()), name, &counts);
    }
    return counts;
}

// The balances the screen shows beside the server's record of the player
// (and, after --settle, the outbox's waiting entries and the server's ledger
// of that player): first every other count the player owns ("owned at the end
// of <player>:", each as shown and as the server has it, a count one side
// lacks being 0), then the line "balances at the end of <player>:", which
// says "the same" only when every count is. Both are read by the crediting
// tests. False when a count differs (nothing to compare with: true).
bool PrintEndBalances(const Options& options) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    kestova::KSUserData* shown = kestova::KSGame::GetUserData();
    const std::string blob = users ? users->GetBlobID() : std::string();
    if (options.settleSeconds > 0) {
        const std::list<zobrin::ServerOutbox::Entry>& waiting =
            zobrin::ServerOutbox::GetInstance()->GetEntries();
        printf("the outbox (%zu waiting):\n", waiting.size());
        for (const zobrin::ServerOutbox::Entry& entry : waiting)
            printf("  %s key %s: %s for %s\n", entry.kind.c_str(), entry.key.c_str(), entry.method.c_str(),
                   entry.player.empty() ? "(no player yet)" : entry.player.c_str());
        const Json::Value ledger = ServerControl(options, "/control/kept/ledger");
        std::vector<const Json::Value*> entries;
        if (ledger.isArray())
            for (const Json::Value& entry : ledger)
                if (entry["player"].asString() == blob) entries.push_back(&entry);
        printf("the server's ledger of %s (%zu changes):\n", blob.c_str(), entries.size());
        for (const Json::Value* entry : entries)
            printf("  %s%s: %s\n", (*entry)["method"].asCString(),
                   (*entry)["key"].isString() ? (" key " + (*entry)["key"].asString()).c_str() : "",
                   ChangesText((*entry)["changes"]).c_str());
    }
    const Json::Value records = ServerControl(options, "/control/kept/player");
    const Json::Value& record = records["records"][blob];
    const long long coins = shown ? shown->GetPrimaryCurrency() : 0;
    const long long energy = shown ? shown->GetSecondaryCurrency() : 0;
    const long long xp = shown ? shown->GetXp() : 0;
    if (!record.isObject()) {
        printf(
            "balances at the end of %s: shown %lld coins, %lld energy, %lld XP; the server has no record of "
            "it\n",
            blob.c_str(), coins, energy, xp);
        return true;
    }
    const long long serverCoins = RecordNumber(record, "coins");
    const long long serverEnergy = RecordNumber(record, "energy");
    const long long serverXp = RecordNumber(record, "xp");
    std::map<std::string, long long> shownCounts = ShownCounts(shown);
    std::map<std::string, long long> serverCounts = RecordCounts(record);
    std::string owned;
    std::string differing;
    for (const auto& count : serverCounts) shownCounts.emplace(count.first, 0);
    for (const auto& count : shownCounts) {
        const long long server = serverCounts.emplace(count.first, 0).first->second;
        owned += (owned.empty() ? " " : ", ") + count.first + " " + std::to_string(count.second) + "/" +
                 std::to_string(server);
        if (count.second != server) differing += (differing.empty() ? " at " : ", ") + count.first;
    }
    printf("owned at the end of %s (shown/the server's):%s%s\n", blob.c_str(), owned.c_str(),
           differing.empty() ? "" : ("; DIFFERENT" + differing).c_str());
    const bool same = coins == serverCoins && energy == serverEnergy && xp == serverXp && differing.empty();
    const bool negative = serverCoins < 0 || serverEnergy < 0 || coins < 0 || energy < 0;
    printf(
        "balances at the end of %s: shown %lld coins, %lld energy, %lld XP; the server's record %lld coins, "
        "%lld energy, %lld XP: %s%s\n",
        blob.c_str(), coins, energy, xp, serverCoins, serverEnergy, serverXp, same ? "the same" : "DIFFERENT",
        negative ? ", NEGATIVE" : "");
    return same;
}

// Exit codes of a run that does not start: a mistake in the options, and a
// data folder another host is using.
constexpr int kUsageExit = 64;
constexpr int kBusyExit = 75;

// What a person passes through ./run.sh; run.sh itself adds the server, its
// CA and the data folder, and the tests their knobs (see the top of this file).
const char kUsage[] =
    "usage: zbr_host [frames] [--log] [--show-demo] [--tutorial] [--kill-at-tutorial-reward]\n"
    "                [--no-play] [--page=browser|stand-in] [--snapshot FRAME FILE]...\n"
    "                [--gallery DIR] [--settle SECONDS] [--kill-at FRAME]\n"
    "(./run.sh --help says what each option does; run.sh sets the server and the data folder)\n";

// One line naming the mistake, then the usage.
int RefuseOptions(const std::string& mistake) {
    fprintf(stderr, "zbr_host: %s\n%s", mistake.c_str(), kUsage);
    return kUsageExit;
}

// ", not \"x\"" for a value given, "" for none.
std::string NotThat(const char* text) {
    return text ? ", not \"" + std::string(text) + "\"" : std::string();
}

// A count of frames as a person types it: digits only (no sign, no blanks),
// within a long.
bool ParseCount(const char* text, long* value) {
    if (*text == '\0') return false;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c < '0' || *c > '9') return false;
    errno = 0;
    const long parsed = strtol(text, nullptr, 10);
    if (errno == ERANGE) return false;
    *value = parsed;
    return true;
}

// The options into `options`; 0, or the exit code of a refusal already reported.
int ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The value after the option, or null when the line ends before it.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (option == "--keep") {
            options->keep = true;
        } else if (option == "--show-demo") {
            options->demo = true;
        } else if (option == "--log") {
            options->log = true;
        } else if (option == "--tutorial") {
            options->tutorial = true;
        } else if (option == "--kill-at-tutorial-reward") {
            options->killAtTutorialReward = options->tutorial = true;
        } else if (option == "--page=stand-in") {
            options->browserPage = false;
        } else if (option == "--page=browser") {
            options->browserPage = true;
        } else if (option == "--no-play") {
            options->play = false;
        } else if (option == "--server" || option == "--ca" || option == "--data") {
            const char* text = value();
            if (!text) return RefuseOptions(option + " needs a value");
            (option == "--server" ? options->server : option == "--ca" ? options->ca : options->data) = text;
        } else if (option == "--kill-at") {
            const char* text = value();
            if (!text || !ParseCount(text, &options->killAt))
                return RefuseOptions("--kill-at needs a frame number" + NotThat(text));
        } else if (option == "--settle") {
            const char* text = value();
            char* end = nullptr;
            if (text) options->settleSeconds = strtod(text, &end);
            if (!text || *text == '\0' || *end != '\0' || !(options->settleSeconds >= 0))
                return RefuseOptions("--settle needs a number of seconds" + NotThat(text));
        } else if (option == "--network-second") {
            const char* text = value();
            if (!text || !ParseCount(text, &options->networkSecond) || options->networkSecond < 1 ||
                options->networkSecond > 1000)
                return RefuseOptions("--network-second needs milliseconds from 1 to 1000" + NotThat(text));
        } else if (option == "--snapshot") {
            SnapshotOrder order;
            const char* frame = value();
            if (!frame || !ParseCount(frame, &order.frame))
                return RefuseOptions("--snapshot needs a frame number" + NotThat(frame));
            const char* file = value();
            if (!file) return RefuseOptions("--snapshot needs a frame number and a file");
            order.file = file;
            std::string error;
            if (!snapshot::CheckPNGPath(order.file, &error)) return RefuseOptions("--snapshot: " + error);
            g_snapshots.push_back(order);
        } else if (option == "--gallery") {
            const char* folder = value();
            if (!folder) return RefuseOptions("--gallery needs a folder");
            std::string error;
            if (!g_gallery.Open(folder, &error)) return RefuseOptions("--gallery: " + error);
        } else if (!option.empty() && option[0] == '-') {
            return RefuseOptions("unknown option \"" + option + "\"");
        } else if (!ParseCount(option.c_str(), &options->frames)) {
            return RefuseOptions("the frames must be a number, not \"" + option + "\"");
        }
    }
    return 0;
}

// Holds `folder` for this process: a second host on the same --data would
// clear the package the first one reads and write the same documents. The
// lock is the kernel's, so it ends with the process however it ends; the pid
// in the file is only for the message. Closed on exec: no program the host
// starts holds it. 0 when held, otherwise the exit code of the refusal, told.
int HoldDataFolder(const fs::path& folder) {
    const fs::path lockPath = folder / "host.lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fprintf(stderr, "zbr_host: the data folder's lock %s cannot be opened: %s\n", lockPath.c_str(),
                strerror(errno));
        return 1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t got = pread(fd, pid, sizeof pid - 1, 0);
        std::string text = got > 0 ? std::string(pid, static_cast<size_t>(got)) : std::string();
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }),
                   text.end());
        fprintf(stderr, "zbr_host: the data folder %s: another host (process %s) is using it\n",
                folder.c_str(), text.empty() ? "unknown" : text.c_str());
        close(fd);
        return kBusyExit;
    }
    // The pid is only for a second host's message: the lock holds without it.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    // Left open: the lock lasts as long as the process.
    return 0;
}

// Waits for the workers still carrying a server call or a download: they use
// the library's objects, which the process's end destroys. A worker ends once
// its transfer does, so the wait is bounded by the longest a transfer may
// take. False, told, when some are still running then.
bool WaitForWorkers() {
    constexpr auto kLongest = std::chrono::seconds(
        Json::Rpc::HttpClient::kConnectLimit + Json::Rpc::HttpClient::kTransferLimitAfterSilentTimeOut + 5);
    const auto giveUp = std::chrono::steady_clock::now() + kLongest;
    while (system_util::Thread::RunningCount() > 0) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            fprintf(stderr, "zbr_host: %d worker(s) still running at the end; leaving without tearing down\n",
                    system_util::Thread::RunningCount());
            return false;
        }
        system_util::msleep(5);
    }
    return true;
}

// The run's exit code. With workers still running the process leaves at once:
// its end would destroy what they use under them.
int EndOfRun(int code, bool workersEnded) {
    if (workersEnded) return code;
    fflush(nullptr);
    _exit(code);
}

int main(int argc, char** argv) {
    // Whole lines as they happen, also when the output goes to a pipe.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    hostlines::PassStandardErrorThroughLineEnder();
    Options options;
    const int refused = ParseOptions(argc, argv, &options);
    if (refused != 0) return refused;
    const bool withServer = !options.server.empty();
    if (withServer && options.ca.empty()) {
        fprintf(stderr, "--server needs --ca (the bundle of the CA that signed the server's certificate)\n");
        return 64;
    }
    if (g_gallery.IsOpen() && !withServer) {
        fprintf(stderr, "--gallery needs --server (the pictures are of the screens the run passes)\n");
        return 64;
    }
    // The browser's pages come from the local game server.
    if (!withServer) options.browserPage = false;
    if (options.tutorial && !withServer) {
        fprintf(stderr, "--tutorial needs --server (the tutorials run after the start-up against it)\n");
        return 64;
    }
    if (options.settleSeconds > 0 && !withServer) {
        fprintf(stderr, "--settle needs --server (it waits for the saves sent to it)\n");
        return 64;
    }
    g_killAt = options.killAt;
    if (options.networkSecond > 0) zobrin::CurlSupport::SetSecondLengthForTesting(options.networkSecond);
    long frames = options.frames > 0 ? options.frames : (withServer ? 1800 : 600);
    if (frames < 2) frames = 2;

    // The data folder and the app package. What the file system refuses here
    // (a folder in use, removed or unwritable) ends the run with one line.
    fs::path root;
    fs::path documents;
    fs::path package;
    bool cachesThere = false;
    try {
        if (!options.data.empty()) {
            root = fs::absolute(options.data);
            fs::create_directories(root);
            if (const int refused = HoldDataFolder(root)) return refused;
            options.keep = true;
        } else {
            char rootTemplate[] = "/tmp/zbr-host-XXXXXX";
            if (!mkdtemp(rootTemplate)) {
                perror("mkdtemp");
                return 1;
            }
            root = rootTemplate;
        }
        documents = root / "documents";
        package = root / "app.zip";
        cachesThere = fs::exists(documents / "game_data_json_file.json") ||
                      fs::exists(documents / "machine_json_file.json");
        fs::create_directories(documents);
        if (!BuildPackage(root, package, options)) {
            fprintf(stderr, "could not build the app package\n");
            return 1;
        }
    } catch (const fs::filesystem_error& error) {
        fprintf(stderr, "zbr_host: could not set up the data folder %s: %s\n", root.string().c_str(),
                error.what());
        return 1;
    }
    engine::hosttest::setDocumentsPath(documents.string());
    engine::hosttest::setAppPackagePath(package.string());
    jni::hosttest::resetJavaSide();
    ScriptDeviceFacts();
    ScriptFacebookGifting();
    std::atomic<int> webViewLoads{0};
    std::atomic<int> webViewPosts{0};
    InstallWebView(&webViewLoads, &webViewPosts);
    // Started before the first frame: its start-up is no frame's work.
    if (options.browserPage && !StartBrowserPage(options, root)) return 1;
    // What the error service took before this run, so the end lists this run's.
    const size_t earlierErrorReports = withServer ? ServiceErrorReports(options).size() : 0;

    // Request workers log while the frames run: the capture keeps the lines under its lock.
    engine::hosttest::LogCapture logCapture(withServer ? PrintLiveLine : nullptr);

    // The notifications the game raises at start-up and in the frame loop;
    // with a server the loading's steps and progress notices are printed too.
    std::map<std::string, int> notifications;
    std::vector<NameCounter*> counters;
    const std::set<std::string> printed = {kestova::KSSequenceController::kProcessCompletedNotification,
                                           kestova::KSSequenceController::kProcessFailedNotification,
                                           kestova::KSSequenceController::kRetryCountExceededNotification,
                                           kestova::KSGameEvents::KSLoadingCompletedProcess};
    for (const char* name :
         {"KSGameEvents::ReloadGame", "KSGame::AddScreen", "KSGame::AddPopup",
          "ZBRLoadingScreen::ScreenRemoved", "ZBRLoadingScreen::ScreenRevealing",
          "ZBRLoadingScreen::ScreenRevealed", "ZBRGameScreen::RevealedScreen",
          kestova::KSSequenceController::kProcessCompletedNotification,
          kestova::KSSequenceController::kProcessFailedNotification,
          kestova::KSSequenceController::kRetryCountExceededNotification,
          kestova::KSGameEvents::KSLoadingCompletedProcess, "KSNetworkEventsNetworkConnectionLost",
          "KSNetworkEventsNetworkConnectionGain", "ZBRScreenManager::HandleBackButtonNotification",
          "SYNCHRONIZE_LOCAL_SAVE_DATA", "ResetShader", "CLEAR_GAMELAYER_TOUCH_ARRAY"})
        counters.push_back(new NameCounter(name, &notifications, withServer && printed.count(name) > 0));

    printf("zbr_host: data folder %s%s\n", root.c_str(),
           cachesThere ? " (with the caches of a former run)" : "");
    if (withServer) printf("zbr_host: game server %s\n", options.server.c_str());
    const engine::Size window{1920, 1080};

    // The engine's renderer starts: the application object is created and
    // launching is reported finished in the same call.
    const auto bootStart = std::chrono::steady_clock::now();
    engine::setApplicationInit(&lvb::InitGameApplication);
    engine::native::rendererInit(static_cast<int>(window.width), static_cast<int>(window.height));
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    engine::Director& director = engine::Director::getInstance();

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setInt(settings->getInt("HOST_LAUNCH_COUNT") + 1, "HOST_LAUNCH_COUNT");

    // With a server: real time, until the first screen is up, then a few
    // frames, the trip to the background and a few more. Without: the frames
    // given, the trip half way.
    const auto tick = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    long firstScreenFrame = -1;
    long tripAt = withServer ? -1 : frames / 2;
    long stopAt = frames;
    int lastTwentieth = -1;
    std::string lastScreen;
    for (long i = 0; i < stopAt; ++i) {
        g_frame = i;
        if (i == 10) {
            // A tap in the middle of the window, and the back key.
            engine::native::touchesBegin(0, window.width / 2, window.height / 2);
            engine::native::touchesEnd(0, window.width / 2, window.height / 2);
            engine::native::keyDown(engine::native::kKeyCodeBack);
        }
        if (i == kAttributionFrame) {
            // The attribution SDK's callback, on a Java thread of its own.
            printf("[frame %ld] the attribution SDK reports the install's attribution\n", i);
            jni::hosttest::callNativeOnJavaThread(
                &Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionUpdateCallback);
        }
        if (i == tripAt) {
            printf("[frame %ld] to the background and back\n", i);
            engine::native::pause();
            RenderFrame();  // a frame while in the background draws nothing
            engine::native::resume();
        }
        if (withServer && i == kLoginChoiceFrame) {
            if (kestova::KSLoadingScreen* loading = StartUpLoadingScreen()) {
                // The start-up's own flow never asks for it: the login choice is shown once, over the
                // loading.
                printf("[frame %ld] the login choice opened on the loading screen\n", i);
                loading->ShowLoginFlow();
            }
        }
        RenderFrame();
        TakeSnapshots();
        if (!withServer) continue;
        WatchLoadingBackgrounds(i);

        if (kestova::KSGameLoader* loader = kestova::KSGame::GetGameLoader()) {
            if (firstScreenFrame < 0 && loader->GetProgression() >= 0.5f && StartUpLoadingScreen())
                GalleryPicture("loading");
            const int twentieth = static_cast<int>(loader->GetProgression() * 20.0f + 0.0001f);
            if (twentieth != lastTwentieth) {
                printf("[frame %ld] loading progression %d%%\n", i, twentieth * 5);
                lastTwentieth = twentieth;
            }
        }
        if (hub->getCurrentScreen() != lastScreen) {
            lastScreen = hub->getCurrentScreen();
            printf("[frame %ld] screen asked for: \"%s\"\n", i, lastScreen.c_str());
        }
        if (firstScreenFrame >= 0 && i < tripAt && ClosePopupOverTheLobby(i)) {
            // The trip to the background waits for the welcome bonus to end.
            tripAt = i + kFramesAfterFirstScreen;
            stopAt = std::min(frames, tripAt + kFramesAfterFirstScreen);
        }
        if (firstScreenFrame < 0 && FirstScreenUp(hub)) {
            firstScreenFrame = i;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - bootStart).count();
            printf("[frame %ld] first screen \"%s\" is up, %.2f s after the library's start\n", i,
                   hub->getCurrentScreen().c_str(), seconds);
            tripAt = i + kFramesAfterFirstScreen;
            stopAt = std::min(frames, tripAt + kFramesAfterFirstScreen);
        }
        next += tick;
        std::this_thread::sleep_until(next);
    }
    for (const std::string& line : logCapture.lines()) {
        if (line.find("[KSGame] event GAME_LAUNCH_POPUPS") != std::string::npos) g_launchPopupsRaised = true;
        if (g_firstChainPass.empty() && line.compare(0, std::strlen(kChainPassLine), kChainPassLine) == 0)
            g_firstChainPass = line.substr(std::strlen(kChainPassLine));
    }
    const bool play = withServer && firstScreenFrame >= 0 && options.play;
    bool dailyBonus = true;
    const bool dailyBonusFirst = dynamic_cast<kestova::DailyBonusScreen*>(ScreenUnderPopups()) != nullptr;
    if (play) dailyBonus = PlayDailyBonus(hub);
    if (play) GalleryPicture("lobby");
    PrintMainLobby();
    bool slotRound = dailyBonus;
    if (play) slotRound = PlayHourlyBonus(options) && slotRound;
    if (play) slotRound = PlaySlotRound(options) && slotRound;
    if (play) slotRound = PlayBingoRound(options) && slotRound;
    if (play) slotRound = PlayGifting(options) && slotRound;
    if (play) slotRound = PlaySubLobby(hub) && slotRound;
    if (play) slotRound = PlayMap(hub) && slotRound;
    if (play && options.tutorial) slotRound = PlayTutorials(options.killAtTutorialReward) && slotRound;
    if (play && g_gallery.IsOpen()) PlayGalleryScenes();
    if (withServer && firstScreenFrame >= 0 && options.settleSeconds > 0) Settle(options.settleSeconds);
    if (options.demo) ShowDemo();
    engine::hosttest::setLogSink(nullptr);
    const std::vector<std::string> log = logCapture.lines();

    // What happened.
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    printf("frames run: %lu (%lu drawn) at %.0f per second (%.1f s of game time)\n", director.totalFrames(),
           director.drawnFrames(), 1.0 / director.getAnimationInterval(),
           director.totalFrames() * director.getAnimationInterval());
    printf("window %dx%d, device kind %d, design %dx%d, scale %.4f, offsets (%d, %d)\n", utils->screenWidth,
           utils->screenHeight, utils->gameLayer ? utils->gameLayer->getDeviceKind() : 0, utils->designWidth,
           utils->designHeight, utils->getResolutionHandler(), utils->getscreenWidthOffset(),
           utils->getscreenHeightOffset());
    webview::setObserver(nullptr);
    printf("web view: %d loads, %d texts posted to the page, view %s\n", webViewLoads.load(),
           webViewPosts.load(), webview::viewState().exists ? "up" : "not made");
    // A script the library sent that the browser's page could not run fails the run.
    slotRound = PrintEvaluations() && slotRound;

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

    bool endSame = true;
    if (withServer) {
        const Json::Value requests = ServerRequests(options);
        std::map<std::string, int> byName;
        // Each player's welcome bonus and migration reward, as the server paid them.
        const Json::Value welcome = ServerControl(options, "/control/kept/welcome");
        std::map<std::string, int> paid;
        if (welcome.isObject())
            for (const std::string& player : welcome.getMemberNames())
                for (const Json::Value& call : welcome[player])
                    if (call["credited"].asBool()) ++paid[call["method"].asString()];
        printf("the game server paid: the welcome bonus %d time(s), the migration reward %d time(s)\n",
               paid["User.collectWelcomeBonusV1"], paid["User.htmlMigration"]);
        printf("requests the game server received (%u):", requests.isArray() ? requests.size() : 0u);
        if (requests.isArray())
            for (const Json::Value& request : requests) {
                const std::string name = RequestName(request);
                ++byName[name];
                printf(" %s;", name.c_str());
            }
        printf("\n");
        // The loading says when it took a cache; without a request or that, neither happened.
        auto logged = [&log](const std::string& fragment) {
            for (const std::string& line : log)
                if (line.find(fragment) != std::string::npos) return true;
            return false;
        };
        auto source = [](bool fetched, bool cached) {
            if (fetched && cached) return "read from the cache, then fetched from the server";
            if (fetched) return "fetched from the server";
            if (cached) return "read from the cache";
            return "neither fetched nor read from a cache";
        };
        printf("caches: game data %s, machine configuration %s\n",
               source(byName.count("GameData.getGameData") > 0,
                      logged("[KSPlayerLoginLoadingFlow] game data from the cache,")),
               source(byName.count("machineConfig.getAllMachineConfig") > 0,
                      logged("[KSPlayerLoginLoadingFlow] machine configuration from the cache,")));
        endSame = PrintEndBalances(options);
    }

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
    if (withServer) {
        const std::vector<std::string> reports = ServiceErrorReports(options);
        const size_t sent = reports.size() > earlierErrorReports ? reports.size() - earlierErrorReports : 0;
        printf("error reports the service took during the run: %zu\n", sent);
        for (size_t i = reports.size() - sent; i < reports.size(); ++i) printf("  %s\n", reports[i].c_str());
    }
    printf("error reports queued: %zu\n",
           kestova::KSInhouseErrorTracker::GetInstance()->GetQueuedReports().size());
    if (options.log) {
        printf("log (%zu lines):\n", log.size());
        for (const std::string& line : log) printf("  %s\n", line.c_str());
    } else {
        printf("log: %zu lines (--log prints them)\n", log.size());
    }

    // What still runs finishes before the documents and the objects it uses go.
    const bool workersEnded = WaitForWorkers();
    for (NameCounter* counter : counters) counter->release();
    if (!options.keep) {
        std::error_code ignored;  // a temporary folder left behind is no failure of the run
        fs::remove_all(root, ignored);
    }
    if (withServer && firstScreenFrame < 0) {
        printf("the first screen was not reached in %ld frames\n", frames);
        return EndOfRun(2, workersEnded);
    }
    // The screen and the server's record ended apart: the run failed.
    if (!endSame) return EndOfRun(5, workersEnded);
    if (!slotRound) return EndOfRun(3, workersEnded);
    bool allSnapshots = !g_galleryFailed;
    if (g_gallery.IsOpen()) {
        std::vector<std::string> screens(std::begin(kGalleryScreens), std::end(kGalleryScreens));
        if (dailyBonusFirst) screens.insert(screens.begin() + 1, "daily-bonus");
        for (const hostgallery::Scene& scene : hostgallery::Scenes()) screens.push_back(scene.screen);
        printf("gallery: %zu picture(s) in %s\n", g_gallery.Written().size(), g_gallery.Folder().c_str());
        for (const std::string& missing : g_gallery.Missing(screens)) {
            allSnapshots = false;
            printf("gallery: no picture of the %s\n", missing.c_str());
        }
    }
    for (const SnapshotOrder& order : g_snapshots)
        if (!order.written) {
            allSnapshots = false;
            printf("snapshot %s of frame %ld not written%s\n", order.file.c_str(), order.frame,
                   order.frame > g_frame.load() ? ": the run ended before that frame" : "");
        }
    return EndOfRun(allSnapshots ? 0 : 4, workersEnded);
}
