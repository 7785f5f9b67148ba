/*
 * Drives three kinds of Java-side ads, the interstitial, the house ad and the static interstitial,
 * and reports their events to native subscribers. The wrappers call static Java methods for
 * set-up, ad unit id, request, show and the ready check, one set per kind. Results do not come
 * back from the request or show calls: Java later calls the entry points in the second half, and
 * each posts a notification named for its kind and event. A caller therefore requests, waits for
 * the received event or polls the ready check, and then shows.
 */
#include "platform/sdk/GADInterstitialAdsManagerJni.h"

namespace {
const char kInterstitialClass[] = "com/zobrin/zbrjavalib/GADInterstitialAdsManager";
}  // namespace

ZBR_JNI_BEGIN

void InitializeGADInterstitialJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "InitializeGADInterstitialAds", "()V");
}

// Only hands over the ad unit id. It does not run InitializeGADInterstitialAds, which has its own
// wrapper above.
void InitializeGADInterstitialWithAdUnitIdJni(const char* adUnitId) {
    jnicall::CallStaticVoid(kInterstitialClass, "SetGADInterstitialAdUnitID", "(Ljava/lang/String;)V",
                            adUnitId);
}

void RequestInterstitialAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "RequestInterstitialAds", "()V");
}

void ShowInterstitialAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "ShowInterstitialAds", "()V");
}

// Java is asked each time and nothing is cached here, so the answer describes this moment only;
// ask just before showing.
bool IsAdsReadyToPlayJni() {
    return jnicall::CallStaticBool(kInterstitialClass, "IsAdsReadyToPlay", "()Z");
}

std::string GetInterstitialAdNetworkNameJni() {
    return jnicall::CallStaticString(kInterstitialClass, "GetInterstitialAdNetworkName",
                                     "()Ljava/lang/String;");
}

void InitializeGADHouseAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "InitializeGADHouseAds", "()V");
}

// The house ad has its own Java setter, so the interstitial's id is not passed on for it.
void InitializeGADInterstitialHouseAdsWithAdUnitIdJni(const char* adUnitId) {
    jnicall::CallStaticVoid(kInterstitialClass, "SetGADHouseAdUnitID", "(Ljava/lang/String;)V", adUnitId);
}

void RequestInterstitialHouseAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "RequestInterstitialHouseAds", "()V");
}

void ShowInterstitialHouseAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "ShowInterstitialHouseAds", "()V");
}

bool IsAdsReadyToPlayHouseAdsJni() {
    return jnicall::CallStaticBool(kInterstitialClass, "IsAdsReadyToPlayHouseAds", "()Z");
}

void InitializeGADStaticInterstitialJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "InitializeGADStaticInterstitial", "()V");
}

void InitializeGADStaticInterstitialWithAdUnitIdJni(const char* adUnitId) {
    jnicall::CallStaticVoid(kInterstitialClass, "SetGADStaticInterstitialAdUnitID", "(Ljava/lang/String;)V",
                            adUnitId);
}

void RequestStaticInterstitialAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "RequestStaticInterstitialAds", "()V");
}

void ShowStaticInterstitialAdsJni() {
    jnicall::CallStaticVoid(kInterstitialClass, "ShowStaticInterstitialAds", "()V");
}

// The Java name carries the kind at its end, IsAdsReadyToPlayStaticAds, unlike this wrapper's
// name. The lookup needs it exactly so.
bool IsStaticAdsReadyToPlayJni() {
    return jnicall::CallStaticBool(kInterstitialClass, "IsAdsReadyToPlayStaticAds", "()Z");
}

std::string GetStaticInterstitialAdNetworkNameJni() {
    return jnicall::CallStaticString(kInterstitialClass, "GetStaticInterstitialAdNetworkName",
                                     "()Ljava/lang/String;");
}

// The entry points from here on may run on Java threads, so they only post. The environment and
// the caller go unused because the events carry no data.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdReceivedCallBack(jni::Env*,
                                                                                               jni::jobject) {
    jnicall::PostFromJava("InterstitialAdReceived");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdFailToLoadCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("InterstitialAdFailToLoad");
}

// The opened event goes out as WillShowAds for all three kinds. Subscribers match on the text, so
// a change here must be made at their end too.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdOpenedCallBack(jni::Env*,
                                                                                             jni::jobject) {
    jnicall::PostFromJava("InterstitialAdWillShowAds");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdClosedCallBack(jni::Env*,
                                                                                             jni::jobject) {
    jnicall::PostFromJava("InterstitialAdClosed");
}

// The house events have House in their names and the static ones start with Static, so a
// subscriber can tell the kinds apart without a payload.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdReceivedCallBack(jni::Env*,
                                                                                        jni::jobject) {
    jnicall::PostFromJava("InterstitialHouseAdReceived");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdFailToLoadCallBack(jni::Env*,
                                                                                          jni::jobject) {
    jnicall::PostFromJava("InterstitialHouseAdFailToLoad");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdOpenedCallBack(jni::Env*,
                                                                                      jni::jobject) {
    jnicall::PostFromJava("InterstitialHouseAdWillShowAds");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdClosedCallBack(jni::Env*,
                                                                                      jni::jobject) {
    jnicall::PostFromJava("InterstitialHouseAdClosed");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdReceivedCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("StaticInterstitialAdReceived");
}

// The function says FailedToLoad and the notification FailToLoad. The first must match the native
// method declared in Java, the second the text that subscribers listen for, so neither can be
// changed on one side alone.
void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdFailedToLoadCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("StaticInterstitialAdFailToLoad");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdOpenedCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("StaticInterstitialAdWillShowAds");
}

void Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdClosedCallBack(
    jni::Env*, jni::jobject) {
    jnicall::PostFromJava("StaticInterstitialAdClosed");
}

ZBR_JNI_END
