/*
 * Carries sign-in calls from the engine to static Java methods and brings sign-in results back.
 * Outgoing calls go through three helpers, one per return type, that name the method on a single
 * Java class. A login call returns nothing; its outcome arrives through one of the native
 * callbacks, which post it as a notification whose text is "true" or "false".
 */
#include "platform/sdk/KSSocialLoginManagerJni.h"

#include "framework/core/ZBRNotificationCenter.h"

namespace {

// The callback names at the end of the file spell this same path with underscores, so moving or
// renaming the Java class means changing both.
const char kSocialLoginClass[] = "com/zobrin/zbrjavalib/KSSocialLoginManager";
const char kText[] = "()Ljava/lang/String;";

// JNI matches name and signature together, so "()V" finds only a method without parameters that
// returns nothing.
void Call(const char* method) {
    jnicall::CallStaticVoid(kSocialLoginClass, method, "()V");
}

std::string Text(const char* method) {
    return jnicall::CallStaticString(kSocialLoginClass, method, kText);
}

bool Flag(const char* method) {
    return jnicall::CallStaticBool(kSocialLoginClass, method, "()Z");
}

// Unique: only the latest status of a provider matters to the adapter.
void PostStatus(const char* name, bool success) {
    engine::String* status = jnicall::NewEngineString(success ? "true" : "false");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, status, true);
    // Gives up the reference from creation, and only after the post, which still needs the object.
    status->release();
}

}  // namespace

ZBR_JNI_BEGIN

void ShowAppleLoginJni() {
    Call("ShowAppleLogin");
}

void ShowAppleLogoutJni() {
    Call("ShowAppleLogout");
}

void ShowGoogleLoginJni() {
    Call("ShowGoogleLogin");
}

void ShowGoogleLogoutJni() {
    Call("ShowGoogleLogout");
}

std::string GetAppleLoginEmailJni() {
    return Text("GetAppleLoginEmail");
}

std::string GetGoogleLoginEmailJni() {
    return Text("GetGoogleLoginEmail");
}

std::string GetAppleIdJni() {
    return Text("GetAppleId");
}

std::string GetGoogleIdJni() {
    return Text("GetGoogleId");
}

bool GetGoogleSignInStatusJni() {
    return Flag("GetGoogleSignInStatus");
}

bool GetAppleSignInStatusJni() {
    return Flag("GetAppleSignInStatus");
}

bool IsHideEmailJni() {
    return Flag("IsHideEmail");
}

std::string GetGoogleLoginProfilePicUrlJni() {
    return Text("GetGoogleLoginProfilePicUrl");
}

std::string GetAppleLoginTokenJni() {
    return Text("GetAppleLoginToken");
}

std::string GetGoogleLoginTokenJni() {
    return Text("GetGoogleLoginToken");
}

void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginSuccessCallback(jni::Env*,
                                                                                     jni::jobject) {
    PostStatus("AppleLoginStatus", true);
}

void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginFailedCallback(jni::Env*, jni::jobject) {
    // Shares its name with the success case, so a failure followed at once by a success leaves
    // only "true" queued.
    PostStatus("AppleLoginStatus", false);
}

void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginSuccessCallback(jni::Env*,
                                                                                      jni::jobject) {
    PostStatus("GoogleLoginStatus", true);
}

void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginFailedCallback(jni::Env*,
                                                                                     jni::jobject) {
    PostStatus("GoogleLoginStatus", false);
}

ZBR_JNI_END
