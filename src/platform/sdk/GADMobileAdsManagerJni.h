// Bridge to the Java class GADMobileAdsManager, which starts the ad
// mediation SDKs: the start-up wrapper and the entry point that announces the
// SDKs are ready ("GADMobileAdsSDKInitialized"). Keeps no state.
#pragma once

#include "framework/core/JniCall.h"

ZBR_JNI_BEGIN

void InitializeNetworkSDKsJni();

// Java thread.
void Java_com_zobrin_zbrjavalib_GADMobileAdsManager_nativeNetworkSDKsInitializationCallBack(
    jni::Env* env, jni::jobject caller);

ZBR_JNI_END
