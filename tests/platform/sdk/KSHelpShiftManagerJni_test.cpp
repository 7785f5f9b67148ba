// The help-desk bridge: its Java calls, the configuration map and its limits, and the session events.
#include "platform/sdk/KSHelpShiftManagerJni.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"
#include "support/helpdesk/HelpshiftUtil.h"

#include <gtest/gtest.h>

using jni::Value;
using kestova::HelpshiftUtil;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// JNI looks a class up by this slash-separated name, and the answers, the lookup counts and the
// recorded calls below are keyed by it too. It has to match the bridge's own spelling exactly, or
// the tests would register answers under a class the wrappers don't ask for.
const char kClass[] = "com/zobrin/zbrjavalib/KSHelpShiftManager";
// JNI finds a static method by its name and descriptor together, so an answer registered under
// another signature would leave the wrapper's lookup failing. This one takes a single HashMap and
// returns nothing.
const char kMapOnly[] = "(Ljava/util/HashMap;)V";

using KSHelpShiftManagerJniTest = zbrtest::JavaBridgeTest;
using KSHelpShiftManagerJniThreads = zbrtest::JavaBridgeTest;
using HelpshiftUtilTest = zbrtest::JavaBridgeTest;

engine::String* Text(const char* text) {
    return engine::String::create(text);
}

// The FAQ configuration as the help-desk manager builds it.
engine::Dictionary* FaqConfig() {
    engine::Array* tags = engine::Array::create();
    tags->addObject(Text("vip"));
    tags->addObject(Text("android"));
    engine::Dictionary* metadata = engine::Dictionary::create();
    metadata->setObject(tags, "hs-tags");
    metadata->setObject(Text("lvb_42"), "userId");
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(metadata, "customMetadata");
    config->setObject(Text("ALWAYS"), "enableContactUs");
    config->setObject(Text("yes"), "requireEmail");
    return config;
}

// The expected Java form of FaqConfig(), written out by hand rather than derived from it, so a
// converter error can't cancel itself out on both sides. A change to either function needs the
// same change in the other.
Value FaqConfigValue() {
    return Value::Map(
        {{"customMetadata", Value::Map({{"hs-tags", Value::List({Value("vip"), Value("android")})},
                                        {"userId", Value("lvb_42")}})},
         {"enableContactUs", Value("ALWAYS")},
         {"requireEmail", Value("yes")}});
}

// Each row holds the Java method name, its descriptor, a lambda that calls the wrapper, and the
// arguments Java should receive. Three of the lambdas capture the same dictionary pointer, not a
// copy, so that object has to stay alive and unchanged until the last row has run.
std::vector<zbrtest::WrapperCase> Cases() {
    engine::Dictionary* config = FaqConfig();
    return {
        {"ShowFAQs", kMapOnly, [config] { ShowFAQsJni(config); }, {FaqConfigValue()}},
        {"ShowConversationWithConfig",
         kMapOnly,
         [config] { ShowConversationWithConfigJni(config); },
         {FaqConfigValue()}},
        {"ShowFAQSection",
         "(Ljava/lang/String;Ljava/util/HashMap;)V",
         [config] { ShowFAQSectionJni("42", config); },
         {Value("42"), FaqConfigValue()}},
        {"ShowFAQInLoading",
         "(Ljava/lang/String;)V",
         [] { ShowFAQInLoadingJni("loading"); },
         {Value("loading")}},
        {"SetUserIdentifier",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { SetUserIdentifierJni("lvb_42", "Ann", "ann@example.com"); },
         {Value("lvb_42"), Value("Ann"), Value("ann@example.com")}},
    };
}

TEST_F(KSHelpShiftManagerJniTest, EachWrapperCallsItsJavaMethodWithTheConvertedConfiguration) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

TEST_F(KSHelpShiftManagerJniTest, AMissingConfigurationIsANullMap) {
    control::registerAnswer(kClass, "ShowFAQs", kMapOnly, Value());
    ShowFAQsJni(nullptr);
    // A default Value is how a Java null is recorded. The expected vector holds one such element,
    // so the call must be made with a null argument; a call without arguments or with an empty map
    // would fail here.
    EXPECT_EQ(OnlyCall(kClass, "ShowFAQs").args, std::vector<Value>{Value()});
}

// Without the class nothing is called, nothing is converted and nothing posted.
TEST_F(KSHelpShiftManagerJniTest, WithoutTheClassOpeningTheFAQDoesNothing) {
    NotificationLog recorder({"HSSessionStarted", "HSSessionEnded"});
    // The peak is compared with the live count rather than checking the live count alone, because
    // a reference made and deleted again inside a wrapper would leave the live count unchanged.
    control::resetPeakLocalReferences();
    size_t base = control::liveLocalReferences();
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_EQ(control::peakLocalReferences(), base);
    // Delivery runs before the log is read, so that a notification still waiting in the queue
    // would show up instead of being missed.
    zbrtest::DeliverNotifications();
    EXPECT_TRUE(recorder.deliveries().empty());
}

TEST_F(KSHelpShiftManagerJniTest, InitialisingCallsNoJava) {
    KSHelpShiftInitialiseJni("key", "example.helpshift.com", "app_1");
    EXPECT_TRUE(control::recordedCalls().empty());
    // An empty call log could also come from a lookup that failed. Counting the lookups shows that
    // the wrapper doesn't even ask Java for such a method.
    EXPECT_EQ(control::methodLookups(kClass, "Initialise"), 0u);
}

TEST_F(KSHelpShiftManagerJniThreads, SessionStartAndEndArriveInOrder) {
    NotificationLog recorder({"HSSessionStarted", "HSSessionEnded"});
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionStarted);
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionEnded);
    zbrtest::DeliverNotifications();
    // The whole vector is compared, so a missing, repeated or swapped notification fails, not just
    // an absent one.
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"HSSessionStarted", "HSSessionEnded"}));
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {{[] { control::callNative(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionStarted); },
          "HSSessionStarted"},
         {[] { control::callNative(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionEnded); },
          "HSSessionEnded"}},
        true);
}

// ---- The configuration converter ---------------------------------------------

Value Converted(engine::Dictionary* dictionary) {
    // Sends the dictionary through the real ShowFAQs wrapper and returns the argument Java
    // recorded, so the converter is tested along its normal path. The answer must be registered
    // before the call for the method to be found, and older calls are cleared so that the count of
    // one covers this call alone. If that count is wrong, a marker text comes back, which can't
    // equal an expected map.
    control::registerAnswer(kClass, "ShowFAQs", kMapOnly, Value());
    control::clearRecordedCalls();
    ShowFAQsJni(dictionary);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "ShowFAQs");
    return calls.size() == 1 && calls[0].args.size() == 1 ? calls[0].args[0] : Value("<no call>");
}

TEST_F(HelpshiftUtilTest, EmptyTextsOtherKindsAndEmptyKeysAreLeftOut) {
    engine::Array* list = engine::Array::create();
    list->addObject(Text("a"));
    list->addObject(Text(""));
    // A boxed number is neither text, list nor map, so it is dropped without leaving a gap or a
    // null behind. Of the five elements added to this list, three reach Java: the text "a", the
    // inner list and the nested map.
    list->addObject(zobrin::BoxedNumber<int>::numberWithValue(3));
    engine::Array* inner = engine::Array::create();
    inner->addObject(Text("b"));
    list->addObject(inner);
    engine::Dictionary* nested = engine::Dictionary::create();
    nested->setObject(Text("c"), "k");
    list->addObject(nested);

    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(Text("kept"), "text");
    config->setObject(Text(""), "emptyText");
    // The value is an ordinary text that would be kept under another key, so only the key can be
    // the reason this entry is left out.
    config->setObject(Text("no key"), "");
    config->setObject(zobrin::BoxedNumber<double>::numberWithValue(1.5), "number");
    config->setObject(list, "list");
    // Empty containers are kept, although empty texts are not. Of the seven entries in this
    // configuration four arrive: text, list, emptyList and emptyMap.
    config->setObject(engine::Array::create(), "emptyList");
    config->setObject(engine::Dictionary::create(), "emptyMap");

    EXPECT_EQ(Converted(config), Value::Map({{"text", Value("kept")},
                                             {"list", Value::List({Value("a"), Value::List({Value("b")}),
                                                                   Value::Map({{"k", Value("c")}})})},
                                             {"emptyList", Value::List({})},
                                             {"emptyMap", Value::Map({})}}));
}

TEST_F(HelpshiftUtilTest, NoDictionaryGivesNull) {
    // The frame supplies the Env that the converter needs when it is called directly instead of
    // through a wrapper.
    control::NativeFrame frame;
    EXPECT_EQ(HelpshiftUtil::convertDictionaryToHashMap(frame.env(), nullptr), nullptr);
}

// An array on its own becomes a list in its order, by the same rules.
TEST_F(HelpshiftUtilTest, AnArrayOnItsOwnBecomesAListInOrder) {
    control::NativeFrame frame;
    EXPECT_EQ(HelpshiftUtil::convertArrayToArrayList(frame.env(), nullptr), nullptr);
    engine::Array* array = engine::Array::create();
    // "second" goes in before "first" so that a sorted result would differ from insertion order.
    // The empty text and the number between them are dropped, which also shows that the remaining
    // elements close up in order.
    array->addObject(Text("second"));
    array->addObject(Text(""));
    array->addObject(zobrin::BoxedNumber<int>::numberWithValue(3));
    array->addObject(Text("first"));
    engine::Dictionary* nested = engine::Dictionary::create();
    nested->setObject(Text("v"), "k");
    array->addObject(nested);

    // The converter returns an opaque Java reference that can't be compared with a Value. Passing
    // it to a registered sink method makes the host record it as an argument, which can then be
    // read back. The answer must be registered before FindClass and GetStaticMethodID ask for it.
    const char kSink[] = "test/HelpDeskSink";
    const char kTakesList[] = "(Ljava/util/ArrayList;)V";
    control::registerAnswer(kSink, "take", kTakesList, Value());
    control::clearRecordedCalls();
    jni::Env* env = frame.env();
    jni::jobject list = HelpshiftUtil::convertArrayToArrayList(env, array);
    ASSERT_NE(list, nullptr);
    jni::jclass sink = env->FindClass(kSink);
    env->CallStaticVoidMethod(sink, env->GetStaticMethodID(sink, "take", kTakesList), list);
    const std::vector<control::RecordedCall> calls = control::recordedCallsTo(kSink, "take");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0),
              Value::List({Value("second"), Value("first"), Value::Map({{"k", Value("v")}})}));
}

// A dictionary that holds itself must not run away: nesting stops at the
// limit, and the conversion stays within the local-reference table.
TEST_F(HelpshiftUtilTest, ADictionaryHoldingItselfIsCutAtTheNestingLimit) {
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(Text("v"), "text");
    config->setObject(config, "self");
    control::resetPeakLocalReferences();
    Value converted = Converted(config);
    // Every level still open during the recursion can hold references at the same moment, so it is
    // the peak that grows with depth. A quarter of the table is the bound this test sets for the
    // deepest point.
    EXPECT_LT(control::peakLocalReferences(), control::kLocalReferenceLimit / 4);
    int depth = 0;
    // Counts maps by stepping into "self" on each pass. A level without that key leaves next at
    // its default, which is not a map, so the loop ends there.
    for (Value level = converted; level.type() == Value::Type::Map; ++depth) {
        Value next;
        for (const auto& entry : level.asMap()) {
            if (entry.first == "self") next = entry.second;
        }
        level = next;
    }
    // The outermost map is not counted as nesting, hence the extra one. With a limit of 2, for
    // example, the chain would be the outer map, its self, and that map's self, giving a depth of
    // 3.
    EXPECT_EQ(depth, HelpshiftUtil::kMaxNesting + 1);
    config->removeObjectForKey("self");  // break the cycle so the test leaks nothing
}

TEST_F(HelpshiftUtilTest, ALongListIsBuiltWithinTheReferenceTable) {
    engine::Array* tags = engine::Array::create();
    // Twice the table size means that holding one reference per element until the end would
    // overrun the table halfway through the list.
    for (size_t i = 0; i < 2 * control::kLocalReferenceLimit; ++i) tags->addObject(Text("tag"));
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(tags, "hs-tags");
    Value converted = Converted(config);
    // This check is fatal because the next line reads entry 0, which must exist.
    ASSERT_EQ(converted.asMap().size(), 1u);
    EXPECT_EQ(converted.asMap()[0].second.asList().size(), 2 * control::kLocalReferenceLimit);
}

}  // namespace
