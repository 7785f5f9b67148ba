// The mobile-ads bridge: starting the SDKs and announcing them ready on the main loop.
#include "platform/sdk/GADMobileAdsManagerJni.h"

#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

namespace control = jni::hosttest;

namespace {

// Checks that starting the ad network SDKs reaches its Java method, or does nothing when the class
// is missing, and that Java's report of finished start-up comes back as a notification.
const char kClass[] = "com/zobrin/zbrjavalib/GADMobileAdsManager";

using GADMobileAdsManagerJniTest = zbrtest::JavaBridgeTest;
using GADMobileAdsManagerJniThreads = zbrtest::JavaBridgeTest;

TEST_F(GADMobileAdsManagerJniTest, StartsTheSDKsOrDoesNothingWithoutTheClass) {
    // Both helpers get the same row, so the call expected to arrive is the same one expected to
    // stay silent.
    std::vector<zbrtest::WrapperCase> cases = {
        {"InitializeNetworkSDKs", "()V", [] { InitializeNetworkSDKsJni(); }, {}}};
    zbrtest::ExpectWrappersReachJava(kClass, cases);
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, cases);
}

// The report comes in on a Java thread, so it has to pass through the queue before observers hear
// it.
TEST_F(GADMobileAdsManagerJniThreads, ReadySDKsAreAnnouncedOnTheMainLoop) {
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {{[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_GADMobileAdsManager_nativeNetworkSDKsInitializationCallBack);
          },
          "GADMobileAdsSDKInitialized"}},
        true);
}

}  // namespace
