// Test support for the web view's Java class stand-in, played as the library's
// wrappers play it: static calls by name and signature, a view made with a
// launch address, and the texts the page delivers to the native entry points,
// recorded with the thread each came on.
#pragma once

#include "java/Jni.h"

#include <string>
#include <thread>
#include <vector>

namespace zbrtest {

struct DeliveredText {
    std::string what;
    std::thread::id thread;
};

// Any thread: the page delivers from a thread of the Java side.
void RecordDelivered(const std::string& what);
std::vector<DeliveredText> RecordedDeliveries();
void ForgetDeliveries();

// Entry points that record what they receive: the text itself, or a name
// ("loaded", "hud", "gone", "portrait"/"landscape").
void RecordJSCallBack(jni::Env* env, jni::jobject, jni::jstring text);
void RecordGameLoaded(jni::Env*, jni::jobject);
void RecordHUDTurned(jni::Env*, jni::jobject);
void RecordRenderProcessGone(jni::Env*, jni::jobject);
void RecordOrientationChanged(jni::Env*, jni::jobject, jni::jboolean portrait);

// Calls a static method of the class; `strings` are local references the call
// made, released after it.
void CallWebGameScreen(const char* method, const char* signature, const std::vector<jni::jvalue>& args,
                       const std::vector<jni::jobject>& strings = {});
void CallWebGameScreenWithText(const char* method, const std::string& text);

struct WebViewShape {
    int width = 960;
    int height = 540;
    bool autoRotate = false;
    // How far above the window's bottom the view stands.
    int heightOffset = 0;
};
// "CreateView" for the Chrome view class at `url`, option 2.
void CreateWebView(const std::string& url, const WebViewShape& shape = {});

}  // namespace zbrtest
