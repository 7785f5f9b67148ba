// The marketing SDK bridge: its Java calls, the inbox and event parameter maps.
#include "platform/sdk/KSLeanplumManagerJni.h"

#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::StringMap;
using jni::Value;
namespace control = jni::hosttest;

namespace {

// Registered answers and recorded calls are both keyed by this name, so it has to be the same
// slash-separated class name that the bridge looks up.
const char kClass[] = "com/zobrin/zbrjavalib/KSLeanplumManager";
// The event name comes first and the parameter map second, which is why the tests below find the
// map at args[1].
const char kWithParams[] = "(Ljava/lang/String;Ljava/util/HashMap;)V";

using KSLeanplumManagerJniTest = zbrtest::JavaBridgeTest;

std::vector<zbrtest::WrapperCase> Cases() {
    // Several values are picked to expose a lossy conversion. The coin and XP figures don't fit in
    // 32 bits, so a cut to int would turn 9000000000 into 410065408. Floats are recorded as
    // doubles: 19.5 and 9.5 are exact in binary and can be written plainly, but 4.99f widens to
    // about 4.98999977, so the expected value has to be cast from the same float or the comparison
    // with 4.99 would fail.
    return {
        {"SetUserAttributesCoinAndXP",
         "(JJJ)V",
         [] { LPSetUserAttributesCoinAndXPJni(12345678901LL, 9000000000LL, 57LL); },
         {Value(12345678901LL), Value(9000000000LL), Value(57LL)}},
        {"SetUserAttributeEnergy", "(J)V", [] { LPSetUserAttributeEnergyJni(250LL); }, {Value(250LL)}},
        {"SetUserAttributePowerUp", "(J)V", [] { LPSetUserAttributePowerUpJni(3LL); }, {Value(3LL)}},
        {"SetUserAttributes",
         "(ZZI)V",
         [] { LPSetUserAttributesJni(true, false, 4); },
         {Value(true), Value(false), Value(4)}},
        {"SetIsPushPermissionRequested",
         "(Z)V",
         [] { LPSetUserAttributePushPermissionRequestedJni(true); },
         {Value(true)}},
        {"SetUserAttributeLowOnCoins", "(Z)V", [] { LPSetUserAttributeLowOnCoinsJni(true); }, {Value(true)}},
        {"SetUserAttributeLowOnEnergy",
         "(Z)V",
         [] { LPSetUserAttributeLowOnEnergyJni(false); },
         {Value(false)}},
        {"SetUserAttributeSpend", "(F)V", [] { LPSetUserAttributeSpendJni(19.5f); }, {Value(19.5)}},
        {"SetUserFirstName", "(Ljava/lang/String;)V", [] { LPSetUserFirstNameJni("Ann"); }, {Value("Ann")}},
        {"SetFacebookID", "(Ljava/lang/String;)V", [] { LPSetFacebookIDJni("1000123"); }, {Value("1000123")}},
        {"SetUserEmail",
         "(Ljava/lang/String;)V",
         [] { LPSetUserEmailJni("ann@example.com"); },
         {Value("ann@example.com")}},
        {"SetUserJoiningDate", "(J)V", [] { LPSetUserJoiningDateJni(1700000000LL); }, {Value(1700000000LL)}},
        {"SetUserLastLoginDate",
         "(J)V",
         [] { LPSetUserLastLoginDateJni(1700086400LL); },
         {Value(1700086400LL)}},
        {"SetUserGroup", "(Ljava/lang/String;)V", [] { LPSetUserGroupJni("whales"); }, {Value("whales")}},
        {"SetLastPurchaseAmount",
         "(F)V",
         [] { LPSetLastPurchaseAmountJni(4.99f); },
         {Value(static_cast<double>(4.99f))}},
        {"SetLastCancelledPurchaseInfo",
         "(Ljava/lang/String;F)V",
         [] { LPSetLastCancelledPurchaseInfoJni("coins_5", 9.5f); },
         {Value("coins_5"), Value(9.5)}},
        {"SetTournamentPlayedStatus", "(Z)V", [] { LPSetTournamentPlayedStatusJni(true); }, {Value(true)}},
        {"SetNPSBought", "(Z)V", [] { LPSetUserAttributeNPSBoughtJni(true); }, {Value(true)}},
        {"SetNPSActive", "(Z)V", [] { LPSetUserAttributeNPSActiveJni(false); }, {Value(false)}},
        {"SetLastGamePlayed",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeLastGamePlayedJni("bingo_paris"); },
         {Value("bingo_paris")}},
        {"SetHourlyBonusReady", "(Z)V", [] { LPSetUserAttributeHourlyBonusReadyJni(true); }, {Value(true)}},
        {"SetIsPlayingLatestVersion",
         "(Z)V",
         [] { LPSetUserAttributeIsPlayingLatestVersionJni(true); },
         {Value(true)}},
        {"SetLastSlotUnlocked",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeLastSlotUnlockedJni("slot_7"); },
         {Value("slot_7")}},
        {"SetNextSlotToBeUnlocked",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeNextSlotToBeUnlockedJni("slot_8"); },
         {Value("slot_8")}},
        {"SetMostPlayedGame",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeMostPlayedGameJni("keno"); },
         {Value("keno")}},
        {"SetGameWithLastBigWin",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeGameWithLastBigWinJni("slot_3"); },
         {Value("slot_3")}},
        {"SetLastRoomUnlocked",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeLastRoomUnlockedJni("rome"); },
         {Value("rome")}},
        {"SetNextQuestRoomToBeUnlocked",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeNextQuestRoomToBeUnlockedJni("oslo"); },
         {Value("oslo")}},
        {"SetNextLvlRoomToBeUnlocked",
         "(Ljava/lang/String;)V",
         [] { LPSetUserAttributeNextLvlRoomToBeUnlockedJni("lima"); },
         {Value("lima")}},
        {"SetUserAttributeLeaderboardRank",
         "(J)V",
         [] { LPSetUserAttributeLeaderboardRankJni(-1LL); },
         {Value(-1LL)}},
        {"SetCustomBoolAttribute",
         "(Ljava/lang/String;Z)V",
         [] { LPSetCustomBooleanUserAttributeJni("vip", true); },
         {Value("vip"), Value(true)}},
        {"SetCustomStringAttribute",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { LPSetCustomStringUserAttributeGameJni("tier", "gold"); },
         {Value("tier"), Value("gold")}},
        {"Initialize",
         "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { LPInitializeJni(true, "app_1", "dev_key", "live_key"); },
         {Value(true), Value("app_1"), Value("dev_key"), Value("live_key")}},
        {"SetUserIdentifier",
         "(Ljava/lang/String;)V",
         [] { LPSetUserIdentifierJni("u-42"); },
         {Value("u-42")}},
        {"LogCustomEvent",
         "(Ljava/lang/String;)V",
         [] { LPLogCustomEventJni("loading_complete"); },
         {Value("loading_complete")}},
        {"LogPurchase",
         "(Ljava/lang/String;F)V",
         [] { LPLogPurchaseJni("coins_1", 0.99f); },
         {Value("coins_1"), Value(static_cast<double>(0.99f))}},
        {"GetUnreadMessageCount", "()I", [] { LPGetUnreadMessageCountJni(); }, {}},
        {"GetInboxMessages", "()Ljava/lang/String;", [] { LPGetInboxMessagesJni(); }, {}},
        {"ReadMessage", "(Ljava/lang/String;)V", [] { LPReadMessageJni("m1"); }, {Value("m1")}},
        {"RemoveInboxMessage", "(Ljava/lang/String;)V", [] { RemoveInboxMessageJni("m2"); }, {Value("m2")}},
        {"ForceContentUpdate", "()V", [] { ForceContentUpdateJni(); }, {}},
    };
}

TEST_F(KSLeanplumManagerJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

TEST_F(KSLeanplumManagerJniTest, WithoutTheClassTheInboxIsEmptyAndNothingIsCalled) {
    control::removeAllStaticMethods();  // the stand-in has the class from the start
    control::clearRecordedCalls();
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    // The table's lambdas throw away what the two inbox getters return, so their fallback results
    // without the class are checked here by calling them directly.
    EXPECT_EQ(LPGetUnreadMessageCountJni(), 0);
    EXPECT_EQ(LPGetInboxMessagesJni(), "");
    // This wrapper is not among the cases and needs its own call. It gets a real dictionary, not
    // null, so that there is something to convert if the lookup were to succeed.
    LPLogCustomEventWithParamsJni("levelUp", engine::Dictionary::create());
    EXPECT_TRUE(control::recordedCalls().empty());
}

// A failed lookup builds nothing: no Java string or map is made for a call
// that cannot happen (only the class reference is held, and let go).
TEST_F(KSLeanplumManagerJniTest, AFailedLookupMakesNoJavaObjects) {
    control::removeAllStaticMethods();  // the stand-in has the class from the start
    control::clearRecordedCalls();
    // Registering one method makes the class itself findable while the three methods called below
    // stay unknown. The failure therefore happens at the method lookup, a later step than in the
    // previous test, when a class reference is already held.
    control::registerAnswer(kClass, "Initialize",
                            "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Value());
    engine::Dictionary* params = engine::Dictionary::create();
    // The dictionary has an entry, so converting it too early would create a map, a key and a
    // value and push the peak up visibly.
    params->setObject(engine::String::create("5"), "level");
    size_t base = control::liveLocalReferences();
    control::resetPeakLocalReferences();
    LPSetLastCancelledPurchaseInfoJni("coins_5", 9.5f);
    LPSetUserAttributeLowOnCoinsJni(true);
    LPLogCustomEventWithParamsJni("levelUp", params);
    // One reference above the base leaves room for the class and nothing else: a Java string for
    // "coins_5" made while the class is held would reach base + 2. The bound also covers release
    // between calls, because if the first wrapper kept its class reference, the second would lift
    // the peak to base + 2 as well.
    EXPECT_LE(control::peakLocalReferences(), base + 1);
    EXPECT_TRUE(control::recordedCalls().empty());
}

TEST_F(KSLeanplumManagerJniTest, InboxAnswersArePassedOnWhole) {
    // A count above 255 shows that the number is not narrowed to a byte on the way back; 300 would
    // come out as 44.
    control::registerAnswer(kClass, "GetUnreadMessageCount", "()I", Value(300));
    control::registerAnswer(kClass, "GetInboxMessages", "()Ljava/lang/String;",
                            Value("[{\"messageId\":\"m1\",\"isRead\":false}]"));
    EXPECT_EQ(LPGetUnreadMessageCountJni(), 300);
    EXPECT_EQ(LPGetInboxMessagesJni(), "[{\"messageId\":\"m1\",\"isRead\":false}]");
    // Registering the same method again replaces its earlier answer, this time with a null string.
    // The wrapper has to notice the null before reading any characters, and it gives the same
    // result as when the class is missing.
    control::registerAnswer(kClass, "GetInboxMessages", "()Ljava/lang/String;", Value());
    EXPECT_EQ(LPGetInboxMessagesJni(), "");
}

TEST_F(KSLeanplumManagerJniTest, EventParametersReachJavaAsAMapOfTexts) {
    // The method has to be registered first, since the wrapper converts nothing and calls nothing
    // when the lookup fails.
    control::registerAnswer(kClass, "LogCustomEventWithParams", kWithParams, Value());
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(engine::String::create("coins_5"), "productId");
    params->setObject(engine::String::create("4.99"), "price");
    // Values that are not texts reach Java as empty strings.
    params->setObject(zobrin::BoxedNumber<int>::numberWithValue(7), "count");
    // The help-desk converter would drop the number and keep the nested map. This one keeps every
    // key and blanks the value, so four entries in give four entries out. The two converters
    // follow different rules and can't be swapped for each other.
    params->setObject(engine::Dictionary::create(), "nested");
    LPLogCustomEventWithParamsJni("purchase_initiated", params);
    LPLogCustomEventWithParamsJni("levelUp", engine::Dictionary::create());
    LPLogCustomEventWithParamsJni("levelUp", nullptr);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "LogCustomEventWithParams");
    // The check is fatal because the lines below index calls 0 to 2, relying on the calls being
    // recorded in the order they were made.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(
        calls[0].args,
        (std::vector<Value>{
            Value("purchase_initiated"),
            Value(StringMap{{"productId", "coins_5"}, {"price", "4.99"}, {"count", ""}, {"nested", ""}})}));
    // An empty dictionary is an empty map; no dictionary is a null map.
    EXPECT_EQ(calls[1].args, (std::vector<Value>{Value("levelUp"), Value(StringMap{})}));
    EXPECT_EQ(calls[2].args, (std::vector<Value>{Value("levelUp"), Value()}));
}

TEST_F(KSLeanplumManagerJniTest, ALargeParameterMapFitsTheReferenceTable) {
    control::registerAnswer(kClass, "LogCustomEventWithParams", kWithParams, Value());
    engine::Dictionary* params = engine::Dictionary::create();
    // At two references per entry, key and value, holding them all until the end would take four
    // times the table's limit, so the converter has to release them as it goes.
    for (size_t i = 0; i < 2 * control::kLocalReferenceLimit; ++i) {
        // The index makes each key distinct. Repeated keys would replace one another, and the map
        // would come out smaller than the size checked below.
        params->setObject(engine::String::create("v" + std::to_string(i)), "k" + std::to_string(i));
    }
    LPLogCustomEventWithParamsJni("big", params);
    // args[0] is the event name and args[1] the map. Checking the full size shows that no entry
    // was lost along the way.
    EXPECT_EQ(OnlyCall(kClass, "LogCustomEventWithParams").args[1].asStringMap().size(),
              2 * control::kLocalReferenceLimit);
}

TEST_F(KSLeanplumManagerJniTest, TheConverterGivesNullWithoutADictionary) {
    control::NativeFrame frame;
    EXPECT_EQ(LPparseConfigDictionary(frame.env(), nullptr), nullptr);
    // An empty dictionary must still produce a real map object, because null is reserved for
    // having no dictionary at all and Java receives the two as different arguments.
    jni::jobject map = LPparseConfigDictionary(frame.env(), engine::Dictionary::create());
    EXPECT_NE(map, nullptr);
    // The converter hands its caller a local reference, and the caller has to delete it once done.
    frame.env()->DeleteLocalRef(map);
}

}  // namespace
