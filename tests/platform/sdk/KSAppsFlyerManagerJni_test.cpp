// The attribution SDK bridge: its Java calls, queries and the attribution callbacks.
#include "platform/sdk/KSAppsFlyerManagerJni.h"

#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::Value;
namespace control = jni::hosttest;

namespace {

const char kClass[] = "com/zobrin/zbrjavalib/KSAppsFlyerManager";

using KSAppsFlyerManagerJniTest = zbrtest::JavaBridgeTest;
using KSAppsFlyerManagerJniThreads = zbrtest::JavaBridgeTest;

std::vector<zbrtest::WrapperCase> Cases() {
    std::string nine = "(";
    for (int i = 0; i < 9; ++i) nine += "Ljava/lang/String;";
    nine += ")V";
    return {
        {"StartSession",
         "(ILjava/lang/String;)V",
         [] { KSAppsFlyerStartSessionJni(1, "lvb_42"); },
         {Value(1), Value("lvb_42")}},
        {"SetCustomerID", "(Ljava/lang/String;)V", [] { SetCustomerIDJni("lvb_42"); }, {Value("lvb_42")}},
        {"TrackEvent",
         "(Ljava/lang/String;)V",
         [] { KSAppsFlyerTrackEventJni("af_login"); },
         {Value("af_login")}},
        // Nine texts in argument order; a null one passes as "".
        {"TrackEventWithName",
         nine,
         [] { KSAppsFlyerTrackEventWithNameJni("af_purchase", "1", "2", "3", "4", "5", nullptr, "7", "8"); },
         {Value("af_purchase"), Value("1"), Value("2"), Value("3"), Value("4"), Value("5"), Value(""),
          Value("7"), Value("8")}},
        {"KSGetAppsFlyerAtributionParameter",
         "(I)Ljava/lang/String;",
         [] { KSGetAppsFlyerAtributionParameterJni(5); },
         {Value(5)}},
        {"KSGetAppsFlyerUID", "()Ljava/lang/String;", [] { KSGetAppsFlyerUIDJni(); }, {}},
        {"SetAfInstallTriggerEnabled", "(Z)V", [] { SetAfInstallTriggerEnabledJni(false); }, {Value(false)}},
    };
}

TEST_F(KSAppsFlyerManagerJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

TEST_F(KSAppsFlyerManagerJniTest, QueriesPassOnJavasTexts) {
    control::registerStaticMethod(kClass, "KSGetAppsFlyerAtributionParameter", "(I)Ljava/lang/String;",
                                  [](const std::vector<Value>& args) {
                                      return args[0].asInt() == 0 ? Value("{\"media_source\":\"fb\"}")
                                                                  : Value();
                                  });
    control::registerAnswer(kClass, "KSGetAppsFlyerUID", "()Ljava/lang/String;", Value("1700000000-123"));
    EXPECT_EQ(KSGetAppsFlyerAtributionParameterJni(0), "{\"media_source\":\"fb\"}");
    EXPECT_EQ(KSGetAppsFlyerAtributionParameterJni(5), "");
    EXPECT_EQ(KSGetAppsFlyerUIDJni(), "1700000000-123");
}

TEST_F(KSAppsFlyerManagerJniTest, WithoutTheClassQueriesAreEmptyAndNothingIsCalled) {
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_EQ(KSGetAppsFlyerAtributionParameterJni(0), "");
    EXPECT_EQ(KSGetAppsFlyerUIDJni(), "");
}

TEST_F(KSAppsFlyerManagerJniThreads, BothAttributionCallbacksPostTheSharedName) {
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {{[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionChangedCallback);
          },
          "ADJ_ATRIBUTION_UPDATE"},
         {[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_KSAppsFlyerManager_nativeAppsFlyerAttributionUpdateCallback);
          },
          "ADJ_ATRIBUTION_UPDATE"}},
        true);
}

}  // namespace
