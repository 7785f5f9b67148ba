// The native handle on the Java side's whole-window transition view
// ("com/zobrin/zbrjavalib/KSNativeTransitionAdapter"): show, hide, bring to
// front, remove, the loading-tip text, and the ends of its in- and
// out-transitions, which come back as notifications. No state; the view lives
// on the Java side. Main thread, except the two entry points, which only post.
#pragma once

#include "framework/core/JniCall.h"

#include <string>

namespace kestova {

class KSNativeTransitionAdapter {
public:
    // The notification names; subscribers use these rather than literals.
    static const char* KSNativeInTransitionCompleted() { return "KSNativeInTransitionCompleted"; }
    static const char* KSNativeOutTransitionCompleted() { return "KSNativeOutTransitionCompleted"; }

    static void Show();
    static void Hide();
    static void PushCustomViewToFront();
    static void RemoveTransitionView();
    // Passed unchanged; " " is how the text is cleared.
    static void UpdateLoadingText(const std::string& text);
    static void StartInTransition();
    static void StartOutTransition();
    // The view's class is the app package id, ".", and the view name; the
    // in-transition starts right after.
    static void AddTransitionViewToWindow(const std::string& viewName);
};

}  // namespace kestova

ZBR_JNI_BEGIN

void ShowTransitionViewJni();
void HideTransitionViewJni();
void PushCustomViewToFrontJni();
void RemoveTransitionViewJni();
void UpdateLoadingTipsTextJni(const char* text);
void StartInTransitionJni();
void StartOutTransitionJni();
void AddTransitionViewToWindowJni(const char* viewClass);

void Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeInTransitionCompleted(jni::Env* env,
                                                                                      jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeOutTransitionCompleted(jni::Env* env,
                                                                                       jni::jobject caller);

ZBR_JNI_END
