/*
 * Passes session start, event tracking and attribution queries to static Java methods, and reports
 * attribution changes back as a notification. That notification carries no data: an observer
 * fetches what it needs afterwards through the parameter getter, which reads from Java on each
 * call.
 */
#include "platform/sdk/KSAppsFlyerManagerJni.h"

namespace {
const char kAppsFlyerClass[] = "com/zobrin/zbrjavalib/KSAppsFlyerManager";
// Shared by both entry points below, so observers cannot tell which callback fired. The spelling
// is part of the name they match.
const char kAttributionUpdate[] = "ADJ_ATRIBUTION_UPDATE";
}  // namespace

ZBR_JNI_BEGIN

void KSAppsFlyerStartSessionJni(int sdkMode, const char* customerUserId) {
    jnicall::CallStaticVoid(kAppsFlyerClass, "StartSession", "(ILjava/lang/String;)V", sdkMode,
                            customerUserId);
}

void SetCustomerIDJni(const char* customerUserId) {
    jnicall::CallStaticVoid(kAppsFlyerClass, "SetCustomerID", "(Ljava/lang/String;)V", customerUserId);
}

void KSAppsFlyerTrackEventJni(const char* eventName) {
    jnicall::CallStaticVoid(kAppsFlyerClass, "TrackEvent", "(Ljava/lang/String;)V", eventName);
}

// The descriptor lists nine strings, the event name and eight values. Adding or removing a value
// means changing this list, the descriptor and the Java method together, since JNI matches the
// whole descriptor.
void KSAppsFlyerTrackEventWithNameJni(const char* eventName, const char* value1, const char* value2,
                                      const char* value3, const char* value4, const char* value5,
                                      const char* value6, const char* value7, const char* value8) {
    jnicall::CallStaticVoid(kAppsFlyerClass, "TrackEventWithName",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                            "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                            "Ljava/lang/String;)V",
                            eventName, value1, value2, value3, value4, value5, value6, value7, value8);
}

// The index goes to Java unchecked against a range here; Java decides which parameter it selects.
std::string KSGetAppsFlyerAtributionParameterJni(int index) {
    return jnicall::CallStaticString(kAppsFlyerClass, "KSGetAppsFlyerAtributionParameter",
                                     "(I)Ljava/lang/String;", index);
}

std::string KSGetAppsFlyerUIDJni() {
    return jnicall::CallStaticString(kAppsFlyerClass, "KSGetAppsFlyerUID", "()Ljava/lang/String;");
}

void SetAfInstallTriggerEnabledJni(bool enabled) {
    jnicall::CallStaticVoid(kAppsFlyerClass, "SetAfInstallTriggerEnabled", "(Z)V", enabled);
}

void Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionChangedCallback(jni::Env*,
                                                                                             jni::jobject) {
    jnicall::PostFromJava(kAttributionUpdate);
}

// Posts the same name as the callback above, so an observer may run more than once and should
// simply read the parameters again.
void Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionUpdateCallback(jni::Env*,
                                                                                            jni::jobject) {
    jnicall::PostFromJava(kAttributionUpdate);
}

ZBR_JNI_END
