/*
 * Drives a native transition view by forwarding each call to a static method of one Java class.
 * The member functions convert strings to C pointers and call the Jni wrappers further down, which
 * name the Java method and its signature. Control comes back through the two Java_ entry points,
 * which pass a completion value to PostFromJava. The code here keeps no state, so the order of
 * calls is up to the caller, except that adding a view also starts its in transition.
 */
#include "platform/KSNativeTransitionAdapter.h"

#include "platform/KSGenericUtils.h"

namespace {
// Written with slashes, the form JNI uses to look up a class.
const char kTransitionClass[] = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
}  // namespace

namespace kestova {

void KSNativeTransitionAdapter::Show() {
    ShowTransitionViewJni();
}

void KSNativeTransitionAdapter::Hide() {
    HideTransitionViewJni();
}

void KSNativeTransitionAdapter::PushCustomViewToFront() {
    PushCustomViewToFrontJni();
}

void KSNativeTransitionAdapter::RemoveTransitionView() {
    RemoveTransitionViewJni();
}

void KSNativeTransitionAdapter::UpdateLoadingText(const std::string& text) {
    UpdateLoadingTipsTextJni(text.c_str());
}

void KSNativeTransitionAdapter::StartInTransition() {
    StartInTransitionJni();
}

void KSNativeTransitionAdapter::StartOutTransition() {
    StartOutTransitionJni();
}

void KSNativeTransitionAdapter::AddTransitionViewToWindow(const std::string& viewName) {
    // The package id is asked for on each call and is empty when Java cannot answer. Package
    // "com.example.game" and view "IntroView" give "com.example.game.IntroView"; an empty package
    // gives ".IntroView".
    std::string viewClass = KSGenericUtils::GetInstance()->GetPackageId() + "." + viewName;
    AddTransitionViewToWindowJni(viewClass.c_str());
    // Comes after the add, so that the Java side has been given the view before its transition
    // starts.
    StartInTransition();
}

}  // namespace kestova

ZBR_JNI_BEGIN

void ShowTransitionViewJni() {
    jnicall::CallStaticVoid(kTransitionClass, "ShowTransitionView", "()V");
}

void HideTransitionViewJni() {
    jnicall::CallStaticVoid(kTransitionClass, "HideTransitionView", "()V");
}

void PushCustomViewToFrontJni() {
    jnicall::CallStaticVoid(kTransitionClass, "PushCustomViewToFront", "()V");
}

void RemoveTransitionViewJni() {
    jnicall::CallStaticVoid(kTransitionClass, "RemoveTransitionView", "()V");
}

// The signature must match the Java method: one String argument, void result.
void UpdateLoadingTipsTextJni(const char* text) {
    jnicall::CallStaticVoid(kTransitionClass, "UpdateLoadingTipsText", "(Ljava/lang/String;)V", text);
}

void StartInTransitionJni() {
    jnicall::CallStaticVoid(kTransitionClass, "StartInTransition", "()V");
}

void StartOutTransitionJni() {
    jnicall::CallStaticVoid(kTransitionClass, "StartOutTransition", "()V");
}

void AddTransitionViewToWindowJni(const char* viewClass) {
    jnicall::CallStaticVoid(kTransitionClass, "AddTransitionViewToWindow", "(Ljava/lang/String;)V",
                            viewClass);
}

// JNI finds this function by its name, which spells out the Java package, class and method, so
// renaming either side alone breaks the link.
void Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeInTransitionCompleted(jni::Env*,
                                                                                      jni::jobject) {
    jnicall::PostFromJava(kestova::KSNativeTransitionAdapter::KSNativeInTransitionCompleted());
}

void Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeOutTransitionCompleted(jni::Env*,
                                                                                       jni::jobject) {
    jnicall::PostFromJava(kestova::KSNativeTransitionAdapter::KSNativeOutTransitionCompleted());
}

ZBR_JNI_END
