/*
 * Forwards HUD changes from native code to static Java methods and turns Java button taps into a
 * posted notification. On the way out, a bridge method passes its strings as C pointers, converts
 * a value where Java wants another form, and calls a free wrapper that names the Java class,
 * method and type descriptor. On the way back, the JNI entry point converts the Java string and
 * gives it to OnNativeButtonHit. The bridge stores nothing, so no call depends on an earlier one
 * here.
 */
#include "platform/NativeHUDBridge.h"

namespace {
// The wrappers below use this class, except ShowHiddenHUDIfPresentJni and HideHUDIfPresentJni,
// which go to the web game screen.
const char kGenericUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kWebGameScreenClass[] = "com/zobrin/zbrjavalib/NativeWebGameScreen";
}  // namespace

namespace kestova {

// C++ makes the first initialisation of a local static thread-safe. That matters here because a
// button tap may be the first caller, on a Java thread.
NativeHUDBridge* NativeHUDBridge::getInstance() {
    static NativeHUDBridge* instance = new NativeHUDBridge();  // lives for the process
    return instance;
}

void NativeHUDBridge::UpdateHudLabel(const std::string& name, const std::string& text, int sizeClass) {
    UpdateHudLabelStringJni(name.c_str(), text.c_str(), sizeClass);
}

void NativeHUDBridge::SetMetreProgression(const std::string& name, float fraction, bool flag, int64_t level,
                                          int64_t updatedLevel) {
    // Single precision, then toward zero: 0.999 shows 99, 1.0 shows 100.
    float percent = fraction * 100.0f;
    // Nothing is clamped: a fraction of 0.5 goes out as 50, and 1.25 as 125. The two levels are
    // passed on as they are and play no part in the percent.
    UpdateMeterProgressionJni(name.c_str(), static_cast<int>(percent), flag, level, updatedLevel);
}

void NativeHUDBridge::SetViewVisiblity(const std::string& name, bool visible) {
    SetViewVisiblityJni(name.c_str(), visible);
}

void NativeHUDBridge::SetViewAnimated(const std::string& name, int, int, float, bool flag) {
    SetViewAnimatedJni(name.c_str(), flag);
}

void NativeHUDBridge::UpdateUserProfilePicture(const std::string& path, bool flag) {
    SetProfilePicJni(path.c_str(), flag ? 1 : 2);
}

void NativeHUDBridge::EnableAllButtons() {
    EnableAllButtonsJni();
}

void NativeHUDBridge::DisableAllButtons() {
    DisableAllButtonsJni();
}

void NativeHUDBridge::OnUserLevelUp() {
    OnUserLevelUpJni();
}

void NativeHUDBridge::UpdatePendingXPProgress() {
    UpdatePendingXPProgressJni();
}

// Java is asked on every call and no value is kept, so the result follows a change in the HUD's
// height.
float NativeHUDBridge::GetNativeHUDHeight() {
    return static_cast<float>(GetNativeHUDHeightJni());
}

void NativeHUDBridge::ShowWebGameHUD() {
    ShowHiddenHUDIfPresentJni();
}

void NativeHUDBridge::HideWebGameHUD() {
    HideHUDIfPresentJni();
}

void NativeHUDBridge::InitializeNativeHUDS(const std::string& name) {
    InitializeNativeHUDSJni(name.c_str());
}

void NativeHUDBridge::InitializeWebGameHUD(const std::string& name) {
    InitializeWebGameHUDJni(name.c_str());
}

void NativeHUDBridge::InitializeRodirizadeGameHUD(const std::string& name) {
    InitializeRodirizadeGameHUDJni(name.c_str());
}

void NativeHUDBridge::InitializePortraitGameHUD(const std::string& name) {
    InitializePortraitGameHUDJni(name.c_str());
}

void NativeHUDBridge::InitializeViewAnimation(const std::string& view, int frames) {
    InitializeViewAnimationJni(view.c_str(), frames);
}

void NativeHUDBridge::ShowLevelUpAnimation(const std::string& view, int level, float duration) {
    ShowLevelUpAnimationJni(view.c_str(), level, duration);
}

void NativeHUDBridge::OnSaleActive() {
    OnSaleActiveJni();
}

void NativeHUDBridge::PerformCustomFunctionInHUD(const std::string& function, const std::string& argument) {
    PerformCustomFunctionInHUDJni(function.c_str(), argument.c_str());
}

void NativeHUDBridge::DestroyPortraitGameHUD() {
    DestroyPortraitGameHUDJni();
}

// May run on a Java thread, so it must not touch the HUD or the engine directly. Subscribers get
// the button's name from the payload.
void NativeHUDBridge::OnNativeButtonHit(const std::string& name) {
    jnicall::PostFromJava(kEventHUDButtonHit, jnicall::NewTypedString(name));
}

}  // namespace kestova

// In each call the descriptor lists the Java parameter types in order, with the return type after
// the closing bracket. JNI finds a method by exact name and descriptor, so a changed argument list
// needs the same change in the descriptor and in the Java method.
ZBR_JNI_BEGIN

void UpdateHudLabelStringJni(const char* name, const char* text, int sizeClass) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "UpdateLabel", "(Ljava/lang/String;Ljava/lang/String;I)V",
                            name, text, sizeClass);
}

// After the string, IZJJ reads int, boolean, long, long. Both levels stay int64_t because a Java
// long has 64 bits.
void UpdateMeterProgressionJni(const char* name, int percent, bool flag, int64_t level,
                               int64_t updatedLevel) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "UpdateMeterTo", "(Ljava/lang/String;IZJJ)V", name, percent,
                            flag, level, updatedLevel);
}

// The spelling of UpdateViewVisiblityTo is part of the lookup, so it can change only together with
// the Java method.
void SetViewVisiblityJni(const char* name, bool visible) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "UpdateViewVisiblityTo", "(Ljava/lang/String;Z)V", name,
                            visible);
}

void SetViewAnimatedJni(const char* name, bool flag) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "SetViewAnimated", "(Ljava/lang/String;Z)V", name, flag);
}

void SetProfilePicJni(const char* path, int mode) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "SetUserProfilePicture", "(Ljava/lang/String;I)V", path,
                            mode);
}

void EnableAllButtonsJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "EnableAllButtons", "()V");
}

void DisableAllButtonsJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "DisableAllButtons", "()V");
}

void OnUserLevelUpJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "OnUserLevelUp", "()V");
}

void UpdatePendingXPProgressJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "UpdatePendingXPProgress", "()V");
}

int GetNativeHUDHeightJni() {
    return jnicall::CallStaticInt(kGenericUtilsClass, "ReturnNativeHUDHeight", "()I");
}

void ShowHiddenHUDIfPresentJni() {
    jnicall::CallStaticVoid(kWebGameScreenClass, "ShowHUD", "()V");
}

void HideHUDIfPresentJni() {
    jnicall::CallStaticVoid(kWebGameScreenClass, "HideHUD", "()V");
}

void InitializeNativeHUDSJni(const char* name) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "InitializeNativeHUDS", "(Ljava/lang/String;)V", name);
}

void InitializeWebGameHUDJni(const char* name) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "InitializeWebGameHUD", "(Ljava/lang/String;)V", name);
}

void InitializeRodirizadeGameHUDJni(const char* name) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "InitializeRodirizadeGameHUD", "(Ljava/lang/String;)V", name);
}

void InitializePortraitGameHUDJni(const char* name) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "InitializePortraitGameHUD", "(Ljava/lang/String;)V", name);
}

void InitializeViewAnimationJni(const char* view, int frames) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "InitializeViewAnimation", "(Ljava/lang/String;I)V", view,
                            frames);
}

void ShowLevelUpAnimationJni(const char* view, int level, float duration) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "ShowLevelUpAnimation", "(Ljava/lang/String;IF)V", view,
                            level, duration);
}

void OnSaleActiveJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "OnSaleActive", "()V");
}

// Both arguments are strings, so neither the compiler nor the descriptor would notice a swap; the
// function name goes first.
void PerformCustomFunctionInHUDJni(const char* function, const char* argument) {
    jnicall::CallStaticVoid(kGenericUtilsClass, "PerformCustomFunctionInHUD",
                            "(Ljava/lang/String;Ljava/lang/String;)V", function, argument);
}

void DestroyPortraitGameHUDJni() {
    jnicall::CallStaticVoid(kGenericUtilsClass, "DestroyPortraitGameHUD", "()V");
}

// JNI derives this symbol from the package, class and method, here KSGenericHUD and not a class
// the wrappers call, so renaming either side alone breaks the link. The jstring is a local
// reference, valid only until this function returns, so it becomes a native string before anything
// is posted.
void Java_com_zobrin_zbrjavalib_KSGenericHUD_nativeHUDButtonHit(jni::Env* env, jni::jobject,
                                                                jni::jstring buttonName) {
    kestova::NativeHUDBridge::getInstance()->OnNativeButtonHit(jnicall::ToNativeString(env, buttonName));
}

ZBR_JNI_END
