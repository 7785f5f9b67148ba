// The platform utilities: device facts and services from Java, the loader, backups, launch parameters.
#include "platform/KSGenericUtils.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "engine/Touch.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/JsonRpcTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using jni::Value;
using kestova::KSGenericUtils;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kText[] = "()Ljava/lang/String;";
// Used by the backup test, which registers an IsLoggedIn answer on this class because a backup
// record also stores the login state.
const char kFacebook[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// The same object is returned throughout the process, so whatever a test stores in it lasts until
// it is taken out again; see TearDown.
KSGenericUtils* Utils() {
    return KSGenericUtils::GetInstance();
}

// Every test sees the same device; the cached facts go with the reset of the
// process state between tests.
class KSGenericUtilsTest : public zbrtest::JavaBridgeTest {
protected:
    // The base fixture comes first because it prepares the Java side on which the answers are
    // registered. A test can replace any of these five answers by registering the same method
    // again.
    void SetUp() override {
        zbrtest::JavaBridgeTest::SetUp();
        folders.Reset();
        control::registerAnswer(kUtils, "GetGameVersion", kText, Value("7.1.0"));
        control::registerAnswer(kUtils, "GetPlatform", kText, Value("android"));
        control::registerAnswer(kUtils, "GetFacebookAppID", kText, Value("fb123"));
        control::registerAnswer(kUtils, "GetDeviceIdentifier", kText, Value("vendor-1"));
        control::registerAnswer(kUtils, "GetAdvertisingIdentifier", kText, Value("adv-1"));
    }
    // The singleton keeps a reference to the launch parameters, so it has to let go of them before
    // the pool is drained; only then can the drain drop the last reference. The base fixture goes
    // last, as it was set up first.
    void TearDown() override {
        Utils()->setAppLaunchParams(nullptr);
        zobrin::ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        zbrtest::JavaBridgeTest::TearDown();
    }
    // The one call's arguments.
    std::vector<Value> ArgsOf(const char* method) { return OnlyCall(kUtils, method).args; }

    zbrtest::TempAppFolders folders;
};
using KSGenericUtilsThreads = KSGenericUtilsTest;

// ---- Facts ----

struct FactCase {
    const char* label;
    std::function<std::string()> ask;
    // The Java method behind the question. Its name can differ from the C++ one:
    // GetIdentifierForVendor asks GetDeviceIdentifier, for example, so the two must be changed
    // with care.
    const char* method;
};

// Facts that may change while the game runs or that are rarely needed are listed here by behaviour
// alone: each call goes to Java again. The last row uses the free function that returns the raw
// backup text; the method GetBackedUpInfo parses it into a dictionary.
std::vector<FactCase> UncachedTextFacts() {
    return {
        {"package", [] { return Utils()->GetPackageId(); }, "GetPackageId"},
        {"vendor", [] { return Utils()->GetIdentifierForVendor(); }, "GetDeviceIdentifier"},
        {"advertising", [] { return Utils()->GetAdvertisingIdentifier(); }, "GetAdvertisingIdentifier"},
        {"push", [] { return Utils()->GetPushNotificationRegistrationID(); }, "GetPushRegistrationID"},
        {"referrer", [] { return Utils()->GetInstallRefferer(); }, "GetInstallRefferer"},
        {"network", [] { return Utils()->GetCurrentNetworkInfo(); }, "GetCurrentNetworkInfo"},
        {"launch", [] { return Utils()->GetLaunchOptionsEncodedString(); }, "GetLaunchOptionsEncodedString"},
        {"partner launch", [] { return Utils()->GetTavviLaunchOptionsEncodedString(); },
         "GetTavviLaunchOptionsEncodedString"},
        {"details", [] { return Utils()->GetDeviceDetails(); }, "GetDeviceDetails"},
        {"android os", [] { return Utils()->GetAndroidOS(); }, "GetAndroidOS"},
        {"free memory", [] { return Utils()->GetFreeMemory(); }, "GetFreeMemory"},
        {"total memory", [] { return Utils()->GetTotalMemory(); }, "GetTotalMemory"},
        {"free disk", [] { return Utils()->GetFreeDiskSpace(); }, "GetFreeDiskSpace"},
        {"free external disk", [] { return Utils()->GetFreeExternalDiskSpace(); },
         "GetFreeExternalDiskSpace"},
        {"backup", [] { return GetBackedUpInfoJni(); }, "GetBackedUpInfo"},
    };
}

// Cached until the process state is reset.
std::vector<FactCase> CachedTextFacts() {
    // These four have no standard answer in SetUp. The game version, the platform and the Facebook
    // id do have one, and the tests below handle them separately.
    return {
        {"bundle", [] { return Utils()->GetBundleVersion(); }, "GetBundleVersion"},
        {"version name", [] { return Utils()->GetVersionName(); }, "GetVersionName"},
        {"os", [] { return Utils()->GetOSVersion(); }, "GetOsVersion"},
        {"model", [] { return Utils()->GetDeviceModel(); }, "GetDeviceModel"},
    };
}

TEST_F(KSGenericUtilsTest, TextFactsAreAskedOfTheirJavaMethods) {
    for (const FactCase& c : UncachedTextFacts()) {
        control::registerAnswer(kUtils, c.method, kText, Value(std::string("answer of ") + c.label));
        EXPECT_EQ(c.ask(), std::string("answer of ") + c.label) << c.label;
        // The second question is there for the count below: two questions must make two Java
        // calls, so a cache added to one of these facts would fail here.
        EXPECT_EQ(c.ask(), std::string("answer of ") + c.label) << c.label;
        EXPECT_EQ(CallCount(kUtils, c.method), 2u) << c.label;
    }
    EXPECT_EQ(Utils(), KSGenericUtils::GetInstance());
    EXPECT_EQ(Utils()->GetOS(), "android");
}

TEST_F(KSGenericUtilsTest, CachedFactsAskAgainUntilTheAnswerIsNotEmpty) {
    for (const FactCase& c : CachedTextFacts()) {
        // An empty answer is not kept. Both questions reach Java, which makes two calls; "first"
        // is fetched by the third and kept. The later answer "second" is never fetched, so the
        // count stays at three.
        control::registerAnswer(kUtils, c.method, kText, Value(""));
        EXPECT_EQ(c.ask(), "") << c.label;
        EXPECT_EQ(c.ask(), "") << c.label;
        EXPECT_EQ(CallCount(kUtils, c.method), 2u) << c.label;
        control::registerAnswer(kUtils, c.method, kText, Value("first"));
        EXPECT_EQ(c.ask(), "first") << c.label;
        control::registerAnswer(kUtils, c.method, kText, Value("second"));
        EXPECT_EQ(c.ask(), "first") << c.label;
        EXPECT_EQ(CallCount(kUtils, c.method), 3u) << c.label;
    }
    // The standard answers of every test.
    EXPECT_EQ(Utils()->GetGameVersion(), "7.1.0");
    EXPECT_EQ(Utils()->GetPlatform(), "android");
    EXPECT_EQ(Utils()->GetFacebookAppID(), "fb123");
    // The questions above and the loop have filled the cache. With the record cleared, any call
    // seen after this line would come from a fact that was asked again.
    control::clearRecordedCalls();
    Utils()->GetGameVersion();
    Utils()->GetFacebookAppID();
    EXPECT_TRUE(control::recordedCalls().empty());
}

TEST_F(KSGenericUtilsTest, AResetOfTheProcessStateAsksEveryCachedFactAgain) {
    std::vector<FactCase> cached = CachedTextFacts();
    // Added by hand because CachedTextFacts() leaves out the three facts that SetUp already
    // answers.
    cached.push_back({"game version", [] { return Utils()->GetGameVersion(); }, "GetGameVersion"});
    cached.push_back({"platform", [] { return Utils()->GetPlatform(); }, "GetPlatform"});
    cached.push_back({"facebook", [] { return Utils()->GetFacebookAppID(); }, "GetFacebookAppID"});
    for (const FactCase& c : cached) {
        control::registerAnswer(kUtils, c.method, kText, Value(std::string("old ") + c.label));
        EXPECT_EQ(c.ask(), std::string("old ") + c.label) << c.label;
    }
    // The platform answer in force is "old platform", which is not "amazon", so the code comes out
    // as Android. The "amazon" answer registered next changes nothing, because the code is already
    // settled.
    EXPECT_EQ(Utils()->GetApplicationPlatform(), KSGenericUtils::kPlatformAndroid);
    control::registerAnswer(kUtils, "GetPlatform", kText, Value("amazon"));
    EXPECT_EQ(Utils()->GetApplicationPlatform(), KSGenericUtils::kPlatformAndroid);

    // Drops the cached texts and the settled platform code together. Without it the loop below
    // would still read the "old" answers.
    zobrin::ZBRProcessState::Reset();
    for (const FactCase& c : cached) {
        control::registerAnswer(kUtils, c.method, kText, Value(std::string("new ") + c.label));
        EXPECT_EQ(c.ask(), std::string("new ") + c.label) << c.label;
    }
    // The store platform is settled anew by the next question.
    control::registerAnswer(kUtils, "GetPlatform", kText, Value("amazon"));
    // The loop before this got "new platform" from GetPlatform, yet the code is Amazon's: what
    // counts is the Java answer at the moment the code is first asked for.
    EXPECT_EQ(Utils()->GetApplicationPlatform(), KSGenericUtils::kPlatformAmazon);
    // The instance and what it holds outside the cache stay.
    EXPECT_EQ(Utils(), KSGenericUtils::GetInstance());
}

TEST_F(KSGenericUtilsTest, FlagAndNumberFacts) {
    control::registerAnswer(kUtils, "IsOSVersionLessThan", "(I)Z", Value(true));
    control::registerAnswer(kUtils, "IsNetworkConnectedToWifi", "()Z", Value(true));
    control::registerAnswer(kUtils, "IsRegisteredForRemoteNotifications", "()Z", Value(true));
    control::registerAnswer(kUtils, "CanUseAndroidWebkit", "()Z", Value(true));
    control::registerAnswer(kUtils, "ExcludeCrossWalkSupport", "()Z", Value(true));
    control::registerAnswer(kUtils, "RequestAndroidSysArch", "()I", Value(0x1234));
    EXPECT_TRUE(Utils()->isOSVersionLessThan(26));
    // The version number must reach Java as an int and unchanged, since the comparison itself is
    // made on the Java side.
    EXPECT_EQ(ArgsOf("IsOSVersionLessThan"), std::vector<Value>{Value(26)});
    EXPECT_TRUE(Utils()->IsConnectedToNetwork());  // the default Java side is online
    EXPECT_TRUE(Utils()->IsNetworkConnectedToWifi());
    EXPECT_TRUE(Utils()->IsRegisteredForRemoteNotifications());
    EXPECT_TRUE(Utils()->CanUseAndroidWebkit());
    EXPECT_TRUE(Utils()->ExcludeCrossWalkSupport());
    // Only the low byte of the Java number is returned: 0x1234 gives 0x34. A value above 0xFF
    // cannot come through this method whole.
    EXPECT_EQ(Utils()->RequestAndroidSysArch(), 0x34);
    control::setNetworkConnected(false);
    // The connection state is asked for each time, so the change just made on the Java side shows
    // at once.
    EXPECT_FALSE(Utils()->IsConnectedToNetwork());
    // No Java method is registered in this test for either of these two questions, and they still
    // give 0 and false.
    EXPECT_EQ(Utils()->GetIDFAAuthorizationStatus(), 0);
    EXPECT_FALSE(Utils()->IsPermissionForIDFARequired());
}

TEST_F(KSGenericUtilsTest, WithoutJavaMethodsEveryFactIsEmptyFalseOrZero) {
    // Takes away the answers from SetUp as well as the default ones. That is why
    // IsConnectedToNetwork, true by default in the test above, is false here.
    control::removeAllStaticMethods();
    for (const FactCase& c : UncachedTextFacts()) EXPECT_EQ(c.ask(), "") << c.label;
    EXPECT_FALSE(Utils()->isOSVersionLessThan(26));
    EXPECT_FALSE(Utils()->IsConnectedToNetwork());
    EXPECT_FALSE(Utils()->IsNetworkConnectedToWifi());
    EXPECT_FALSE(Utils()->IsRegisteredForRemoteNotifications());
    EXPECT_FALSE(Utils()->IsAppInstalled("com.other"));
    EXPECT_EQ(Utils()->RequestAndroidSysArch(), 0);
    // Without a backup the result is null and not an empty dictionary, so a caller has to check it
    // before use.
    EXPECT_EQ(Utils()->GetBackedUpInfo(), nullptr);
    EXPECT_TRUE(control::recordedCalls().empty());
}

// The store platform code is settled by the first question; each answer is a
// test of its own, and the process state is reset between tests.
struct PlatformCase {
    const char* answer;
    // The expected result of GetApplicationPlatform. In this suite 1004 stands for the answer
    // "amazon" and 1003 for every other answer.
    int code;
};

// A parameterised suite rather than a loop, because the code is settled once: a second answer in
// the same test would no longer be looked at.
class KSGenericUtilsPlatform : public KSGenericUtilsTest,
                               public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(KSGenericUtilsPlatform, OnlyTheExactAmazonNameGivesTheAmazonCode) {
    const PlatformCase& c = GetParam();
    control::registerAnswer(kUtils, "GetPlatform", kText, Value(c.answer));
    EXPECT_EQ(Utils()->GetApplicationPlatform(), c.code);
    // The second answer is picked to give the opposite code if it were asked for: "x" after 1004
    // and "amazon" after 1003. An unchanged result therefore proves that the first one was kept.
    control::registerAnswer(kUtils, "GetPlatform", kText, Value(c.code == 1004 ? "x" : "amazon"));
    EXPECT_EQ(Utils()->GetApplicationPlatform(), c.code);
    EXPECT_EQ(CallCount(kUtils, "GetPlatform"), 1u);
}

// The comparison is exact and minds the case, so "Amazon" and "AMAZON" count as Android, and so
// does an empty answer.
INSTANTIATE_TEST_SUITE_P(Answers, KSGenericUtilsPlatform,
                         ::testing::Values(PlatformCase{"amazon", 1004}, PlatformCase{"Amazon", 1003},
                                           PlatformCase{"AMAZON", 1003}, PlatformCase{"android", 1003},
                                           PlatformCase{"", 1003}),
                         [](const ::testing::TestParamInfo<PlatformCase>& info) {
                             // GoogleTest does not accept an empty or repeated test name. The
                             // index keeps the names apart and "none" stands in for the empty
                             // answer, which gives names such as 0_amazon and 4_none.
                             const std::string answer = info.param.answer;
                             return std::to_string(info.index) + "_" + (answer.empty() ? "none" : answer);
                         });

TEST_F(KSGenericUtilsTest, WithoutAJavaAnswerThePlatformIsAndroid) {
    control::removeAllStaticMethods();
    EXPECT_EQ(Utils()->GetApplicationPlatform(), 1003);
}

// ---- Services ----

struct ServiceCase {
    const char* label;
    std::function<void()> call;
    const char* method;
    const char* signature;
    // What Java must receive, which can be less than the C++ call was given: the two numbers
    // passed to the share methods do not appear here.
    std::vector<Value> args;
};

// Some services share a Java method. The maintenance alert goes through ShowAlert like the plain
// alert, and the rating prompt goes through OpenURL, so a change to either Java method affects
// both of its users.
std::vector<ServiceCase> ServiceCases() {
    // Both signatures are static because the returned cases keep pointers to them after this
    // function has ended.
    static const char kSS[] = "(Ljava/lang/String;Ljava/lang/String;)V";
    static const char kS[] = "(Ljava/lang/String;)V";
    return {
        {"alert", [] { Utils()->ShowAlert("T", "M"); }, "ShowAlert", kSS, {Value("T"), Value("M")}},
        {"maintenance",
         [] { Utils()->ShowNativeMaintenanceModeAlert("T", "M"); },
         "ShowAlert",
         kSS,
         {Value("T"), Value("M")}},
        {"force update",
         [] { Utils()->ShowNativeForceUpdateAlert("T", "M", "B", "L", "I"); },
         "ShowNativeForceUpdateAlert",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {Value("T"), Value("M"), Value("B"), Value("L"), Value("I")}},
        {"banned",
         [] { Utils()->ShowUserBannedAlert("T", "M", "B", "L"); },
         "ShowNativeUserBan",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {Value("T"), Value("M"), Value("B"), Value("L")}},
        {"hide alert", [] { Utils()->HideAlert(); }, "HideAlertView", "()V", {}},
        {"quit alert", [] { Utils()->ShowQuitAlert(); }, "ShowQuitAlert", "()V", {}},
        {"quit", [] { Utils()->QuitGame(); }, "QuitGame", "()V", {}},
        {"open",
         [] { Utils()->OpenURL("https://x.example/a?b=c"); },
         "OpenURL",
         kS,
         {Value("https://x.example/a?b=c")}},
        {"rating",
         [] { Utils()->ShowInAppRating("market://details?id=x"); },
         "OpenURL",
         kS,
         {Value("market://details?id=x")}},
        {"web view",
         [] {
             // The enum becomes the Java boolean: kDismissible must arrive as true, and
             // kNotDismissible in the next case as false. Swapping them would let the player close
             // a page that has to stay, or lock one that should not.
             Utils()->ShowWebView("https://x.example", kestova::KSGenericUtils::WebViewClose::kDismissible);
         },
         "ShowWebView",
         "(Ljava/lang/String;Z)V",
         {Value("https://x.example"), Value(true)}},
        {"web view the player cannot close",
         [] {
             Utils()->ShowWebView("https://gdpr.example",
                                  kestova::KSGenericUtils::WebViewClose::kNotDismissible);
         },
         "ShowWebView",
         "(Ljava/lang/String;Z)V",
         {Value("https://gdpr.example"), Value(false)}},
        {"share",
         [] { Utils()->ShowShareActionSheet("Join me", "https://x.example/j", 10, 20); },
         "ShowShareActionSheet",
         kSS,
         {Value("Join me"), Value("https://x.example/j")}},
        {"share image",
         [] { Utils()->ShowShareActionSheetWithImage("Look", "https://l", "/d/shot.png", 1, 2); },
         "ShowShareActionSheetWithImage",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {Value("Look"), Value("https://l"), Value("/d/shot.png")}},
        {"awake",
         [] { Utils()->SetAutomaticSleepModeDisable(true); },
         "SetAutomaticSleepModeDisable",
         "(Z)V",
         {Value(true)}},
        {"vibrate", [] { Utils()->TriggerVibration(); }, "TriggerVibration", "()V", {}},
        {"crash id",
         [] { Utils()->LogUserIDtoFireBase("u42"); },
         "SetUserIDToCrashService",
         kS,
         {Value("u42")}},
        {"finish", [] { Utils()->FinishActivity(); }, "FinishActivity", "()V", {}},
        {"installed",
         [] { Utils()->IsAppInstalled("com.other"); },
         "IsAppInstalled",
         "(Ljava/lang/String;)Z",
         {Value("com.other")}},
        {"clear notification",
         [] { Utils()->ClearLocalNotification("daily"); },
         "ClearLocalNotification",
         kS,
         {Value("daily")}},
        {"clear notifications",
         [] { Utils()->ClearAllLocalNotification(); },
         "ClearAllLocalNotification",
         "()V",
         {}},
        {"location",
         [] { Utils()->AskForUserLocationPermission(); },
         "RuntimeLocationPermissionRequest",
         "()V",
         {}},
        {"clear launch",
         [] { Utils()->ClearLaunchOptionsEncodedString(); },
         "ClearLaunchOptionsEncodedString",
         "()V",
         {}},
        {"clear partner launch",
         [] { Utils()->ClearTavviLaunchOptionsEncodedString(); },
         "ClearTavviLaunchOptionsEncodedString",
         "()V",
         {}},
        {"clear backup", [] { Utils()->ClearBackUpData(); }, "ClearBackUpData", "()V", {}},
    };
}

TEST_F(KSGenericUtilsTest, EachServiceCallsItsJavaMethodWithItsArguments) {
    for (const ServiceCase& c : ServiceCases()) {
        // The method has to be registered or the service would call nothing. Answers from earlier
        // rows stay registered, so a service that also called one of those methods would raise the
        // count below above one.
        control::registerAnswer(kUtils, c.method, c.signature, Value());
        control::clearRecordedCalls();
        // Only the call that reaches Java is checked; whatever the service returns, such as the
        // answer of IsAppInstalled, is ignored in this table.
        c.call();
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        ASSERT_EQ(calls.size(), 1u) << c.label;
        EXPECT_EQ(calls[0].className, kUtils) << c.label;
        EXPECT_EQ(calls[0].methodName, c.method) << c.label;
        EXPECT_EQ(calls[0].signature, c.signature) << c.label;
        EXPECT_EQ(calls[0].args, c.args) << c.label;
    }
}

TEST_F(KSGenericUtilsTest, WithoutJavaMethodsServicesCallNothing) {
    control::removeAllStaticMethods();
    for (const ServiceCase& c : ServiceCases()) c.call();
    // These seven calls are not in ServiceCases(), so the table loop does not cover them. Like the
    // others they must return quietly when their Java methods do not exist.
    Utils()->RegisterForRemoteNotifications();
    Utils()->OpenDeviceNotificationSettings();
    Utils()->FetchUserLocation();
    Utils()->AskPermissionForIDFA();
    Utils()->CheckAndSetFBAudienceTracking();
    Utils()->ShowToast("hello");
    Utils()->ShowAlert("T", "M", "B");
    EXPECT_TRUE(control::recordedCalls().empty());
}

TEST_F(KSGenericUtilsTest, LocalNotificationClearsItsIdFirstAndNarrowsTheFirstNumber) {
    // Both methods are registered because a call to a missing one leaves no trace in the record,
    // and then the order of the two could not be checked.
    control::registerAnswer(kUtils, "ClearLocalNotification", "(Ljava/lang/String;)V", Value());
    control::registerAnswer(kUtils, "SetLocalNotification",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", Value());
    // The first number is cut to the low 32 bits on its way to Java: 0x100000007 becomes 7. The
    // second, 3600, fits and arrives unchanged.
    Utils()->SetLocalNotification("daily", "Your bonus", "bonus", 0x100000007LL, 3600);
    std::vector<control::RecordedCall> calls = control::recordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The clear has to come first. It uses the same id, so in the other order it would be aimed at
    // the notification that was just set.
    EXPECT_EQ(calls[0].methodName, "ClearLocalNotification");
    EXPECT_EQ(calls[0].args, std::vector<Value>{Value("daily")});
    EXPECT_EQ(calls[1].methodName, "SetLocalNotification");
    EXPECT_EQ(calls[1].args, (std::vector<Value>{Value("daily"), Value("Your bonus"), Value("bonus"),
                                                 Value(7), Value(3600)}));
}

TEST_F(KSGenericUtilsTest, LoaderCallsNestAndNeverGoBelowZero) {
    control::registerAnswer(kUtils, "ShowLoader", "()V", Value());
    control::registerAnswer(kUtils, "HideLoader", "()V", Value());
    Utils()->HideLoader();  // nothing shown: stays at zero, no call
    EXPECT_TRUE(control::recordedCalls().empty());
    // Java hears only of the steps between zero and one. The first show goes from 0 to 1 and calls
    // ShowLoader; the second goes to 2 and the first hide back to 1, both without a call. The next
    // hide reaches 0 and calls HideLoader.
    Utils()->ShowLoader();
    Utils()->ShowLoader();
    Utils()->HideLoader();
    EXPECT_EQ(CallCount(kUtils, "ShowLoader"), 1u);
    EXPECT_EQ(CallCount(kUtils, "HideLoader"), 0u);  // still shown
    Utils()->HideLoader();
    EXPECT_EQ(CallCount(kUtils, "HideLoader"), 1u);
    Utils()->HideLoader();
    EXPECT_EQ(CallCount(kUtils, "HideLoader"), 1u);
    // Shows that the extra hides left nothing behind. Had the count dropped below zero, this show
    // would not be the step from 0 to 1 and the loader would stay hidden.
    Utils()->ShowLoader();
    EXPECT_EQ(CallCount(kUtils, "ShowLoader"), 2u);
    Utils()->HideLoader();
    EXPECT_EQ(CallCount(kUtils, "HideLoader"), 2u);
}

// ---- Device backup ----

TEST_F(KSGenericUtilsTest, BackupTextsParseAndDictionariesGoAsJson) {
    control::registerAnswer(kUtils, "GetBackedUpInfo", kText,
                            Value(R"({"SavedKSID":"9","IsFacebookLoggedIn":false})"));
    control::registerAnswer(kUtils, "BackUpInfo", "(Ljava/lang/String;)V", Value());
    engine::Dictionary* record = Utils()->GetBackedUpInfo();
    ASSERT_NE(record, nullptr);
    // Replaces the parsed false under the same key. It is a typed boolean and not the text "true",
    // so that the record is written with a JSON truth value.
    record->setObject(zobrin::ZBRString::createWithBool(true), "IsFacebookLoggedIn");
    Utils()->UpdateBackupData(record);
    // A null record must write nothing. ArgsOf below expects exactly one BackUpInfo call, so a
    // second one from here would fail the test.
    Utils()->UpdateBackupData(nullptr);
    // Key order carries no meaning in the record.
    std::string written = ArgsOf("BackUpInfo")[0].asString();
    // Reading the written text back checks that it is valid JSON and that it holds two keys, so
    // the changed entry replaced the old one and was not added beside it.
    auto* sent = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(written));
    ASSERT_NE(sent, nullptr) << written;
    EXPECT_EQ(sent->count(), 2u);
    // The search has no space after the colon, so it also relies on the writer producing compact
    // JSON.
    EXPECT_NE(written.find("\"IsFacebookLoggedIn\":true"), std::string::npos) << written;
    EXPECT_NE(written.find("\"SavedKSID\":\"9\""), std::string::npos) << written;
}

// ---- Launch parameters ----

TEST_F(KSGenericUtilsTest, LaunchParametersAreKeptAndRead) {
    // With no parameters set at all, a question gives an empty text, the same result as for a key
    // that is missing.
    EXPECT_EQ(Utils()->GetAppLaunchParam("type"), "");
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(engine::String::create("gift"), "type");
    params->setObject(engine::Dictionary::create(), "nested");
    Utils()->setAppLaunchParams(params);
    // Setting the same dictionary again must neither add a reference nor release the one in use.
    // The count of two below would show a leak as three.
    Utils()->setAppLaunchParams(params);
    EXPECT_EQ(params->retainCount(), 2u);  // the pool's and the utilities'
    EXPECT_EQ(Utils()->getAppLaunchParams(), params);
    EXPECT_EQ(Utils()->GetAppLaunchParam("type"), "gift");
    EXPECT_EQ(Utils()->GetAppLaunchParam("trackingId"), "");
    // The key exists but holds a dictionary. Only text values are given out, so the result is the
    // same as for a missing key.
    EXPECT_EQ(Utils()->GetAppLaunchParam("nested"), "");
    // Setting null gives back the singleton's reference, which leaves the pool's alone.
    Utils()->setAppLaunchParams(nullptr);
    EXPECT_EQ(params->retainCount(), 1u);
    EXPECT_EQ(Utils()->GetAppLaunchParam("type"), "");

    EXPECT_FALSE(Utils()->getHelpshiftSupportSessionActive());
    Utils()->setHelpshiftSupportSessionActive(true);
    EXPECT_TRUE(Utils()->getHelpshiftSupportSessionActive());
    // The flag sits in the singleton, and TearDown does not reset it, so the test has to put it
    // back itself.
    Utils()->setHelpshiftSupportSessionActive(false);
}

// ---- Entry points ----

struct EntryCase {
    const char* label;
    std::function<void()> call;
    // The notifications of one callback in the order they must arrive. Leaving the loyalty mall
    // posts two; the other callbacks post one.
    std::vector<std::string> posted;
    const char* payload;  // the typed string's text, or null for none
};

// A null payload and an empty one are different results here. Callbacks without a text post no
// object, while a share success with a null Java string still posts a typed string that is empty.
std::vector<EntryCase> EntryCases() {
    return {
        {"url scheme",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithURLScheme);
         },
         {"kGameLaunchWithURLSchemeEvent"},
         nullptr},
        {"facebook url scheme",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeFBAppLaunchWithURLScheme);
         },
         {"kGameLaunchWithFBURLSchemeEvent"},
         nullptr},
        {"push launch",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAppLaunchWithPushNotification);
         },
         {"kKSGameLaunchWithPushNotification"},
         nullptr},
        {"share success",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareSuccess, "com.whatsapp");
         },
         {"kKSActionSheetShareSuccessNotification"},
         "com.whatsapp"},
        {"share success without a text",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareSuccess, nullptr);
         },
         {"kKSActionSheetShareSuccessNotification"},
         ""},
        {"share cancel",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeActionSheetShareCancel);
         },
         {"kKSActionSheetShareCancelNotification"},
         nullptr},
        {"loyalty mall exit",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallExitted);
         },
         {"kKSLoyaltyMallExittedNotification", "SHOW_LOYALTY_TOOLTIP"},
         nullptr},
        {"advertising id",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeAdvertisingIDUpdated);
         },
         {"kKSAndroidAdvertisingIDUpdatedEvent"},
         nullptr},
        {"xp bar",
         [] {
             control::callNativeOnJavaThread(
                 &Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeXPbarUpdatedToNewLevel);
         },
         {"kKSAndroidXPBarUpdatedToNewLevel"},
         nullptr},
    };
}

// Every log in the test below listens to the whole list, so a callback that posts another name
// from it fails the comparison instead of going unseen.
const std::vector<std::string> kPosted = {
    "kGameLaunchWithURLSchemeEvent",
    "kGameLaunchWithFBURLSchemeEvent",
    "kKSGameLaunchWithPushNotification",
    "kKSActionSheetShareSuccessNotification",
    "kKSActionSheetShareCancelNotification",
    "kKSLoyaltyMallExittedNotification",
    "SHOW_LOYALTY_TOOLTIP",
    "kKSAndroidAdvertisingIDUpdatedEvent",
    "kKSAndroidXPBarUpdatedToNewLevel",
};

TEST_F(KSGenericUtilsThreads, JavaCallbacksArriveAsNotificationsOnTheMainLoop) {
    for (const EntryCase& c : EntryCases()) {
        NotificationLog log(kPosted);
        c.call();
        c.call();  // twice before the frame: both delivered
        // The callbacks ran on a Java thread and must leave nothing in the shared pool, which the
        // main loop drains.
        EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u) << c.label;
        EXPECT_TRUE(log.deliveries().empty()) << c.label;
        zbrtest::DeliverNotifications();
        std::vector<std::string> expected = c.posted;
        // The expected list is the callback's whole sequence twice. For the loyalty mall that
        // means exit, tooltip, exit, tooltip, and not the two exits followed by the two tooltips.
        expected.insert(expected.end(), c.posted.begin(), c.posted.end());
        EXPECT_EQ(log.names(), expected) << c.label;
        for (const NotificationLog::Delivery& delivery : log.deliveries()) {
            if (!c.payload) {
                EXPECT_EQ(delivery.payload, nullptr) << c.label;
                continue;
            }
            auto* typed = dynamic_cast<zobrin::ZBRString*>(delivery.payload);
            ASSERT_NE(typed, nullptr) << c.label;
            EXPECT_TRUE(typed->isString());
            EXPECT_EQ(typed->getString(), c.payload);
            // The queue has let go of the payload after delivery, so the one reference left is the
            // log's.
            EXPECT_EQ(typed->retainCount(), 1u);
        }
    }
}

TEST_F(KSGenericUtilsThreads, JavaErrorReportsAreQueuedWithTheFrameworkOwner) {
    // The report queue is shared by the whole process. Reports left by earlier tests would spoil
    // the count of two below.
    zbrtest::ClearErrorReports();
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeTrackErrorMessage,
                                    "WebView crash", "renderer gone");
    // Null texts do not drop the report: it is queued with an empty tag, so an error from Java is
    // still counted.
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeTrackErrorMessage,
                                    nullptr, nullptr);
    zbrtest::DeliverNotifications();
    std::vector<kestova::KSInhouseErrorTracker::Report> reports = zbrtest::QueuedErrorReports();
    // An ASSERT, since both reports are read by index below. They must also come in the order in
    // which Java sent them.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].tag, "WebView crash");
    EXPECT_EQ(reports[0].message, "renderer gone");
    EXPECT_EQ(reports[0].owner, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    EXPECT_EQ(reports[1].tag, "");
    zbrtest::ClearErrorReports();
}

// ---- With the hub: the player's record, the game layer and the engine ----

class KSGenericUtilsHubTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        control::registerAnswer(kUtils, "GetGameVersion", kText, Value("7.1.0"));
        control::registerAnswer(kUtils, "GetPlatform", kText, Value("android"));
        control::registerAnswer(kUtils, "GetFacebookAppID", kText, Value("fb123"));
        control::registerAnswer(kUtils, "GetDeviceIdentifier", kText, Value("vendor-1"));
        control::registerAnswer(kUtils, "GetAdvertisingIdentifier", kText, Value("adv-1"));
        // Taken last, after the base set-up and the answers, so the comparison in TearDown covers
        // only references made by the test body.
        m_liveAtStart = control::liveLocalReferences();
    }
    // The pointer in EngineUtils is cleared before the layer is released, so nothing can reach the
    // layer through it afterwards. onExit is the counterpart of the onEnter made in Layer().
    void TearDown() override {
        if (m_layer) {
            zobrin::EngineUtils::GetInstance()->gameLayer = nullptr;
            m_layer->onExit();
            m_layer->release();
        }
        // Every local reference the native code took during the test must have been given back by
        // now, and none may have been misused on the way.
        EXPECT_EQ(control::liveLocalReferences(), m_liveAtStart);
        EXPECT_EQ(control::referenceErrors(), 0u);
        // EngineUtils lives on after the test. A portrait test that stopped halfway would
        // otherwise leave the next one in portrait mode with rotation turned off.
        zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
        engineUtils->setGameInPortraitMode(false);
        engineUtils->setIsCurrentAutoRotateLayoutPortrait(false);
        engineUtils->setShouldAutorotateView(true);
        zbrtest::HubTest::TearDown();
    }
    // A game layer in the scene, as the engine runs it.
    zobrin::ZBRGameLayer* Layer() {
        // The layer is made on first use, so tests that do not need one run without it. The
        // fixture owns the reference from new and TearDown releases it.
        if (!m_layer) {
            m_layer = new zobrin::ZBRGameLayer(nullptr);
            zobrin::EngineUtils::GetInstance()->gameLayer = m_layer;
            engine::Director::getInstance().runWithScene(nullptr);
            m_layer->onEnter();
        }
        return m_layer;
    }
    // The touch starts with one reference from new and the array takes its own. The release gives
    // back the first, so the touch lives exactly as long as the array keeps it.
    void TouchDown(int id) {
        engine::Array* touches = engine::Array::create();
        auto* touch = new engine::Touch(id, {10.0f * id, 10});
        touches->addObject(touch);
        touch->release();
        Layer()->touchesBegan(touches, nullptr);
    }

private:
    // Null until Layer() is first called, which is also how TearDown knows whether there is a
    // layer to take down.
    zobrin::ZBRGameLayer* m_layer = nullptr;
    size_t m_liveAtStart = 0;
};

TEST_F(KSGenericUtilsHubTest, TheBlockingLoaderStopsTouchesUntilItIsHiddenAndForgetsThoseBegun) {
    control::registerAnswer(kUtils, "ShowCustomLoader", "()V", Value());
    control::registerAnswer(kUtils, "HideCustomLoader", "()V", Value());
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    // This touch begins before the loader appears. It has to be tracked now, or the count of zero
    // after the hide would prove nothing.
    TouchDown(1);
    ASSERT_EQ(Layer()->getTrackedTouchCount(), 1u);
    // Not counted: two shows and one hide hide it.
    Utils()->ShowCustomLoader("Loading...");
    Utils()->ShowCustomLoader("Loading...");
    EXPECT_FALSE(touches->isDispatchEvents());
    Utils()->HideCustomLoader();
    EXPECT_TRUE(touches->isDispatchEvents());
    // While events are not dispatched the layer cannot learn that a finger was lifted. Touches
    // from before the loader are therefore forgotten, or they would stay tracked for good.
    EXPECT_EQ(Layer()->getTrackedTouchCount(), 0u);
    std::vector<control::RecordedCall> shows = control::recordedCallsTo(kUtils, "ShowCustomLoader");
    // Both shows reach Java and a single hide ends them, unlike ShowLoader, where calls nest and
    // only the first show makes a call.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_TRUE(shows[0].args.empty());  // the text stays here
    EXPECT_EQ(control::recordedCallsTo(kUtils, "HideCustomLoader").size(), 1u);
}

TEST_F(KSGenericUtilsHubTest, PortraitGamesTurnTheProjectionAndBack) {
    control::registerAnswer(kUtils, "RotateDeviceForPotraitGame", "()V", Value());
    control::registerAnswer(kUtils, "ResetDeviceAfterPotraitGame", "()V", Value());
    engine::Director& director = engine::Director::getInstance();
    director.setWinSizeInPixels({1920, 1080});
    Layer();
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    // Cleared by hand so that a true value later can only come from the resize of the layer during
    // the turn.
    engineUtils->setIsPortraitSizeCalculated(false);
    engine::hosttest::LogCapture log;
    // The director is shared and may have been reshaped before, so the test counts from this value
    // and not from zero.
    int reshapes = director.getProjectionReshapes();

    Utils()->RotateDeviceForPotraitGame();
    EXPECT_TRUE(engineUtils->getGameInPortraitMode());
    EXPECT_TRUE(engineUtils->getIsCurrentAutoRotateLayoutPortrait());
    EXPECT_FALSE(engineUtils->getShouldAutorotateView());
    EXPECT_EQ(control::recordedCallsTo(kUtils, "RotateDeviceForPotraitGame").size(), 1u);
    EXPECT_EQ(director.getProjectionReshapes(), reshapes + 1);
    // The window still reports 1920 by 1080 at this point, because the activity has not turned
    // yet. The projection must already have the two sides swapped, 1080 by 1920.
    EXPECT_EQ(director.getProjectionSize().width, 1080);
    EXPECT_EQ(director.getProjectionSize().height, 1920);
    EXPECT_TRUE(engineUtils->getIsPortraitSizeCalculated());  // the layer resized for portrait
    // The logged size is the one from before the turn, written with six decimals. The text has to
    // match the log line exactly.
    EXPECT_TRUE(log.contains("RotateDeviceForPotraitGame window size : 1920.000000,1080.000000"));

    // Already in portrait: only the log line.
    Utils()->RotateDeviceForPotraitGame();
    EXPECT_TRUE(log.contains("game already in portrait"));
    // Still one: the repeated request did not go to Java and did not reshape the projection.
    // Swapping the sides a second time would turn the picture back.
    EXPECT_EQ(control::recordedCallsTo(kUtils, "RotateDeviceForPotraitGame").size(), 1u);
    EXPECT_EQ(director.getProjectionReshapes(), reshapes + 1);

    director.setWinSizeInPixels({1080, 1920});  // the activity has turned
    Utils()->ResetDeviceAfterPotraitGame();
    EXPECT_FALSE(engineUtils->getGameInPortraitMode());
    EXPECT_FALSE(engineUtils->getIsCurrentAutoRotateLayoutPortrait());
    EXPECT_TRUE(engineUtils->getShouldAutorotateView());
    EXPECT_EQ(control::recordedCallsTo(kUtils, "ResetDeviceAfterPotraitGame").size(), 1u);
    // Again the swap of what the window reports: 1080 by 1920 gives 1920 by 1080.
    EXPECT_EQ(director.getProjectionSize().width, 1920);
    EXPECT_EQ(director.getProjectionSize().height, 1080);
    EXPECT_TRUE(log.contains("ResetDeviceAfterPotraitGame window size : 1080.000000,1920.000000"));

    // Not in portrait: nothing at all.
    Utils()->ResetDeviceAfterPotraitGame();
    EXPECT_EQ(control::recordedCallsTo(kUtils, "ResetDeviceAfterPotraitGame").size(), 1u);
    // One reshape for the turn and one for the way back; neither of the two surplus requests added
    // any.
    EXPECT_EQ(director.getProjectionReshapes(), reshapes + 2);
}

struct BackupCase {
    const char* label;
    // Decides the path. An empty id means that the player is not known yet and a restore is tried;
    // any other id means that a first record may be written.
    const char* currentId;
    Value backup;  // the Java side's backup text (Void: null)
    bool loggedIn;
    const char* restoredId;  // stored under KS_ID_KEY, or null
    // The record handed to "BackUpInfo" ("SavedKSID", "IsFacebookLoggedIn"), or null.
    const char* writtenId;
};

TEST_F(KSGenericUtilsHubTest, BackupRestoresAnIdOrWritesTheFirstRecord) {
    // The hub's user data is needed because a restore sets a flag on it, and the assertion below
    // stops the test if it is absent.
    InstallDelegate();
    ASSERT_NE(kestova::KSGame::GetUserData(), nullptr);
    const char kRecord[] = R"({"SavedKSID":"12345","IsFacebookLoggedIn":true,"vendorId":"v0","advId":"a0"})";
    // Without an id, a record is used only if it parses to an object whose SavedKSID is a
    // non-empty text. With an id, a readable record is left alone, and a missing, empty or
    // unreadable one, or an array, is replaced by a new record.
    const BackupCase cases[] = {
        {"restore", "", Value(kRecord), false, "12345", nullptr},
        {"record without an id", "", Value(R"({"SavedKSID":"","vendorId":"v0"})"), false, nullptr, nullptr},
        {"id not a text", "", Value(R"({"SavedKSID":{"x":1}})"), false, nullptr, nullptr},
        {"nothing to restore", "", Value(), false, nullptr, nullptr},
        {"not JSON, no id", "", Value("garbage{"), false, nullptr, nullptr},
        {"never overwritten", "777", Value(kRecord), false, nullptr, nullptr},
        {"first backup", "777", Value(""), false, nullptr, "777"},
        {"first backup, logged in", "777", Value(), true, nullptr, "777"},
        {"unreadable record counts as none", "777", Value("garbage{"), false, nullptr, "777"},
        {"an array is no record", "777", Value("[1,2]"), false, nullptr, "777"},
        {"an id with a quote mark", "7\"7", Value(), false, nullptr, "7\"7"},
    };
    for (const BackupCase& c : cases) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // The rows share the saved settings, the user data and the call record. All three are
        // reset here, since the id restored by the first row would otherwise show up in the next.
        settings->RemoveObjectForKey(KSGenericUtils::kKSIDKey);
        kestova::KSGame::GetUserData()->setIsRestoredUser(false);
        control::registerAnswer(kUtils, "GetBackedUpInfo", kText, c.backup);
        control::registerAnswer(kUtils, "BackUpInfo", "(Ljava/lang/String;)V", Value());
        control::registerAnswer(kFacebook, "IsLoggedIn", "()Z", Value(c.loggedIn));
        control::clearRecordedCalls();

        Utils()->CheckAndSaveBackupData(c.currentId);

        EXPECT_EQ(settings->haveString(KSGenericUtils::kKSIDKey), c.restoredId != nullptr) << c.label;
        if (c.restoredId) {
            EXPECT_EQ(settings->getString(KSGenericUtils::kKSIDKey), c.restoredId) << c.label;
        }
        // The restored mark goes with the stored id: both are set or neither is. A player who only
        // had a first record written is not marked.
        EXPECT_EQ(kestova::KSGame::GetUserData()->getIsRestoredUser(), c.restoredId != nullptr) << c.label;
        std::vector<control::RecordedCall> writes = control::recordedCallsTo(kUtils, "BackUpInfo");
        ASSERT_EQ(writes.size(), c.writtenId ? 1u : 0u) << c.label;
        if (!c.writtenId) continue;
        std::string json = writes[0].args[0].asString();
        // Parsing the written text again proves that it is valid JSON, which matters for the id
        // 7"7: without escaping, its quote mark would end the string early.
        auto* record = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        ASSERT_NE(record, nullptr) << c.label << ": " << json;
        EXPECT_EQ(record->count(), 4u) << json;
        // Returns "<missing>" when the key is absent or holds something other than a text, so the
        // failure message tells that apart from an empty value.
        auto text = [record](const char* key) {
            auto* value = dynamic_cast<engine::String*>(record->objectForKey(key));
            return value ? value->getString() : std::string("<missing>");
        };
        EXPECT_EQ(text("SavedKSID"), c.writtenId) << json;
        EXPECT_EQ(text("vendorId"), "vendor-1") << json;
        EXPECT_EQ(text("advId"), "adv-1") << json;
        // A JSON truth value, not a text.
        auto* loggedIn = dynamic_cast<zobrin::ZBRString*>(record->objectForKey("IsFacebookLoggedIn"));
        ASSERT_NE(loggedIn, nullptr) << json;
        EXPECT_TRUE(loggedIn->isBool()) << json;
        EXPECT_EQ(loggedIn->boolValue(), c.loggedIn) << json;
    }
}

TEST_F(KSGenericUtilsHubTest, SupportTicketValuesArePercentEncoded) {
    control::registerAnswer(kUtils, "ShowSupportTicket", "(Ljava/lang/String;)V", Value());
    Utils()->GetFacebookAppID();
    engine::Dictionary* config = engine::Dictionary::create();
    // The address ends in "appid=" because the method appends its values directly: first the
    // Facebook id and platform, then uid, ver and info.
    config->setObject(engine::String::create("https://help.example.com/open.php?appid="), "supportUrlMobile");
    kestova::KSGameDataManager::GetInstance()->GetInitConfigSuccess(config);

    // The id is full of characters that have a meaning in an address. They become %2b, %2f, %3d
    // and %26 in lower-case hex; a raw & would cut the id off after the 3 and begin a new
    // parameter.
    Utils()->ShowSupportTicket("id+1/2=3&x");
    std::string address = control::recordedCallsTo(kUtils, "ShowSupportTicket").at(0).args.at(0).asString();
    const std::string start =
        "https://help.example.com/open.php?appid=fb123_android&uid=id%2b1%2f2%3d3%26x&ver=7.1.0&info=";
    ASSERT_EQ(address.compare(0, start.size(), start), 0) << address;
    std::string info = address.substr(start.size());
    // The value is base64 text, whose alphabet includes + and / and which may end in =, so it
    // needs the encoding as well. A raw + is often read as a space.
    EXPECT_EQ(info.find_first_of("+/=&"), std::string::npos) << info;
    std::string agent = zobrin::ZBRFileSaverAdapter::GetUserAgent();
    // Taking the percent encoding off must give back the base64 form of the user agent, so the
    // order is base64 first and percent encoding second.
    EXPECT_EQ(zobrin::ZBRUtils::urlDecode(info),
              zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(agent.data()),
                                              static_cast<unsigned int>(agent.size())));
    // The address is kept and saved at once, for launches before the configuration arrives.
    EXPECT_NE(zbrtest::TempAppFolders::ReadDocument("standardUserDefaults.json").find("help.example.com"),
              std::string::npos);
    // The data manager outlives the test, and an address left in it would take precedence over the
    // saved one in the next.
    kestova::KSGameDataManager::GetInstance()->setSupportUrlMobile("");
}

TEST_F(KSGenericUtilsHubTest, SupportTicketFallsBackToTheKeptThenTheBuiltInAddress) {
    control::registerAnswer(kUtils, "ShowSupportTicket", "(Ljava/lang/String;)V", Value());
    Utils()->GetFacebookAppID();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The address from the configuration comes first, so it has to be empty before the kept one
    // can be seen at work.
    kestova::KSGameDataManager::GetInstance()->setSupportUrlMobile("");  // no configuration yet
    settings->setString("https://kept.example.com/open.php?appid=", KSGenericUtils::kSupportTicketURLKey);
    Utils()->ShowSupportTicket("1");
    // With the kept address gone as well, the second call has only the built-in one left.
    settings->RemoveObjectForKey(KSGenericUtils::kSupportTicketURLKey);
    Utils()->ShowSupportTicket("1");
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kUtils, "ShowSupportTicket");
    ASSERT_EQ(calls.size(), 2u);
    // Calling rfind with position 0 looks at the start of the text only, so a result of 0 means
    // that the address begins with the kept one.
    EXPECT_EQ(
        calls[0].args[0].asString().rfind("https://kept.example.com/open.php?appid=fb123_android&uid=1&", 0),
        0u);
    std::string fallback = calls[1].args[0].asString();
    // For the built-in address only the path and the values are checked, not the host, so the host
    // can change without touching this test.
    EXPECT_NE(fallback.find("/open.php?appid=fb123_android&uid=1&ver=7.1.0&info="), std::string::npos)
        << fallback;
}

TEST_F(KSGenericUtilsHubTest, TheLoyaltyMallClaimIsGrantedAtOnce) {
    engine::hosttest::LogCapture log;
    zbrtest::ClearErrorReports();
    // Before the hub has its user data the claim cannot be granted: reported, no crash.
    control::callNative(&Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallClaim, "track-1");
    // callNative is used here instead of callNativeOnJavaThread, and no notifications are
    // delivered first. The report must therefore already be queued when the callback returns.
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u);

    InstallDelegate();
    control::callNative(&Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallClaim, "track-77");
    // Before any frame has run.
    EXPECT_TRUE(log.contains("[KSUserDataManager] GetRewardForLoyaltyMall track-77"));
    control::callNative(&Java_com_zobrin_zbrjavalib_KSGenericUtils_nativeLoyaltyMallClaim, nullptr);
    EXPECT_TRUE(log.contains("[KSUserDataManager] GetRewardForLoyaltyMall "));
    // The claim asked the server for its reward: no call outlives the test.
    ASSERT_TRUE(
        zbrtest::WaitFor([] { return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
    // Runs one frame once the calls are done, and the error reports are cleared after it, so any
    // that the frame adds do not stay behind for other tests.
    Frame();
    zbrtest::ClearErrorReports();
}

}  // namespace
