// Bridge to the Java class KSSocialLoginManager, which holds the Apple and
// Google sign-ins: starting and ending them, the facts the Java side keeps
// about them, and the entry points through which it reports a sign-in (as
// "AppleLoginStatus" or "GoogleLoginStatus" with "true" or "false"). Nothing
// is kept here, and no token is logged.
#pragma once

#include "framework/core/JniCall.h"

#include <string>

ZBR_JNI_BEGIN

// Each does nothing, or answers false or "", when the Java side lacks the method.
void ShowAppleLoginJni();
void ShowAppleLogoutJni();
void ShowGoogleLoginJni();
void ShowGoogleLogoutJni();
std::string GetAppleLoginEmailJni();
std::string GetGoogleLoginEmailJni();
std::string GetAppleIdJni();
std::string GetGoogleIdJni();
bool GetGoogleSignInStatusJni();
bool GetAppleSignInStatusJni();
bool IsHideEmailJni();
std::string GetGoogleLoginProfilePicUrlJni();
// The provider's identity token of the current sign-in, the server's proof
// that the player owns the login. Secrets: never logged or stored.
std::string GetAppleLoginTokenJni();
std::string GetGoogleLoginTokenJni();

// Entry points; Java threads. Each replaces a status of the same name that
// is still queued.
void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginSuccessCallback(jni::Env* env,
                                                                                     jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeAppleLoginFailedCallback(jni::Env* env,
                                                                                    jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginSuccessCallback(jni::Env* env,
                                                                                      jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSSocialLoginManager_nativeGoogleLoginFailedCallback(jni::Env* env,
                                                                                     jni::jobject caller);

ZBR_JNI_END
