// The entry points of the app's activity ("com/zobrin/zbrjavalib/ZBRActivity"):
// the device's home and back buttons go to the screen manager, and taps on
// buttons the Java side draws become "kNativeAndroidButtonHit" for the casino
// manager. Home acts at once, so the activity calls it on the rendering
// thread; back and button taps only post and may come on any thread.
#pragma once

#include "framework/core/JniCall.h"

namespace kestova {
constexpr const char* kNativeAndroidButtonHit = "kNativeAndroidButtonHit";
}  // namespace kestova

ZBR_JNI_BEGIN

void Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleHomeButton(jni::Env* env, jni::jobject caller);
// Always true, so the activity never applies its own back behaviour.
jni::jboolean Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleBackButton(jni::Env* env,
                                                                            jni::jobject caller);
void Java_com_zobrin_zbrjavalib_ZBRActivity_nativeButtonHitCallback(jni::Env* env, jni::jobject caller,
                                                                    jni::jstring buttonName);

ZBR_JNI_END
