// The rewarded-ads bridge: its Java calls, queries, reward amounts and ad events.
#include "platform/sdk/GADRewardedAdsManagerJni.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <limits>

using jni::Value;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// Checks the rewarded-ads bridge: its Java calls, the answers to its queries and the events coming
// back. Most events are only a name, but a reward also carries a dictionary with its type and its
// amount as text. Tests therefore cover how amounts are formatted, what a null type becomes, and
// how a reward behaves in the queue, where a newer one takes the place of one still waiting. The
// other events are each delivered, however often they come.
const char kClass[] = "com/zobrin/zbrjavalib/GADRewardedAdsManager";
// This name is absent from the event table at the end, because two rewards fired before a delivery
// leave only one notification.
const char kReward[] = "RewardBasedVideoAdClosedWithReward";

using GADRewardedAdsManagerJniTest = zbrtest::JavaBridgeTest;
using GADRewardedAdsManagerJniThreads = zbrtest::JavaBridgeTest;

// Java methods are looked up by their exact spelling, so the lower-case showRewardedVideo and
// showSurvey and the capital W in GetAdNetWorkName must stay as they are. The survey row uses
// three different texts, so swapping two of its string parameters, which the signature could not
// reveal, fails on the arguments.
std::vector<zbrtest::WrapperCase> Cases() {
    return {
        {"InitializeGAD", "()V", [] { InitializeGADJni(); }, {}},
        {"SetGADAdUnitID",
         "(Ljava/lang/String;)V",
         [] { SetGADAdUnitIDJni("ca-app/rewarded"); },
         {Value("ca-app/rewarded")}},
        {"RequestRewardedVideo", "()V", [] { RequestRewardedVideoJni(); }, {}},
        {"RefreshRewardedVideo", "()V", [] { RefreshRewardedVideoJni(); }, {}},
        {"showRewardedVideo", "()V", [] { ShowVideoJni(); }, {}},
        {"IsVideoReadyToPlay", "()Z", [] { IsVideoReadyToPlayJni(); }, {}},
        {"GetAdNetWorkName", "()Ljava/lang/String;", [] { GetAdNetWorkNameJni(); }, {}},
        {"GADInitializeAdColony",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { GADInitializeAdColonyJni("app", "zone"); },
         {Value("app"), Value("zone")}},
        {"ConfigureWithApplication",
         "(Ljava/lang/String;)V",
         [] { ConfigureWithApplicationIDJni("ca-app~1"); },
         {Value("ca-app~1")}},
        {"InitialisePollfishSurveyParams",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
         [] { InitialisePollfishSurveyWithAdUnitIDJni("key", "user", "unit", true); },
         {Value("key"), Value("user"), Value("unit"), Value(true)}},
        {"RequestRewardedSurvey", "()V", [] { RequestRewardedSurveyJni(); }, {}},
        {"IsSurveyReadyToPlay", "()Z", [] { IsSurveyReadyToPlayJni(); }, {}},
        {"showSurvey", "()V", [] { ShowSurveyJni(); }, {}},
        {"GetSurveyNetWorkName", "()Ljava/lang/String;", [] { GetSurveyNetWorkNameJni(); }, {}},
        {"ShowDebugger", "()V", [] { ShowDebuggerJni(); }, {}},
    };
}

// Reads one entry of a reward as text. Its two markers keep a wrong payload and an absent key
// apart from an empty text, which is a valid result for a null reward type. A null payload also
// ends at the first marker, since the cast of null gives null.
std::string RewardText(engine::Object* payload, const char* key) {
    auto* reward = dynamic_cast<engine::Dictionary*>(payload);
    if (!reward) return "<no dictionary>";
    auto* text = dynamic_cast<engine::String*>(reward->objectForKey(key));
    return text ? text->getString() : "<missing>";
}

// Runs the entry point on the calling thread and only queues the reward; the caller has to deliver
// the notifications before looking for it.
void Reward(const char* type, double amount) {
    control::callNative(
        &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack, type,
        amount);
}

TEST_F(GADRewardedAdsManagerJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

// True and a real name differ from the fallbacks, so they prove that Java's answers came through;
// the survey name is a null string and must read as empty.
TEST_F(GADRewardedAdsManagerJniTest, QueriesPassOnJavasAnswers) {
    control::registerAnswer(kClass, "IsVideoReadyToPlay", "()Z", Value(true));
    control::registerAnswer(kClass, "IsSurveyReadyToPlay", "()Z", Value(true));
    control::registerAnswer(kClass, "GetAdNetWorkName", "()Ljava/lang/String;", Value("AppLovin"));
    control::registerAnswer(kClass, "GetSurveyNetWorkName", "()Ljava/lang/String;", Value());
    EXPECT_TRUE(IsVideoReadyToPlayJni());
    EXPECT_TRUE(IsSurveyReadyToPlayJni());
    EXPECT_EQ(GetAdNetWorkNameJni(), "AppLovin");
    EXPECT_EQ(GetSurveyNetWorkNameJni(), "");
}

TEST_F(GADRewardedAdsManagerJniTest, WithoutTheClassQueriesGiveDefaultsAndNothingIsCalled) {
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_FALSE(IsVideoReadyToPlayJni());
    EXPECT_FALSE(IsSurveyReadyToPlayJni());
    EXPECT_EQ(GetAdNetWorkNameJni(), "");
    EXPECT_EQ(GetSurveyNetWorkNameJni(), "");
}

// Amounts travel as text in plain notation, rounded to six decimals: 0.0000004 becomes 0.000000.
// The value 123456789.125 needs a double; as a float it would turn into 123456792. Infinities have
// no decimals and read inf and -inf.
TEST_F(GADRewardedAdsManagerJniTest, RewardAmountsAreFormattedWithSixDecimals) {
    struct Case {
        double amount;
        const char* text;
    } cases[] = {{10, "10.000000"},
                 {0, "0.000000"},
                 {2.5, "2.500000"},
                 {-1.25, "-1.250000"},
                 {0.0000004, "0.000000"},
                 {123456789.125, "123456789.125000"},
                 {std::numeric_limits<double>::infinity(), "inf"},
                 {-std::numeric_limits<double>::infinity(), "-inf"}};
    for (const Case& c : cases) {
        // A new log for each amount keeps the expected count at one.
        NotificationLog recorder({kReward});
        Reward("coins", c.amount);
        // Delivering inside the loop matters, since a reward still queued would be replaced by the
        // next one.
        zbrtest::DeliverNotifications();
        ASSERT_EQ(recorder.deliveries().size(), 1u);
        EXPECT_EQ(RewardText(recorder.deliveries()[0].payload, "rewardPoints"), c.text);
        EXPECT_EQ(RewardText(recorder.deliveries()[0].payload, "rewardType"), "coins");
    }
}

// An amount of 1e300 needs 308 characters, so the formatting must not rely on a short fixed
// buffer. The null type becomes an empty text and the reward is still posted.
TEST_F(GADRewardedAdsManagerJniTest, ExtremeAmountsAndANullTypeStillPostAReward) {
    NotificationLog recorder({kReward});
    Reward(nullptr, 1e300);
    zbrtest::DeliverNotifications();
    ASSERT_EQ(recorder.deliveries().size(), 1u);
    EXPECT_EQ(RewardText(recorder.deliveries()[0].payload, "rewardType"), "");
    std::string points = RewardText(recorder.deliveries()[0].payload, "rewardPoints");
    // Length and ending are compared instead of the whole text, because the double nearest to
    // 1e300 is not exactly that power of ten and its digits are not all zeros.
    EXPECT_EQ(points.size(), 301u + 7u);  // every digit of 1e300, then ".000000"
    EXPECT_EQ(points.substr(points.size() - 7), ".000000");
}

// Only the latest reward counts: a second one before the next frame replaces
// the first, while the other rewarded events are all delivered.
TEST_F(GADRewardedAdsManagerJniThreads, ASecondRewardReplacesTheQueuedOne) {
    NotificationLog recorder({kReward, "RewardBasedVideoAdClosedNotification"});
    // Taken once the log exists, so that its own objects do not count towards the difference
    // checked at the end.
    long before = engine::Object::liveObjects();
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack, "coins",
        5.0);
    // Queued between the two rewards to show where the replacement lands.
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack);
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedWithRewardCallBack, "energy",
        2.0);
    // The calls made on Java threads must leave nothing in the shared autorelease pool, which they
    // would otherwise be changing from outside the main loop.
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u);
    zbrtest::DeliverNotifications();
    // Queued were coins, closed, energy, and what arrives is closed, then energy: the old reward
    // is removed and the new one joins the end rather than taking over the earlier place.
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"RewardBasedVideoAdClosedNotification", kReward}));
    EXPECT_EQ(RewardText(recorder.deliveries()[1].payload, "rewardType"), "energy");
    EXPECT_EQ(RewardText(recorder.deliveries()[1].payload, "rewardPoints"), "2.000000");
    // The dropped reward was freed; only the recorded one (and its two texts) lives on.
    EXPECT_EQ(engine::Object::liveObjects(), before + 3);
}

// The events here carry no arguments, and a repeat is delivered again instead of replacing the
// first, unlike a reward.
TEST_F(GADRewardedAdsManagerJniThreads, EveryOtherAdEventPostsItsNameEachTime) {
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdReceivedCallBack);
             },
             "RewardBasedVideoAdReceived"},
            {[] {
                 // This entry point is named after RewardBasedVideoAd while its neighbours use
                 // RewardedAd; the Java side declares the matching name, so the difference has to
                 // be kept.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardBasedVideoAdFailToLoadCallBack);
             },
             "RewardBasedVideoAdFailToLoad"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdOpenedCallBack);
             },
             "RewardBasedVideoAdOpened"},
            {[] {
                 // Closing and closing with a reward are separate events under separate names;
                 // this one says nothing about whether a reward was given.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdClosedCallBack);
             },
             "RewardBasedVideoAdClosedNotification"},
            {[] {
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedAdLeftApplicationCallBack);
             },
             "RewardBasedVideoAdWillLeaveApplication"},
            {[] {
                 // Surveys share the bridge with the videos; Loaded on the Java side is posted as
                 // Received.
                 control::callNative(
                     &Java_com_zobrin_zbrjavalib_GADRewardedAdsManager_nativeRewardedSurveyLoadedCallBack);
             },
             "RewardedSurveyReceived"},
        },
        true);
}

}  // namespace
