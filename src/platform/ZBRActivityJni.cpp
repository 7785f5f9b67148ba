/*
 * Passes the activity's home and back presses to the screen manager and posts its button taps as
 * notifications.
 */
#include "platform/ZBRActivityJni.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBRScreenManager.h"

ZBR_JNI_BEGIN

void Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleHomeButton(jni::Env*, jni::jobject) {
    // The screen manager may be null; the press is then dropped.
    if (zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager)
        screens->HandleHomeButton();
}

jni::jboolean Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleBackButton(jni::Env*, jni::jobject) {
    engine::log("back : nativeHandleBackButton");
    if (zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager)
        screens->HandleBackButton();
    // Returned even without a screen manager, so a back press is consumed then too.
    return true;
}

void Java_com_zobrin_zbrjavalib_ZBRActivity_nativeButtonHitCallback(jni::Env* env, jni::jobject,
                                                                    jni::jstring buttonName) {
    // The jstring is valid only during this call, so it is converted before posting.
    jnicall::PostFromJava(kestova::kNativeAndroidButtonHit,
                          jnicall::NewTypedString(jnicall::ToNativeString(env, buttonName)));
}

ZBR_JNI_END
