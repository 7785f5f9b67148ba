// The interstitial-ads bridge: its Java calls, queries and ad events.
#include "platform/sdk/GADInterstitialAdsManagerJni.h"

#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::Value;
namespace control = jni::hosttest;

namespace {

// Checks the interstitial-ads bridge in both directions. Outgoing wrappers are run from one table,
// with the Java class present and then missing, and the queries are tested again for the values
// they return. Incoming ad events are fired through their native entry points, and each must post
// a notification under its own fixed name. Three kinds of ad, regular, house and static, run side
// by side with separate methods and event names.
const char kClass[] = "com/zobrin/zbrjavalib/GADInterstitialAdsManager";

using GADInterstitialAdsManagerJniTest = zbrtest::JavaBridgeTest;
using GADInterstitialAdsManagerJniThreads = zbrtest::JavaBridgeTest;

// Wrapper names and Java names do not always match: the wrappers ending in WithAdUnitIdJni call
// the SetGAD...AdUnitID methods, and IsStaticAdsReadyToPlayJni calls IsAdsReadyToPlayStaticAds.
// Each kind of ad gets a different unit id, so a wrapper wired to the wrong kind fails on its
// argument as well as on its method. House ads have no row for a network name.
std::vector<zbrtest::WrapperCase> Cases() {
    return {
        {"InitializeGADInterstitialAds", "()V", [] { InitializeGADInterstitialJni(); }, {}},
        {"SetGADInterstitialAdUnitID",
         "(Ljava/lang/String;)V",
         [] { InitializeGADInterstitialWithAdUnitIdJni("ca-app/int"); },
         {Value("ca-app/int")}},
        {"RequestInterstitialAds", "()V", [] { RequestInterstitialAdsJni(); }, {}},
        {"ShowInterstitialAds", "()V", [] { ShowInterstitialAdsJni(); }, {}},
        {"IsAdsReadyToPlay", "()Z", [] { IsAdsReadyToPlayJni(); }, {}},
        {"GetInterstitialAdNetworkName",
         "()Ljava/lang/String;",
         [] { GetInterstitialAdNetworkNameJni(); },
         {}},
        {"InitializeGADHouseAds", "()V", [] { InitializeGADHouseAdsJni(); }, {}},
        {"SetGADHouseAdUnitID",
         "(Ljava/lang/String;)V",
         [] { InitializeGADInterstitialHouseAdsWithAdUnitIdJni("ca-app/house"); },
         {Value("ca-app/house")}},
        {"RequestInterstitialHouseAds", "()V", [] { RequestInterstitialHouseAdsJni(); }, {}},
        {"ShowInterstitialHouseAds", "()V", [] { ShowInterstitialHouseAdsJni(); }, {}},
        {"IsAdsReadyToPlayHouseAds", "()Z", [] { IsAdsReadyToPlayHouseAdsJni(); }, {}},
        {"InitializeGADStaticInterstitial", "()V", [] { InitializeGADStaticInterstitialJni(); }, {}},
        {"SetGADStaticInterstitialAdUnitID",
         "(Ljava/lang/String;)V",
         [] { InitializeGADStaticInterstitialWithAdUnitIdJni("ca-app/static"); },
         {Value("ca-app/static")}},
        {"RequestStaticInterstitialAds", "()V", [] { RequestStaticInterstitialAdsJni(); }, {}},
        {"ShowStaticInterstitialAds", "()V", [] { ShowStaticInterstitialAdsJni(); }, {}},
        {"IsAdsReadyToPlayStaticAds", "()Z", [] { IsStaticAdsReadyToPlayJni(); }, {}},
        {"GetStaticInterstitialAdNetworkName",
         "()Ljava/lang/String;",
         [] { GetStaticInterstitialAdNetworkNameJni(); },
         {}},
    };
}

// Covers only the call and its arguments; the query rows throw their results away, and the next
// test looks at those.
TEST_F(GADInterstitialAdsManagerJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

// The ready queries are answered with true because false is also what they give without the Java
// class; only true proves that the answer came from Java.
TEST_F(GADInterstitialAdsManagerJniTest, QueriesPassOnJavasAnswers) {
    control::registerAnswer(kClass, "IsAdsReadyToPlay", "()Z", Value(true));
    control::registerAnswer(kClass, "IsAdsReadyToPlayHouseAds", "()Z", Value(true));
    control::registerAnswer(kClass, "IsAdsReadyToPlayStaticAds", "()Z", Value(true));
    control::registerAnswer(kClass, "GetInterstitialAdNetworkName", "()Ljava/lang/String;", Value("AdMob"));
    // An empty Value stands for a null Java string here, which the wrapper has to turn into an
    // empty text.
    control::registerAnswer(kClass, "GetStaticInterstitialAdNetworkName", "()Ljava/lang/String;", Value());
    EXPECT_TRUE(IsAdsReadyToPlayJni());
    EXPECT_TRUE(IsAdsReadyToPlayHouseAdsJni());
    EXPECT_TRUE(IsStaticAdsReadyToPlayJni());
    EXPECT_EQ(GetInterstitialAdNetworkNameJni(), "AdMob");
    // A null Java string.
    EXPECT_EQ(GetStaticInterstitialAdNetworkNameJni(), "");
}

// The fallbacks are false and an empty text. An empty network name can therefore mean either that
// the class is missing or that Java returned null, and callers cannot tell the two apart.
TEST_F(GADInterstitialAdsManagerJniTest, WithoutTheClassQueriesGiveDefaultsAndNothingIsCalled) {
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_FALSE(IsAdsReadyToPlayJni());
    EXPECT_FALSE(IsAdsReadyToPlayHouseAdsJni());
    EXPECT_FALSE(IsStaticAdsReadyToPlayJni());
    EXPECT_EQ(GetInterstitialAdNetworkNameJni(), "");
    EXPECT_EQ(GetStaticInterstitialAdNetworkNameJni(), "");
}

// The names are irregular on purpose (observers use them as they are): the
// static failure arrives through "...FailedToLoad..." but posts "...FailToLoad".
TEST_F(GADInterstitialAdsManagerJniThreads, EveryAdEventPostsItsNameEachTime) {
    // Firing an entry point more than once shows that a repeated event is posted again and not
    // merged with one still waiting. The lambdas use the plain callNative because the helper
    // supplies the Java thread.
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdReceivedCallBack);
             },
             "InterstitialAdReceived"},
            {[] {
                 // Here the entry point and the notification both say FailToLoad; only the static
                 // kind differs between the two.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdFailToLoadCallBack);
             },
             "InterstitialAdFailToLoad"},
            {[] {
                 // Opened on the Java side becomes WillShowAds in the notification, for all three
                 // kinds of ad. An observer registered under a name built from the Java one would
                 // hear nothing.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdOpenedCallBack);
             },
             "InterstitialAdWillShowAds"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeInterstitialAdClosedCallBack);
             },
             "InterstitialAdClosed"},
            {[] {
                 // The house entry points leave out Interstitial, but their notifications carry
                 // it, so these names cannot be derived from each other by a simple rule.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdReceivedCallBack);
             },
             "InterstitialHouseAdReceived"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdFailToLoadCallBack);
             },
             "InterstitialHouseAdFailToLoad"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdOpenedCallBack);
             },
             "InterstitialHouseAdWillShowAds"},
            {[] {
                 // House events have names of their own, so closing a house ad does not reach an
                 // observer waiting for InterstitialAdClosed.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeHouseAdClosedCallBack);
             },
             "InterstitialHouseAdClosed"},
            {[] {
                 // JNI links such a function by its full exported name, so renaming one of these
                 // entry points has to go together with the Java method it belongs to.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdReceivedCallBack);
             },
             "StaticInterstitialAdReceived"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdFailedToLoadCallBack);
             },
             "StaticInterstitialAdFailToLoad"},
            {[] {
                 // The static kind follows the same Opened to WillShowAds change as the other two.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdOpenedCallBack);
             },
             "StaticInterstitialAdWillShowAds"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADInterstitialAdsManager_nativeStaticInterstitialAdClosedCallBack);
             },
             "StaticInterstitialAdClosed"},
        },
        true);
}

}  // namespace
