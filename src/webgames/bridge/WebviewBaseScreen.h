// The native end of the one web view that runs every web game: it composes
// the URL that is loaded, creates, shows, hides, reloads and removes the view
// and passes signed messages to the page through the Java class
// "com/zobrin/zbrjavalib/NativeWebGameScreen"; what the page says comes back
// as "kFennicsResponse". Never instantiated: all state is static and belongs
// to the main loop. The Java side calls the entry points below on its own
// threads; those that touch engine or HUD state hand their work to the main loop.
#pragma once

#include "framework/core/JniCall.h"
#include "java/Jni.h"

#include <cstdint>
#include <string>

namespace fennics {

class WebviewBaseScreen {
public:
    static constexpr const char* kJavaClass = "com/zobrin/zbrjavalib/NativeWebGameScreen";
    // The web-view class the Java side instantiates (first argument of CreateView).
    static constexpr const char* kWebViewClass = "com.zobrin.zbrjavalib.ChromeWebGameView";
    // The local HTTP server that serves the game bundle.
    static constexpr const char* kBundleBase = "http://127.0.0.1:8080/";
    static constexpr const char* kCreateViewSignature = "(Ljava/lang/String;Ljava/lang/String;IIZIZZIZ)V";

    // Notifications this bridge posts.
    static constexpr const char* kFennicsResponse = "kFennicsResponse";
    static constexpr const char* kWebviewLoaded = "khtmlWebviewLoaded";
    static constexpr const char* kNativeHUDLoaded = "NATIVE_HUD_LOADED";
    static constexpr const char* kProcessTerminated = "WEBVIEW_PROCESS_TERMINATED";

    // Composes the URL by web-game type and creates the view (shown, no hide
    // outstanding). Creates nothing when the identity the type needs is missing.
    static void LoadWebView(std::string gameFolder, std::string sessionToken, std::string playerId,
                            std::string casino, std::string loadingImage, int environment, bool soundOn,
                            int jsGameType, std::string launchURL, bool orientationAware, bool needsNativeHUD,
                            bool wideScreenLayout, bool useNativeAndroidWebView, int viewOption,
                            std::string imageURL, std::string displayName, bool sfxOn, bool musicOn,
                            bool autoRotate, bool isRodirizade);

    // Hides nest: only while a view exists, the first hide hides it and the
    // show that answers the last outstanding hide shows it again (a show
    // without a hide shows at once). The flags are not used.
    static void ShowGame(bool flag);
    static void HideGame(bool flag);
    // Destroys the view on the Java side; the loaded flag stays set.
    static void UnloadWebView();
    // The host screen displayed the page: HUD and hub follow-up.
    static void WebViewLoaded();
    // The page reported itself loaded.
    static void RemoveLoadingView();
    static void SetSlotMachineConfiguration(std::string script);
    // Both reload a page whose address carries a launch stamp by creating the
    // view again on the address stamped anew, so that the fresh page's
    // messages are not refused as stale; any other page through Java Reload.
    // Not for types 2 and 6 unless the game is a Rodirizade slot.
    static void Reload(bool flag);
    // Unless keepLoadedGame is set and the game reported itself loaded.
    static void ForceReload(bool keepLoadedGame);
    // The hidden background view; independent of the state below.
    static void LoadURLInBackground(std::string url);
    static void UnloadURLInBackground();
    static void PostMessagesToKSMachine(std::string message);
    static void EnableAutoRotate();
    // SetVolume reaches Java only while a view is loaded; the other two always.
    static void SetVolume(bool on);
    static void SetMusicVolume(bool on);
    static void SetSFXVolume(bool on);
    // Re-sends the three switches, view sound first.
    static void SetVolumeStatus();
    static void SetHUDHeight(int height) { m_hudHeight = height; }
    static void SetGameLoaded(bool loaded) { gameLoaded = loaded; }
    static bool GetGameLoaded() { return gameLoaded; }
    // The device turned (auto-rotate mode only): re-lays the engine and tells the game.
    static void DidRotateView(bool portrait);

    // Kept for the Java side's older calls; they do nothing.
    static void UseAndroidWebViewClass(std::string className);
    static void ShowGameView() {}
    static void EvaluateScript() {}
    static void URLContentLoaded() {}
    static void ReCreateHUD() {}

    // Read access to the state for the host screen, the intake and tests.
    static const std::string& GetJavaClass() { return m_java_class; }
    static const std::string& GetURL() { return m_url; }
    static const std::string& GetCasino() { return m_casino; }
    static const std::string& GetLoadingImage() { return m_loading_image; }
    static int GetJsGameType() { return m_js_game_type; }
    static int GetHUDHeight() { return m_hudHeight; }
    static bool GetVolume() { return m_volume; }
    static bool GetMusicVolume() { return music_volume; }
    static bool GetSFXVolume() { return sfx_volume; }
    static bool GetViewLoaded() { return m_loaded; }
    static int GetHiddenCount() { return m_hidden_count; }
    static bool GetUseWideScreenLayout() { return m_useWideScreenLayout; }
    static bool GetIsKVRodirizade() { return m_isKVRodirizade; }
    // Marks a view as created (or not) and clears the hides, as a load does.
    static void SetViewLoaded(bool loaded);
    // Every setting above back to its value at library load.
    static void ResetBridgeState();

private:
    // Java Reload, or, for an address with a launch stamp, the view created
    // again on the address stamped anew.
    static void ReloadPage();

    static std::string m_java_class;
    static std::string m_url;
    static std::string m_casino;
    static std::string m_loading_image;
    static int m_js_game_type;
    static int m_hudHeight;
    static bool m_volume;
    static bool music_volume;
    static bool sfx_volume;
    static bool m_loaded;
    static bool gameLoaded;
    static int m_hidden_count;
    static bool m_useWideScreenLayout;
    static bool m_isKVRodirizade;
};

}  // namespace fennics

// The C functions that call the Java class's static methods; each does
// nothing when its method cannot be found.
ZBR_JNI_BEGIN
void LoadGameJni(const char* webViewClass, const char* url, int width, int height, bool needsNativeHUD,
                 int screenHeightOffset, bool wideScreenLayout, bool playerIdInURL, int viewOption,
                 bool autoRotate);
void ShowGameJni();
void HideGameJni();
void RemoveGameJni();
void SetSlotMachineConfigurationJni(const char* script);
void SetVolumeJni(int on);
void SetSFXVolumeJni(int on);
void SetMusicVolumeJni(int on);
void ReloadJni();
void PostMessagesToKSMachineJni(const char* message);
void LoadURLInBackgroundJNI(const char* url);
void UnloadURLInBackgroundJNI();
void EnableAutoRotateJNI();

// The native entry points the Java class calls, on its own threads.
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeJSCallBack(jni::Env* env, jni::jobject caller,
                                                                     jni::jstring message);
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeGameLoaded(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHUDOrientationChanged(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHandleRenderProcessGone(jni::Env* env,
                                                                                  jni::jobject caller);
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeOrientationChanged(jni::Env* env,
                                                                             jni::jobject caller,
                                                                             jni::jboolean portrait);
ZBR_JNI_END
