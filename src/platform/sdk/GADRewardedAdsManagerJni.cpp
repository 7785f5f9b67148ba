/*
 * Passes rewarded video and survey requests to static Java methods, each picked by its name and
 * JNI type descriptor, and turns Java's callbacks into notifications. The request and show
 * wrappers return nothing, so what becomes of an ad is reported through the entry points at the
 * end. Those post a bare name, except the one for a close with reward, which builds a dictionary
 * of two texts and posts that along. Nothing is cached, so the ready checks and name getters ask
 * Java anew on each call.
 */
#include "platform/sdk/GADRewardedAdsManagerJni.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"

#include <cstdio>
#include <string>

namespace {

// Slash form, as JNI class lookups need; it has to follow the Java class if that is moved or
// renamed.
const char kRewardedClass[] = "com/zobrin/zbrjavalib/GADRewardedAdsManager";

// "%f": six decimals, so 10 reads 10.000000. Sized to the result, since a
// huge amount has hundreds of digits.
std::string FormatRewardPoints(double amount) {
    // Given no buffer, snprintf only reports the length it would write, without the terminator: 9
    // for "10.000000".
    int length = std::snprintf(nullptr, 0, "%f", amount);
    // A negative length means the formatting failed; the reward then carries an empty text.
    if (length <= 0) return std::string();
    // One char more for the terminator snprintf writes, so 10 for a length of 9; without it the
    // last digit would be cut off.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%f", amount);
    // Takes the terminator out of the string's own length, back to 9, so it does not travel as
    // part of the text.
    text.resize(static_cast<size_t>(length));
    return text;
}

// Creates an engine string, files it under the key, then gives up the reference created here, so
// the dictionary is left to hold it.
void SetOwnedString(engine::Dictionary* dictionary, const std::string& text, const char* key) {
    engine::String* value = jnicall::NewEngineString(text);
    dictionary->setObject(value, key);
    value->release();
}

}  // namespace

ZBR_JNI_BEGIN

void InitializeGADJni() {
    jnicall::CallStaticVoid(kRewardedClass, "InitializeGAD", "()V");
}

void SetGADAdUnitIDJni(const char* adUnitId) {
    jnicall::CallStaticVoid(kRewardedClass, "SetGADAdUnitID", "(Ljava/lang/String;)V", adUnitId);
}

void RequestRewardedVideoJni() {
    jnicall::CallStaticVoid(kRewardedClass, "RequestRewardedVideo", "()V");
}

void RefreshRewardedVideoJni() {
    jnicall::CallStaticVoid(kRewardedClass, "RefreshRewardedVideo", "()V");
}

// The Java name starts in lower case here and in ShowSurveyJni, unlike the other methods; JNI
// lookup is case-sensitive.
void ShowVideoJni() {
    jnicall::CallStaticVoid(kRewardedClass, "showRewardedVideo", "()V");
}

bool IsVideoReadyToPlayJni() {
    return jnicall::CallStaticBool(kRewardedClass, "IsVideoReadyToPlay", "()Z");
}

std::string GetAdNetWorkNameJni() {
    return jnicall::CallStaticString(kRewardedClass, "GetAdNetWorkName", "()Ljava/lang/String;");
}

void GADInitializeAdColonyJni(const char* first, const char* second) {
    jnicall::CallStaticVoid(kRewardedClass, "GADInitializeAdColony",
                            "(Ljava/lang/String;Ljava/lang/String;)V", first, second);
}

void ConfigureWithApplicationIDJni(const char* applicationId) {
    jnicall::CallStaticVoid(kRewardedClass, "ConfigureWithApplication", "(Ljava/lang/String;)V",
                            applicationId);
}

// Three parameters share one type, so neither the compiler nor the descriptor notices if two texts
// are swapped.
void InitialisePollfishSurveyWithAdUnitIDJni(const char* first, const char* second, const char* third,
                                             bool flag) {
    jnicall::CallStaticVoid(kRewardedClass, "InitialisePollfishSurveyParams",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V", first, second,
                            third, flag);
}

void RequestRewardedSurveyJni() {
    jnicall::CallStaticVoid(kRewardedClass, "RequestRewardedSurvey", "()V");
}

bool IsSurveyReadyToPlayJni() {
    return jnicall::CallStaticBool(kRewardedClass, "IsSurveyReadyToPlay", "()Z");
}

void ShowSurveyJni() {
    jnicall::CallStaticVoid(kRewardedClass, "showSurvey", "()V");
}

std::string GetSurveyNetWorkNameJni() {
    return jnicall::CallStaticString(kRewardedClass, "GetSurveyNetWorkName", "()Ljava/lang/String;");
}

void ShowDebuggerJni() {
    jnicall::CallStaticVoid(kRewardedClass, "ShowDebugger", "()V");
}

// The symbol spells the Java package, class and method, which is how the JVM finds a native method
// by default; renaming one side alone breaks the link.
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdReceivedCallBack(jni::Env*,
                                                                                       jni::jobject) {
    jnicall::PostFromJava("RewardBasedVideoAdReceived");
}

void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardBasedVideoAdFailToLoadCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("RewardBasedVideoAdFailToLoad");
}

void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdOpenedCallBack(jni::Env*,
                                                                                     jni::jobject) {
    jnicall::PostFromJava("RewardBasedVideoAdOpened");
}

// A close without reward data has its own name, so an observer of this one does not hear
// "RewardBasedVideoAdClosedWithReward".
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack(jni::Env*,
                                                                                     jni::jobject) {
    jnicall::PostFromJava("RewardBasedVideoAdClosedNotification");
}

void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdLeftApplicationCallBack(jni::Env*,
                                                                                              jni::jobject) {
    jnicall::PostFromJava("RewardBasedVideoAdWillLeaveApplication");
}

void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedSurveyLoadedCallBack(jni::Env*,
                                                                                         jni::jobject) {
    jnicall::PostFromJava("RewardedSurveyReceived");
}

void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack(
    jni::Env* env, jni::jobject, jni::jstring rewardType, jni::jdouble rewardAmount) {
    // Owned, not autoreleased: this runs on a Java thread.
    engine::Dictionary* reward = new engine::Dictionary();
    // The Java string is copied into native text now, because its reference is only good until
    // this call returns.
    SetOwnedString(reward, jnicall::ToNativeString(env, rewardType), "rewardType");
    SetOwnedString(reward, FormatRewardPoints(rewardAmount), "rewardPoints");
    // Only the latest reward counts: a reward still queued is replaced.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "RewardBasedVideoAdClosedWithReward", reward, true);
    // Gives up the reference from the new above; it has to follow the post, which still uses the
    // pointer.
    reward->release();
}

ZBR_JNI_END
