// Bridge to the Java class GADInterstitialAdsManager, which serves the
// interstitial, the house ad and the static interstitial: set-up, request,
// show and ready wrappers, and the entry points of their ad events. Keeps no
// state; ad state lives on the Java side.
#pragma once

#include "framework/core/JniCall.h"

#include <string>

// The three ad kinds have parallel sets of wrappers, and each call reaches a Java method for its
// own kind. Setting up or requesting one kind makes no call for the others.
ZBR_JNI_BEGIN

void InitializeGADInterstitialJni();
// The id goes to a separate Java setter; this does not make the set-up call above.
void InitializeGADInterstitialWithAdUnitIdJni(const char* adUnitId);
void RequestInterstitialAdsJni();
void ShowInterstitialAdsJni();
// Answers for the plain interstitial only; the other two kinds have their own checks below.
bool IsAdsReadyToPlayJni();
// The static interstitial has a matching getter below; the house ad has none.
std::string GetInterstitialAdNetworkNameJni();
void InitializeGADHouseAdsJni();
void InitializeGADInterstitialHouseAdsWithAdUnitIdJni(const char* adUnitId);
void RequestInterstitialHouseAdsJni();
void ShowInterstitialHouseAdsJni();
bool IsAdsReadyToPlayHouseAdsJni();
void InitializeGADStaticInterstitialJni();
void InitializeGADStaticInterstitialWithAdUnitIdJni(const char* adUnitId);
void RequestStaticInterstitialAdsJni();
void ShowStaticInterstitialAdsJni();
bool IsStaticAdsReadyToPlayJni();
std::string GetStaticInterstitialAdNetworkNameJni();

// Entry points; Java threads. Each posts its notification with no payload.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdReceivedCallBack(
    jni::Env* env, jni::jobject caller);
// JNI finds these functions by names built from the Java package, class and method, so a rename
// must be made on both sides.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdFailToLoadCallBack(
    jni::Env* env, jni::jobject caller);
// Posts "InterstitialAdWillShowAds"; subscribe to that text, as no notification here says Opened.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdOpenedCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdClosedCallBack(
    jni::Env* env, jni::jobject caller);
// The four house events post names that begin with "InterstitialHouseAd".
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdReceivedCallBack(jni::Env* env,
                                                                                        jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdFailToLoadCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdOpenedCallBack(jni::Env* env,
                                                                                      jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdClosedCallBack(jni::Env* env,
                                                                                      jni::jobject caller);
// The four static events post names that begin with "StaticInterstitialAd".
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdReceivedCallBack(
    jni::Env* env, jni::jobject caller);
// Posts "StaticInterstitialAdFailToLoad", with Fail where this function's name has Failed.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdFailedToLoadCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdOpenedCallBack(
    jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdClosedCallBack(
    jni::Env* env, jni::jobject caller);

ZBR_JNI_END
