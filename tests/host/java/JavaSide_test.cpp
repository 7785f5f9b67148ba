// The Java side stand-in: method lookup, scripted calls and answers, references and
// their limits, strings, arrays, maps and lists, the file saver and downloads, and
// calls from several threads.
#include "engine/FileUtilsControl.h"
#include "engine/LogCapture.h"
#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/TempAppFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using jni::Env;
using jni::jobject;
using jni::Value;
using zbrtest::TempAppFolders;
namespace fs = std::filesystem;
namespace control = jni::hosttest;

namespace {

const char kSaver[] = "com/zobrin/zbrjavalib/ZBRFileSaver";
const char kSS[] = "(Ljava/lang/String;Ljava/lang/String;)V";
const char kS[] = "(Ljava/lang/String;)V";

// Reads a Java object back as a value (texts and string arrays).
Value Read(Env* env, jobject object) {
    if (!object) return Value();
    const char* chars = env->GetStringUTFChars(object, nullptr);
    if (chars) {
        std::string text(chars);
        env->ReleaseStringUTFChars(object, chars);
        return Value(text);
    }
    return Value();
}

// Calls a static method the way a wrapper does, with texts, numbers and
// booleans as arguments; the call form follows the signature's result.
Value Call(const char* cls, const char* method, const char* signature, const std::vector<Value>& args) {
    jni::MethodInfo info;
    EXPECT_TRUE(jni::getStaticMethodInfo(info, cls, method, signature)) << method << signature;
    if (!info.methodID) return Value();
    Env* env = info.env;
    std::vector<jni::jvalue> values;
    std::vector<jobject> made;
    for (const Value& arg : args) {
        switch (arg.type()) {
            case Value::Type::Bool:
                values.emplace_back(arg.asBool());
                break;
            case Value::Type::Int:
                values.emplace_back(arg.asInt());
                break;
            case Value::Type::Long:
                values.emplace_back(arg.asLong());
                break;
            case Value::Type::String:
                made.push_back(env->NewStringUTF(arg.asString().c_str()));
                values.emplace_back(made.back());
                break;
            default:
                values.emplace_back(nullptr);
        }
    }
    Value result;
    std::string sig = signature;
    std::string ret = sig.substr(sig.find(')') + 1);
    if (ret == "V") {
        env->CallStaticVoidMethodA(info.classID, info.methodID, values);
    } else if (ret == "Z") {
        result = Value(env->CallStaticBooleanMethodA(info.classID, info.methodID, values));
    } else if (ret == "I") {
        result = Value(static_cast<int>(env->CallStaticIntMethodA(info.classID, info.methodID, values)));
    } else if (ret == "J") {
        result =
            Value(static_cast<long long>(env->CallStaticLongMethodA(info.classID, info.methodID, values)));
    } else {
        jobject object = env->CallStaticObjectMethodA(info.classID, info.methodID, values);
        result = Read(env, object);
        env->DeleteLocalRef(object);
    }
    for (jobject ref : made) env->DeleteLocalRef(ref);
    env->DeleteLocalRef(info.classID);
    return result;
}

Value Saver(const char* method, const char* signature, const std::vector<Value>& args) {
    return Call(kSaver, method, signature, args);
}

std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test checks that it left no live reference and made no misuse.
class JavaSideTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        m_liveAtStart = control::liveLocalReferences();
    }
    void TearDown() override {
        EXPECT_EQ(control::liveLocalReferences(), m_liveAtStart);
        EXPECT_EQ(control::unreleasedStringChars(), 0u);
        if (m_expectNoErrors) {
            EXPECT_EQ(control::referenceErrors(), 0u);
        }
    }
    void ExpectErrors() { m_expectNoErrors = false; }
    Env* env() { return jni::getEnv(); }

private:
    size_t m_liveAtStart = 0;
    bool m_expectNoErrors = true;
};
using JavaSideThreads = JavaSideTest;

TEST_F(JavaSideTest, LookupNeedsClassNameAndSignature) {
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_EQ(info.env, env());
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    env()->DeleteLocalRef(info.classID);
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()V"));
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(
        jni::getStaticMethodInfo(info, "com/zobrin/zbrjavalib/Nope", "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_FALSE(jni::getStaticMethodInfo(info, nullptr, "getUserAgent", "()Ljava/lang/String;"));
    EXPECT_EQ(env()->FindClass("com/zobrin/zbrjavalib/Nope"), nullptr);
    EXPECT_EQ(control::methodLookups(kSaver, "getUserAgent"), 2u);
}

TEST_F(JavaSideTest, ScriptedMethodsAreCalledAndRecorded) {
    control::registerStaticMethod("a/B", "Sum", "(IJZDF)J", [](const std::vector<Value>& args) {
        return Value(static_cast<long long>(args[0].asInt()) + args[1].asLong() + (args[2].asBool() ? 1 : 0) +
                     static_cast<long long>(args[3].asDouble() + args[4].asDouble()));
    });
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Sum", "(IJZDF)J"));
    EXPECT_EQ(env()->CallStaticLongMethod(info.classID, info.methodID, 2, 40LL, true, 1.5, 0.5f), 45);
    env()->DeleteLocalRef(info.classID);
    std::vector<control::RecordedCall> calls = control::recordedCallsTo("a/B", "Sum");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "(IJZDF)J");
    EXPECT_EQ(calls[0].args,
              (std::vector<Value>{Value(2), Value(40LL), Value(true), Value(1.5), Value(0.5)}));

    control::removeStaticMethod("a/B", "Sum", "(IJZDF)J");
    EXPECT_FALSE(jni::getStaticMethodInfo(info, "a/B", "Sum", "(IJZDF)J"));
}

TEST_F(JavaSideTest, AnswersBecomeJavaObjectsOfTheDeclaredResult) {
    control::registerAnswer("a/B", "Names", "()[Ljava/lang/String;", Value(jni::StringArray{"x", "", "z"}));
    control::registerAnswer("a/B", "Nothing", "()[Ljava/lang/String;", Value());
    control::registerAnswer("a/B", "Wrong", "()Ljava/lang/String;", Value(7));
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Names", "()[Ljava/lang/String;"));
    jobject array = env()->CallStaticObjectMethod(info.classID, info.methodID);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(env()->GetArrayLength(array), 3);
    jobject last = env()->GetObjectArrayElement(array, 2);
    EXPECT_EQ(Read(env(), last), Value("z"));
    env()->DeleteLocalRef(last);
    env()->DeleteLocalRef(array);
    env()->DeleteLocalRef(info.classID);

    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Nothing", "()[Ljava/lang/String;"));
    EXPECT_EQ(env()->CallStaticObjectMethod(info.classID, info.methodID), nullptr);
    env()->DeleteLocalRef(info.classID);
    EXPECT_EQ(control::referenceErrors(), 0u);

    // A script whose answer does not fit the signature is a test mistake: reported.
    engine::hosttest::LogCapture log;
    EXPECT_TRUE(Call("a/B", "Wrong", "()Ljava/lang/String;", {}).isVoid());
    EXPECT_EQ(control::referenceErrors(), 1u);
    EXPECT_TRUE(log.contains("does not fit"));
    ExpectErrors();
}

TEST_F(JavaSideTest, ArgumentsOrCallFormsThatDoNotMatchCallNothing) {
    int called = 0;
    const char kSig[] = "(Ljava/lang/String;Z[Ljava/lang/String;Ljava/util/HashMap;)V";
    control::registerStaticMethod("a/B", "Take", kSig, [&called](const std::vector<Value>&) {
        ++called;
        return Value();
    });
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Take", kSig));
    jobject text = env()->NewStringUTF("x");
    engine::hosttest::LogCapture log;
    struct Case {
        const char* label;
        std::vector<jni::jvalue> args;
    };
    const Case cases[] = {
        {"too few", {text, true}},
        {"int for a boolean", {text, 1, nullptr, nullptr}},
        {"string for an array", {text, true, text, nullptr}},
        {"string for a map", {text, true, nullptr, text}},
        {"a made-up reference", {reinterpret_cast<jobject>(0x42), true, nullptr, nullptr}},
    };
    size_t errors = 0;
    for (const Case& c : cases) {
        env()->CallStaticVoidMethodA(info.classID, info.methodID, c.args);
        EXPECT_EQ(called, 0) << c.label;
        EXPECT_EQ(control::referenceErrors(), ++errors) << c.label;
    }
    EXPECT_TRUE(log.contains("do not match"));
    // The call form must be the signature's result.
    EXPECT_FALSE(env()->CallStaticBooleanMethod(info.classID, info.methodID, text, true, nullptr, nullptr));
    EXPECT_EQ(called, 0);
    // Nulls stand for any object.
    env()->CallStaticVoidMethod(info.classID, info.methodID, text, true, nullptr, nullptr);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(control::recordedCallsTo("a/B", "Take")[0].args,
              (std::vector<Value>{Value("x"), Value(true), Value(), Value()}));
    env()->DeleteLocalRef(text);
    env()->DeleteLocalRef(info.classID);
    ExpectErrors();
}

TEST_F(JavaSideTest, LocalReferencesAreCountedUpToTheLimit) {
    size_t base = control::liveLocalReferences();
    control::resetPeakLocalReferences();
    std::vector<jobject> made;
    for (size_t i = base; i < control::kLocalReferenceLimit; ++i) made.push_back(env()->NewStringUTF("s"));
    EXPECT_EQ(control::liveLocalReferences(), control::kLocalReferenceLimit);
    EXPECT_EQ(control::localReferenceOverflows(), 0u);
    // One more does not fit: no reference, and the overflow is counted.
    engine::hosttest::LogCapture log;
    EXPECT_EQ(env()->NewStringUTF("one too many"), nullptr);
    EXPECT_EQ(control::localReferenceOverflows(), 1u);
    EXPECT_TRUE(log.contains("local reference table overflow"));
    for (jobject ref : made) env()->DeleteLocalRef(ref);
    EXPECT_EQ(control::liveLocalReferences(), base);
    EXPECT_EQ(control::peakLocalReferences(), control::kLocalReferenceLimit);
    control::resetPeakLocalReferences();
    EXPECT_EQ(control::peakLocalReferences(), base);

    // A deleted reference is recognised, never followed.
    size_t errors = control::referenceErrors();
    env()->DeleteLocalRef(made[0]);
    EXPECT_EQ(env()->GetStringUTFChars(made[0], nullptr), nullptr);
    EXPECT_EQ(control::referenceErrors(), errors + 2);
    ExpectErrors();
}

TEST_F(JavaSideTest, StringsArraysAndTheirElements) {
    jobject text = env()->NewStringUTF("h\xc3\xa9llo");
    EXPECT_EQ(env()->GetStringUTFLength(text), 6);
    jni::jboolean copy = false;
    const char* chars = env()->GetStringUTFChars(text, &copy);
    EXPECT_STREQ(chars, "h\xc3\xa9llo");
    EXPECT_EQ(control::unreleasedStringChars(), 1u);
    env()->ReleaseStringUTFChars(text, chars);
    EXPECT_EQ(control::unreleasedStringChars(), 0u);
    EXPECT_EQ(env()->NewStringUTF(nullptr), nullptr);

    jobject stringClass = env()->FindClass("java/lang/String");
    jobject array = env()->NewObjectArray(2, stringClass, nullptr);
    env()->SetObjectArrayElement(array, 1, text);
    jobject element = env()->GetObjectArrayElement(array, 1);
    EXPECT_NE(element, text);  // a new reference to the same string
    EXPECT_EQ(Read(env(), element), Value("h\xc3\xa9llo"));
    EXPECT_EQ(env()->GetObjectArrayElement(array, 0), nullptr);
    env()->DeleteLocalRef(element);
    EXPECT_EQ(control::referenceErrors(), 0u);

    // Out of range and wrong element kinds are refused.
    EXPECT_EQ(env()->GetObjectArrayElement(array, 2), nullptr);
    env()->SetObjectArrayElement(array, -1, text);
    env()->SetObjectArrayElement(array, 0, stringClass);
    EXPECT_EQ(control::referenceErrors(), 3u);
    EXPECT_EQ(env()->GetObjectArrayElement(array, 0), nullptr);
    for (jobject ref : {text, stringClass, array}) env()->DeleteLocalRef(ref);
    ExpectErrors();
}

TEST_F(JavaSideTest, MapsAndListsReachScriptedMethodsAsValues) {
    Value received;
    control::registerStaticMethod("a/B", "Config", "(Ljava/util/HashMap;)V",
                                  [&received](const std::vector<Value>& args) {
                                      received = args[0];
                                      return Value();
                                  });
    jobject mapClass = env()->FindClass("java/util/HashMap");
    jobject listClass = env()->FindClass("java/util/ArrayList");
    jni::jmethodID newMap = env()->GetMethodID(mapClass, "<init>", "()V");
    jni::jmethodID put =
        env()->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    jni::jmethodID get = env()->GetMethodID(mapClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    jni::jmethodID size = env()->GetMethodID(mapClass, "size", "()I");
    jni::jmethodID newList = env()->GetMethodID(listClass, "<init>", "()V");
    jni::jmethodID add = env()->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
    ASSERT_TRUE(newMap && put && get && size && newList && add);
    EXPECT_EQ(env()->GetMethodID(mapClass, "remove", "(Ljava/lang/Object;)Ljava/lang/Object;"), nullptr);

    jobject map = env()->NewObject(mapClass, newMap);
    jobject list = env()->NewObject(listClass, newList);
    jobject a = env()->NewStringUTF("a");
    jobject b = env()->NewStringUTF("b");
    jobject key = env()->NewStringUTF("k");
    EXPECT_TRUE(env()->CallBooleanMethod(list, add, a));
    EXPECT_TRUE(env()->CallBooleanMethod(list, add, b));
    EXPECT_EQ(env()->CallObjectMethod(map, put, key, a), nullptr);
    // Putting an equal key again answers the value it replaced.
    jobject sameKey = env()->NewStringUTF("k");
    jobject previous = env()->CallObjectMethod(map, put, sameKey, b);
    EXPECT_EQ(Read(env(), previous), Value("a"));
    jobject listKey = env()->NewStringUTF("list");
    EXPECT_EQ(env()->CallObjectMethod(map, put, listKey, list), nullptr);
    EXPECT_EQ(env()->CallIntMethod(map, size), 2);
    jobject got = env()->CallObjectMethod(map, get, key);
    EXPECT_EQ(Read(env(), got), Value("b"));

    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Config", "(Ljava/util/HashMap;)V"));
    env()->CallStaticVoidMethod(info.classID, info.methodID, map);
    EXPECT_EQ(received, Value::Map({{"k", Value("b")}, {"list", Value::List({Value("a"), Value("b")})}}));
    EXPECT_EQ(received.asStringMap(), (jni::StringMap{{"k", "b"}, {"list", ""}}));
    for (jobject ref :
         {mapClass, listClass, map, list, a, b, key, sameKey, previous, listKey, got, info.classID})
        env()->DeleteLocalRef(ref);
}

TEST_F(JavaSideTest, NativeFramesDeleteWhatTheNativeCodeLeft) {
    size_t before = control::liveLocalReferences();
    {
        control::NativeFrame frame;
        frame.env()->NewStringUTF("left behind");
        frame.env()->NewStringUTF("and another");
        EXPECT_EQ(control::liveLocalReferences(), before + 2);
    }
    EXPECT_EQ(control::liveLocalReferences(), before);
}

// The record keeps the latest calls, oldest first, however often it has
// wrapped around, and starts again from nothing when cleared.
TEST_F(JavaSideTest, TheRecordKeepsTheLatestCallsInOrder) {
    control::registerAnswer("a/B", "Tick", "(I)V", Value());
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Tick", "(I)V"));
    auto tick = [&](int from, int to) {
        for (int i = from; i < to; ++i) env()->CallStaticVoidMethod(info.classID, info.methodID, i);
    };
    const int kMax = static_cast<int>(control::kMaxRecordedCalls);
    struct Case {
        int calls;
        int oldest;
    } cases[] = {{3, 0}, {kMax, 0}, {kMax + 1, 1}, {2 * kMax + 7, kMax + 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        control::clearRecordedCalls();
        tick(0, c.calls);
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        ASSERT_EQ(calls.size(), static_cast<size_t>(c.calls - c.oldest));
        for (size_t i = 0; i < calls.size(); ++i) {
            ASSERT_EQ(calls[i].args, std::vector<Value>{Value(c.oldest + static_cast<int>(i))}) << i;
            ASSERT_EQ(calls[i].methodName, "Tick");
        }
    }
    control::clearRecordedCalls();
    EXPECT_TRUE(control::recordedCalls().empty());
    tick(5, 7);
    EXPECT_EQ(control::recordedCallsTo("a/B", "Tick").size(), 2u);
    EXPECT_EQ(control::recordedCalls()[0].args, std::vector<Value>{Value(5)});
    env()->DeleteLocalRef(info.classID);
}

// A method id taken once reaches the method as it is at each call: the one
// that replaced it, none while it is removed, and the one registered again.
TEST_F(JavaSideTest, AResolvedIdFollowsItsMethodThroughChanges) {
    control::registerAnswer("a/B", "Word", "()Ljava/lang/String;", Value("first"));
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, "a/B", "Word", "()Ljava/lang/String;"));
    struct Step {
        const char* label;
        std::function<void()> change;
        Value expected;
    } steps[] = {
        {"as registered", [] {}, Value("first")},
        {"replaced", [] { control::registerAnswer("a/B", "Word", "()Ljava/lang/String;", Value("second")); },
         Value("second")},
        {"another method added",
         [] { control::registerAnswer("a/B", "Other", "()Ljava/lang/String;", Value("other")); },
         Value("second")},
        {"removed", [] { control::removeStaticMethod("a/B", "Word", "()Ljava/lang/String;"); }, Value()},
        {"registered again",
         [] { control::registerAnswer("a/B", "Word", "()Ljava/lang/String;", Value("third")); },
         Value("third")},
        {"all removed", [] { control::removeAllStaticMethods(); }, Value()},
    };
    size_t recorded = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        control::clearRecordedCalls();
        jobject answer = env()->CallStaticObjectMethod(info.classID, info.methodID);
        EXPECT_EQ(Read(env(), answer), step.expected);
        env()->DeleteLocalRef(answer);
        recorded += control::recordedCalls().size();
        EXPECT_EQ(control::recordedCalls().size(), step.expected.isVoid() ? 0u : 1u);
    }
    EXPECT_EQ(recorded, 4u);
    env()->DeleteLocalRef(info.classID);
}

// References and string bytes given back in another order than they were
// taken: each one given back goes, the others stay usable.
TEST_F(JavaSideTest, ReferencesAndBytesMayBeGivenBackInAnyOrder) {
    const char* kTexts[] = {"zero", "one", "two", "three"};
    std::vector<jobject> refs;
    std::vector<const char*> bytes;
    for (const char* text : kTexts) {
        refs.push_back(env()->NewStringUTF(text));
        bytes.push_back(env()->GetStringUTFChars(refs.back(), nullptr));
    }
    std::vector<bool> given(refs.size(), false);
    for (size_t i : {1u, 3u, 0u, 2u}) {
        env()->ReleaseStringUTFChars(refs[i], bytes[i]);
        env()->DeleteLocalRef(refs[i]);
        given[i] = true;
        for (size_t j = 0; j < refs.size(); ++j) {
            if (given[j]) continue;
            EXPECT_STREQ(bytes[j], kTexts[j]) << i;
            EXPECT_EQ(env()->GetStringUTFLength(refs[j]), static_cast<jni::jsize>(strlen(kTexts[j]))) << i;
        }
    }
    EXPECT_EQ(control::unreleasedStringChars(), 0u);
    EXPECT_EQ(control::referenceErrors(), 0u);
    // Given back twice: refused and counted.
    env()->DeleteLocalRef(refs[1]);
    jobject again = env()->NewStringUTF("again");
    const char* chars = env()->GetStringUTFChars(again, nullptr);
    env()->ReleaseStringUTFChars(again, chars);
    env()->ReleaseStringUTFChars(again, chars);
    env()->DeleteLocalRef(again);
    EXPECT_EQ(control::referenceErrors(), 2u);
    ExpectErrors();
}

TEST_F(JavaSideTest, ResetRestoresTheDefaultClasses) {
    control::removeAllStaticMethods();
    jni::MethodInfo info;
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kSaver, "getUserAgent", "()Ljava/lang/String;"));
    control::resetJavaSide();
    EXPECT_TRUE(control::recordedCalls().empty());
    EXPECT_EQ(Saver("getUserAgent", "()Ljava/lang/String;", {}).asString(), control::kDefaultUserAgent);
}

TEST_F(JavaSideTest, DocumentsPathEndsWithSeparator) {
    EXPECT_EQ(
        Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("")}).asString(),
        TempAppFolders::DocumentsPath() + "/");
    EXPECT_EQ(Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("a.json")})
                  .asString(),
              TempAppFolders::DocumentsPath() + "/a.json");
}

TEST_F(JavaSideTest, SaveReplacesTheWholeFileWithoutLeavingTemporaries) {
    TempAppFolders::WriteDocument("settings.json", "a much longer old content");
    Saver("SaveFileContentToDocuments", kSS, {Value("settings.json"), Value("new")});
    EXPECT_EQ(TempAppFolders::ReadDocument("settings.json"), "new");
    Saver("SaveFileContentToDocuments", kSS, {Value("sub/deeper/file.txt"), Value("x")});
    EXPECT_EQ(TempAppFolders::ReadDocument("sub/deeper/file.txt"), "x");
    EXPECT_EQ(FolderListing(TempAppFolders::DocumentsPath()),
              (std::vector<std::string>{"settings.json", "sub"}));
}

// What stands at the target or on its way that is not a plain file: a folder
// stays and the save fails, a link is replaced (its target untouched), a file
// where a folder would go makes the folder and the save below it fail.
TEST_F(JavaSideTest, SaveOverAFolderALinkOrBelowAFile) {
    const std::string docs = TempAppFolders::DocumentsPath();
    fs::create_directories(docs + "/taken/inside");
    Saver("SaveFileContentToDocuments", kSS, {Value("taken"), Value("x")});
    EXPECT_TRUE(fs::is_directory(docs + "/taken/inside"));

    const std::string outside = TempAppFolders::ScratchPath() + "/kept.txt";
    std::ofstream(outside) << "kept";
    fs::create_symlink(outside, docs + "/link.txt");
    Saver("SaveFileContentToDocuments", kSS, {Value("link.txt"), Value("new")});
    EXPECT_FALSE(fs::is_symlink(docs + "/link.txt"));
    EXPECT_EQ(TempAppFolders::ReadDocument("link.txt"), "new");
    std::ifstream in(outside);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "kept");

    TempAppFolders::WriteDocument("plain", "p");
    Saver("CreateFolderInPath", kS, {Value("plain/sub")});
    Saver("SaveFileContentToDocuments", kSS, {Value("plain/sub/f.txt"), Value("f")});
    EXPECT_EQ(TempAppFolders::ReadDocument("plain"), "p");
    EXPECT_EQ(FolderListing(docs), (std::vector<std::string>{"link.txt", "plain", "taken"}));
}

TEST_F(JavaSideTest, AppendAddsToTheEnd) {
    Saver("AppendFileContentToDocuments", kSS, {Value("log.txt"), Value("one;")});
    Saver("AppendFileContentToDocuments", kSS, {Value("log.txt"), Value("two")});
    EXPECT_EQ(TempAppFolders::ReadDocument("log.txt"), "one;two");
}

TEST_F(JavaSideTest, CopiesPackagedAssetsOut) {
    folders.SetPackagedAssets({{"cacert.pem", "CERTS"}, {"web/KVHTML.zip", "ZIP"}});
    Saver("CopyFromAssets", kS, {Value("cacert.pem")});
    Saver("CopyFromAssets", kS, {Value("web/KVHTML.zip")});
    Saver("CopyFromAssets", kS, {Value("missing.pem")});
    Saver("CopyFromAssets", kSS, {Value("cacert.pem"), Value("certs/")});
    EXPECT_EQ(TempAppFolders::ReadDocument("cacert.pem"), "CERTS");
    EXPECT_EQ(TempAppFolders::ReadDocument("web/KVHTML.zip"), "ZIP");
    EXPECT_EQ(TempAppFolders::ReadDocument("certs/cacert.pem"), "CERTS");
    EXPECT_FALSE(TempAppFolders::DocumentExists("missing.pem"));
}

TEST_F(JavaSideTest, CreatesMovesAndRemoves) {
    std::string docs = TempAppFolders::DocumentsPath();
    Saver("CreateFolderInPath", kS, {Value(docs + "/Assets/pack/1")});
    EXPECT_TRUE(fs::is_directory(docs + "/Assets/pack/1"));

    TempAppFolders::WriteDocument("a.txt", "A");
    const char kMove[] = "(Ljava/lang/String;Ljava/lang/String;)Z";
    EXPECT_TRUE(
        Saver("MoveFileInDocumentFrom", kMove, {Value("a.txt"), Value(docs + "/moved/b.txt")}).asBool());
    EXPECT_EQ(TempAppFolders::ReadDocument("moved/b.txt"), "A");
    EXPECT_FALSE(Saver("MoveFileInDocumentFrom", kMove, {Value("a.txt"), Value("c.txt")}).asBool());

    TempAppFolders::WriteDocument("Assets/pack/1/f.txt", "f");
    Saver("RemoveFileInDocuments", kS, {Value("Assets/pack")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("Assets/pack"));
    Saver("RemoveFileInDocuments", kS, {Value(docs + "/moved/b.txt")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("moved/b.txt"));
    Saver("RemoveFileInDocuments", kS, {Value(docs)});
    EXPECT_TRUE(fs::is_directory(docs));
}

TEST_F(JavaSideTest, RemovingALinkKeepsItsTarget) {
    std::string outside = TempAppFolders::ScratchPath() + "/keep";
    fs::create_directories(outside);
    std::ofstream(outside + "/precious.txt") << "p";
    fs::create_directory_symlink(outside, TempAppFolders::DocumentsPath() + "/link");
    Saver("RemoveFileInDocuments", kS, {Value("link")});
    EXPECT_FALSE(TempAppFolders::DocumentExists("link"));
    EXPECT_TRUE(fs::exists(outside + "/precious.txt"));
}

TEST_F(JavaSideTest, NothingOutsideTheDocumentsFolderIsTouched) {
    std::string scratch = TempAppFolders::ScratchPath();
    std::ofstream(scratch + "/victim.txt") << "v";
    Saver("SaveFileContentToDocuments", kSS, {Value("../Scratch/victim.txt"), Value("x")});
    Saver("SaveFileContentToDocuments", kSS, {Value(scratch + "/victim.txt"), Value("x")});
    Saver("SaveFileContentToDocuments", kSS,
          {Value(TempAppFolders::DocumentsPath() + "/../Scratch/victim.txt"), Value("x")});
    Saver("RemoveFileInDocuments", kS, {Value("../Scratch/victim.txt")});
    Saver("CreateFolderInPath", kS, {Value(scratch + "/made")});
    Saver("SaveFileContentToDocuments", kSS, {Value(TempAppFolders::DocumentsPath() + "x/evil"), Value("x")});
    std::ifstream in(scratch + "/victim.txt");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "v");
    EXPECT_FALSE(fs::exists(scratch + "/made"));
    EXPECT_FALSE(fs::exists(TempAppFolders::DocumentsPath() + "x"));
}

TEST_F(JavaSideTest, FinishedDownloadsMoveFromDownloadToAssets) {
    EXPECT_EQ(control::fileSaverDownloadsFolder(), TempAppFolders::DocumentsPath() + "/Download");
    EXPECT_EQ(control::fileSaverAssetsFolder(), TempAppFolders::DocumentsPath() + "/Assets");
    TempAppFolders::WriteDocument("Download/packs/p1.zip", "zip");
    const char kSig[] = "(Ljava/lang/String;)Z";
    EXPECT_TRUE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs/p1.zip")}).asBool());
    EXPECT_EQ(TempAppFolders::ReadDocument("Assets/packs/p1.zip"), "zip");
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/packs/p1.zip"));
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs/p1.zip")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("/packs")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("../x")}).asBool());
    EXPECT_FALSE(Saver("SaveFileToDocumentsFromDownloads", kSig, {Value("")}).asBool());
}

TEST_F(JavaSideTest, WithoutADocumentsFolderTheSaverDoesNothing) {
    engine::hosttest::setDocumentsPath("");
    EXPECT_TRUE(
        Saver("getFilePathInDocuments", "(Ljava/lang/String;)Ljava/lang/String;", {Value("")}).isVoid());
    Saver("SaveFileContentToDocuments", kSS, {Value("x.txt"), Value("x")});
    engine::hosttest::setDocumentsPath(TempAppFolders::DocumentsPath());
    EXPECT_FALSE(TempAppFolders::DocumentExists("x.txt"));
}

TEST_F(JavaSideTest, UrlDownloadIsOnlyRecordedAndNetworkIsScriptable) {
    Saver("SaveFileContentFromURL", kSS, {Value("https://example.invalid/a.png"), Value("a.png")});
    EXPECT_EQ(control::recordedCallsTo(kSaver, "SaveFileContentFromURL").size(), 1u);
    EXPECT_FALSE(TempAppFolders::DocumentExists("a.png"));
    Saver("testFunction", "()V", {});

    const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
    EXPECT_TRUE(Call(kUtils, "IsConnectedToNetwork", "()Z", {}).asBool());
    EXPECT_TRUE(Call(kUtils, "IsNetworkConnectedToWifi", "()Z", {}).asBool());
    // Wi-Fi is scripted on its own, and there is none without a connection.
    struct {
        bool connected, wifi, answer;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        control::setNetworkConnected(c.connected);
        control::setWifiConnected(c.wifi);
        EXPECT_EQ(Call(kUtils, "IsConnectedToNetwork", "()Z", {}).asBool(), c.connected);
        EXPECT_EQ(Call(kUtils, "IsNetworkConnectedToWifi", "()Z", {}).asBool(), c.answer)
            << c.connected << c.wifi;
    }
    control::setNetworkConnected(false);
    EXPECT_FALSE(Call(kUtils, "IsConnectedToNetwork", "()Z", {}).asBool());
    control::setWifiConnected(true);
}

TEST_F(JavaSideThreads, CallAndScriptTheJavaSideAtOnce) {
    std::atomic<int> calls{0};
    control::registerStaticMethod("a/B", "Ping", "()I",
                                  [&calls](const std::vector<Value>&) { return Value(++calls); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                jni::MethodInfo info;
                if (jni::getStaticMethodInfo(info, "a/B", "Ping", "()I")) {
                    info.env->CallStaticIntMethod(info.classID, info.methodID);
                    info.env->DeleteLocalRef(info.classID);
                }
                if (t == 0 && i % 50 == 0) {
                    control::registerStaticMethod("a/C", "Other", "()V",
                                                  [](const std::vector<Value>&) { return Value(); });
                    control::recordedCalls();
                }
            }
            EXPECT_EQ(control::liveLocalReferences(), 0u);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(calls.load(), 800);
    EXPECT_EQ(control::recordedCallsTo("a/B", "Ping").size(), 800u);
}

TEST_F(JavaSideThreads, ReferencesBelongToTheirThread) {
    jobject mine = env()->NewStringUTF("main");
    control::runOnJavaThread([mine] {
        EXPECT_EQ(jni::getEnv()->GetStringUTFLength(mine), 0);
        jni::getEnv()->DeleteLocalRef(mine);
    });
    EXPECT_EQ(control::referenceErrors(), 2u);
    EXPECT_EQ(Read(env(), mine), Value("main"));
    env()->DeleteLocalRef(mine);
    ExpectErrors();
}

void RecordingEntry(Env* env, jobject caller, jobject text, jobject nothing, jni::jint number);
std::vector<std::string> g_entrySeen;
std::thread::id g_entryThread;

void RecordingEntry(Env* env, jobject caller, jobject text, jobject nothing, jni::jint number) {
    g_entryThread = std::this_thread::get_id();
    EXPECT_NE(caller, nullptr);
    EXPECT_EQ(nothing, nullptr);
    g_entrySeen.push_back(Read(env, text).asString() + "/" + std::to_string(number));
    env->NewStringUTF("leaked into the frame");
}

bool AnsweringEntry(Env*, jobject) {
    return true;
}

TEST_F(JavaSideThreads, EntryPointsAreCalledAsTheJavaSideCallsThem) {
    g_entrySeen.clear();
    control::callNative(&RecordingEntry, "here", nullptr, 7);
    EXPECT_EQ(g_entryThread, std::this_thread::get_id());
    control::callNativeOnJavaThread(&RecordingEntry, std::string("there"), nullptr, 8);
    EXPECT_NE(g_entryThread, std::this_thread::get_id());
    EXPECT_EQ(g_entrySeen, (std::vector<std::string>{"here/7", "there/8"}));
    EXPECT_TRUE(control::callNative(&AnsweringEntry));
    EXPECT_TRUE(control::callNativeOnJavaThread(&AnsweringEntry));
}

}  // namespace
