// Mirrors the native HUD into the Java HUD drawn over a running web game:
// labels, meters, views, the profile picture and button states go to
// "com/zobrin/zbrjavalib/KSGenericUtils", showing and hiding to
// "com/zobrin/zbrjavalib/NativeWebGameScreen", and taps on the Java HUD's
// buttons come back as "EventHUDButtonHit". One instance for the process,
// created on first use and never destroyed; it keeps no state. Main thread,
// except the button-hit entry point, which only posts.
#pragma once

#include "framework/core/JniCall.h"

#include <cstdint>
#include <string>

namespace kestova {

class NativeHUDBridge {
public:
    static constexpr const char* kEventHUDButtonHit = "EventHUDButtonHit";

    static NativeHUDBridge* getInstance();

    // The size class is the one the HUD computed for a currency amount (0 for other texts).
    void UpdateHudLabel(const std::string& name, const std::string& text, int sizeClass);
    // The fraction (1.0 is a full meter) goes as a whole percent, truncated.
    void SetMetreProgression(const std::string& name, float fraction, bool flag, int64_t level,
                             int64_t updatedLevel);
    void SetViewVisiblity(const std::string& name, bool visible);
    // Only the name and the flag reach the Java HUD.
    void SetViewAnimated(const std::string& name, int first, int second, float number, bool flag);
    // The picture's path or link ("" for none); the Java mode is 1 with the flag, else 2.
    void UpdateUserProfilePicture(const std::string& path, bool flag);
    void EnableAllButtons();
    void DisableAllButtons();
    void OnUserLevelUp();
    void UpdatePendingXPProgress();
    // In pixels, unscaled; 0 without a Java HUD.
    float GetNativeHUDHeight();
    void ShowWebGameHUD();
    void HideWebGameHUD();
    // Posts "EventHUDButtonHit" with a typed string of the name; any thread.
    void OnNativeButtonHit(const std::string& name);

    // Set-up steps that the Java HUD of this platform does without: each goes
    // to the "KSGenericUtils" method of its own name, which the app does not
    // have, so nothing happens (the stand-in records them).
    void InitializeNativeHUDS(const std::string& name);
    void InitializeWebGameHUD(const std::string& name);
    void InitializeRodirizadeGameHUD(const std::string& name);
    void InitializePortraitGameHUD(const std::string& name);
    void InitializeViewAnimation(const std::string& view, int frames);
    void ShowLevelUpAnimation(const std::string& view, int level, float duration);
    void OnSaleActive();
    void PerformCustomFunctionInHUD(const std::string& function, const std::string& argument);
    void DestroyPortraitGameHUD();

private:
    NativeHUDBridge() = default;
};

}  // namespace kestova

ZBR_JNI_BEGIN

void UpdateHudLabelStringJni(const char* name, const char* text, int sizeClass);
void UpdateMeterProgressionJni(const char* name, int percent, bool flag, int64_t level, int64_t updatedLevel);
void SetViewVisiblityJni(const char* name, bool visible);
void SetViewAnimatedJni(const char* name, bool flag);
void SetProfilePicJni(const char* path, int mode);
void EnableAllButtonsJni();
void DisableAllButtonsJni();
void OnUserLevelUpJni();
void UpdatePendingXPProgressJni();
int GetNativeHUDHeightJni();
void ShowHiddenHUDIfPresentJni();
void HideHUDIfPresentJni();
void InitializeNativeHUDSJni(const char* name);
void InitializeWebGameHUDJni(const char* name);
void InitializeRodirizadeGameHUDJni(const char* name);
void InitializePortraitGameHUDJni(const char* name);
void InitializeViewAnimationJni(const char* view, int frames);
void ShowLevelUpAnimationJni(const char* view, int level, float duration);
void OnSaleActiveJni();
void PerformCustomFunctionInHUDJni(const char* function, const char* argument);
void DestroyPortraitGameHUDJni();

void Java_com_zobrin_zbrjavalib_KSGenericHUD_nativeHUDButtonHit(jni::Env* env, jni::jobject caller,
                                                                jni::jstring buttonName);

ZBR_JNI_END
