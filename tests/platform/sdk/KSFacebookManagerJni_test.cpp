// The Facebook SDK bridge: Java calls, getters, session and profile events, the token kept unlogged.
#include "platform/sdk/KSFacebookManagerJni.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "java/JavaSideControl.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::StringArray;
using jni::Value;
using kestova::KSFacebookEvents;
using kestova::KSInhouseErrorTracker;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

const char kClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
const char kText[] = "()Ljava/lang/String;";

class KSFacebookManagerJniTest : public zbrtest::JavaBridgeTest {
protected:
    void SetUp() override {
        zbrtest::JavaBridgeTest::SetUp();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        zbrtest::ClearErrorReports();
        zbrtest::JavaBridgeTest::TearDown();
    }
};
using KSFacebookManagerJniThreads = KSFacebookManagerJniTest;

engine::Array* Strings(const std::vector<std::string>& texts) {
    engine::Array* array = engine::Array::create();
    for (const std::string& text : texts) array->addObject(engine::String::create(text));
    return array;
}

std::vector<zbrtest::WrapperCase> Cases() {
    engine::Array* friends = Strings({"user_friends"});
    engine::Array* two = Strings({"email", "public_profile"});
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(engine::String::create("USD"), "fb_currency");
    params->setObject(engine::String::create("coins_1"), "fb_content_id");
    const char kArray[] = "([Ljava/lang/String;)V";
    return {
        {"IsLoggedIn", "()Z", [] { KSIsLoggedInJni(); }, {}},
        {"OpenSessionWithAllowLoginUI",
         "(Z)Z",
         [] { KSOpenSessionWithAllowLoginUIJni(true); },
         {Value(true)}},
        {"CloseSession", "()V", [] { KSCloseSessionJni(); }, {}},
        {"DoFBLoginWithPermissions", "()V", [] { DoFBLoginWithPermissionsJni(); }, {}},
        {"DoFBLogOut", "()V", [] { KSDoFBLogOutJni(); }, {}},
        {"SetReadPermissions",
         kArray,
         [friends] { KSSetReadPermissionsJni(friends); },
         {Value(StringArray{"user_friends"})}},
        {"RequestFBForReadPermission",
         kArray,
         [two] { RequestFBForReadPermissionJni(two); },
         {Value(StringArray{"email", "public_profile"})}},
        {"RequestFBForPublishPermission",
         kArray,
         [two] { RequestFBForPublishPermissionJni(two); },
         {Value(StringArray{"email", "public_profile"})}},
        // An empty list is an empty Java array, never null.
        {"ForceFBRequestForReadPermission",
         kArray,
         [] { ForceFBRequestForReadPermissionJni(engine::Array::create()); },
         {Value(StringArray{})}},
        {"ForceFBRequestForPublishPermission",
         kArray,
         [] { ForceFBRequestForPublishPermissionJni(nullptr); },
         {Value(StringArray{})}},
        {"HasGranted", "(Ljava/lang/String;)Z", [] { KSHasGrantedJni("email"); }, {Value("email")}},
        {"HasDeclined", "(Ljava/lang/String;)Z", [] { KSHasDeclinedJni("email"); }, {Value("email")}},
        {"GetUserPermission",
         "(Ljava/lang/String;Z)V",
         [] { KSGetUserPermissionJni("user_friends", false); },
         {Value("user_friends"), Value(false)}},
        {"PopulateUserDetails", "()V", [] { KSPopulateUserDetailsJni(); }, {}},
        {"GetUserID", kText, [] { KSGetUserIDJni(); }, {}},
        {"GetSessionUserId", kText, [] { KSGetSessionUserIdJni(); }, {}},
        {"GetUserName", kText, [] { KSGetUserNameJni(); }, {}},
        {"GetFirstName", kText, [] { KSGetFirstNameJni(); }, {}},
        {"GetLastName", kText, [] { KSGetLastNameJni(); }, {}},
        {"GetEmail", kText, [] { KSGetEmailJni(); }, {}},
        {"GetGender", kText, [] { KSGetGenderJni(); }, {}},
        {"GetFBAccessToken", kText, [] { KSGetFBAccessTokenJni(); }, {}},
        {"GetAttributionId", kText, [] { GetAttributionIdJni(); }, {}},
        {"SetUserId", "(Ljava/lang/String;)V", [] { SetUserIdJni("u-42"); }, {Value("u-42")}},
        {"FbLogPurchase",
         "(DLjava/lang/String;Ljava/lang/String;)V",
         [] { KSFbLogPurchaseJni(4.99, "USD", "coins_1"); },
         {Value(4.99), Value("USD"), Value("coins_1")}},
        // Keys and values by position, in the dictionary's order.
        {"FbLogEvent",
         "([Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;D)V",
         [params] { KSFbKSLogEventJni(params, "fb_mobile_initiated_checkout", 4.99); },
         {Value(StringArray{"fb_currency", "fb_content_id"}), Value(StringArray{"USD", "coins_1"}),
          Value("fb_mobile_initiated_checkout"), Value(4.99)}},
    };
}

TEST_F(KSFacebookManagerJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

TEST_F(KSFacebookManagerJniTest, GettersPassOnJavasTextsAndNullReadsAsEmpty) {
    control::registerAnswer(kClass, "IsLoggedIn", "()Z", Value(true));
    control::registerAnswer(kClass, "HasGranted", "(Ljava/lang/String;)Z", Value(true));
    control::registerAnswer(kClass, "GetUserID", kText, Value("1000123"));
    control::registerAnswer(kClass, "GetFirstName", kText, Value("Ann\xc3\xa9"));
    control::registerAnswer(kClass, "GetEmail", kText, Value());
    EXPECT_TRUE(KSIsLoggedInJni());
    EXPECT_TRUE(KSHasGrantedJni("email"));
    EXPECT_EQ(KSGetUserIDJni(), "1000123");
    EXPECT_EQ(KSGetFirstNameJni(), "Ann\xc3\xa9");
    EXPECT_EQ(KSGetEmailJni(), "");
}

TEST_F(KSFacebookManagerJniTest, WithoutTheClassQueriesGiveDefaultsAndNothingIsCalled) {
    control::removeAllStaticMethods();
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_FALSE(KSIsLoggedInJni());
    EXPECT_FALSE(KSOpenSessionWithAllowLoginUIJni(true));
    EXPECT_FALSE(KSHasGrantedJni("email"));
    EXPECT_FALSE(KSHasDeclinedJni("email"));
    for (auto getter :
         {KSGetUserIDJni, KSGetSessionUserIdJni, KSGetUserNameJni, KSGetFirstNameJni, KSGetLastNameJni,
          KSGetEmailJni, KSGetGenderJni, KSGetFBAccessTokenJni, GetAttributionIdJni}) {
        EXPECT_EQ(getter(), "");
    }
}

TEST_F(KSFacebookManagerJniTest, TheImagePathAsksNoJava) {
    control::clearRecordedCalls();
    EXPECT_EQ(KSGetImagePathJni(), "");
    EXPECT_TRUE(control::recordedCalls().empty());
}

TEST_F(KSFacebookManagerJniTest, TheAccessTokenNeverReachesTheLog) {
    const char kToken[] = "EAAGm0PX4ZCpsBAKZCsecret";
    control::registerAnswer(kClass, "GetFBAccessToken", kText, Value(kToken));
    engine::hosttest::LogCapture log;
    EXPECT_EQ(KSGetFBAccessTokenJni(), kToken);
    // Even a call the Java side refuses logs no argument or answer.
    control::registerAnswer(kClass, "SetUserId", "(Ljava/lang/String;)V", Value());
    SetUserIdJni(kToken);
    EXPECT_FALSE(log.contains(kToken));
    EXPECT_FALSE(log.contains("EAAG"));
}

TEST_F(KSFacebookManagerJniThreads, SessionEventsPostTheirNamesWithTrueOrFalse) {
    struct Case {
        void (*entry)(jni::Env*, jni::jobject);
        const char* name;
        const char* payload;
    } cases[] = {
        {&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInSuccessCallBack,
         KSFacebookEvents::FBSessionLoginSuccess(), "true"},
        {&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSessionStateOpenedCallBack,
         KSFacebookEvents::FBSessionLoginSuccess(), "true"},
        {&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogInFailCallBack,
         KSFacebookEvents::FBSessionLoginFail(), "false"},
        {&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutSuccessCallBack,
         KSFacebookEvents::FBSessionLogoutSuccess(), "true"},
        // A failed log-out carries "true" like a success; only the name differs.
        {&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeLogOutFailedCallBack,
         KSFacebookEvents::FBSessionLogoutFail(), "true"},
    };
    NotificationLog recorder(
        {"FBSessionLoginSuccess", "FBSessionLoginFail", "FBSessionLogoutSuccess", "FBSessionLogoutFail"});
    for (const Case& c : cases) control::callNativeOnJavaThread(c.entry);
    zbrtest::DeliverNotifications();
    ASSERT_EQ(recorder.deliveries().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recorder.deliveries()[i].name, cases[i].name);
        EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[i]), cases[i].payload);
        auto* flag = dynamic_cast<engine::String*>(recorder.deliveries()[i].payload);
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->boolValue(), std::string(cases[i].payload) == "true");
    }
}

TEST_F(KSFacebookManagerJniThreads, ProfileAndPermissionAnswersPostWithoutPayload) {
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {{[] {
              control::callNative(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsCallBack);
          },
          "FBUserDataRecievedNotification"},
         {[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeUserDetailsFetchFailedCallBack);
          },
          "FBUserDataFetchFailedNotification"},
         {[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionSuccessCallBack);
          },
          "FBUserPermisionFetchedNotification"},
         {[] {
              control::callNative(
                  &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeGetUserPermisionFailedCallBack);
          },
          "FBUserPermisionFailedNotification"}},
        true);
}

TEST_F(KSFacebookManagerJniThreads, JavaErrorsAreFiledWithTheFrameworkOwner) {
    std::string owner = KSInhouseErrorTracker::GetFrameworkOwner();
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeTrackFBErrorMessage,
                                    "graph request failed");
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeTrackFBErrorMessage,
                                    nullptr);
    zbrtest::DeliverNotifications();
    std::vector<KSInhouseErrorTracker::Report> reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].tag, "FB ERROR");
    EXPECT_EQ(reports[0].message, "graph request failed");
    EXPECT_EQ(reports[0].owner, owner);
    EXPECT_EQ(reports[1].tag, "FB ERROR");
    EXPECT_EQ(reports[1].message, "");
}

}  // namespace
