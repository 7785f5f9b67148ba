/*
 * Passes help desk calls to static methods of one Java class and announces the start and end of a
 * support session. Calls that take only texts go straight through CallStaticVoid; those with a
 * configuration resolve the method first, then build the Java arguments, then call.
 */
#include "platform/sdk/KSHelpShiftManagerJni.h"

#include "support/helpdesk/HelpshiftUtil.h"

namespace {

const char kHelpShiftClass[] = "com/zobrin/zbrjavalib/KSHelpShiftManager";

jnicall::Adopt ConfigMap(jni::Env* env, engine::Dictionary* config) {
    return jnicall::Adopt{kestova::HelpshiftUtil::convertDictionaryToHashMap(env, config)};
}

// Converts only once the method is known to exist.
void ShowWithConfig(const char* method, engine::Dictionary* config) {
    jnicall::ResolvedStaticMethod resolved(kHelpShiftClass, method, "(Ljava/util/HashMap;)V");
    // A method that cannot be resolved ends the call silently; the caller gets no sign that
    // nothing was shown.
    if (!resolved.valid()) return;
    // A named local, so the Java map stays held until after the call below.
    jnicall::JavaArg map(resolved.env(), ConfigMap(resolved.env(), config));
    resolved.CallVoid({map.value()});
}

}  // namespace

ZBR_JNI_BEGIN

void KSHelpShiftInitialiseJni(const char*, const char*, const char*) {}

void ShowFAQsJni(engine::Dictionary* config) {
    ShowWithConfig("ShowFAQs", config);
}

void ShowConversationWithConfigJni(engine::Dictionary* config) {
    ShowWithConfig("ShowConversationWithConfig", config);
}

// Repeats the steps of ShowWithConfig because its Java method takes a string ahead of the map.
void ShowFAQSectionJni(const char* sectionId, engine::Dictionary* config) {
    jnicall::ResolvedStaticMethod resolved(kHelpShiftClass, "ShowFAQSection",
                                           "(Ljava/lang/String;Ljava/util/HashMap;)V");
    if (!resolved.valid()) return;
    jnicall::JavaArg section(resolved.env(), sectionId);
    jnicall::JavaArg map(resolved.env(), ConfigMap(resolved.env(), config));
    resolved.CallVoid({section.value(), map.value()});
}

void ShowFAQInLoadingJni(const char* text) {
    jnicall::CallStaticVoid(kHelpShiftClass, "ShowFAQInLoading", "(Ljava/lang/String;)V", text);
}

void SetUserIdentifierJni(const char* userId, const char* firstName, const char* email) {
    jnicall::CallStaticVoid(kHelpShiftClass, "SetUserIdentifier",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", userId, firstName,
                            email);
}

void Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionStarted(jni::Env*, jni::jobject) {
    // The name is a literal, so listeners must register with exactly this text.
    jnicall::PostFromJava("HSSessionStarted");
}

void Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionEnded(jni::Env*, jni::jobject) {
    jnicall::PostFromJava("HSSessionEnded");
}

ZBR_JNI_END
