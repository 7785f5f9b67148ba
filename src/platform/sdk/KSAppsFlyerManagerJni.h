// Bridge to the Java class KSAppsFlyerManager (attribution): the session
// start, event tracking, the install trigger, the device id and the
// attribution parameters, and the two entry points of attribution changes,
// which both post "ADJ_ATRIBUTION_UPDATE". Keeps no state.
#pragma once

#include "framework/core/JniCall.h"

#include <string>

ZBR_JNI_BEGIN

void KSAppsFlyerStartSessionJni(int sdkMode, const char* customerUserId);
void SetCustomerIDJni(const char* customerUserId);
void KSAppsFlyerTrackEventJni(const char* eventName);
// The event name, then eight value texts in the caller's order.
void KSAppsFlyerTrackEventWithNameJni(const char* eventName, const char* value1, const char* value2,
                                      const char* value3, const char* value4, const char* value5,
                                      const char* value6, const char* value7, const char* value8);
// Index 0 is the whole attribution data; "" when Java has none.
std::string KSGetAppsFlyerAtributionParameterJni(int index);
std::string KSGetAppsFlyerUIDJni();
void SetAfInstallTriggerEnabledJni(bool enabled);

// Entry points; Java threads. Post "ADJ_ATRIBUTION_UPDATE" without payload.
void Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionChangedCallback(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionUpdateCallback(
    jni::Env* env, jni::jobject caller);

ZBR_JNI_END
