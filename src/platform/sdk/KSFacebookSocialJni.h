// Bridge to the Java class KSFacebookManager, social half: friends, app
// requests, gifts, invitations, feed posts, open-graph stories, custom Graph
// calls and the like and share buttons, and the entry points of their answers
// (names from KSFacebookEvents). Friends and requests live on the Java side;
// callers read them through the getters after the announcing notification.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/JniCall.h"
#include "framework/core/PackedTexts.h"

#include <string>
#include <vector>

ZBR_JNI_BEGIN

// Friends. The ids and names lists pair up by position.
void KSPopulateFriendsDetailsJni(bool refreshPermission);
std::vector<std::string> KSGetFriendsDataJni();
std::vector<std::string> KSGetFriendsNameJni();
int KSGetFriendsCountJni();
bool IsUserFriendsPermissionGrantedJni();
std::string GetPlayingFriendsListJni();
int KSGetNonPlayingFriendsCountJni();
std::string KSGetNonPlayingFriendsNameJni(int index);
std::string KSGetNonPlayingFriendsIDJni(int index);
// The Java side hands the ids over one at a time: GetNonPlayingFriendsID for
// each index from 0 to count - 1, resolved once for them all; "" for each when
// the method cannot be resolved.
zobrin::PackedTexts KSGetNonPlayingFriendsIDsJni(size_t count);
// A JSON text, parsed by the caller.
std::string GetInvitableFriendsDataJni();
void KSSetFriendListLimitsJni(int first, int second, int third, int fourth);

// Requests, gifts and invitations. Friend ids are engine arrays of engine
// strings; null passes as an empty Java array.
void KSSendRequestJni(const char* message);
void InviteFriendsJni(const char* requestData, const char* first, const char* second,
                      engine::Array* friendIds);
void SendOrRequestGiftJni(const char* actionType, const char* requestData, const char* title,
                          const char* message, engine::Array* friendIds);
void SendGiftJni(const char* first, const char* second, const char* third, const char* fourth,
                 engine::Array* friendIds);
void RequestGiftJni(const char* first, const char* second, const char* third, const char* fourth,
                    engine::Array* friendIds);
// Loads the pending requests; the answer comes as a notification.
void GetAllRequestsJni();
int GetAppRequestArraySizeJni();
std::string GetAppRequestsDataJni(int index, const char* field);
void DeleteAppRequestJni(const char* requestId);
void KSSendAppInvitWithAppLinkURLJni(const char* appLinkURL, const char* previewImageURL);

// Sharing and buttons. Post parameters go to Java as a keys array and a
// values array (values that are not engine strings pass as "").
void KSPublishToFeedInBackgroundJni(engine::Dictionary* parameters, bool flag);
void KSPublishToFeedJni(engine::Dictionary* parameters);
// The Graph path passed is "/me/" followed by the action.
void KSPublishOpenGraphStoryJNI(const char* action, const char* first, const char* second);
void KSPublishOpenGraphStoryExplicitJNI(const char* action, const char* first, const char* second,
                                        const char* third, bool flag);
// Java's KSCustomGraphAPICall takes (path, method, keys, values); an absent or
// empty method is "GET".
void KSCreateCustomGraphAPICallJNI(const char* graphPath, const char* method, engine::Dictionary* parameters);
void KSShowFBLikeButtonJni(const char* pageURL, int x, int y, int size);
void KSHideFBLikeButtonJni();
void ShowFBShareButtonJni(const char* shareURL, int x, int y, int size);
void HideFBShareButtonJni();

// Entry points; Java threads. All post without payload, except the
// invitation (an engine array of the invited ids as typed strings) and the
// like button (an engine string "true" or "false"). Where Java passes one
// argument the native does not read, it is `unused`.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFriendsReceivedCallBack(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFriendsFailedCallBack(jni::Env* env,
                                                                              jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeNonPlayingFriendsCallBack(jni::Env* env,
                                                                                  jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeNonPlayingFriendsFailedCallBack(jni::Env* env,
                                                                                        jni::jobject caller);
// Java sends the ids as "[1, 2, 3]".
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInvitedCallBack(jni::Env* env, jni::jobject caller,
                                                                        jni::jstring invitedIds);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInviteFailedCallBack(jni::Env* env,
                                                                             jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInviteCancelledCallBack(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppInviteCallBack(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppInviteFailedCallBack(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftCallBack(jni::Env* env, jni::jobject caller,
                                                                         jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftFailedCallBack(jni::Env* env,
                                                                               jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftCancelledCallBack(jni::Env* env,
                                                                                  jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftCallBack(jni::Env* env,
                                                                            jni::jobject caller,
                                                                            jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftFailedCallBack(jni::Env* env,
                                                                                  jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftCancelledCallBack(jni::Env* env,
                                                                                     jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppRequestCallBack(jni::Env* env, jni::jobject caller,
                                                                           jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppRequestFailedCallBack(jni::Env* env,
                                                                                 jni::jobject caller,
                                                                                 jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeDeleteAppRequestCallBack(jni::Env* env,
                                                                                 jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeDeleteAppRequestFailedCallBack(jni::Env* env,
                                                                                       jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativePublishedCallBack(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativePublishedFailedCallBack(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeCustomGraphAPICallSuccessCallBack(
    jni::Env* env, jni::jobject caller, jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeCustomGraphAPICallFailedCallBack(jni::Env* env,
                                                                                         jni::jobject caller,
                                                                                         jni::jobject unused);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBLikeButtonStatusChangedCallBack(
    jni::Env* env, jni::jobject caller, jni::jboolean liked);
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBShareButtonClickedCallBack(jni::Env* env,
                                                                                     jni::jobject caller);

ZBR_JNI_END
