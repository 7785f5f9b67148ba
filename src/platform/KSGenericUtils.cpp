/*
 * Puts device facts, native dialogs and platform services behind one process-wide object, and
 * brings Java events back into the game. A call runs from a KSGenericUtils method to a C wrapper
 * ending in Jni, and from there, directly or through Fact, Flag or Act, to a static method of one
 * Java class. Some facts are kept in file-scope variables until a reset; the others are asked
 * afresh. The object itself holds the loader count and the launch parameters. Loader shows and
 * hides have to be paired, as do the turn to portrait and the way back. Java events post a
 * notification or call straight into a game object.
 */
#include "platform/KSGenericUtils.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSTouchBlock.h"

#include <utility>

namespace {

using zobrin::TextMember;

// JNI writes class names with slashes instead of dots. Every wrapper in this file calls this one
// class, so its method names and descriptors have to match that class's declarations exactly.
const char kUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kToString[] = "()Ljava/lang/String;";
const char kStringToVoid[] = "(Ljava/lang/String;)V";
const char kTwoStringsToVoid[] = "(Ljava/lang/String;Ljava/lang/String;)V";

// Used while no support address has ever come with the initial configuration.
const char kDefaultSupportAddress[] = "https://support.zobrin.com/open.php?appid=";

// Process-wide caches of facts that do not change while the app runs; main thread.
std::string g_gameVersion;
std::string g_bundleVersion;
std::string g_versionName;
std::string g_platform;
std::string g_osVersion;
std::string g_deviceModel;
std::string g_facebookAppId;
// An int has no empty state to mean "unknown", so a separate value marks the platform as not asked
// yet.
int g_platformCode = kestova::KSGenericUtils::kPlatformNotAsked;

// Every cached fact is asked again after a reset, as on a fresh start.
void ForgetFacts() {
    // The list holds addresses, so clear() empties the globals themselves and not copies. A newly
    // added cached string has to be listed here too, or its old value survives a reset.
    for (std::string* fact : {&g_gameVersion, &g_bundleVersion, &g_versionName, &g_platform, &g_osVersion,
                              &g_deviceModel, &g_facebookAppId})
        fact->clear();
    g_platformCode = kestova::KSGenericUtils::kPlatformNotAsked;
}

// Defined after the cached strings, so they are already constructed when this entry is, as objects
// in one file are initialised in order of definition.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kPlatform, "KSGenericUtils facts", &ForgetFacts);

// An empty answer is not kept, so the next call asks again.
std::string Cached(std::string& cache, std::string (*ask)()) {
    // The cache is taken by reference so the answer stays in the global, while the caller gets a
    // copy. If the first call receives "1.2", the second returns "1.2" without calling Java.
    if (cache.empty()) cache = ask();
    return cache;
}

// Serves only Java methods that take nothing and return a String; Flag and Act below do the same
// for boolean and void. Wrappers with arguments or an int result call jnicall themselves.
std::string Fact(const char* method) {
    return jnicall::CallStaticString(kUtilsClass, method, kToString);
}

bool Flag(const char* method) {
    return jnicall::CallStaticBool(kUtilsClass, method, "()Z");
}

void Act(const char* method) {
    jnicall::CallStaticVoid(kUtilsClass, method, "()V");
}

}  // namespace

namespace kestova {

KSGenericUtils* KSGenericUtils::GetInstance() {
    // The initialisation of a function-local static is thread-safe, so a first call from a Java
    // entry point and one from the game still produce a single object. It is never deleted, so no
    // destructor runs at exit while Java may still call in.
    static KSGenericUtils* instance = new KSGenericUtils();  // lives for the process
    return instance;
}

// ---- Facts ----

std::string KSGenericUtils::GetGameVersion() {
    // Passing the wrapper's address rather than its result means Java is called only when the
    // cache is empty.
    return Cached(g_gameVersion, &GetGameVersionJni);
}

std::string KSGenericUtils::GetBundleVersion() {
    return Cached(g_bundleVersion, &GetBundleVersionJni);
}

std::string KSGenericUtils::GetVersionName() {
    return Cached(g_versionName, &GetVersionNameJni);
}

std::string KSGenericUtils::GetPlatform() {
    // Keeps the platform text exactly as Java gives it. GetApplicationPlatform has a cache of its
    // own, so ForgetFacts has to clear both.
    return Cached(g_platform, &GetPlatformJni);
}

std::string KSGenericUtils::GetOSVersion() {
    return Cached(g_osVersion, &GetOsVersionJni);
}

std::string KSGenericUtils::GetDeviceModel() {
    return Cached(g_deviceModel, &GetDeviceModelJni);
}

std::string KSGenericUtils::GetFacebookAppID() {
    return Cached(g_facebookAppId, &GetFacebookAppIDJni);
}

std::string KSGenericUtils::GetPackageId() {
    // From here to GetFreeExternalDiskSpace nothing is cached: each call goes to Java, so a
    // changed network, push id or amount of free memory shows at the next call. Avoid these
    // getters in code that runs every frame.
    return GetPackageIdJni();
}

std::string KSGenericUtils::GetIdentifierForVendor() {
    return GetIdentifierForVendorJni();
}

std::string KSGenericUtils::GetAdvertisingIdentifier() {
    return GetAdvertisingIdentifierJni();
}

std::string KSGenericUtils::GetPushNotificationRegistrationID() {
    return GetPushNotificationRegistrationIDJni();
}

std::string KSGenericUtils::GetInstallRefferer() {
    return GetInstallReffererJni();
}

std::string KSGenericUtils::GetCurrentNetworkInfo() {
    return GetCurrentNetworkInfoJni();
}

std::string KSGenericUtils::GetLaunchOptionsEncodedString() {
    return GetLaunchOptionsEncodedStringJni();
}

std::string KSGenericUtils::GetTavviLaunchOptionsEncodedString() {
    return GetTavviLaunchOptionsEncodedStringJni();
}

std::string KSGenericUtils::GetDeviceDetails() {
    return GetDeviceDetailsJni();
}

std::string KSGenericUtils::GetAndroidOS() {
    return GetAndroidOSJni();
}

std::string KSGenericUtils::GetFreeMemory() {
    return GetFreeMemoryJni();
}

std::string KSGenericUtils::GetTotalMemory() {
    return GetTotalMemoryJni();
}

std::string KSGenericUtils::GetFreeDiskSpace() {
    return GetFreeDiskSpaceJni();
}

std::string KSGenericUtils::GetFreeExternalDiskSpace() {
    return GetFreeExternalDiskSpaceJni();
}

bool KSGenericUtils::isOSVersionLessThan(int level) {
    return isOSVersionLessThanJni(level);
}

bool KSGenericUtils::IsConnectedToNetwork() {
    return IsConnectedToNetworkJni();
}

bool KSGenericUtils::IsNetworkConnectedToWifi() {
    return IsNetworkConnectedToWifiJni();
}

bool KSGenericUtils::IsRegisteredForRemoteNotifications() {
    return IsRegisteredForRemoteNotificationsJni();
}

bool KSGenericUtils::CanUseAndroidWebkit() {
    return CanUseAndroidWebkitJni();
}

bool KSGenericUtils::ExcludeCrossWalkSupport() {
    return ExcludeCrossWalkSupportJni();
}

int KSGenericUtils::RequestAndroidSysArch() {
    // Keeps the lowest eight bits, so the result is always from 0 to 255: 0x0102 becomes 2, and -1
    // becomes 255.
    return RequestAndroidSysArchJni() & 0xff;
}

int KSGenericUtils::GetApplicationPlatform() {
    // Once decided, the code is returned without asking Java until ForgetFacts sets the marker
    // back. Unlike the text caches, any answer is kept: everything but the Amazon name, an empty
    // text included, counts as Android.
    if (g_platformCode != kPlatformNotAsked) return g_platformCode;
    // Asked directly, not through the cache; only the exact lower-case name is Amazon.
    g_platformCode = GetPlatformJni() == "amazon" ? kPlatformAmazon : kPlatformAndroid;
    return g_platformCode;
}

std::string KSGenericUtils::GetApplicationPlatformName() {
    // The name is derived from the code and not from the text of GetPlatform. If Java reports
    // "Amazon" with a capital, GetPlatform returns that text, while this returns "android".
    switch (GetApplicationPlatform()) {
        case kPlatformAndroid:
            return "android";
        case kPlatformAmazon:
            return "amazon";
        default:
            return "iOS";
    }
}

std::string KSGenericUtils::GetAppLaunchParam(const std::string& key) {
    // Reads from the dictionary that setAppLaunchParams stored last, so the answer changes
    // whenever new launch parameters are set.
    return TextMember(m_appLaunchParams, key.c_str());
}

// ---- Services ----

void KSGenericUtils::ShowAlert(const std::string& title, const std::string& message) {
    ShowAlertJni(title.c_str(), message.c_str());
}

void KSGenericUtils::ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message) {
    // Shows the same plain Java alert as ShowAlert, so a change to that alert also changes the
    // maintenance message.
    ShowAlertJni(title.c_str(), message.c_str());
}

void KSGenericUtils::ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                                const std::string& button, const std::string& link,
                                                const std::string& image) {
    ShowNativeForceUpdateAlertJni(title.c_str(), message.c_str(), button.c_str(), link.c_str(),
                                  image.c_str());
}

void KSGenericUtils::ShowUserBannedAlert(const std::string& title, const std::string& message,
                                         const std::string& button, const std::string& link) {
    ShowUserBannedAlertJni(title.c_str(), message.c_str(), button.c_str(), link.c_str());
}

void KSGenericUtils::HideAlert() {
    HideAlertViewJni();
}

void KSGenericUtils::ShowQuitAlert() {
    ShowQuitAlertJni();
}

void KSGenericUtils::QuitGame() {
    QuitGameJni();
}

void KSGenericUtils::OpenURL(const std::string& url) {
    OpenURLJni(url.c_str());
}

void KSGenericUtils::ShowInAppRating(const std::string& url) {
    // The rating page is opened like any other address, so the caller learns nothing about whether
    // a rating was given.
    OpenURL(url);
}

void KSGenericUtils::ShowWebView(const std::string& url, WebViewClose close) {
    // Only kDismissible passes true; any other WebViewClose value passes false. The enum keeps
    // callers from handing over a bare bool of unclear meaning.
    ShowWebViewJni(url.c_str(), close == WebViewClose::kDismissible);
}

void KSGenericUtils::ShowShareActionSheet(const std::string& text, const std::string& link, float, float) {
    // The two unnamed floats are accepted but not passed on, so they have no effect on the sheet
    // here.
    ShowShareActionSheetJni(text.c_str(), link.c_str());
}

void KSGenericUtils::ShowShareActionSheetWithImage(const std::string& text, const std::string& link,
                                                   const std::string& image, float, float) {
    ShowShareActionSheetWithImageJni(text.c_str(), link.c_str(), image.c_str());
}

void KSGenericUtils::ShowLoader() {
    // Shows may nest, and only the step from 0 to 1 reaches Java. With two shows and two hides the
    // count runs 1, 2, 1, 0: the loader appears at the first show and goes at the last hide.
    if (++m_loaderCount == 1) ShowLoaderJni();
}

void KSGenericUtils::HideLoader() {
    --m_loaderCount;
    if (m_loaderCount == 0) {
        HideLoaderJni();
    } else if (m_loaderCount < 0) {
        // Without this step the count would stay at -1, the next show would only raise it to 0,
        // and no loader would appear.
        m_loaderCount = 0;  // a hide without a show
    }
}

void KSGenericUtils::ShowCustomLoader(const std::string&) {
    // The text argument is ignored. Unlike ShowLoader this keeps no count of its own, so each call
    // goes to both Java and the touch block.
    ShowCustomLoaderJni();
    KSTouchBlock::Show(KSTouchBlock::Loader::kCustomLoader);
}

void KSGenericUtils::HideCustomLoader() {
    // Undoes both halves of ShowCustomLoader. The block must be lifted under the same key it was
    // set with, or touches would stay blocked after the loader has gone.
    HideCustomLoaderJni();
    KSTouchBlock::Hide(KSTouchBlock::Loader::kCustomLoader);
    // Touches begun under the loader must not reach the screens now.
    if (zobrin::ZBRGameLayer* layer = zobrin::EngineUtils::GetInstance()->gameLayer) layer->ClearTouchArray();
}

void KSGenericUtils::SetAutomaticSleepModeDisable(bool keepAwake) {
    SetAutomaticSleepModeDisableJni(keepAwake);
}

void KSGenericUtils::TriggerVibration() {
    TriggerVibrationJni();
}

void KSGenericUtils::LogUserIDtoFireBase(const std::string& userId) {
    LogUserIDtoFireBaseJni(userId.c_str());
}

void KSGenericUtils::FinishActivity() {
    FinishActivityJni();
}

bool KSGenericUtils::IsAppInstalled(const std::string& package) {
    return IsAppInstalledJni(package.c_str());
}

void KSGenericUtils::SetLocalNotification(const std::string& id, const std::string& text,
                                          const std::string& other, int64_t first, int second) {
    // Clearing the id first makes a second call with the same id replace the earlier notification
    // instead of relying on how Java treats a duplicate.
    ClearLocalNotification(id);
    SetLocalNotificationJni(id.c_str(), text.c_str(), other.c_str(), static_cast<int32_t>(first), second);
}

void KSGenericUtils::ClearLocalNotification(const std::string& id) {
    ClearLocalNotificationJni(id.c_str());
}

void KSGenericUtils::ClearAllLocalNotification() {
    ClearAllLocalNotificationJni();
}

void KSGenericUtils::AskForUserLocationPermission() {
    AskForUserLocationPermissionJni();
}

void KSGenericUtils::ClearLaunchOptionsEncodedString() {
    ClearLaunchOptionsEncodedStringJni();
}

void KSGenericUtils::ClearTavviLaunchOptionsEncodedString() {
    ClearTavviLaunchOptionsEncodedStringJni();
}

engine::Dictionary* KSGenericUtils::GetBackedUpInfo() {
    std::string text = GetBackedUpInfoJni();
    // Null means there is no backup, so callers have to check the result before using it as a
    // dictionary.
    if (text.empty()) return nullptr;
    // A text that is not a JSON object counts as no record.
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
}

void KSGenericUtils::UpdateBackupData(engine::Dictionary* record) {
    // A null record leaves the stored backup as it is; removing it is the job of ClearBackUpData.
    // The temporary JSON string lives until the end of the full call, so its c_str() remains valid
    // throughout.
    if (!record) return;
    UpdateBackupDataJni(zobrin::ZBRJSONParser::GetEscapedJsonString(record).c_str());
}

void KSGenericUtils::CheckAndSaveBackupData(const std::string& currentId) {
    engine::Dictionary* record = GetBackedUpInfo();
    // The id decides the direction. With an empty id and a backup holding "42", "42" is restored
    // to the settings. With id "42" and no backup, a new one is written. With id "42" and a backup
    // for "7", nothing changes.
    if (currentId.empty()) {
        std::string savedId = TextMember(record, "SavedKSID");
        if (savedId.empty()) return;
        // The id is saved even when no user data exists yet; only the restored mark depends on the
        // user object.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString(savedId, kKSIDKey);
        if (KSUserData* user = KSGame::GetUserData()) user->setIsRestoredUser(true);
        return;
    }
    // The first backup wins and is never overwritten here. Since GetBackedUpInfo returns null for
    // text that is not a JSON object, such a text is replaced by a new record.
    if (record) return;
    // The member names are a stored format: "SavedKSID" has to stay the same as the name read in
    // the restore branch above, or existing backups would no longer be found.
    engine::Dictionary* backup = engine::Dictionary::create();
    backup->setObject(zobrin::ZBRString::createWithString(currentId), "SavedKSID");
    backup->setObject(zobrin::ZBRString::createWithBool(KSFacebookAdapter::GetInstance()->IsLoggedIn()),
                      "IsFacebookLoggedIn");
    backup->setObject(zobrin::ZBRString::createWithString(GetIdentifierForVendor()), "vendorId");
    backup->setObject(zobrin::ZBRString::createWithString(GetAdvertisingIdentifier()), "advId");
    UpdateBackupData(backup);
}

void KSGenericUtils::ClearBackUpData() {
    ClearBackUpDataJni();
}

void KSGenericUtils::RotateDeviceForPotraitGame() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The guard is needed because the reshape below exchanges width and height without looking at
    // which is larger, so running it again could turn the view back.
    if (utils->getGameInPortraitMode()) {
        engine::log("game already in portrait");
        return;
    }
    // Both flags are set before Java turns the device, so code that runs during the turn already
    // reads portrait.
    utils->setGameInPortraitMode(true);
    utils->setIsCurrentAutoRotateLayoutPortrait(true);
    RotateDeviceForPotraitGameJni();
    engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getWinSize();
    engine::log("RotateDeviceForPotraitGame window size : %f,%f", size.width, size.height);
    // Width and height trade places: a 1920 by 1080 window gives a projection of 1080 by 1920. The
    // game layer is resized only afterwards, once the director has the new shape.
    director.reshapeProjection(engine::Size{size.height, size.width});
    if (utils->gameLayer) utils->gameLayer->ResizeEngineForPortrait(true);
    // Auto-rotation stays off while the portrait game runs; ResetDeviceAfterPotraitGame turns it
    // on again, so leaving without that call would keep it off.
    utils->setShouldAutorotateView(false);
}

void KSGenericUtils::ResetDeviceAfterPotraitGame() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // Returns only when both flags are clear. If just one of them is still set, the whole way back
    // runs and brings both into line.
    if (!utils->getGameInPortraitMode() && !utils->getIsCurrentAutoRotateLayoutPortrait()) return;
    utils->setGameInPortraitMode(false);
    utils->setShouldAutorotateView(true);
    utils->setIsCurrentAutoRotateLayoutPortrait(false);
    ResetDeviceAfterPotraitGameJni();
    engine::Director& director = engine::Director::getInstance();
    engine::Size size = director.getWinSize();
    engine::log("ResetDeviceAfterPotraitGame window size : %f,%f", size.width, size.height);
    // Swaps only when the window is taller than wide, so the result is landscape in either case:
    // 1080 by 1920 becomes 1920 by 1080, and 1920 by 1080 stays. The portrait turn, by contrast,
    // always swaps.
    if (size.width < size.height) std::swap(size.width, size.height);
    director.reshapeProjection(size);
    if (utils->gameLayer) utils->gameLayer->ResizeEngineForPortrait(false);
}

void KSGenericUtils::ShowSupportTicket(const std::string& userId) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    KSGameDataManager* gameData = KSGameDataManager::GetInstance();
    // The address is picked in order: the one in the game data, then the one saved in the
    // settings, then the built-in default. Game data may be missing, which counts the same as an
    // empty address.
    std::string address = gameData ? gameData->getSupportUrlMobile() : std::string();
    if (!address.empty()) {
        // Saving the address lets a ticket opened later, before any game data is there, still
        // reach the same page.
        settings->setString(address, kSupportTicketURLKey);
        settings->synchronize();
    } else {
        // Whichever address is chosen, the first value is appended directly to it, so it has to
        // end in an open query parameter, as the default does with "appid=".
        address = settings->getString(kSupportTicketURLKey, "");
        if (address.empty()) address = kDefaultSupportAddress;
    }
    // Each value is percent-encoded, so that the "+", "/" and "=" of the Base64
    // text and whatever the ids hold reach the support page unchanged.
    std::string agent = zobrin::ZBRFileSaverAdapter::GetUserAgent();
    // The encoder takes raw bytes and a length, hence the cast from char; the bytes themselves are
    // unchanged.
    std::string info = zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(agent.data()),
                                                       static_cast<unsigned int>(agent.size()));
    address +=
        zobrin::ZBRUtils::urlEncode(g_facebookAppId) + "_" + zobrin::ZBRUtils::urlEncode(GetPlatform());
    // The "&" and the parameter names stay outside urlEncode because they divide the query. Left
    // unencoded, a user id such as "a&b" would end the uid value at "a" and start a new parameter.
    address += "&uid=" + zobrin::ZBRUtils::urlEncode(userId);
    address += "&ver=" + zobrin::ZBRUtils::urlEncode(GetGameVersion());
    address += "&info=" + zobrin::ZBRUtils::urlEncode(info);
    ShowSupportTicketJni(address.c_str());
}

void KSGenericUtils::LoyaltyMallClaim(const std::string& trackId) {
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
        users->GetRewardForLoyaltyMall(trackId);
    } else {
        // The Java side offers the mall only once the game runs; a claim before
        // that cannot be granted, and is reported rather than lost silently.
        engine::log("[KSGenericUtils] loyalty mall claim for track %s before the user data exists",
                    trackId.c_str());
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "LoyaltyMallClaim without user data", "track " + trackId,
            KSInhouseErrorTracker::GetFrameworkOwner());
    }
}

void KSGenericUtils::setAppLaunchParams(engine::Dictionary* params) {
    engine::assignRetained(m_appLaunchParams, params);
}

}  // namespace kestova

ZBR_JNI_BEGIN

std::string GetGameVersionJni() {
    return Fact("GetGameVersion");
}

std::string GetBundleVersionJni() {
    return Fact("GetBundleVersion");
}

std::string GetVersionNameJni() {
    return Fact("GetVersionName");
}

std::string GetPlatformJni() {
    return Fact("GetPlatform");
}

std::string GetOsVersionJni() {
    return Fact("GetOsVersion");
}

std::string GetDeviceModelJni() {
    return Fact("GetDeviceModel");
}

std::string GetFacebookAppIDJni() {
    return Fact("GetFacebookAppID");
}

std::string GetPackageIdJni() {
    return Fact("GetPackageId");
}

std::string GetIdentifierForVendorJni() {
    // The Java method has a different name from the wrapper, so search for GetDeviceIdentifier
    // when following this call into Java.
    return Fact("GetDeviceIdentifier");
}

std::string GetAdvertisingIdentifierJni() {
    return Fact("GetAdvertisingIdentifier");
}

std::string GetPushNotificationRegistrationIDJni() {
    return Fact("GetPushRegistrationID");
}

std::string GetInstallReffererJni() {
    return Fact("GetInstallRefferer");
}

std::string GetCurrentNetworkInfoJni() {
    return Fact("GetCurrentNetworkInfo");
}

std::string GetLaunchOptionsEncodedStringJni() {
    return Fact("GetLaunchOptionsEncodedString");
}

std::string GetTavviLaunchOptionsEncodedStringJni() {
    return Fact("GetTavviLaunchOptionsEncodedString");
}

std::string GetDeviceDetailsJni() {
    return Fact("GetDeviceDetails");
}

std::string GetAndroidOSJni() {
    return Fact("GetAndroidOS");
}

std::string GetFreeMemoryJni() {
    return Fact("GetFreeMemory");
}

std::string GetTotalMemoryJni() {
    return Fact("GetTotalMemory");
}

std::string GetFreeDiskSpaceJni() {
    return Fact("GetFreeDiskSpace");
}

std::string GetFreeExternalDiskSpaceJni() {
    return Fact("GetFreeExternalDiskSpace");
}

bool isOSVersionLessThanJni(int level) {
    // Flag cannot serve here because it passes no argument; "(I)Z" is a method that takes an int
    // and returns a boolean.
    return jnicall::CallStaticBool(kUtilsClass, "IsOSVersionLessThan", "(I)Z", level);
}

bool IsConnectedToNetworkJni() {
    return Flag("IsConnectedToNetwork");
}

bool IsNetworkConnectedToWifiJni() {
    return Flag("IsNetworkConnectedToWifi");
}

bool IsRegisteredForRemoteNotificationsJni() {
    return Flag("IsRegisteredForRemoteNotifications");
}

bool CanUseAndroidWebkitJni() {
    return Flag("CanUseAndroidWebkit");
}

bool ExcludeCrossWalkSupportJni() {
    return Flag("ExcludeCrossWalkSupport");
}

int RequestAndroidSysArchJni() {
    // Returns the number as Java gives it; the cut to eight bits happens in
    // KSGenericUtils::RequestAndroidSysArch, so direct callers of this wrapper get the full value.
    return jnicall::CallStaticInt(kUtilsClass, "RequestAndroidSysArch", "()I");
}

void ShowAlertJni(const char* title, const char* message) {
    jnicall::CallStaticVoid(kUtilsClass, "ShowAlert", kTwoStringsToVoid, title, message);
}

void ShowNativeForceUpdateAlertJni(const char* title, const char* message, const char* button,
                                   const char* link, const char* image) {
    // All five arguments are strings matched by position, so neither the compiler nor the JNI
    // lookup notices two that are swapped. Keep the order the same as in the Java declaration.
    jnicall::CallStaticVoid(kUtilsClass, "ShowNativeForceUpdateAlert",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                            "Ljava/lang/String;)V",
                            title, message, button, link, image);
}

void ShowUserBannedAlertJni(const char* title, const char* message, const char* button, const char* link) {
    jnicall::CallStaticVoid(kUtilsClass, "ShowNativeUserBan",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                            title, message, button, link);
}

void HideAlertViewJni() {
    Act("HideAlertView");
}

void ShowQuitAlertJni() {
    Act("ShowQuitAlert");
}

void QuitGameJni() {
    Act("QuitGame");
}

void OpenURLJni(const char* url) {
    jnicall::CallStaticVoid(kUtilsClass, "OpenURL", kStringToVoid, url);
}

void ShowWebViewJni(const char* url, bool flag) {
    // The "Z" in the descriptor is the boolean, which ShowWebView sets to true for a dismissible
    // page.
    jnicall::CallStaticVoid(kUtilsClass, "ShowWebView", "(Ljava/lang/String;Z)V", url, flag);
}

void ShowShareActionSheetJni(const char* text, const char* link) {
    jnicall::CallStaticVoid(kUtilsClass, "ShowShareActionSheet", kTwoStringsToVoid, text, link);
}

void ShowShareActionSheetWithImageJni(const char* text, const char* link, const char* image) {
    jnicall::CallStaticVoid(kUtilsClass, "ShowShareActionSheetWithImage",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", text, link, image);
}

void ShowLoaderJni() {
    Act("ShowLoader");
}

void HideLoaderJni() {
    Act("HideLoader");
}

void ShowCustomLoaderJni() {
    Act("ShowCustomLoader");
}

void HideCustomLoaderJni() {
    Act("HideCustomLoader");
}

void SetAutomaticSleepModeDisableJni(bool keepAwake) {
    jnicall::CallStaticVoid(kUtilsClass, "SetAutomaticSleepModeDisable", "(Z)V", keepAwake);
}

void TriggerVibrationJni() {
    Act("TriggerVibration");
}

void LogUserIDtoFireBaseJni(const char* userId) {
    // The Java method is SetUserIDToCrashService, so the user id goes wherever that method sends
    // it, whatever the wrapper's name suggests.
    jnicall::CallStaticVoid(kUtilsClass, "SetUserIDToCrashService", kStringToVoid, userId);
}

void FinishActivityJni() {
    Act("FinishActivity");
}

bool IsAppInstalledJni(const char* package) {
    return jnicall::CallStaticBool(kUtilsClass, "IsAppInstalled", "(Ljava/lang/String;)Z", package);
}

void SetLocalNotificationJni(const char* id, const char* text, const char* other, int first, int second) {
    // "II" stands for the two numbers after the three strings. They share a type, so swapping them
    // would go unnoticed by the lookup.
    jnicall::CallStaticVoid(kUtilsClass, "SetLocalNotification",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", id, text, other,
                            first, second);
}

void ClearLocalNotificationJni(const char* id) {
    jnicall::CallStaticVoid(kUtilsClass, "ClearLocalNotification", kStringToVoid, id);
}

void ClearAllLocalNotificationJni() {
    Act("ClearAllLocalNotification");
}

void AskForUserLocationPermissionJni() {
    Act("RuntimeLocationPermissionRequest");
}

void ClearLaunchOptionsEncodedStringJni() {
    Act("ClearLaunchOptionsEncodedString");
}

void ClearTavviLaunchOptionsEncodedStringJni() {
    Act("ClearTavviLaunchOptionsEncodedString");
}

std::string GetBackedUpInfoJni() {
    return Fact("GetBackedUpInfo");
}

void UpdateBackupDataJni(const char* json) {
    // BackUpInfo is the writing side of GetBackedUpInfo above: the JSON object passed here is what
    // CheckAndSaveBackupData expects to read back on a later run.
    jnicall::CallStaticVoid(kUtilsClass, "BackUpInfo", kStringToVoid, json);
}

void ClearBackUpDataJni() {
    Act("ClearBackUpData");
}

void RotateDeviceForPotraitGameJni() {
    // The method name is looked up letter by letter, so its spelling may change only together with
    // the Java class.
    Act("RotateDeviceForPotraitGame");
}

void ResetDeviceAfterPotraitGameJni() {
    Act("ResetDeviceAfterPotraitGame");
}

void ShowSupportTicketJni(const char* address) {
    jnicall::CallStaticVoid(kUtilsClass, "ShowSupportTicket", kStringToVoid, address);
}

// ---- Entry points ----

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithURLScheme(jni::Env*, jni::jobject) {
    // This event carries no object, so a listener has to fetch any details itself. Facebook links
    // and push launches have events of their own below.
    jnicall::PostFromJava("kGameLaunchWithURLSchemeEvent");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeFBAppLaunchWithURLScheme(jni::Env*, jni::jobject) {
    jnicall::PostFromJava("kGameLaunchWithFBURLSchemeEvent");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithPushNotification(jni::Env*, jni::jobject) {
    jnicall::PostFromJava("kKSGameLaunchWithPushNotification");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareSuccess(jni::Env* env, jni::jobject,
                                                                             jni::jstring text) {
    // The Java string is valid only during this call, so its text is copied into a new object that
    // travels with the notification.
    jnicall::PostFromJava("kKSActionSheetShareSuccessNotification",
                          jnicall::NewTypedString(jnicall::ToNativeString(env, text)));
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareCancel(jni::Env*, jni::jobject) {
    jnicall::PostFromJava("kKSActionSheetShareCancelNotification");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallExitted(jni::Env*, jni::jobject) {
    // Leaving the mall posts two notifications, the exit first and the tooltip request second, so
    // a listener for the tooltip need not know about the mall.
    jnicall::PostFromJava("kKSLoyaltyMallExittedNotification");
    jnicall::PostFromJava("SHOW_LOYALTY_TOOLTIP");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallClaim(jni::Env* env, jni::jobject,
                                                                      jni::jstring trackId) {
    kestova::KSGenericUtils::GetInstance()->LoyaltyMallClaim(jnicall::ToNativeString(env, trackId));
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeTrackErrorMessage(jni::Env* env, jni::jobject,
                                                                       jni::jstring title,
                                                                       jni::jstring message) {
    // A JNI entry point runs on whichever Java thread called it, so this does not use the
    // main-thread variant that LoyaltyMallClaim calls.
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        jnicall::ToNativeString(env, title), jnicall::ToNativeString(env, message),
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAdvertisingIDUpdated(jni::Env*, jni::jobject) {
    // The advertising id is not cached, so a listener that calls GetAdvertisingIdentifier on this
    // event receives the updated value without a reset.
    jnicall::PostFromJava("kKSAndroidAdvertisingIDUpdatedEvent");
}

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeXPbarUpdatedToNewLevel(jni::Env*, jni::jobject) {
    // The new level is not passed along; the event only says that the bar has reached one.
    jnicall::PostFromJava("kKSAndroidXPBarUpdatedToNewLevel");
}

ZBR_JNI_END
