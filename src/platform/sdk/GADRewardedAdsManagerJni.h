// Bridge to the Java class GADRewardedAdsManager, which serves the rewarded
// video and the rewarded survey: set-up, request, show and ready wrappers, and
// the entry points of their ad events, one of them with the reward. Keeps no
// state; ad state lives on the Java side.
#pragma once

#include "framework/core/JniCall.h"

#include <string>

ZBR_JNI_BEGIN

void InitializeGADJni();
void SetGADAdUnitIDJni(const char* adUnitId);
void RequestRewardedVideoJni();
void RefreshRewardedVideoJni();
void ShowVideoJni();
bool IsVideoReadyToPlayJni();
std::string GetAdNetWorkNameJni();
void GADInitializeAdColonyJni(const char* first, const char* second);
void ConfigureWithApplicationIDJni(const char* applicationId);
// Three texts and a flag, passed in the caller's order.
void InitialisePollfishSurveyWithAdUnitIDJni(const char* first, const char* second, const char* third,
                                             bool flag);
void RequestRewardedSurveyJni();
bool IsSurveyReadyToPlayJni();
void ShowSurveyJni();
std::string GetSurveyNetWorkNameJni();
void ShowDebuggerJni();

// Entry point of a rewarded ad closed with its reward; Java thread. Posts
// "RewardBasedVideoAdClosedWithReward" with a dictionary of "rewardType" and
// "rewardPoints" (the amount in "%f" form), replacing a queued one.
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack(
    jni::Env* env, jni::jobject caller, jni::jstring rewardType, jni::jdouble rewardAmount);

// Entry points; Java threads. Each posts its notification with no payload.
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdReceivedCallBack(jni::Env* env,
                                                                                       jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardBasedVideoAdFailToLoadCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdOpenedCallBack(jni::Env* env,
                                                                                     jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack(jni::Env* env,
                                                                                     jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdLeftApplicationCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedSurveyLoadedCallBack(jni::Env* env,
                                                                                         jni::jobject caller);

ZBR_JNI_END
