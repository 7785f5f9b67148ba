/*
 * Plays both directions of the web view's Java boundary. Outgoing calls look up a static method by
 * name and signature and release the local references made for it; incoming ones arrive at the
 * Record functions, which append to one process-wide list under a lock. That list lasts from test
 * to test until ForgetDeliveries empties it.
 */
#include "support/WebGameScreenCalls.h"

#include "webview/WebGameScreen.h"

#include <gtest/gtest.h>

#include <mutex>

namespace zbrtest {

namespace {

std::mutex g_lock;
std::vector<DeliveredText> g_delivered;

}  // namespace

void RecordDelivered(const std::string& what) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_delivered.push_back({what, std::this_thread::get_id()});
}

std::vector<DeliveredText> RecordedDeliveries() {
    std::lock_guard<std::mutex> guard(g_lock);
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // recording.
    return g_delivered;
}

void ForgetDeliveries() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_delivered.clear();
}

void RecordJSCallBack(jni::Env* env, jni::jobject, jni::jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The characters are copied into a string before they are released below; a null pointer is
    // recorded as "<null>", as a string can't be built from it.
    RecordDelivered(chars ? chars : "<null>");
    env->ReleaseStringUTFChars(text, chars);
}

void RecordGameLoaded(jni::Env*, jni::jobject) {
    RecordDelivered("loaded");
}

void RecordHUDTurned(jni::Env*, jni::jobject) {
    RecordDelivered("hud");
}

void RecordRenderProcessGone(jni::Env*, jni::jobject) {
    RecordDelivered("gone");
}

void RecordOrientationChanged(jni::Env*, jni::jobject, jni::jboolean portrait) {
    RecordDelivered(portrait ? "portrait" : "landscape");
}

void CallWebGameScreen(const char* method, const char* signature, const std::vector<jni::jvalue>& args,
                       const std::vector<jni::jobject>& strings) {
    jni::MethodInfo info;
    // ASSERT_TRUE returns from this function alone, so the calling test continues after a failed
    // lookup unless it checks for the failure.
    ASSERT_TRUE(jni::getStaticMethodInfo(info, webview::kJavaClass, method, signature)) << method;
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, args);
    // The arguments refer to these strings, so they are released only once the call has returned.
    for (jni::jobject made : strings) info.env->DeleteLocalRef(made);
    info.env->DeleteLocalRef(info.classID);
}

void CallWebGameScreenWithText(const char* method, const std::string& text) {
    jni::Env* env = jni::getEnv();
    jni::jobject string = env->NewStringUTF(text.c_str());
    CallWebGameScreen(method, "(Ljava/lang/String;)V", {jni::jvalue(string)}, {string});
}

void CreateWebView(const std::string& url, const WebViewShape& shape) {
    jni::Env* env = jni::getEnv();
    jni::jobject cls = env->NewStringUTF("com.zobrin.zbrjavalib.ChromeWebGameView");
    jni::jobject address = env->NewStringUTF(url.c_str());
    // The ten arguments must follow the signature's order and types: two strings, width, height, a
    // boolean, the height offset, two booleans, the option 2 and the auto-rotate flag.
    CallWebGameScreen("CreateView", "(Ljava/lang/String;Ljava/lang/String;IIZIZZIZ)V",
                      {jni::jvalue(cls), jni::jvalue(address), jni::jvalue(shape.width),
                       jni::jvalue(shape.height), jni::jvalue(true), jni::jvalue(shape.heightOffset),
                       jni::jvalue(false), jni::jvalue(false), jni::jvalue(2), jni::jvalue(shape.autoRotate)},
                      {cls, address});
}

}  // namespace zbrtest
