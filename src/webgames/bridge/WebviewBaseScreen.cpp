#include "webgames/bridge/WebviewBaseScreen.h"

#include "engine/Log.h"
#include "platform/JniCall.h"

namespace fennics {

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

void WebviewBaseScreen::LoadWebView(std::string, std::string, std::string, std::string, std::string, int, bool,
                                    int, std::string, bool, bool, bool, bool, int, std::string, std::string,
                                    bool, bool, bool, bool) {}

void WebviewBaseScreen::UnloadWebView() {
    engine::log("[WebviewBaseScreen] UnloadWebView");
}

void WebviewBaseScreen::HideGame(bool) {
    if (!m_loaded) return;
    if (m_hidden_count == 0) jnicall::CallStaticVoid(kJavaClass, "HideView", "()V");
    ++m_hidden_count;
}

void WebviewBaseScreen::ShowGame(bool) {
    if (!m_loaded) return;
    if (m_hidden_count > 0) --m_hidden_count;
    if (m_hidden_count == 0) jnicall::CallStaticVoid(kJavaClass, "ShowView", "()V");
}

void WebviewBaseScreen::SetViewLoaded(bool loaded) {
    m_loaded = loaded;
    m_hidden_count = 0;
}

void WebviewBaseScreen::WebViewLoaded() {}
void WebviewBaseScreen::RemoveLoadingView() {}
void WebviewBaseScreen::SetSlotMachineConfiguration(std::string) {}
void WebviewBaseScreen::Reload(bool) {}
void WebviewBaseScreen::ForceReload(bool) {}
void WebviewBaseScreen::LoadURLInBackground(std::string) {}
void WebviewBaseScreen::UnloadURLInBackground() {}
void WebviewBaseScreen::PostMessagesToKSMachine(std::string) {}
void WebviewBaseScreen::EnableAutoRotate() {}
void WebviewBaseScreen::SetVolume(bool on) {
    m_volume = on;
}
void WebviewBaseScreen::SetMusicVolume(bool on) {
    music_volume = on;
}
void WebviewBaseScreen::SetSFXVolume(bool on) {
    sfx_volume = on;
}
void WebviewBaseScreen::SetVolumeStatus() {}
void WebviewBaseScreen::DidRotateView(bool) {}
void WebviewBaseScreen::UseAndroidWebViewClass(std::string) {}

}  // namespace fennics

ZBR_JNI_BEGIN

void LoadGameJni(const char*, const char*, int, int, bool, int, bool, bool, int, bool) {}
void ShowGameJni() {}
void HideGameJni() {}
void RemoveGameJni() {}
void SetSlotMachineConfigurationJni(const char*) {}
void SetVolumeJni(int) {}
void SetSFXVolumeJni(int) {}
void SetMusicVolumeJni(int) {}
void ReloadJni() {}
void PostMessagesToKSMachineJni(const char*) {}
void LoadURLInBackgroundJNI(const char*) {}
void UnloadURLInBackgroundJNI() {}
void EnableAutoRotateJNI() {}

void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeJSCallBack(jni::Env*, jni::jobject, jni::jstring) {}
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeGameLoaded(jni::Env*, jni::jobject) {}
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHUDOrientationChanged(jni::Env*, jni::jobject) {}
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHandleRenderProcessGone(jni::Env*, jni::jobject) {}
void Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeOrientationChanged(jni::Env*, jni::jobject,
                                                                             jni::jboolean) {}

ZBR_JNI_END
