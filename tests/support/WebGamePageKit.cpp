/*
 * Connects the web view's page to the native functions that Java would call, then lets tests read
 * back what was posted to it. InstallWebGamePage comes first; the readers all go through
 * PostedToPage, which takes the texts from the one shared page.
 */
#include "support/WebGamePageKit.h"

#include "framework/core/ZBRDeploymentSettings.h"
#include "support/JsonRpcTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <json/json.h>

#include <sstream>

namespace zbrtest {

void InstallWebGamePage() {
    // The settings must be loaded before SigningSecret reads the secret from them further down.
    UseDeploymentSettings();
    webview::NativeEntryPoints entries;
    entries.jsCallBack = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeJSCallBack;
    entries.gameLoaded = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeGameLoaded;
    entries.hudOrientationChanged =
        &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHUDOrientationChanged;
    entries.renderProcessGone = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeHandleRenderProcessGone;
    entries.orientationChanged = &Java_com_zobrin_zbrjavalib_NativeWebGameScreen_nativeOrientationChanged;
    webview::installWebGameScreen(entries);
    Page().setSecret(SigningSecret());
}

webview::WebGamePage& Page() {
    return webview::WebGamePage::get();
}

std::vector<webview::ReceivedText> PostedToPage() {
    return Page().received();
}

std::vector<std::string> PostedEvents() {
    std::vector<std::string> events;
    for (const webview::ReceivedText& text : PostedToPage()) events.push_back(text.event);
    return events;
}

bool PageReceivedPostMessage(const std::string& name, const std::string& message) {
    for (const webview::ReceivedText& text : PostedToPage()) {
        if (text.event != "post_message") continue;
        Json::Value parsed;
        // A "post_message" text has to be a JSON object, since the stream operator throws on text
        // that doesn't parse.
        std::istringstream(text.text) >> parsed;
        // Both fields must match exactly; a near match is passed over and the search goes on to
        // later texts.
        if (parsed["name"] == name && parsed["message"] == message) return true;
    }
    return false;
}

std::string SigningSecret() {
    return zobrin::ZBRDeploymentSettings::GetString(fennics::FennicManager::kSigningSecretSetting);
}

}  // namespace zbrtest
