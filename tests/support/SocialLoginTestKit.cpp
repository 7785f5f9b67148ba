/*
 * Plays the Java side of the three social logins in two separate steps. The SignInWith functions
 * script what the getters answer, and the Answer functions fire the native callback that ends a
 * login. The callbacks are given no arguments, so the id, e-mail and token can reach the game only
 * through the scripted getters, which therefore have to be set first.
 */
#include "support/SocialLoginTestKit.h"

#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSSocialLoginManagerJni.h"

namespace zbrtest {

namespace {

constexpr const char* kSocialLogin = "com/zobrin/zbrjavalib/KSSocialLoginManager";
constexpr const char* kFacebook = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kText = "()Ljava/lang/String;";

// Fits only getters without arguments that return a String; boolean and void methods are
// registered directly.
void Answer(const char* cls, const char* method, const std::string& text) {
    jni::hosttest::registerAnswer(cls, method, kText, jni::Value(text));
}

}  // namespace

// Scripts Apple alone and leaves the Google and Facebook states as they were.
void SignInWithApple(const std::string& appleId, const std::string& email, const std::string& token) {
    jni::hosttest::registerAnswer(kSocialLogin, "GetAppleSignInStatus", "()Z", jni::Value(true));
    Answer(kSocialLogin, "GetAppleId", appleId);
    Answer(kSocialLogin, "GetAppleLoginEmail", email);
    Answer(kSocialLogin, "GetAppleLoginToken", token);
}

void SignInWithGoogle(const std::string& googleId, const std::string& email, const std::string& token) {
    jni::hosttest::registerAnswer(kSocialLogin, "GetGoogleSignInStatus", "()Z", jni::Value(true));
    Answer(kSocialLogin, "GetGoogleId", googleId);
    Answer(kSocialLogin, "GetGoogleLoginEmail", email);
    Answer(kSocialLogin, "GetGoogleLoginToken", token);
}

void SignInWithFacebook(const std::string& userId, const std::string& email, const std::string& token) {
    // These calls get an empty answer and trigger nothing. The test itself has to follow them with
    // AnswerFacebookLogin or AnswerFacebookProfile.
    for (const char* method : {"DoFBLoginWithPermissions", "PopulateUserDetails", "DoFBLogOut"})
        jni::hosttest::registerAnswer(kFacebook, method, "()V", jni::Value());
    // True from here on, even before any login callback is made.
    jni::hosttest::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(true));
    Answer(kFacebook, "GetUserID", userId);
    Answer(kFacebook, "GetEmail", email);
    Answer(kFacebook, "GetFBAccessToken", token);
}

// A failure changes no scripted answer: after SignInWithApple, the status getter still says true.
void AnswerAppleLogin(bool success) {
    jni::hosttest::callNative(
        success ? &Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginSuccessCallback
                : &Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginFailedCallback);
}

void AnswerGoogleLogin(bool success) {
    jni::hosttest::callNative(
        success ? &Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginSuccessCallback
                : &Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginFailedCallback);
}

void AnswerFacebookLogin(bool success) {
    jni::hosttest::callNative(success
                                  ? &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInSuccessCallBack
                                  : &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInFailCallBack);
}

// The profile is answered apart from the login, so a test can let the login succeed and the
// profile fetch fail.
void AnswerFacebookProfile(bool success) {
    jni::hosttest::callNative(
        success ? &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsCallBack
                : &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsFetchFailedCallBack);
}

}  // namespace zbrtest
