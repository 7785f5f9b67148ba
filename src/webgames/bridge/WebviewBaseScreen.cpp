/*
 * Drives the web-game view, which lives on the Java side, through static state and JNI calls, and
 * brings Java's callbacks back to the engine's main loop. LoadWebView builds the address for the
 * game type, keeps the view's shape and creates the view; show, hide and reload then depend on
 * m_loaded and the count of outstanding hides. Callbacks that touch the HUD or the projection run
 * directly on the main thread and otherwise travel as private notifications to a relay. The first
 * load must run on the main thread, because it records that thread.
 */
#include "webgames/bridge/WebviewBaseScreen.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "platform/KSGenericUtils.h"
#include "webgames/service/FennicManager.h"
#include "webgames/service/WebGameLogText.h"

#include <atomic>
#include <thread>

namespace fennics {

namespace {

// Private notifications that carry the Java side's calls to the main loop.
constexpr const char* kGameLoadedOnMainLoop = "WebviewBaseScreen::GameLoaded";
constexpr const char* kHUDTurnedOnMainLoop = "WebviewBaseScreen::HUDOrientationChanged";
constexpr const char* kDeviceTurnedOnMainLoop = "WebviewBaseScreen::OrientationChanged";

// Receives those notifications; made on the main thread by the first load,
// which is also how the bridge knows that thread.
class MainLoopRelay : public engine::Object {
public:
    void GameLoaded(engine::Object*) { WebviewBaseScreen::RemoveLoadingView(); }
    void HUDTurned(engine::Object*) { RefreshCasinoHUD(true); }
    void DeviceTurned(engine::Object* payload) {
        // A null payload, or one of another type, makes the cast null and counts as landscape.
        auto* portrait = dynamic_cast<engine::String*>(payload);
        // The mode is read when the notification is delivered, not when Java reported the turn;
        // the direct path in nativeOrientationChanged makes the same check.
        if (zobrin::EngineUtils::GetInstance()->getAutoRotateMode())
            WebviewBaseScreen::DidRotateView(portrait && portrait->getString() == "1");
    }
    static void RefreshCasinoHUD(bool counting) {
        if (auto* hud =
                dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
            hud->RefreshHUD(counting);
    }
};

// What the view was created with besides its address: a reload that needs a
// new address creates the view again with the same.
struct ViewShape {
    int width = 0;
    int height = 0;
    bool needsNativeHUD = false;
    int screenHeightOffset = 0;
    bool wideScreenLayout = false;
    bool playerIdInURL = false;
    int viewOption = 0;
    bool autoRotate = false;
};

// Filled by LoadWebView just before it creates the view and read again by ReloadPage. The address
// is left out because a reload may change it while the shape stays.
ViewShape g_viewShape;

// Java CreateView on the address, with the shape kept.
void CreateViewOn(const std::string& url) {
    LoadGameJni(WebviewBaseScreen::kWebViewClass, url.c_str(), g_viewShape.width, g_viewShape.height,
                g_viewShape.needsNativeHUD, g_viewShape.screenHeightOffset, g_viewShape.wideScreenLayout,
                g_viewShape.playerIdInURL, g_viewShape.viewOption, g_viewShape.autoRotate);
}

MainLoopRelay* g_relay = nullptr;
std::atomic<bool> g_mainThreadKnown{false};
std::thread::id g_mainThread;

void EnsureMainLoopRelay() {
    // A set relay marks the setup as done, so later loads register no second set of observers.
    if (g_relay) return;
    // The id is a plain variable, so it must be written before the atomic flag is set: a thread
    // that reads the flag as true then also sees the finished id.
    g_mainThread = std::this_thread::get_id();
    g_mainThreadKnown = true;
    g_relay = new MainLoopRelay();  // lives for the process
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(g_relay, engine::callfuncO_selector(&MainLoopRelay::GameLoaded),
                        kGameLoadedOnMainLoop, nullptr);
    center->addObserver(g_relay, engine::callfuncO_selector(&MainLoopRelay::HUDTurned), kHUDTurnedOnMainLoop,
                        nullptr);
    center->addObserver(g_relay, engine::callfuncO_selector(&MainLoopRelay::DeviceTurned),
                        kDeviceTurnedOnMainLoop, nullptr);
}

// Until the first load this is false on every thread, so callbacks post a notification instead of
// running directly. The flag is tested first; reading the id without it could race with the write
// in EnsureMainLoopRelay.
bool OnMainThread() {
    return g_mainThreadKnown && std::this_thread::get_id() == g_mainThread;
}

kestova::KSGenericHud* CasinoHUD() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// Letters, digits and "-_.~" stay; every other byte becomes %XX.
std::string PercentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a signed char above 0x7F would be negative, and its
    // shifted value would index outside kHex.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// The launch address must not have a query yet, since this one starts with "?". Picture and name
// are taken by value because a Facebook login replaces both with the account's own.
std::string CasinoProfileURL(const std::string& launchURL, const std::string& casino,
                             const std::string& playerId, const std::string& sessionToken,
                             std::string imageURL, std::string displayName) {
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (facebook && facebook->IsLoggedIn()) {
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        std::string noToken;
        imageURL = zobrin::ZBRUtils::GetFacebookProfilePicURL(users ? users->GetUserId() : std::string(),
                                                              "large", 150, 150, noToken);
        displayName = facebook->GetUserName();
    }
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    // Name and picture come from the player or Facebook; encoded, an "&" or
    // "#" in them stays inside their own parameter.
    return launchURL + "?casinoId=" + casino + "&playerId=" + playerId + "&sessionToken=" + sessionToken +
           "&displayName=" + PercentEncode(displayName) + "&imageUrl=" + PercentEncode(imageURL) +
           "&androidDeviceModel=" + PercentEncode(utils->GetDeviceModel()) +
           "&androidRAM=" + utils->GetTotalMemory() + "&platform=" + utils->GetPlatform();
}

}  // namespace

// ResetBridgeState repeats these starting values, so a changed default has to be changed in both
// places.
std::string WebviewBaseScreen::m_java_class = WebviewBaseScreen::kJavaClass;
std::string WebviewBaseScreen::m_url;
std::string WebviewBaseScreen::m_casino;
std::string WebviewBaseScreen::m_loading_image;
int WebviewBaseScreen::m_js_game_type = 0;
int WebviewBaseScreen::m_hudHeight = 30;
bool WebviewBaseScreen::m_volume = true;
bool WebviewBaseScreen::music_volume = true;
bool WebviewBaseScreen::sfx_volume = true;
bool WebviewBaseScreen::m_loaded = false;
bool WebviewBaseScreen::gameLoaded = false;
int WebviewBaseScreen::m_hidden_count = 0;
bool WebviewBaseScreen::m_useWideScreenLayout = false;
bool WebviewBaseScreen::m_isKVRodirizade = false;

// Touches only native state and makes no Java call. The relay and the recorded thread are kept,
// since the relay's observers stay registered and the next load does not add them again.
void WebviewBaseScreen::ResetBridgeState() {
    m_java_class = kJavaClass;
    m_url.clear();
    m_casino.clear();
    m_loading_image.clear();
    m_js_game_type = 0;
    m_hudHeight = 30;
    m_volume = true;
    music_volume = true;
    sfx_volume = true;
    m_loaded = false;
    gameLoaded = false;
    m_hidden_count = 0;
    m_useWideScreenLayout = false;
    m_isKVRodirizade = false;
    g_viewShape = ViewShape();
}

namespace {

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "WebviewBaseScreen bridge state",
                                   &WebviewBaseScreen::ResetBridgeState);

}  // namespace

void WebviewBaseScreen::LoadWebView(std::string gameFolder, std::string sessionToken, std::string playerId,
                                    std::string casino, std::string loadingImage, int, bool soundOn,
                                    int jsGameType, std::string launchURL, bool, bool needsNativeHUD,
                                    bool wideScreenLayout, bool, int viewOption, std::string imageURL,
                                    std::string displayName, bool sfxOn, bool musicOn, bool autoRotate,
                                    bool isRodirizade) {
    EnsureMainLoopRelay();
    // These fields are set before the checks below, so a refused load has already replaced them,
    // while the game type, the volumes and m_loaded keep their earlier values.
    gameLoaded = false;
    m_url.clear();
    m_casino = casino;
    m_loading_image = loadingImage;
    m_useWideScreenLayout = wideScreenLayout;
    m_isKVRodirizade = isRodirizade;
    engine::log("LoadWebView");

    if (sessionToken.empty() && jsGameType == 1) return;
    // Types 3 and 4 take their whole address from launchURL. The others need a folder name, even
    // type 8, whose address does not contain it.
    if (gameFolder.empty() && jsGameType != 3 && jsGameType != 4) return;
    if (playerId.empty()) return;

    const std::string base = kBundleBase;
    m_js_game_type = jsGameType;
    // The three sound settings are only stored here; SetVolumeStatus sends them to Java.
    m_volume = soundOn;
    sfx_volume = sfxOn;
    music_volume = musicOn;
    bool playerIdInURL = false;

    switch (jsGameType) {
        // Type 0 has no address of its own: m_url stays empty and the view is still created.
        case 0:
            break;
        // With folder g1, token T, player 42 and casino C the part after the base is
        // "g1/index.html?playerid=T!42!C".
        case 1:
            m_url =
                base + gameFolder + "/index.html?playerid=" + sessionToken + "!" + playerId + "!" + casino;
            break;
        case 3: {
            m_url = launchURL;
            const std::string placeholder = "<PlayerID>";
            const size_t at = m_url.find(placeholder);
            // Only the first placeholder is replaced, and an address without one is used as it is.
            // The playerIdInURL flag is set in both cases, and by no other type.
            if (at != std::string::npos) m_url.replace(at, placeholder.size(), playerId);
            playerIdInURL = true;
            break;
        }
        // The launch address must already have a query, because the parameters are appended with
        // "&".
        case 4:
            m_url = launchURL + "&sessionToken=" + sessionToken + "&site=" + casino + "&playerId=" + playerId;
            break;
        // Nothing is put between the launch address and the folder name, so the address must bring
        // its own separator.
        case 5:
            m_url = launchURL + gameFolder + "?playerid=" + sessionToken + "!" + playerId + "!" + casino;
            break;
        case 8:
            m_url = CasinoProfileURL(launchURL, casino, playerId, sessionToken, imageURL, displayName);
            break;
        default:
            m_url = launchURL;
            break;
    }

    engine::log("m_hudHeight:   %d", m_hudHeight);
    const engine::Size frame = engine::Director::getInstance().getWinSizeInPixels();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The HUD height is in design units and has to be scaled to pixels. With a design height of
    // 320, a HUD of 30 and a frame 1080 pixels high, the view gets (320 - 30) * 3.375 = 978.75,
    // cut to 978.
    const float designHeight = static_cast<float>(utils->designHeight);
    // Before the engine is sized there is no design height to take the HUD from.
    const float height =
        designHeight > 0 ? (designHeight - static_cast<float>(m_hudHeight)) * (frame.height / designHeight)
                         : frame.height;
    g_viewShape.width = static_cast<int>(frame.width);
    g_viewShape.height = static_cast<int>(height);
    g_viewShape.needsNativeHUD = needsNativeHUD;
    g_viewShape.screenHeightOffset = utils->getscreenHeightOffset();
    g_viewShape.wideScreenLayout = wideScreenLayout;
    g_viewShape.playerIdInURL = playerIdInURL;
    g_viewShape.viewOption = viewOption;
    g_viewShape.autoRotate = autoRotate;
    CreateViewOn(m_url);
    ShowGame(true);
    m_loaded = true;
    // Hides counted against an earlier view do not carry over to the one just created.
    m_hidden_count = 0;
}

void WebviewBaseScreen::ShowGame(bool) {
    if (!m_loaded) return;
    // The count stops at zero, so a surplus show cannot cancel a later hide. After two hides the
    // first show only lowers the count to 1, and the second reaches Java.
    if (m_hidden_count > 0) --m_hidden_count;
    if (m_hidden_count == 0) ShowGameJni();
}

void WebviewBaseScreen::HideGame(bool) {
    if (!m_loaded) return;
    // Tested before the increment, so only the hide that finds the count at zero calls Java.
    if (m_hidden_count == 0) HideGameJni();
    ++m_hidden_count;
}

// Only asks Java to destroy the view. It does not clear m_loaded or the hide count;
// SetViewLoaded(false) does that.
void WebviewBaseScreen::UnloadWebView() {
    RemoveGameJni();
}

// Without a casino HUD the notification and the call to the game are still made; only the HUD
// steps drop out. The buttons are enabled last, after both.
void WebviewBaseScreen::WebViewLoaded() {
    kestova::KSGenericHud* hud = CasinoHUD();
    if (hud) {
        hud->RefreshHUD(false);
        hud->SetViewVisiblity("LevelUpToast", false);
    }
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kNativeHUDLoaded);
    if (kestova::KSGame* game = kestova::KSGame::GetInstance()) game->HTMLGameLoadingCompleted();
    if (hud) hud->EnableAllButtons();
}

// Has to run on the main thread: nativeGameLoaded calls it directly when it is there and goes
// through the relay otherwise. It does not set gameLoaded.
void WebviewBaseScreen::RemoveLoadingView() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kWebviewLoaded, false);
    MainLoopRelay::RefreshCasinoHUD(true);
}

void WebviewBaseScreen::SetSlotMachineConfiguration(std::string script) {
    if (m_loaded) SetSlotMachineConfigurationJni(script.c_str());
}

void WebviewBaseScreen::Reload(bool) {
    if (!m_loaded) return;
    // Types 2 and 6 are left alone unless the load set m_isKVRodirizade; ForceReload has no such
    // exception.
    if ((m_js_game_type != 2 && m_js_game_type != 6) || m_isKVRodirizade) ReloadPage();
}

void WebviewBaseScreen::ForceReload(bool keepLoadedGame) {
    if (!m_loaded) return;
    // With keepLoadedGame a reload happens only while the game is not yet marked loaded.
    if (keepLoadedGame && gameLoaded) return;
    ReloadPage();
}

void WebviewBaseScreen::ReloadPage() {
    // A reloaded page takes its address's stamp as the first it has seen and
    // stamps its messages above it; the library has already taken the old
    // page's messages above that stamp and would refuse the new page's as
    // stale. A stamped address is stamped anew, and the view, whose Java side
    // reloads only the address it has, is closed and created again on it.
    const std::string restamped = FennicManager::RestampLaunchURL(m_url);
    // An unchanged address carries no stamp, so Java can reload the one it has and the view
    // survives.
    if (restamped == m_url) {
        ReloadJni();
        return;
    }
    // Stored before the view is created so that the next reload starts from the address in use.
    // The hide below goes straight to Java: HideGame would make no call at a count above zero and
    // would raise the count for a hide nobody will answer.
    m_url = restamped;
    RemoveGameJni();
    CreateViewOn(m_url);
    // A created view is shown; the hides still outstanding keep it hidden.
    if (m_hidden_count > 0) HideGameJni();
}

void WebviewBaseScreen::LoadURLInBackground(std::string url) {
    LoadURLInBackgroundJNI(url.c_str());
}

void WebviewBaseScreen::UnloadURLInBackground() {
    UnloadURLInBackgroundJNI();
}

void WebviewBaseScreen::PostMessagesToKSMachine(std::string message) {
    // Only the log text is masked; Java gets the message unchanged.
    engine::log("KVHTML Data from adapter %s", MaskTokensForLog(message).c_str());
    PostMessagesToKSMachineJni(message.c_str());
}

void WebviewBaseScreen::EnableAutoRotate() {
    EnableAutoRotateJNI();
}

void WebviewBaseScreen::SetVolume(bool on) {
    // Without a view the value is dropped and m_volume keeps the old one, whereas music and
    // effects are sent and stored regardless of m_loaded.
    if (!m_loaded) return;
    SetVolumeJni(on ? 1 : 0);
    m_volume = on;
}

void WebviewBaseScreen::SetMusicVolume(bool on) {
    SetMusicVolumeJni(on ? 1 : 0);
    music_volume = on;
}

void WebviewBaseScreen::SetSFXVolume(bool on) {
    SetSFXVolumeJni(on ? 1 : 0);
    sfx_volume = on;
}

// Sends the stored values again, for instance the ones a load has only kept.
void WebviewBaseScreen::SetVolumeStatus() {
    SetVolume(m_volume);
    SetMusicVolume(music_volume);
    SetSFXVolume(sfx_volume);
}

// Makes no Java call. The count is cleared with the flag because hides belong to one view.
void WebviewBaseScreen::SetViewLoaded(bool loaded) {
    m_loaded = loaded;
    m_hidden_count = 0;
}

// Must be called once per real turn: the new size comes from swapping the current sides, not from
// the argument, so a second call for the same turn would swap them back.
void WebviewBaseScreen::DidRotateView(bool portrait) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    if (kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance()) {
        analytics->TrackGUI("screen_rotate", portrait ? "portrait" : "landscape", "",
                            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "",
                            3, delegate ? delegate->getActiveScreenName() : std::string(), "");
    }
    engine::Director& director = engine::Director::getInstance();
    // Read before the reshape, because both the projection and the page need the old sides
    // exchanged: 480 by 320 becomes 320 by 480.
    const engine::Size before = director.getWinSize();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // Set before the projection and the game layer change, so that code reading it during those
    // steps sees the new orientation.
    utils->setIsCurrentAutoRotateLayoutPortrait(portrait);
    director.reshapeProjection(engine::Size{before.height, before.width});
    kestova::KSMachineVO* machine = delegate ? delegate->getActiveMachine() : nullptr;
    FennicManager::NotifyOrientationChange(before.height, before.width, PrefixedUserId(),
                                           machine ? machine->machine_name : std::string());
    if (utils->gameLayer) utils->gameLayer->ResizeEngineForPortrait(portrait);
    // A refresh comes first, then the disabled and hidden states are applied again, so a turn
    // neither enables a disabled HUD nor brings back a hidden one.
    if (kestova::KSGenericHud* hud = CasinoHUD()) {
        hud->RefreshHUD(false);
        if (!hud->getIsHUDEnabled()) casino->DisableAllHUDButtons();
        if (hud->getIsHUDHidden()) hud->HideWebGameHUD();
    }
}

void WebviewBaseScreen::UseAndroidWebViewClass(std::string) {}

}  // namespace fennics

namespace {

// The class every method is looked up on.
const char* JavaClass() {
    return fennics::WebviewBaseScreen::GetJavaClass().c_str();
}

}  // namespace

ZBR_JNI_BEGIN

void LoadGameJni(const char* webViewClass, const char* url, int width, int height, bool needsNativeHUD,
                 int screenHeightOffset, bool wideScreenLayout, bool playerIdInURL, int viewOption,
                 bool autoRotate) {
    // The arguments have to agree with the signature in number, order and type, since JNI finds
    // the Java method by name and signature together.
    jnicall::CallStaticVoid(JavaClass(), "CreateView", fennics::WebviewBaseScreen::kCreateViewSignature,
                            webViewClass, url, width, height, needsNativeHUD, screenHeightOffset,
                            wideScreenLayout, playerIdInURL, viewOption, autoRotate);
}

void ShowGameJni() {
    jnicall::CallStaticVoid(JavaClass(), "ShowView", "()V");
}

void HideGameJni() {
    jnicall::CallStaticVoid(JavaClass(), "HideView", "()V");
}

void RemoveGameJni() {
    jnicall::CallStaticVoid(JavaClass(), "DestroyView", "()V");
}

void SetSlotMachineConfigurationJni(const char* script) {
    jnicall::CallStaticVoid(JavaClass(), "SetSlotMachineConfig", "(Ljava/lang/String;)V", script);
}

void SetVolumeJni(int on) {
    // The Java method takes an int, not a boolean, which is why callers turn the flag into 1 or 0.
    jnicall::CallStaticVoid(JavaClass(), "SetVolume", "(I)V", on);
}

void SetSFXVolumeJni(int on) {
    jnicall::CallStaticVoid(JavaClass(), "SetSFXVolume", "(I)V", on);
}

void SetMusicVolumeJni(int on) {
    jnicall::CallStaticVoid(JavaClass(), "SetMusicVolume", "(I)V", on);
}

void ReloadJni() {
    jnicall::CallStaticVoid(JavaClass(), "Reload", "()V");
}

void PostMessagesToKSMachineJni(const char* message) {
    // Null is replaced for the log only, as a std::string cannot be built from it.
    engine::log("KVHTML Data from JNI %s", fennics::MaskTokensForLog(message ? message : "").c_str());
    jnicall::CallStaticVoid(JavaClass(), "PostMessagesToKSMachine", "(Ljava/lang/String;)V", message);
}

void LoadURLInBackgroundJNI(const char* url) {
    engine::log("LoadURLInBackgroundJNI Data from JNI %s", url ? url : "");
    jnicall::CallStaticVoid(JavaClass(), "LoadURLInBackground", "(Ljava/lang/String;)V", url);
}

void UnloadURLInBackgroundJNI() {
    jnicall::CallStaticVoid(JavaClass(), "UnloadURLInBackground", "()V");
}

void EnableAutoRotateJNI() {
    jnicall::CallStaticVoid(JavaClass(), "EnableAutoRotate", "()V");
}

// Java finds the functions from here on by their names, which spell out package, class and method;
// renaming either side breaks the link.
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeJSCallBack(jni::Env* env, jni::jobject,
                                                                     jni::jstring message) {
    const std::string text = jnicall::ToNativeString(env, message);
    auto* response = new engine::Dictionary();
    // When the parser returns null the response carries only "msg", so an observer cannot count on
    // "data". The dictionary holds its own reference, hence the release of the local one after
    // setObject.
    if (engine::Object* data = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text)) {
        response->setObject(data, "data");
        data->release();
    }
    zobrin::ZBRString* raw = jnicall::NewTypedString(text);
    response->setObject(raw, "msg");
    raw->release();
    jnicall::PostFromJava(fennics::WebviewBaseScreen::kFennicsResponse, response);
}

void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeGameLoaded(jni::Env*, jni::jobject) {
    // The loading view and the HUD belong to the main loop, so a call from another thread is only
    // posted and runs later.
    if (fennics::OnMainThread()) {
        fennics::WebviewBaseScreen::RemoveLoadingView();
    } else {
        jnicall::PostFromJava(fennics::kGameLoadedOnMainLoop);
    }
}

void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHUDOrientationChanged(jni::Env*, jni::jobject) {
    if (fennics::OnMainThread()) {
        fennics::MainLoopRelay::RefreshCasinoHUD(true);
    } else {
        jnicall::PostFromJava(fennics::kHUDTurnedOnMainLoop);
    }
}

void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHandleRenderProcessGone(jni::Env*, jni::jobject) {
    // Posted even on the main thread, unlike the load and rotation callbacks, which run directly
    // there.
    jnicall::PostFromJava(fennics::WebviewBaseScreen::kProcessTerminated);
}

void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeOrientationChanged(jni::Env*, jni::jobject,
                                                                             jni::jboolean portrait) {
    if (fennics::OnMainThread()) {
        if (zobrin::EngineUtils::GetInstance()->getAutoRotateMode())
            fennics::WebviewBaseScreen::DidRotateView(portrait);
    } else {
        // The flag travels as text because a notification carries an object; DeviceTurned compares
        // it with "1" and checks the auto-rotate mode itself.
        jnicall::PostFromJava(fennics::kDeviceTurnedOnMainLoop,
                              jnicall::NewTypedString(portrait ? "1" : "0"));
    }
}

ZBR_JNI_END
