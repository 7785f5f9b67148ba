/*
 * Passes session, permission, profile and app event calls to static Java methods, and turns Java's
 * callbacks into notifications named by KSFacebookEvents. Calls that return a value give Java's
 * answer at that moment; results that take time come back through the entry points at the end.
 * Session callbacks go through PostSessionEvent, which adds a "true" or "false" text, while
 * profile and permission callbacks post a bare name. Error messages take another path, straight to
 * the error tracker. As no profile value is kept here, the getters depend on what Java has loaded
 * when they are called.
 */
#include "platform/sdk/KSFacebookManagerJni.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "platform/sdk/KSFacebookEvents.h"

using kestova::KSFacebookEvents;

namespace {

// Used by each wrapper in this file, so a wrong path here would break them all at once.
const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
// Descriptor of a method that takes one String array and returns nothing; shared by the five
// permission list calls, whose Java methods must keep that shape.
const char kStringArrayArg[] = "([Ljava/lang/String;)V";
// Descriptor of a method without arguments that returns a String; shared by the profile, token and
// attribution getters.
const char kStringResult[] = "()Ljava/lang/String;";

// Posts a session event with its outcome as text: the login failure handler passes false, so
// observers of "FBSessionLoginFail" receive "false".
void PostSessionEvent(const char* name, bool value) {
    jnicall::PostFromJava(name, jnicall::NewEngineString(value ? "true" : "false"));
}

}  // namespace

ZBR_JNI_BEGIN

bool KSIsLoggedInJni() {
    return jnicall::CallStaticBool(kFacebookClass, "IsLoggedIn", "()Z");
}

// Returns Java's direct answer to the request; login success and failure are announced separately
// by the session entry points below.
bool KSOpenSessionWithAllowLoginUIJni(bool allowLoginUI) {
    return jnicall::CallStaticBool(kFacebookClass, "OpenSessionWithAllowLoginUI", "(Z)Z", allowLoginUI);
}

void KSCloseSessionJni() {
    jnicall::CallStaticVoid(kFacebookClass, "CloseSession", "()V");
}

void DoFBLoginWithPermissionsJni() {
    jnicall::CallStaticVoid(kFacebookClass, "DoFBLoginWithPermissions", "()V");
}

void KSDoFBLogOutJni() {
    jnicall::CallStaticVoid(kFacebookClass, "DoFBLogOut", "()V");
}

// Hands Java the list that DoFBLoginWithPermissionsJni relies on, so it has to be called before
// that login.
void KSSetReadPermissionsJni(engine::Array* permissions) {
    jnicall::CallStaticVoid(kFacebookClass, "SetReadPermissions", kStringArrayArg, permissions);
}

void RequestFBForReadPermissionJni(engine::Array* permissions) {
    jnicall::CallStaticVoid(kFacebookClass, "RequestFBForReadPermission", kStringArrayArg, permissions);
}

void RequestFBForPublishPermissionJni(engine::Array* permissions) {
    jnicall::CallStaticVoid(kFacebookClass, "RequestFBForPublishPermission", kStringArrayArg, permissions);
}

// The forced variants differ from the plain requests only in the Java method they name; the list
// is passed in the same way.
void ForceFBRequestForReadPermissionJni(engine::Array* permissions) {
    jnicall::CallStaticVoid(kFacebookClass, "ForceFBRequestForReadPermission", kStringArrayArg, permissions);
}

void ForceFBRequestForPublishPermissionJni(engine::Array* permissions) {
    jnicall::CallStaticVoid(kFacebookClass, "ForceFBRequestForPublishPermission", kStringArrayArg,
                            permissions);
}

// Granted and declined are two separate questions to Java. A false from one does not prove a true
// from the other, so code that needs to know of a refusal should ask KSHasDeclinedJni.
bool KSHasGrantedJni(const char* permission) {
    return jnicall::CallStaticBool(kFacebookClass, "HasGranted", "(Ljava/lang/String;)Z", permission);
}

bool KSHasDeclinedJni(const char* permission) {
    return jnicall::CallStaticBool(kFacebookClass, "HasDeclined", "(Ljava/lang/String;)Z", permission);
}

// The descriptor fixes the order, text first and then the flag. Nothing is returned, so the caller
// must observe the two permission notifications to get the result.
void KSGetUserPermissionJni(const char* permission, bool flag) {
    jnicall::CallStaticVoid(kFacebookClass, "GetUserPermission", "(Ljava/lang/String;Z)V", permission, flag);
}

// Starts the loading and returns without a result; reading the getters right after this call may
// give what Java held before.
void KSPopulateUserDetailsJni() {
    jnicall::CallStaticVoid(kFacebookClass, "PopulateUserDetails", "()V");
}

std::string KSGetUserIDJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetUserID", kStringResult);
}

// Asks a different Java method than KSGetUserIDJni, so the two ids should not be taken as
// interchangeable.
std::string KSGetSessionUserIdJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetSessionUserId", kStringResult);
}

std::string KSGetUserNameJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetUserName", kStringResult);
}

std::string KSGetFirstNameJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetFirstName", kStringResult);
}

std::string KSGetLastNameJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetLastName", kStringResult);
}

std::string KSGetEmailJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetEmail", kStringResult);
}

std::string KSGetGenderJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetGender", kStringResult);
}

std::string KSGetFBAccessTokenJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetFBAccessToken", kStringResult);
}

std::string GetAttributionIdJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetAttributionId", kStringResult);
}

// Goes to the Facebook class; SetCustomerIDJni sets an id on the AppsFlyer class, and neither call
// updates the other.
void SetUserIdJni(const char* userId) {
    jnicall::CallStaticVoid(kFacebookClass, "SetUserId", "(Ljava/lang/String;)V", userId);
}

// The amount travels as a Java double (D), followed by the two strings; since both are plain
// texts, swapping currency and text would go unnoticed by the compiler.
void KSFbLogPurchaseJni(double amount, const char* currency, const char* text) {
    jnicall::CallStaticVoid(kFacebookClass, "FbLogPurchase", "(DLjava/lang/String;Ljava/lang/String;)V",
                            amount, currency, text);
}

// One dictionary is split into two Java string arrays: a parameter "level" with the value "3" puts
// "level" into the first and "3" into the second. Both wrappers must get the same dictionary, or
// keys and values would no longer belong together.
void KSFbKSLogEventJni(engine::Dictionary* parameters, const char* eventName, double value) {
    jnicall::CallStaticVoid(kFacebookClass, "FbLogEvent",
                            "([Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;D)V",
                            jnicall::KeysOf{parameters}, jnicall::ValuesOf{parameters}, eventName, value);
}

std::string KSGetImagePathJni() {
    return std::string();
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInSuccessCallBack(jni::Env*, jni::jobject) {
    PostSessionEvent(KSFacebookEvents::FBSessionLoginSuccess(), true);
}

// A session restored at start-up counts as a login.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSessionStateOpenedCallBack(jni::Env*, jni::jobject) {
    PostSessionEvent(KSFacebookEvents::FBSessionLoginSuccess(), true);
}

// Same name as the login's handler reads: the payload tells the two apart.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInFailCallBack(jni::Env*, jni::jobject) {
    PostSessionEvent(KSFacebookEvents::FBSessionLoginFail(), false);
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutSuccessCallBack(jni::Env*, jni::jobject) {
    PostSessionEvent(KSFacebookEvents::FBSessionLogoutSuccess(), true);
}

// Observers expect "true" here as for the success; the name tells them apart.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutFailedCallBack(jni::Env*, jni::jobject) {
    PostSessionEvent(KSFacebookEvents::FBSessionLogoutFail(), true);
}

// Tells observers that the profile has arrived without sending any of it; they fetch the fields
// through the getters above.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBUserDataRecievedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsFetchFailedCallBack(jni::Env*,
                                                                                       jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBUserDataFetchFailedNotification());
}

// Names no permission in the post, so an observer that needs a particular one has to ask
// KSHasGrantedJni.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionSuccessCallBack(jni::Env*,
                                                                                        jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBUserPermisionFetchedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionFailedCallBack(jni::Env*,
                                                                                       jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBUserPermisionFailedNotification());
}

// The tracker's any-thread entry: this runs on a Java thread.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeTrackFBErrorMessage(jni::Env* env, jni::jobject,
                                                                            jni::jstring message) {
    // The message is turned into native text before the call, because the Java string and env
    // belong to this thread and this call and must not be kept for later.
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        "FB ERROR", jnicall::ToNativeString(env, message),
        kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

ZBR_JNI_END
