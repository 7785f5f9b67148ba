// The JNI call helpers: arguments, missing methods, conversions, local references, maps, Java threads.
#include "framework/core/JniCall.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRString.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using jni::Value;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// In the slash-separated form JNI uses for class names. On the test's Java side the class comes
// into being with the first answer registered for it, which the missing-method test relies on.
const char kClass[] = "com/zobrin/zbrjavalib/TestBridge";

using JniCallTest = zbrtest::JavaBridgeTest;
using JniCallThreads = zbrtest::JavaBridgeTest;

// Takes a list of pairs rather than a map, so that the entries go in exactly in the order the
// caller wrote them; a std::map would sort the keys and hide an ordering mistake.
engine::Dictionary* Dictionary(const std::vector<std::pair<std::string, std::string>>& entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& entry : entries)
        dictionary->setObject(engine::String::create(entry.second), entry.first);
    return dictionary;
}

TEST_F(JniCallTest, ArgumentsArriveInSignatureOrderWithTheirKinds) {
    const char kSig[] = "(Ljava/lang/String;ZIJFD[Ljava/lang/String;)V";
    control::registerAnswer(kClass, "Take", kSig, Value());
    std::string owned = "owned";
    // A 64-bit value declared I is narrowed to its low 32 bits by the caller.
    long long wide = 0x100000005LL;
    // The signature asks for String, boolean, int, long, float, double and String array, and the
    // arguments follow in that order. The int arrives as 5, the low half of 0x100000005, while 1
    // << 40 does not fit in 32 bits and so shows that J is passed whole. 0.5 and 2.25 are exact in
    // binary, so comparing them for equality is sound.
    jnicall::CallStaticVoid(kClass, "Take", kSig, owned, true, static_cast<int32_t>(wide), 1LL << 40, 0.5f,
                            2.25, std::vector<std::string>{"a", "b"});
    EXPECT_EQ(OnlyCall(kClass, "Take").args,
              (std::vector<Value>{Value("owned"), Value(true), Value(5), Value(1LL << 40), Value(0.5),
                                  Value(2.25), Value(jni::StringArray{"a", "b"})}));
}

TEST_F(JniCallTest, AMissingMethodCallsNothingAndGivesTheDefaultEachTime) {
    // The second round shows that a first miss changes nothing for the calls after it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(jnicall::CallStaticString(kClass, "Text", "()Ljava/lang/String;"), "");
        EXPECT_FALSE(jnicall::CallStaticBool(kClass, "Flag", "(Ljava/lang/String;)Z", "x"));
        EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 0);
        EXPECT_TRUE(jnicall::CallStaticStringArray(kClass, "List", "()[Ljava/lang/String;").empty());
        jnicall::CallStaticVoid(kClass, "Act", "(Ljava/lang/String;)V", "x");
    }
    EXPECT_TRUE(control::recordedCalls().empty());
    // A failed lookup is not kept: every call looked the method up again.
    EXPECT_EQ(control::methodLookups(kClass, "Text"), 0u);  // the class itself does not exist yet
    // Registering any method makes the class exist. From here a call for Text gets past the class
    // and fails at the method itself, so each attempt counts as one lookup: two calls, two
    // lookups.
    control::registerAnswer(kClass, "Other", "()V", Value());
    jnicall::CallStaticString(kClass, "Text", "()Ljava/lang/String;");
    jnicall::CallStaticString(kClass, "Text", "()Ljava/lang/String;");
    EXPECT_EQ(control::methodLookups(kClass, "Text"), 2u);
    control::registerAnswer(kClass, "Text", "()Ljava/lang/String;", Value("now here"));
    // The third lookup finds the method. Had the earlier misses been remembered, this call would
    // still return the empty default.
    EXPECT_EQ(jnicall::CallStaticString(kClass, "Text", "()Ljava/lang/String;"), "now here");
    EXPECT_EQ(control::methodLookups(kClass, "Text"), 3u);
}

// Each method is looked up once however often it is called, from any thread;
// each signature of a name is a method of its own, and the class is held by
// one global reference that the cache gives back when it forgets.
TEST_F(JniCallTest, AFoundMethodIsLookedUpOnceAndItsClassHeldGlobally) {
    control::registerAnswer(kClass, "Number", "()I", Value(4));
    // Same name but another signature, with its own answer, so a cache keyed by name alone would
    // return 4 where 5 is expected.
    control::registerAnswer(kClass, "Number", "(I)I", Value(5));
    const size_t globalsBefore = control::liveGlobalReferences();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 4);
        EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "(I)I", i), 5);
    }
    // The cached method must also serve a thread other than the one that resolved it. A local
    // class reference is valid only in its own thread, which is why the cache needs a global one.
    control::runOnJavaThread([] { EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 4); });
    EXPECT_EQ(control::methodLookups(kClass, "Number"), 2u);
    // 50 rounds of two calls plus the one from the Java thread make 101 calls, against two
    // lookups, one for each signature.
    EXPECT_EQ(control::recordedCallsTo(kClass, "Number").size(), 101u);
    // One more global reference, not two: both signatures share the class.
    EXPECT_EQ(control::liveGlobalReferences(), globalsBefore + 1);

    // A method removed since it was cached calls nothing; one registered again is called.
    control::removeStaticMethod(kClass, "Number", "()I");
    EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 0);
    control::registerAnswer(kClass, "Number", "()I", Value(6));
    // The lookup count below stays at 2, so the method registered again is reached through the
    // entry already cached.
    EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 6);
    EXPECT_EQ(control::methodLookups(kClass, "Number"), 2u);

    // Forgetting gives the class reference back, and the next call has to resolve the method
    // afresh, which brings the lookups to 3.
    jnicall::ForgetResolvedMethods();
    EXPECT_EQ(control::liveGlobalReferences(), globalsBefore);
    EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "()I"), 6);
    EXPECT_EQ(control::methodLookups(kClass, "Number"), 3u);
}

// Calls in a row reuse what the last one resolved only for the same texts:
// a name rewritten in the caller's buffer between calls reaches its own method.
TEST_F(JniCallTest, TheSameBufferWithAnotherNameReachesTheOtherMethod) {
    control::registerAnswer(kClass, "First", "()I", Value(1));
    control::registerAnswer(kClass, "Other", "()I", Value(2));
    // Every call below passes this same address. Reuse decided by comparing pointers would keep
    // calling First after the text had changed; only comparing the characters gives 2 for Other.
    char name[8] = "First";
    EXPECT_EQ(jnicall::CallStaticInt(kClass, name, "()I"), 1);
    EXPECT_EQ(jnicall::CallStaticInt(kClass, name, "()I"), 1);
    std::snprintf(name, sizeof name, "Other");
    EXPECT_EQ(jnicall::CallStaticInt(kClass, name, "()I"), 2);
    std::snprintf(name, sizeof name, "Gone");
    // An unknown name gives the default and must not fall back to the method resolved just before.
    EXPECT_EQ(jnicall::CallStaticInt(kClass, name, "()I"), 0);
    std::snprintf(name, sizeof name, "First");
    // First is still cached after two other names came between, so its lookup count stays at 1.
    EXPECT_EQ(jnicall::CallStaticInt(kClass, name, "()I"), 1);
    EXPECT_EQ(control::methodLookups(kClass, "First"), 1u);
    EXPECT_EQ(control::methodLookups(kClass, "Other"), 1u);
}

// An answer of Value() stands for a Java null, which reads as "" for a string and as an empty list
// for an array. The other answers check that a two-byte character, a negative number and an empty
// element in mid-list come through unchanged.
TEST_F(JniCallTest, ResultsAreConvertedAndNullsReadAsEmpty) {
    control::registerAnswer(kClass, "Text", "()Ljava/lang/String;", Value("t\xc3\xa9xt"));
    control::registerAnswer(kClass, "Null", "()Ljava/lang/String;", Value());
    control::registerAnswer(kClass, "Number", "(I)I", Value(-7));
    control::registerAnswer(kClass, "Flag", "()Z", Value(true));
    control::registerAnswer(kClass, "List", "()[Ljava/lang/String;", Value(jni::StringArray{"b", "", "a"}));
    control::registerAnswer(kClass, "NoList", "()[Ljava/lang/String;", Value());
    EXPECT_EQ(jnicall::CallStaticString(kClass, "Text", "()Ljava/lang/String;"), "t\xc3\xa9xt");
    EXPECT_EQ(jnicall::CallStaticString(kClass, "Null", "()Ljava/lang/String;"), "");
    EXPECT_EQ(jnicall::CallStaticInt(kClass, "Number", "(I)I", 3), -7);
    EXPECT_TRUE(jnicall::CallStaticBool(kClass, "Flag", "()Z"));
    EXPECT_EQ(jnicall::CallStaticStringArray(kClass, "List", "()[Ljava/lang/String;"),
              (std::vector<std::string>{"b", "", "a"}));
    EXPECT_TRUE(jnicall::CallStaticStringArray(kClass, "NoList", "()[Ljava/lang/String;").empty());
}

// Texts come over as their UTF-8 bytes, whatever their characters, up to a
// zero byte where a text has one.
TEST_F(JniCallTest, TextsKeepTheirBytesUpToAZero) {
    const char kSig[] = "()Ljava/lang/String;";
    // The text as Java holds it, and the text the native side should receive.
    struct Case {
        std::string java;
        std::string native;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"t\xc3\xa9xt", "t\xc3\xa9xt"},
        {"\xf0\x9f\x98\x80 and \xe2\x82\xac", "\xf0\x9f\x98\x80 and \xe2\x82\xac"},
        {std::string("be\0fore", 7), "be"},
        {std::string(300, 'x'), std::string(300, 'x')},
    };
    // JNI's modified UTF-8 would write the four-byte emoji as two three-byte surrogates, so that
    // case shows real UTF-8 arriving. The text with a zero is built with its length of 7, since a
    // plain literal would already end at the zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native);
        control::registerAnswer(kClass, "Text", kSig, Value(c.java));
        EXPECT_EQ(jnicall::CallStaticString(kClass, "Text", kSig), c.native);
        // Array elements are converted too, so each text also goes through that path. The "z"
        // behind it shows that a text cut short at a zero does not end the list.
        control::registerAnswer(kClass, "Texts", "()[Ljava/lang/String;",
                                Value(jni::StringArray{c.java, "z"}));
        EXPECT_EQ(jnicall::CallStaticStringArray(kClass, "Texts", "()[Ljava/lang/String;"),
                  (std::vector<std::string>{c.native, "z"}));
    }
    EXPECT_EQ(control::referenceErrors(), 0u);
    // String characters borrowed from Java must be released on every path, including the text that
    // is cut short.
    EXPECT_EQ(control::unreleasedStringChars(), 0u);
}

TEST_F(JniCallTest, LongStringArraysNeverExhaustLocalReferences) {
    control::registerAnswer(kClass, "Ids", "([Ljava/lang/String;)V", Value());
    // Three times as many elements as the local reference table holds, and twice as many in the
    // lists sent below. Code that kept a reference to each element until the call ended would
    // overflow the table.
    control::registerAnswer(kClass, "Echo", "()[Ljava/lang/String;",
                            Value(jni::StringArray(3 * control::kLocalReferenceLimit, "id")));
    std::vector<std::string> ids;
    engine::Array* strings = engine::Array::create();
    for (size_t i = 0; i < 2 * control::kLocalReferenceLimit; ++i) {
        ids.push_back("product." + std::to_string(i));
        strings->addObject(engine::String::create(ids.back()));
    }
    // The peak is reset and the current level noted only after the lists are built, so the bound
    // below measures the calls alone.
    control::resetPeakLocalReferences();
    size_t base = control::liveLocalReferences();
    jnicall::CallStaticVoid(kClass, "Ids", "([Ljava/lang/String;)V", ids);
    // The engine array must give the same Java array as the vector, within the same bound on
    // references.
    jnicall::CallStaticVoid(kClass, "Ids", "([Ljava/lang/String;)V", strings);
    EXPECT_EQ(jnicall::CallStaticStringArray(kClass, "Echo", "()[Ljava/lang/String;").size(),
              3 * control::kLocalReferenceLimit);
    // The class, the array and one element at a time.
    EXPECT_LE(control::peakLocalReferences(), base + 4);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "Ids");
    // Stops here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0].asStringArray(), ids);
    EXPECT_EQ(calls[1].args[0].asStringArray(), ids);
}

TEST_F(JniCallTest, EmptyAndMissingListsPassAsEmptyArrays) {
    control::registerAnswer(kClass, "Ids", "([Ljava/lang/String;)V", Value());
    engine::Array* mixed = engine::Array::create();
    mixed->addObject(engine::String::create("a"));
    // Not a string, so it arrives as "". It is not skipped, which keeps later elements at their
    // own index.
    mixed->addObject(engine::Dictionary::create());
    jnicall::CallStaticVoid(kClass, "Ids", "([Ljava/lang/String;)V", std::vector<std::string>());
    // The cast gives the null a type, so the engine array conversion is chosen. Java receives an
    // empty array rather than null.
    jnicall::CallStaticVoid(kClass, "Ids", "([Ljava/lang/String;)V", static_cast<engine::Array*>(nullptr));
    jnicall::CallStaticVoid(kClass, "Ids", "([Ljava/lang/String;)V", mixed);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "Ids");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args[0], Value(jni::StringArray{}));
    EXPECT_EQ(calls[1].args[0], Value(jni::StringArray{}));
    EXPECT_EQ(calls[2].args[0], Value(jni::StringArray{"a", ""}));
}

TEST_F(JniCallTest, DictionariesPassAsMapsOrKeyAndValueArraysInTheirOrder) {
    const char kMapSig[] = "(Ljava/util/HashMap;)V";
    const char kArraysSig[] = "([Ljava/lang/String;[Ljava/lang/String;)V";
    control::registerAnswer(kClass, "Map", kMapSig, Value());
    control::registerAnswer(kClass, "Arrays", kArraysSig, Value());
    // The keys are deliberately out of alphabetical order, so a conversion that sorted them would
    // show up in the key and value arrays below.
    engine::Dictionary* params = Dictionary({{"zeta", "1"}, {"alpha", "2"}, {"mid", ""}});
    // A value that is not a string still keeps its key and passes with an empty text.
    params->setObject(engine::Array::create(), "list");
    jnicall::CallStaticVoid(kClass, "Map", kMapSig, jnicall::HashMapOf{params});
    jnicall::CallStaticVoid(kClass, "Map", kMapSig, jnicall::HashMapOf{engine::Dictionary::create()});
    // A null dictionary passes as null, unlike an empty one, which becomes an empty map. A null
    // list, by contrast, becomes an empty array in the test above.
    jnicall::CallStaticVoid(kClass, "Map", kMapSig, jnicall::HashMapOf{nullptr});
    // Keys and values travel as two arrays that Java can pair only by index, so both must walk the
    // dictionary in the same order and neither may leave an entry out.
    jnicall::CallStaticVoid(kClass, "Arrays", kArraysSig, jnicall::KeysOf{params}, jnicall::ValuesOf{params});
    std::vector<control::RecordedCall> maps = control::recordedCallsTo(kClass, "Map");
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].args[0],
              Value(jni::StringMap{{"zeta", "1"}, {"alpha", "2"}, {"mid", ""}, {"list", ""}}));
    EXPECT_EQ(maps[1].args[0], Value(jni::StringMap{}));
    EXPECT_TRUE(maps[2].args[0].isVoid());
    EXPECT_EQ(OnlyCall(kClass, "Arrays").args,
              (std::vector<Value>{Value(jni::StringArray{"zeta", "alpha", "mid", "list"}),
                                  Value(jni::StringArray{"1", "2", "", ""})}));
}

TEST_F(JniCallTest, ALargeMapIsBuiltWithinTheReferenceTable) {
    control::registerAnswer(kClass, "Map", "(Ljava/util/HashMap;)V", Value());
    // As many entries as the table has slots. Each entry needs Java objects for its key and value,
    // so they must be released entry by entry for the peak to stay within six of the start.
    engine::Dictionary* params = engine::Dictionary::create();
    for (size_t i = 0; i < control::kLocalReferenceLimit; ++i)
        params->setObject(engine::String::create("v"), "k" + std::to_string(i));
    control::resetPeakLocalReferences();
    size_t base = control::liveLocalReferences();
    jnicall::CallStaticVoid(kClass, "Map", "(Ljava/util/HashMap;)V", jnicall::HashMapOf{params});
    EXPECT_LE(control::peakLocalReferences(), base + 6);
    EXPECT_EQ(OnlyCall(kClass, "Map").args[0].asStringMap().size(), control::kLocalReferenceLimit);
}

TEST_F(JniCallTest, NullTextsPassAsEmptyStrings) {
    control::registerAnswer(kClass, "Two", "(Ljava/lang/String;Ljava/lang/String;)V", Value());
    // A typed variable, so that the null takes the text conversion. Java sees "" for it, the same
    // as for the empty literal beside it.
    const char* none = nullptr;
    jnicall::CallStaticVoid(kClass, "Two", "(Ljava/lang/String;Ljava/lang/String;)V", none, "");
    EXPECT_EQ(OnlyCall(kClass, "Two").args, (std::vector<Value>{Value(""), Value("")}));
}

TEST_F(JniCallTest, EntryPointPostsKeepNoReferenceOfTheirOwnAndAreNeverMerged) {
    // The recorder keeps a reference to each payload it is given, so payloads stay valid while it
    // lives. The counts below include that reference.
    NotificationLog recorder({"Bridge::Event"});
    zobrin::ZBRString* first = jnicall::NewTypedString("one");
    EXPECT_TRUE(first->isString());
    EXPECT_EQ(first->retainCount(), 1u);
    first->retain();  // the test's own, to watch the count
    // Posting takes over the creator's reference: the count is 2 before and after, so the caller
    // must not release the object once it is posted.
    jnicall::PostFromJava("Bridge::Event", first);
    EXPECT_EQ(first->retainCount(), 2u);  // the queue's and the test's
    // An engine string made this way is a plain one, which is why the cast to ZBRString further
    // down gives null while its text still reads "two".
    jnicall::PostFromJava("Bridge::Event", jnicall::NewEngineString("two"));
    jnicall::PostFromJava("Bridge::Event");
    // Checked before delivery: posting must not leave anything to the autorelease pool.
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u);
    zbrtest::DeliverNotifications();
    // All three posts use one name, and each is delivered on its own and in order.
    ASSERT_EQ(recorder.deliveries().size(), 3u);
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[0]), "one");
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[1]), "two");
    EXPECT_EQ(dynamic_cast<zobrin::ZBRString*>(recorder.deliveries()[1].payload), nullptr);
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[2]), "<none>");
    EXPECT_EQ(first->retainCount(), 2u);  // the test's and the recorder's
    // Gives back only the reference taken above for watching; the recorder still holds its own.
    first->release();
}

TEST_F(JniCallThreads, PostsFromJavaThreadsUseNoAutoreleasePool) {
    NotificationLog recorder({"Bridge::Event"});
    // Taken after the recorder exists, so the difference at the end counts payloads only.
    long before = engine::Object::liveObjects();
    // The number is captured by value into each thread's post. The last delivery reads "2", so the
    // queue keeps the order in which the posts were made.
    for (int i = 0; i < 3; ++i) {
        control::runOnJavaThread(
            [i] { jnicall::PostFromJava("Bridge::Event", jnicall::NewTypedString(std::to_string(i))); });
    }
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u);
    zbrtest::DeliverNotifications();
    EXPECT_EQ(recorder.names().size(), 3u);
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[2]), "2");
    // One payload for each post. A larger difference would mean that a post left a reference
    // nobody gives back.
    EXPECT_EQ(engine::Object::liveObjects(), before + 3);  // only the recorder's
}

}  // namespace
