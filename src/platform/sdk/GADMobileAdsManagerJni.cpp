/*
 * Forwards SDK start-up to a static Java method and turns Java's completion callback into a
 * notification, so callers learn of readiness by observing, not from a return value.
 */
#include "platform/sdk/GADMobileAdsManagerJni.h"

namespace {
const char kMobileAdsClass[] = "com/zobrin/zbrjavalib/GADMobileAdsManager";
}  // namespace

ZBR_JNI_BEGIN

void InitializeNetworkSDKsJni() {
    jnicall::CallStaticVoid(kMobileAdsClass, "InitializeNetworkSDKs", "()V");
}

void Java_com_zobrin_zbrjavalib_GADMobileAdsManager_nativeNetworkSDKsInitializationCallBack(jni::Env*,
                                                                                            jni::jobject) {
    jnicall::PostFromJava("GADMobileAdsSDKInitialized");
}

ZBR_JNI_END
