// The device and app utilities facade over the Java class
// "com/zobrin/zbrjavalib/KSGenericUtils": device and app facts, native alerts,
// links, the web view, the share sheet, loaders, local notifications, the
// device backup of the player's id and the switch to portrait and back; it
// keeps the app-launch parameters the hub decodes. One instance for the
// process, created on first use and never destroyed; it holds a reference to
// the launch parameters. Its cached facts go with a reset of the process
// state (the instance stays). Main thread, except the entry points below, which
// only post (the loyalty-mall claim and the error report excepted, as noted).
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/JniCall.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSGenericUtils : public engine::Object {
public:
    // Store platform codes.
    static constexpr int kPlatformNotAsked = 1001;
    static constexpr int kPlatformIOS = 1002;
    static constexpr int kPlatformAndroid = 1003;
    static constexpr int kPlatformAmazon = 1004;

    static constexpr const char* kKSIDKey = "KS_ID_KEY";
    static constexpr const char* kSupportTicketURLKey = "SUPPORT_TICKET_URL_KEY";

    static KSGenericUtils* GetInstance();

    // ---- Facts ("" / false / 0 when the Java side cannot answer) ----
    // Cached once the Java side gives a non-empty answer, until the process
    // state is reset (ZBRProcessState).
    std::string GetGameVersion();
    std::string GetBundleVersion();
    std::string GetVersionName();
    std::string GetPlatform();
    std::string GetOSVersion();
    std::string GetDeviceModel();
    // Cached as the facts above.
    std::string GetFacebookAppID();
    // Asked every time.
    std::string GetPackageId();
    std::string GetIdentifierForVendor();
    std::string GetAdvertisingIdentifier();
    std::string GetPushNotificationRegistrationID();
    std::string GetInstallRefferer();
    std::string GetCurrentNetworkInfo();
    std::string GetLaunchOptionsEncodedString();
    std::string GetTavviLaunchOptionsEncodedString();
    std::string GetDeviceDetails();
    std::string GetAndroidOS();
    std::string GetFreeMemory();
    std::string GetTotalMemory();
    std::string GetFreeDiskSpace();
    std::string GetFreeExternalDiskSpace();
    bool isOSVersionLessThan(int level);
    // Static, as the network poller calls it without the instance.
    static bool IsConnectedToNetwork();
    bool IsNetworkConnectedToWifi();
    bool IsRegisteredForRemoteNotifications();
    bool CanUseAndroidWebkit();
    bool ExcludeCrossWalkSupport();
    // The low byte of the Java answer.
    int RequestAndroidSysArch();
    std::string GetOS() { return "android"; }
    // 1004 when the Java platform is exactly "amazon", else 1003; settled by
    // the first call.
    int GetApplicationPlatform();
    // The store platform as the game server's calls name it: "android",
    // "amazon", or "iOS" for any other.
    std::string GetApplicationPlatformName();
    // The launch parameter under the key; "" when there is none.
    std::string GetAppLaunchParam(const std::string& key);

    // ---- Services ----
    void ShowAlert(const std::string& title, const std::string& message);
    void ShowAlert(const std::string&, const std::string&, const std::string&) {}
    void ShowNativeMaintenanceModeAlert(const std::string& title, const std::string& message);
    void ShowNativeForceUpdateAlert(const std::string& title, const std::string& message,
                                    const std::string& button, const std::string& link,
                                    const std::string& image);
    void ShowUserBannedAlert(const std::string& title, const std::string& message, const std::string& button,
                             const std::string& link);
    void HideAlert();
    void ShowQuitAlert();
    void QuitGame();
    void OpenURL(const std::string& url);
    void ShowInAppRating(const std::string& url);
    // Whether the player may close the Java web view.
    enum class WebViewClose { kDismissible, kNotDismissible };
    void ShowWebView(const std::string& url, WebViewClose close);
    // The two position numbers stay here.
    void ShowShareActionSheet(const std::string& text, const std::string& link, float x, float y);
    void ShowShareActionSheetWithImage(const std::string& text, const std::string& link,
                                       const std::string& image, float x, float y);
    // Nested: the Java loader shows on the first show and hides on the last hide.
    void ShowLoader();
    void HideLoader();
    // Not counted; blocks touches while shown, and its hide leaves them
    // blocked while the load spinner shows. The text is not passed.
    void ShowCustomLoader(const std::string& text);
    void HideCustomLoader();
    void SetAutomaticSleepModeDisable(bool keepAwake);
    void TriggerVibration();
    void LogUserIDtoFireBase(const std::string& userId);
    void FinishActivity();
    bool IsAppInstalled(const std::string& package);
    // Clears the same id first; `first` goes as its low 32 bits.
    void SetLocalNotification(const std::string& id, const std::string& text, const std::string& other,
                              int64_t first, int second);
    void ClearLocalNotification(const std::string& id);
    void ClearAllLocalNotification();
    void AskForUserLocationPermission();
    void ClearLaunchOptionsEncodedString();
    void ClearTavviLaunchOptionsEncodedString();
    // The backup record as a dictionary (autoreleased), or null.
    engine::Dictionary* GetBackedUpInfo();
    // Hands the dictionary to the Java side as JSON text; null does nothing.
    void UpdateBackupData(engine::Dictionary* record);
    // Restores the player's id from the backup when there is none yet, or
    // writes the first backup record; an existing record is never overwritten.
    void CheckAndSaveBackupData(const std::string& currentId);
    void ClearBackUpData();
    // Portrait games: the engine and the Java activity turn to portrait and
    // back, and the game layer is resized; a second turn the same way only logs.
    void RotateDeviceForPotraitGame();
    void ResetDeviceAfterPotraitGame();
    // The support page for the player, its values percent-encoded.
    void ShowSupportTicket(const std::string& userId);
    // Grants the reward of the track id at once (rendering thread).
    void LoyaltyMallClaim(const std::string& trackId);

    // Nothing to do on this platform.
    void RegisterForRemoteNotifications() {}
    void OpenDeviceNotificationSettings() {}
    void FetchUserLocation() {}
    void AskPermissionForIDFA() {}
    void CheckAndSetFBAudienceTracking() {}
    void ShowToast(const std::string&) {}
    int GetIDFAAuthorizationStatus() { return 0; }
    bool IsPermissionForIDFARequired() { return false; }

    // ---- State ----
    virtual engine::Dictionary* getAppLaunchParams() const { return m_appLaunchParams; }
    // Retains the new dictionary and releases the old one.
    virtual void setAppLaunchParams(engine::Dictionary* params);
    virtual bool getHelpshiftSupportSessionActive() const { return m_helpshiftSupportSessionActive; }
    virtual void setHelpshiftSupportSessionActive(bool active) { m_helpshiftSupportSessionActive = active; }

private:
    KSGenericUtils() = default;

    engine::Dictionary* m_appLaunchParams = nullptr;
    int32_t m_loaderCount = 0;
    bool m_helpshiftSupportSessionActive = false;
};

}  // namespace kestova

ZBR_JNI_BEGIN

std::string GetGameVersionJni();
std::string GetBundleVersionJni();
std::string GetVersionNameJni();
std::string GetPlatformJni();
std::string GetOsVersionJni();
std::string GetDeviceModelJni();
std::string GetFacebookAppIDJni();
std::string GetPackageIdJni();
std::string GetIdentifierForVendorJni();
std::string GetAdvertisingIdentifierJni();
std::string GetPushNotificationRegistrationIDJni();
std::string GetInstallReffererJni();
std::string GetCurrentNetworkInfoJni();
std::string GetLaunchOptionsEncodedStringJni();
std::string GetTavviLaunchOptionsEncodedStringJni();
std::string GetDeviceDetailsJni();
std::string GetAndroidOSJni();
std::string GetFreeMemoryJni();
std::string GetTotalMemoryJni();
std::string GetFreeDiskSpaceJni();
std::string GetFreeExternalDiskSpaceJni();
bool isOSVersionLessThanJni(int level);
bool IsConnectedToNetworkJni();
bool IsNetworkConnectedToWifiJni();
bool IsRegisteredForRemoteNotificationsJni();
bool CanUseAndroidWebkitJni();
bool ExcludeCrossWalkSupportJni();
int RequestAndroidSysArchJni();

void ShowAlertJni(const char* title, const char* message);
void ShowNativeForceUpdateAlertJni(const char* title, const char* message, const char* button,
                                   const char* link, const char* image);
void ShowUserBannedAlertJni(const char* title, const char* message, const char* button, const char* link);
void HideAlertViewJni();
void ShowQuitAlertJni();
void QuitGameJni();
void OpenURLJni(const char* url);
void ShowWebViewJni(const char* url, bool flag);
void ShowShareActionSheetJni(const char* text, const char* link);
void ShowShareActionSheetWithImageJni(const char* text, const char* link, const char* image);
void ShowLoaderJni();
void HideLoaderJni();
void ShowCustomLoaderJni();
void HideCustomLoaderJni();
void SetAutomaticSleepModeDisableJni(bool keepAwake);
void TriggerVibrationJni();
void LogUserIDtoFireBaseJni(const char* userId);
void FinishActivityJni();
bool IsAppInstalledJni(const char* package);
void SetLocalNotificationJni(const char* id, const char* text, const char* other, int first, int second);
void ClearLocalNotificationJni(const char* id);
void ClearAllLocalNotificationJni();
void AskForUserLocationPermissionJni();
void ClearLaunchOptionsEncodedStringJni();
void ClearTavviLaunchOptionsEncodedStringJni();
std::string GetBackedUpInfoJni();
void UpdateBackupDataJni(const char* json);
void ClearBackUpDataJni();
void RotateDeviceForPotraitGameJni();
void ResetDeviceAfterPotraitGameJni();
void ShowSupportTicketJni(const char* address);

void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithURLScheme(jni::Env* env,
                                                                            jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeFBAppLaunchWithURLScheme(jni::Env* env,
                                                                              jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithPushNotification(jni::Env* env,
                                                                                   jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareSuccess(jni::Env* env,
                                                                             jni::jobject caller,
                                                                             jni::jstring text);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareCancel(jni::Env* env,
                                                                            jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallExitted(jni::Env* env, jni::jobject caller);
// Acts at once: the Java side calls it on the rendering thread.
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallClaim(jni::Env* env, jni::jobject caller,
                                                                      jni::jstring trackId);
// Any thread: the error tracker only queues.
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeTrackErrorMessage(jni::Env* env, jni::jobject caller,
                                                                       jni::jstring title,
                                                                       jni::jstring message);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAdvertisingIDUpdated(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeXPbarUpdatedToNewLevel(jni::Env* env,
                                                                            jni::jobject caller);

ZBR_JNI_END
