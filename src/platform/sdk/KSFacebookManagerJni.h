// Bridge to the Java class KSFacebookManager, login and profile half: the
// session, read permissions, the player's profile, the access token and app
// events, and the entry points of the session events (names from
// KSFacebookEvents). The session and profile live on the Java side; nothing
// here keeps state, and no token or profile value is logged.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/JniCall.h"

#include <string>

ZBR_JNI_BEGIN

bool KSIsLoggedInJni();
bool KSOpenSessionWithAllowLoginUIJni(bool allowLoginUI);
void KSCloseSessionJni();
// Logs in with the permissions set by KSSetReadPermissionsJni.
void DoFBLoginWithPermissionsJni();
void KSDoFBLogOutJni();

// Permission lists are engine arrays of engine strings; null passes as an
// empty Java array, never as null.
void KSSetReadPermissionsJni(engine::Array* permissions);
void RequestFBForReadPermissionJni(engine::Array* permissions);
void RequestFBForPublishPermissionJni(engine::Array* permissions);
void ForceFBRequestForReadPermissionJni(engine::Array* permissions);
void ForceFBRequestForPublishPermissionJni(engine::Array* permissions);
bool KSHasGrantedJni(const char* permission);
bool KSHasDeclinedJni(const char* permission);
// The answer comes as "FBUserPermisionFetchedNotification" or "...FailedNotification".
void KSGetUserPermissionJni(const char* permission, bool flag);

// Loads the profile; the answer comes as "FBUserDataRecievedNotification" or
// "FBUserDataFetchFailedNotification", then the getters read it.
void KSPopulateUserDetailsJni();
std::string KSGetUserIDJni();
std::string KSGetSessionUserIdJni();
std::string KSGetUserNameJni();
std::string KSGetFirstNameJni();
std::string KSGetLastNameJni();
std::string KSGetEmailJni();
std::string KSGetGenderJni();
// A secret: callers must not log or store it.
std::string KSGetFBAccessTokenJni();
std::string GetAttributionIdJni();
void SetUserIdJni(const char* userId);

void KSFbLogPurchaseJni(double amount, const char* currency, const char* text);
// The parameters go to Java as a keys array and a values array (values that
// are not engine strings pass as ""), then the event name and the value.
void KSFbKSLogEventJni(engine::Dictionary* parameters, const char* eventName, double value);
// Asks no Java; always "".
std::string KSGetImagePathJni();

// Entry points; Java threads. The session ones post an engine string "true"
// or "false" that observers read as a boolean; the others post no payload.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInSuccessCallBack(jni::Env* env,
                                                                             jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSessionStateOpenedCallBack(jni::Env* env,
                                                                                   jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInFailCallBack(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutSuccessCallBack(jni::Env* env,
                                                                              jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutFailedCallBack(jni::Env* env,
                                                                             jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsCallBack(jni::Env* env,
                                                                            jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsFetchFailedCallBack(jni::Env* env,
                                                                                       jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionSuccessCallBack(jni::Env* env,
                                                                                        jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionFailedCallBack(jni::Env* env,
                                                                                       jni::jobject caller);
// Files an error report titled "FB ERROR" with the message (null reads as "").
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeTrackFBErrorMessage(jni::Env* env,
                                                                            jni::jobject caller,
                                                                            jni::jstring message);

ZBR_JNI_END
