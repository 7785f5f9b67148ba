// The settings store against the Java side stand-in writing real files into a
// temporary documents folder: counting and saving, restarts, escaping of
// texts, failed saves, damaged files, values of the wrong type and the
// sandbox file.
#include "framework/core/ZBRUserDefaults.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSettingsFrame.h"
#include "framework/core/ZBRString.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSInhouseErrorTracker;
using zobrin::ZBRJSONParser;
using zobrin::ZBRString;
using zobrin::ZBRUserDefaults;

// The name is relative to the documents folder. The tests add ".corrupt" to it to name the copy
// the store keeps of bytes it could not use.
const std::string kStandard = "standardUserDefaults.json";
const std::string kSandbox = "sandboxUserDefaults.json";

// The store is shared by the whole process and is not owned by the fixture, so each test has to
// start and end without one. SetUp clears the folder and the reports, and TearDown does the rest.
class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        zbrtest::ClearErrorReports();
    }

    // The order matters. Purge saves whatever the test left unsaved, so the folder is emptied
    // after it; the other way round, that save would leave a file for the next test. Reports are
    // cleared last, so that one raised by these closing saves goes too.
    void TearDown() override {
        if (ZBRUserDefaults::GetSandboxMode()) ZBRUserDefaults::DisableSandbox();
        ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        folders.Reset();
        zbrtest::ClearErrorReports();
    }

    // The real path, needed where a test calls the C library on the file directly instead of going
    // through TempAppFolders.
    static std::string PathOf(const std::string& name) {
        return zbrtest::TempAppFolders::DocumentsPath() + "/" + name;
    }
    static bool FileExists(const std::string& name) { return zbrtest::TempAppFolders::DocumentExists(name); }
    static std::string FileText(const std::string& name) {
        return zbrtest::TempAppFolders::ReadDocument(name);
    }
    static void WriteFile(const std::string& name, const std::string& text) {
        zbrtest::TempAppFolders::WriteDocument(name, text);
    }

    // The values a fresh start would read from the file (autoreleased).
    static engine::Dictionary* FileValues(const std::string& name) {
        // Parsing the file apart from the store shows what is on disk rather than what the store
        // remembers. The cast gives null when the top level is not an object, so a test checks for
        // null before it uses the result where that could happen.
        return dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(FileText(name)));
    }

    // The process ends (after the store's own save) and starts again.
    static ZBRUserDefaults* Restart() {
        ZBRUserDefaults::Purge();
        // Draining here releases the temporary objects of the run that ended. A dictionary from
        // FileValues or create() that nothing else retains must not be used after a restart.
        engine::AutoreleasePool::shared().drain();
        return ZBRUserDefaults::standardUserDefaults();
    }

    static std::vector<KSInhouseErrorTracker::Report> Reports() { return zbrtest::QueuedErrorReports(); }

    // The title is compared whole with the report's tag, and the matching reports are returned as
    // copies in the order they were queued.
    static std::vector<KSInhouseErrorTracker::Report> ReportsTitled(const std::string& title) {
        std::vector<KSInhouseErrorTracker::Report> found;
        for (const auto& report : Reports())
            if (report.tag == title) found.push_back(report);
        return found;
    }

    zbrtest::TempAppFolders folders;
};

TEST_F(UserDefaultsTest, MissingFileGivesDefaultsAndWritesNothing) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    EXPECT_EQ(store->getInt("k", 7), 7);
    EXPECT_EQ(store->getString("k"), "");
    EXPECT_EQ(store->getString("k", "fallback"), "fallback");
    EXPECT_FALSE(store->haveString("k"));
    EXPECT_FALSE(store->getBool("k"));
    EXPECT_TRUE(store->getBool("k", true));
    EXPECT_EQ(store->getEngineObject("k"), nullptr);
    // A missing file still leaves the store with a usable, empty set of values, so this must not
    // be true on a first start.
    EXPECT_FALSE(store->isSaveDataNull());
    // Reading with a fallback must not store that fallback, and loading must not create the file.
    EXPECT_FALSE(FileExists(kStandard));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UserDefaultsTest, EveryTwentiethChangeSavesWhicheverKeysChanged) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // Setters take the value first and the key second, the reverse of the getters' key and
    // fallback. Nineteen changes stop one short of the automatic save.
    for (int i = 0; i < 19; ++i) store->setInt(i, "k" + std::to_string(i));
    EXPECT_FALSE(FileExists(kStandard));

    store->setInt(19, "k19");
    engine::Dictionary* saved = FileValues(kStandard);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->count(), 20u);
    // The twentieth value is already in the file, so for an int the store puts the value in first
    // and counts the change afterwards. setEngineObject works the other way round, as the next
    // test shows.
    EXPECT_EQ(dynamic_cast<engine::String*>(saved->objectForKey("k19"))->intValue(), 19);

    // The same key changed again counts as much as a new one; an explicit save
    // in between does not reset the count.
    for (int i = 0; i < 10; ++i) store->setInt(100 + i, "k0");
    // The count stands at 10 here, from the ten changes to k0 since the automatic save. The nine
    // texts below bring it to 19 and the bool makes it 20. Had this save set the count back to
    // zero, the bool would be only the tenth change and s9 would be missing from the file.
    EXPECT_TRUE(store->synchronize());
    for (int i = 0; i < 9; ++i) store->setString("x", "s" + std::to_string(i));
    // "s8" is a key here, not a value: the loop stores the same text "x" under s0 to s8.
    EXPECT_FALSE(FileValues(kStandard)->objectForKey("s8"));
    store->setBool(true, "s9");
    EXPECT_TRUE(FileValues(kStandard)->objectForKey("s9"));
}

TEST_F(UserDefaultsTest, EngineObjectIsCountedBeforeItIsStored) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // With nineteen changes behind it, the object stored next is the twentieth and sets off the
    // automatic save.
    for (int i = 0; i < 19; ++i) store->setInt(i, "k" + std::to_string(i));
    engine::Dictionary* object = engine::Dictionary::create();
    object->setObject(ZBRString::createWithInt(1), "n");
    store->setEngineObject(object, "obj");

    engine::Dictionary* saved = FileValues(kStandard);
    ASSERT_NE(saved, nullptr);
    // The save was set off by "obj" but written before "obj" went in, so the file has the nineteen
    // ints alone. The object reaches the disk with the next save, here the explicit one.
    EXPECT_EQ(saved->count(), 19u);
    EXPECT_EQ(saved->objectForKey("obj"), nullptr);
    // The very same pointer comes back, so the store keeps the caller's object and not a copy of
    // it. Later tests rely on this when they change an object after storing it.
    EXPECT_EQ(store->getEngineObject("obj"), object);

    EXPECT_TRUE(store->synchronize());
    EXPECT_NE(FileValues(kStandard)->objectForKey("obj"), nullptr);
}

TEST_F(UserDefaultsTest, RemovalIsNeitherCountedNorSaved) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setInt(1, "gone");
    ASSERT_TRUE(store->synchronize());
    // Thirty calls are well past the twenty that set off an automatic save, so a removal that
    // counted would have rewritten the file. The first call removes the key and the others find it
    // gone already.
    for (int i = 0; i < 30; ++i) store->RemoveObjectForKey("gone");
    EXPECT_FALSE(store->haveInt("gone"));
    // An app killed now finds the key again.
    EXPECT_NE(FileValues(kStandard)->objectForKey("gone"), nullptr);
    ASSERT_TRUE(store->synchronize());
    EXPECT_EQ(FileValues(kStandard)->objectForKey("gone"), nullptr);
}

TEST_F(UserDefaultsTest, TypedValuesReadBackBeforeAndAfterRestart) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setInt(5, "int");
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would be
    // applied to a wider type.
    store->setInt(-2147483647 - 1, "intMin");
    store->setBool(false, "off");
    store->setBool(true, "on");
    store->setLong(-1234567L, "long");
    // Five thousand million needs more than 32 bits, and so does the millisecond value below.
    // Either would come back changed if it passed through an int on its way to or from the file.
    store->setLongLong(5000000000LL, "big");
    store->setLongLong(1700000000123LL, "millis");
    // The file holds doubles with six decimals, so a value compared after a restart has to fit in
    // them. 0.25 does, as 0.250000.
    store->setDouble(0.25, "double");
    store->setString("plain text", "text");

    // The first pass reads what the setters left in memory. Restart at the end of the pass then
    // saves and reloads, so the second pass reads values that came from the file. Nine changes are
    // too few for an automatic save, so it is the purge that writes them.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after restart");
        EXPECT_EQ(store->getInt("int"), 5);
        // A number stored as an int can be read through the wider getter and as text too.
        EXPECT_EQ(store->getLongLong("int", 0), 5);
        EXPECT_EQ(store->getString("int"), "5");
        EXPECT_TRUE(store->haveLongLong("int"));
        EXPECT_EQ(store->getInt("intMin"), -2147483647 - 1);
        // The fallback is the opposite of the stored value, so a lost key cannot pass as a correct
        // read.
        EXPECT_FALSE(store->getBool("off", true));
        EXPECT_TRUE(store->getBool("on", false));
        EXPECT_EQ(store->getLong("long", 0), -1234567L);
        EXPECT_EQ(store->getLongLong("big", 0), 5000000000LL);
        EXPECT_EQ(store->getLongLong("millis", 0), 1700000000123LL);
        EXPECT_DOUBLE_EQ(store->getDouble("double", 0), 0.25);
        EXPECT_EQ(store->getString("text"), "plain text");
        store = Restart();
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UserDefaultsTest, SaveOnRequestKeepsEverySettingForTheNextStart) {
    // The background handler's save: three changes, far from the automatic save.
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setString("player-1", "KS_ID");
    store->setBool(false, "MUSIC");
    store->setInt(3, "RATE_US_COUNT");
    ASSERT_TRUE(store->synchronize());

    // What a start after the app was killed in the background reads.
    engine::Dictionary* saved = FileValues(kStandard);
    // The file is read directly because Restart would save once more and hide a synchronize that
    // had left something out.
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(dynamic_cast<engine::String*>(saved->objectForKey("KS_ID"))->getString(), "player-1");
    EXPECT_FALSE(dynamic_cast<engine::String*>(saved->objectForKey("MUSIC"))->boolValue());
    EXPECT_EQ(dynamic_cast<engine::String*>(saved->objectForKey("RATE_US_COUNT"))->intValue(), 3);
}

TEST_F(UserDefaultsTest, PlainTextsAreWrittenExactlyAsTheJsonWriterWritesThem) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // The keys go in as b, a, c, d on purpose: the file keeps the order of insertion, and a writer
    // that sorted its keys would fail the comparison below.
    store->setInt(1, "b");
    store->setString("x y", "a");
    store->setBool(true, "c");
    engine::Array* list = engine::Array::create();
    list->addObject(ZBRString::createWithString("one"));
    list->addObject(ZBRString::createWithDouble(1.5));
    store->setEngineObject(list, "d");
    ASSERT_TRUE(store->synchronize());

    // A second dictionary built with the same values in the same order, handed straight to the
    // JSON writer without the store.
    engine::Dictionary* same = engine::Dictionary::create();
    same->setObject(ZBRString::createWithInt(1), "b");
    same->setObject(ZBRString::createWithString("x y"), "a");
    same->setObject(ZBRString::createWithBool(true), "c");
    same->setObject(list, "d");
    EXPECT_EQ(FileText(kStandard), ZBRJSONParser::GetJsonString(same));
    // The comparison above ties the store to the writer; this one fixes the text itself, so a
    // change made to both at once is noticed. Ints and bools stand bare, texts are quoted and
    // doubles carry six decimals.
    EXPECT_EQ(FileText(kStandard), R"({"b":1,"a":"x y","c":true,"d":["one",1.500000]})");
}

// Texts a player or a server can put into the store.
const std::vector<std::string>& AwkwardTexts() {
    // Built once, so the returned reference stays valid and an index means the same text in every
    // call. The texts with control or zero bytes are given a length: without it, "zero\0inside"
    // would end after four characters instead of its 4 + 1 + 6 = 11.
    static const std::vector<std::string> texts = {
        "say \"hi\"",
        "C:\\Users\\player",
        "\\",
        "\"",
        "ends with backslash\\",
        "\\\"",
        "line\nbreak\tand tab\r",
        std::string("control\x01\x1f", 9),
        "{\"nested\":[1,\"two\"]}",
        "caf\xc3\xa9 \xe2\x98\x83 \xf0\x9f\x98\x80",
        "/slashes/ & <tags>",
        "",
        std::string("zero\0inside", 11),
    };
    return texts;
}

TEST_F(UserDefaultsTest, TextsComeBackExactlyAfterRestart) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    const auto& texts = AwkwardTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Thirteen texts with two changes each make twenty-six, so an automatic save falls inside
        // the loop, on the second change of i = 9. The explicit save after the loop writes the
        // rest.
        store->setString(texts[i], "text" + std::to_string(i));
        // Awkward keys too; each key holds its own index.
        store->setInt(static_cast<int>(i), "key " + texts[i]);
    }
    ASSERT_TRUE(store->synchronize());

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after restart");
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE("text " + std::to_string(i));
            EXPECT_EQ(store->getString("text" + std::to_string(i)), texts[i]);
            // The fallback -1 is no valid index, so a key that was altered by escaping shows up as
            // a mismatch even for index 0.
            EXPECT_EQ(store->getInt("key " + texts[i], -1), static_cast<int>(i));
        }
        store = Restart();
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UserDefaultsTest, TextsNestedInStoredObjectsComeBackExactly) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    engine::Dictionary* record = engine::Dictionary::create();
    engine::Array* list = engine::Array::create();
    // Inside an array the texts do not pass through setString, so this checks that marked strings
    // are escaped wherever they sit in a stored object. The record adds a key with a quote in it.
    for (const std::string& text : AwkwardTexts()) list->addObject(ZBRString::createWithString(text));
    record->setObject(list, "list");
    record->setObject(ZBRString::createWithString("a \"quoted\" \\ name"), "na\"me");
    store->setEngineObject(record, "record");
    ASSERT_TRUE(store->synchronize());

    store = Restart();
    // getEngineObject returns the common base type, so the cast also checks that the reloaded
    // value is still a dictionary. The ASSERT stops the test before a null pointer is used.
    engine::Dictionary* loaded = dynamic_cast<engine::Dictionary*>(store->getEngineObject("record"));
    ASSERT_NE(loaded, nullptr);
    engine::String* name = dynamic_cast<engine::String*>(loaded->objectForKey("na\"me"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "a \"quoted\" \\ name");
    engine::Array* loadedList = dynamic_cast<engine::Array*>(loaded->objectForKey("list"));
    ASSERT_NE(loadedList, nullptr);
    // The counts have to agree before the loop, which uses one index for both lists.
    ASSERT_EQ(loadedList->count(), AwkwardTexts().size());
    for (size_t i = 0; i < loadedList->count(); ++i) {
        engine::String* text = dynamic_cast<engine::String*>(loadedList->objectAtIndex(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), AwkwardTexts()[i]) << "element " << i;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UserDefaultsTest, FailedSaveCheckKeepsValuesAndFileAndReportsNoContent) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setString("secret-token", "saved");
    ASSERT_TRUE(store->synchronize());
    // The good file as it stands before the failure; a failed save must leave exactly these bytes.
    const std::string before = FileText(kStandard);

    // A stored object is shared with the caller, who can still put into it
    // something without a JSON form (a bare, unmarked text).
    store->setString("unsaved-change", "later");
    // The dictionary is empty when the store accepts it, so the check on storing has nothing to
    // refuse. The bare text goes in afterwards through the caller's pointer, and only the check
    // made during the save can find it.
    engine::Dictionary* shared = engine::Dictionary::create();
    store->setEngineObject(shared, "obj");
    shared->setObject(engine::String::create("bare"), "bad");

    EXPECT_FALSE(store->synchronize());
    EXPECT_EQ(FileText(kStandard), before);
    // A failed save drops nothing from memory, neither the change that was never written nor the
    // value already on disk.
    EXPECT_EQ(store->getString("later"), "unsaved-change");
    EXPECT_EQ(store->getString("saved"), "secret-token");

    auto failures = ReportsTitled("ZBRUserDefaults synchronize Failed");
    ASSERT_EQ(failures.size(), 1u);
    // The text the save produced and then refused; "bare" has no quotes, which is what makes it
    // invalid JSON. The size and md5 in the report must describe this text and not the older file,
    // which is still intact.
    const std::string generated = R"({"saved":"secret-token","later":"unsaved-change","obj":{"bad":bare}})";
    const std::string& message = failures[0].message;
    EXPECT_NE(message.find("size " + std::to_string(generated.size()) + " bytes"), std::string::npos)
        << message;
    EXPECT_NE(message.find("md5 " + zbrtest::Md5Hex(generated)), std::string::npos) << message;
    EXPECT_NE(message.find("parse failed at byte"), std::string::npos) << message;
    // Reports leave the device, so they may describe the text by size, hash and position but must
    // not quote the player's values.
    for (const char* content : {"secret-token", "unsaved-change", "bare"})
        EXPECT_EQ(message.find(content), std::string::npos) << message;
    EXPECT_EQ(failures[0].owner, KSInhouseErrorTracker::GetFrameworkOwner());

    // Once the bad value is gone, the next save holds every change.
    shared->removeObjectForKey("bad");
    // The earlier failure must not block later saves. The next restart then finds the change that
    // the failed save could not write.
    EXPECT_TRUE(store->synchronize());
    store = Restart();
    EXPECT_EQ(store->getString("later"), "unsaved-change");
}

TEST_F(UserDefaultsTest, ValuesWithoutJsonFormAreRefusedSoSavesKeepWorking) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // The good value every case below tries to replace under the same key. A refused value must
    // leave it as it is, not remove it.
    store->setDouble(1.5, "ratio");
    // Created with new, so the test holds its own reference and gives it up with release at the
    // end.
    engine::Object* notACollection = new engine::Object();
    struct Case {
        const char* name;
        // This member has the same name as the local pointer. In the lambdas below, "store" is the
        // ZBRUserDefaults pointer, while c.store() runs the case.
        std::function<void()> store;
    } cases[] = {
        {"nan", [&] { store->setDouble(std::nan(""), "ratio"); }},
        {"infinity", [&] { store->setDouble(std::numeric_limits<double>::infinity(), "ratio"); }},
        {"bare text", [&] { store->setEngineObject(engine::String::create("not json"), "ratio"); }},
        {"empty bare text", [&] { store->setEngineObject(engine::String::create(""), "ratio"); }},
        {"plain object", [&] { store->setEngineObject(notACollection, "ratio"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case makes the count of one below belong to that case alone.
        zbrtest::ClearErrorReports();
        c.store();
        EXPECT_DOUBLE_EQ(store->getDouble("ratio", 0), 1.5);
        EXPECT_EQ(ReportsTitled("ZBRUserDefaults value not storable").size(), 1u);
        // A refused value that had slipped in would make this save fail, as in the test above,
        // where the value is added after storing.
        EXPECT_TRUE(store->synchronize());
        EXPECT_TRUE(ReportsTitled("ZBRUserDefaults synchronize Failed").empty());
    }
    notACollection->release();
}

// One broken file content. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct DamagedFile {
    const char* name;
    std::string text;
    const char* position;  // expected in the report
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it the raw bytes of the struct would appear in the output.
void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

class UserDefaultsDamagedFileTest : public UserDefaultsTest,
                                    public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(UserDefaultsDamagedFileTest, IsReportedKeptAsideAndReplacedByTheNextSave) {
    const DamagedFile& damaged = GetParam();
    // The file has to be there before the first call to standardUserDefaults, because that call
    // loads it.
    WriteFile(kStandard, damaged.text);

    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // Even after a file it could not use, the store has an empty set of values to work with, not a
    // null one.
    EXPECT_FALSE(store->isSaveDataNull());
    EXPECT_FALSE(store->haveString("KS_ID"));

    auto reports = Reports();
    // Exactly one report: the load raises it, and the two reads above add none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "ZBRUserDefaults data corrupted");
    EXPECT_EQ(reports[0].owner, KSInhouseErrorTracker::GetFrameworkOwner());
    const std::string& message = reports[0].message;
    EXPECT_NE(message.find("size " + std::to_string(damaged.text.size()) + " bytes"), std::string::npos)
        << message;
    EXPECT_NE(message.find("md5 " + zbrtest::Md5Hex(damaged.text)), std::string::npos) << message;
    // Each case names the reason it expects: the byte where parsing stopped, an empty text, a top
    // level that is not an object, or nesting that is too deep.
    EXPECT_NE(message.find(damaged.position), std::string::npos) << message;
    EXPECT_EQ(message.find("player-7"), std::string::npos) << message;

    // The damaged bytes are kept aside before anything overwrites them.
    EXPECT_EQ(FileText(kStandard + ".corrupt"), damaged.text);
    store->setString("fresh", "KS_ID");
    ASSERT_TRUE(store->synchronize());
    // The new file starts from nothing. No value is rescued from the damaged text, whose only
    // trace is the copy kept aside.
    EXPECT_EQ(FileText(kStandard), R"({"KS_ID":"fresh"})");
    EXPECT_EQ(FileText(kStandard + ".corrupt"), damaged.text);

    store = Restart();
    EXPECT_EQ(store->getString("KS_ID"), "fresh");
    // Still the one report of the first load. The restart read a good file, so it added none.
    EXPECT_EQ(Reports().size(), 1u);
}

// "empty" is a file that exists with no bytes and is reported, unlike a missing file, which is an
// ordinary first start. "array" and "text" are valid JSON with the wrong top level. "zero_bytes"
// is given its length, 3 + 1 + 8 = 12, because a plain literal would end at its first byte.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultsDamagedFileTest,
    ::testing::Values(DamagedFile{"truncated", R"({"KS_ID":"player-7","MUSIC":tr)", "parse failed at byte"},
                      DamagedFile{"cut_in_text", R"({"KS_ID":"player-7)", "parse failed at byte"},
                      DamagedFile{"empty", "", "empty text"},
                      DamagedFile{"zero_bytes", std::string("\0\0\xff player-7", 12), "parse failed at byte"},
                      DamagedFile{"array", R"(["player-7"])", "not an object"},
                      DamagedFile{"text", R"("player-7")", "not an object"},
                      // Deeper than the reader goes: refused, and described without a crash.
                      DamagedFile{"too_deep", std::string(1000, '['), "nested deeper than the reader allows"},
                      DamagedFile{"too_deep_inside", R"({"KS_ID":"player-7","x":)" + std::string(1000, '['),
                                  "nested deeper than the reader allows"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// Reading stops at the end of the first complete object. The text is given its length because it
// contains zero bytes: 33 for the object, 4 for the line break and the three bytes after it, and 9
// for the cut-off second object, 46 in all. The trailing part must not count as damage.
TEST_F(UserDefaultsTest, BytesAfterTheStoredObjectLoseNoValue) {
    // What a half-finished overwrite or a stray write can leave behind the object.
    WriteFile(kStandard, std::string(R"({"KS_ID":"player-7","MUSIC":true})"
                                     "\n\0\0\xff{\"KS_ID\":",
                                     46));
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    EXPECT_EQ(store->getString("KS_ID"), "player-7");
    EXPECT_TRUE(store->getBool("MUSIC"));
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(FileExists(kStandard + ".corrupt"));
}

TEST_F(UserDefaultsTest, NumbersWhereTextsAreStoredReadAsTheirDigitsBeforeAndAfterASave) {
    // The values are chosen by size. FB_ID is above 2^53, so passing through a double would turn
    // its last digits from 567 into 568. HUGE has 24 digits and fits no 64-bit integer, so only
    // its text is checked.
    const std::string text = R"({"FB_ID":12345678901234567,"GUEST":42,"HUGE":123456789012345678901234,)"
                             R"("KS_ID_KEY":123456789012,"NEG":-9876543210,"RATIO":1.5})";
    WriteFile(kStandard, text);
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // The second pass reads a file the store wrote itself, so digits lost in writing would show
    // there even if the first load had kept them.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as the file gave them" : "after a save and a restart");
        EXPECT_EQ(store->getString("KS_ID_KEY"), "123456789012");
        EXPECT_EQ(store->getString("FB_ID"), "12345678901234567");
        EXPECT_EQ(store->getLongLong("FB_ID", 0), 12345678901234567LL);
        EXPECT_EQ(store->getString("GUEST"), "42");
        EXPECT_EQ(store->getInt("GUEST"), 42);
        EXPECT_EQ(store->getString("NEG"), "-9876543210");
        EXPECT_EQ(store->getLongLong("NEG", 0), -9876543210LL);
        EXPECT_EQ(store->getString("HUGE"), "123456789012345678901234");
        // A number with decimals has no digits of its own to keep.
        EXPECT_DOUBLE_EQ(store->getDouble("RATIO", 0), 1.5);
        // This save writes RATIO as 1.500000 in place of the file's 1.5, while the integers keep
        // their digits. From the second pass on the text no longer changes.
        ASSERT_TRUE(store->synchronize());
        // The numbers go back as the file had them.
        EXPECT_EQ(FileText(kStandard),
                  R"({"FB_ID":12345678901234567,"GUEST":42,"HUGE":123456789012345678901234,)"
                  R"("KS_ID_KEY":123456789012,"NEG":-9876543210,"RATIO":1.500000})");
        store = Restart();
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(FileExists(kStandard + ".corrupt"));
}

TEST_F(UserDefaultsTest, ACollectionWhereAValueIsReadIsReportedAndKeptAsideOnce) {
    // One case for each getter that is tried. Each read passes a fallback and expects it back,
    // because a collection cannot be turned into a single value.
    const struct {
        const char* key;
        std::function<void(ZBRUserDefaults*)> read;
    } cases[] = {
        {"KS_ID_KEY",
         [](ZBRUserDefaults* store) { EXPECT_EQ(store->getString("KS_ID_KEY", "none"), "none"); }},
        {"LAUNCH_COUNT", [](ZBRUserDefaults* store) { EXPECT_EQ(store->getInt("LAUNCH_COUNT", 7), 7); }},
        {"MUSIC", [](ZBRUserDefaults* store) { EXPECT_TRUE(store->getBool("MUSIC", true)); }},
        {"RATIO", [](ZBRUserDefaults* store) { EXPECT_DOUBLE_EQ(store->getDouble("RATIO", 2.5), 2.5); }},
        {"SEEN_AT", [](ZBRUserDefaults* store) { EXPECT_EQ(store->getLongLong("SEEN_AT", 9), 9); }},
    };
    const std::string text = R"({"KS_ID_KEY":{"id":"player-7"},"LAUNCH_COUNT":{"n":3},"MUSIC":[true],)"
                             R"("OTHER":"kept","RATIO":{"x":1},"SEEN_AT":["player-7"]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        folders.Reset();
        zbrtest::ClearErrorReports();
        WriteFile(kStandard, text);
        // Restart purges the previous case's store after the new file is in place. That store
        // holds the same values as the text, so its save does not alter what the file says.
        ZBRUserDefaults* store = Restart();
        EXPECT_TRUE(Reports().empty()) << "a file that parses is not reported until a value cannot be read";
        c.read(store);
        auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, "ZBRUserDefaults data corrupted");
        EXPECT_EQ(reports[0].owner, KSInhouseErrorTracker::GetFrameworkOwner());
        const std::string& message = reports[0].message;
        EXPECT_NE(message.find("size " + std::to_string(text.size()) + " bytes"), std::string::npos)
            << message;
        EXPECT_NE(message.find("md5 " + zbrtest::Md5Hex(text)), std::string::npos) << message;
        // The report names the key that could not be read, so the fault can be found, but not the
        // value stored under it.
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        EXPECT_EQ(message.find("player-7"), std::string::npos) << message;
        // Kept aside as a damaged file is; the values stay in use and the file in place.
        EXPECT_EQ(FileText(kStandard + ".corrupt"), text);
        EXPECT_EQ(FileText(kStandard), text);
        EXPECT_EQ(store->getString("OTHER"), "kept");
        // Once per load.
        c.read(store);
        // A different key that also holds a collection. It adds no report either, so the limit is
        // one for each load and not one for each key.
        store->getString("SEEN_AT");
        EXPECT_EQ(Reports().size(), 1u);
    }

    // Collections stored in this session are the caller's: nothing is reported.
    folders.Reset();
    zbrtest::ClearErrorReports();
    WriteFile(kStandard, text);
    ZBRUserDefaults* store = Restart();
    // Replacing the loaded collection makes this key readable again, and the other collections in
    // the file stay unreported as long as nobody reads them.
    store->setString("fresh", "KS_ID_KEY");
    store->setEngineObject(engine::Dictionary::create(), "OWN");
    EXPECT_EQ(store->getString("KS_ID_KEY"), "fresh");
    // The fallback comes back here as it does for a loaded collection, but a dictionary the caller
    // stored itself is no sign of a damaged file.
    EXPECT_EQ(store->getString("OWN", "none"), "none");
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(FileExists(kStandard + ".corrupt"));
}

TEST_F(UserDefaultsTest, ResetLeavesAnEmptyObject) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setInt(1, "a");
    store->setString("b", "b");
    ASSERT_TRUE(store->synchronize());
    // The reset writes the file itself, so no synchronize follows. The pointer taken before it is
    // still the current store and shows the values gone.
    ZBRUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(FileText(kStandard), "{}");
    EXPECT_FALSE(store->haveInt("a"));
    EXPECT_FALSE(Restart()->haveInt("a"));
}

TEST_F(UserDefaultsTest, PurgeSavesAndTheNextUseReloads) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setInt(42, "answer");
    ZBRUserDefaults::Purge();
    EXPECT_NE(FileValues(kStandard)->objectForKey("answer"), nullptr);
    // The store is fetched again because the pointer from before the purge is no longer the
    // current one. This call loads the file the purge wrote.
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults()->getInt("answer"), 42);
}

TEST_F(UserDefaultsTest, SandboxKeepsItsOwnValuesUntilItIsLeft) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setString("live-player", "KS_ID");
    // Makes sure that nothing has been saved yet, so the file checked below can only come from
    // EnableSandbox.
    ASSERT_FALSE(FileExists(kStandard));

    ZBRUserDefaults::EnableSandbox();
    EXPECT_TRUE(ZBRUserDefaults::GetSandboxMode());
    // Entering saved the standard file first.
    EXPECT_EQ(FileText(kStandard), R"({"KS_ID":"live-player"})");
    // A mode switch replaces the current store, so the pointer has to be fetched again. The new
    // one starts without the live values and creates no file of its own.
    store = ZBRUserDefaults::standardUserDefaults();
    EXPECT_FALSE(store->haveString("KS_ID"));
    EXPECT_FALSE(FileExists(kSandbox));

    store->setString("test-player", "KS_ID");
    ZBRUserDefaults::EnableSandbox();  // already on: nothing happens
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults(), store);
    EXPECT_FALSE(FileExists(kSandbox));

    // Sandbox values survive a restart in sandbox mode.
    store = Restart();
    EXPECT_EQ(store->getString("KS_ID"), "test-player");
    EXPECT_EQ(FileText(kStandard), R"({"KS_ID":"live-player"})");

    // Leaving deletes the sandbox file together with its values. The standard store is then loaded
    // from the file that was saved on entry.
    ZBRUserDefaults::DisableSandbox();
    EXPECT_FALSE(ZBRUserDefaults::GetSandboxMode());
    EXPECT_FALSE(FileExists(kSandbox));
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults()->getString("KS_ID"), "live-player");
    EXPECT_TRUE(Reports().empty());
}

// A sandbox one test switched on never holds the next test's settings: after
// the reset between tests the store opens the standard file, as at load.
TEST_F(UserDefaultsTest, TheProcessStateResetLeavesTheSandbox) {
    ZBRUserDefaults::standardUserDefaults()->setString("live-player", "KS_ID");
    ZBRUserDefaults::EnableSandbox();
    ZBRUserDefaults::standardUserDefaults()->setString("test-player", "KS_ID");
    // No save was asked for in this test. The live value is found again below because
    // EnableSandbox wrote it, while the sandbox value is dropped with its mode.
    zobrin::ZBRProcessState::Reset();
    EXPECT_FALSE(ZBRUserDefaults::GetSandboxMode());
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults()->getString("KS_ID"), "live-player");
}

TEST_F(UserDefaultsTest, DisableWhileStandardOnlyDeletesALeftOverSandboxFile) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setInt(1, "unsaved");
    // In standard mode there is nothing to leave, so the current store must neither be replaced
    // nor saved. The same pointer and the missing file show both.
    ZBRUserDefaults::DisableSandbox();
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults(), store);
    EXPECT_FALSE(FileExists(kStandard));
    EXPECT_FALSE(FileExists(kSandbox));

    // A sandbox file from an earlier run, with the process now in standard mode. It is deleted,
    // and the unsaved value in memory is untouched.
    WriteFile(kSandbox, R"({"KS_ID":"test-player"})");
    ZBRUserDefaults::DisableSandbox();
    EXPECT_FALSE(FileExists(kSandbox));
    EXPECT_EQ(ZBRUserDefaults::standardUserDefaults(), store);
    EXPECT_EQ(store->getInt("unsaved"), 1);
}

TEST_F(UserDefaultsTest, DamagedSandboxFileDoesNotOutliveSandboxMode) {
    WriteFile(kSandbox, "{broken");
    ZBRUserDefaults::EnableSandbox();
    // The report is there before standardUserDefaults is called again, so EnableSandbox loads the
    // sandbox file itself.
    EXPECT_EQ(ReportsTitled("ZBRUserDefaults data corrupted").size(), 1u);
    EXPECT_TRUE(FileExists(kSandbox + ".corrupt"));
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");

    ZBRUserDefaults::DisableSandbox();
    EXPECT_FALSE(FileExists(kSandbox));
    // The copy kept aside also holds sandbox data, so it has to go along with the file.
    EXPECT_FALSE(FileExists(kSandbox + ".corrupt"));
    EXPECT_FALSE(ZBRUserDefaults::standardUserDefaults()->haveInt("sandboxed"));
}

TEST_F(UserDefaultsTest, SafeSynchronizeSavesTheCurrentStoreAtTheNextFrame) {
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "first");
    // This call only leaves a request. The write happens when the notification center processes
    // its fired notifications.
    ZBRUserDefaults::safeSynchronize();
    EXPECT_FALSE(FileExists(kStandard));

    // The store that receives the notification saves whichever store is current.
    ZBRUserDefaults* current = Restart();
    current->setInt(2, "second");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    // "second" was set after that purge, so only the waiting request can have written it, and it
    // must have used the new store.
    EXPECT_NE(FileValues(kStandard)->objectForKey("second"), nullptr);
}

TEST_F(UserDefaultsTest, SafeSynchronizeAfterPurgeWritesNothing) {
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "first");
    ZBRUserDefaults::Purge();
    // The purge has written the file. Removing it means that any file found at the end was made by
    // the request below.
    std::remove(PathOf(kStandard).c_str());
    // No store exists at this point. The request must not create one just to save it.
    ZBRUserDefaults::safeSynchronize();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_FALSE(FileExists(kStandard));
}

// Writes of the file handed to the Java side since the last clear.
size_t FileWrites(const std::string& name) {
    // Counts calls and not contents, which is how the tests can tell a skipped save from one that
    // wrote the same text again.
    size_t writes = 0;
    for (const jni::hosttest::RecordedCall& call :
         jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/ZBRFileSaver", "SaveFileContentToDocuments"))
        if (!call.args.empty() && call.args[0].asString() == name) ++writes;
    return writes;
}

// A save finding the file already holding its text writes nothing; any
// change, the store's own or one inside a stored object, is written.
TEST_F(UserDefaultsTest, ASaveOfWhatTheFileHoldsWritesNothing) {
    WriteFile(kStandard, R"({"kept":"1"})");
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    // Forgets the calls recorded so far, so that the counts below start at zero.
    jni::hosttest::clearRecordedCalls();
    // The result is true even though nothing is written: the file already holds what it should.
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(FileWrites(kStandard), 0u) << "the loaded text written back";

    engine::Dictionary* nested = engine::Dictionary::create();
    store->setEngineObject(nested, "nested");
    EXPECT_TRUE(store->synchronize());
    // The second save in a row finds the text unchanged and leaves the count at one.
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(FileWrites(kStandard), 1u);
    // This change goes past the store's setters, so a mark set by them would miss it. The save has
    // to look at the present content of the stored objects.
    nested->setObject(ZBRString::createWithString("in"), "inner");
    EXPECT_TRUE(store->synchronize());
    EXPECT_EQ(FileWrites(kStandard), 2u) << "a change inside a stored object was not written";
    EXPECT_EQ(FileText(kStandard), R"({"kept":"1","nested":{"inner":"in"}})");

    // The other mode's file is a file of its own.
    ZBRUserDefaults::EnableSandbox();
    // What was last written to the standard file says nothing about the sandbox file, so this
    // first save has to be made.
    ZBRUserDefaults::standardUserDefaults()->setInt(1, "sandboxed");
    EXPECT_TRUE(ZBRUserDefaults::standardUserDefaults()->synchronize());
    EXPECT_EQ(FileWrites(kSandbox), 1u);
}

// A save the Java side did not carry out (a full disk: it answers nothing
// either way) is made by the next save of the same values, whichever way that
// save is asked for.
TEST_F(UserDefaultsTest, ASaveThatNeverReachedTheFileIsMadeByTheNextOne) {
    const struct {
        const char* name;
        std::function<void()> saveAgain;
    } cases[] = {
        {"a save", [] { ZBRUserDefaults::standardUserDefaults()->synchronize(); }},
        {"a purge", [] { ZBRUserDefaults::Purge(); }},
        {"a save at the next frame",
         [] {
             ZBRUserDefaults::safeSynchronize();
             zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folders.Reset();
        ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
        // Replaces the Java method with one that does nothing. Its signature ends in V, so it
        // returns no result and the native side cannot learn that the write failed.
        jni::hosttest::registerStaticMethod("com/zobrin/zbrjavalib/ZBRFileSaver",
                                            "SaveFileContentToDocuments",
                                            "(Ljava/lang/String;Ljava/lang/String;)V",
                                            [](const std::vector<jni::Value>&) { return jni::Value(); });
        // The only change in the case. The later save has the same text to write, so a store that
        // took the failed call for a finished one would skip it.
        store->setInt(1, "kept");
        store->synchronize();
        ASSERT_FALSE(FileExists(kStandard));
        // Puts the default Java classes back, so the next call writes to the folder again.
        jni::hosttest::installDefaultJavaClasses();
        c.saveAgain();
        ASSERT_TRUE(FileExists(kStandard));
        EXPECT_EQ(FileText(kStandard), R"({"kept":1})");
        // Ends this case's store, so the next case begins with a new one after the folder is
        // emptied.
        ZBRUserDefaults::Purge();
    }
}

TEST_F(UserDefaultsTest, SaveRequestsOfOneFrameMakeOneSaveOfTheLatestValues) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    jni::hosttest::clearRecordedCalls();
    store->setInt(1, "first");
    ZBRUserDefaults::safeSynchronize();
    // Set after the first request and still part of the one write, because the values are read
    // when the notification is processed and not when the save is requested.
    store->setInt(2, "second");
    ZBRUserDefaults::safeSynchronize();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(FileWrites(kStandard), 1u);
    EXPECT_EQ(FileText(kStandard), R"({"first":1,"second":2})");
}

TEST_F(UserDefaultsTest, SavesInsideAFrameMakeOneWriteAtItsEnd) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    jni::hosttest::clearRecordedCalls();
    {
        // While this object lives, synchronize returns true but puts off the write. The frame ends
        // with its scope, and with nested frames only the end of the outermost one writes.
        zobrin::ZBRSettingsFrame frame;
        store->setInt(1, "first");
        EXPECT_TRUE(store->synchronize());
        {
            zobrin::ZBRSettingsFrame inner;
            store->setInt(2, "second");
            EXPECT_TRUE(store->synchronize());
        }
        EXPECT_FALSE(FileExists(kStandard)) << "written before the outermost frame ended";
        // Set after the last synchronize of the frame and still written, because the text is made
        // when the frame ends.
        store->setInt(3, "third");
    }
    EXPECT_EQ(FileWrites(kStandard), 1u);
    EXPECT_EQ(FileText(kStandard), R"({"first":1,"second":2,"third":3})");

    // A frame without a save writes nothing.
    { zobrin::ZBRSettingsFrame idle; }
    EXPECT_EQ(FileWrites(kStandard), 1u);
}

TEST_F(UserDefaultsTest, APurgeInsideAFrameWritesAtOnceAndLeavesNothingForTheFrameEnd) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    jni::hosttest::clearRecordedCalls();
    {
        zobrin::ZBRSettingsFrame frame;
        store->setInt(1, "kept");
        store->synchronize();
        // The purged store will not be there when the frame ends, so its values have to be written
        // now. This also settles the save that synchronize had put off.
        ZBRUserDefaults::Purge();
        EXPECT_EQ(FileText(kStandard), R"({"kept":1})");
        // The mode switches save at once as well.
        ZBRUserDefaults::EnableSandbox();
        ZBRUserDefaults::standardUserDefaults()->setInt(2, "sandboxed");
        // The sandbox file is gone although the frame is still open, so the switch did not wait
        // for its end.
        ZBRUserDefaults::DisableSandbox();
        EXPECT_FALSE(FileExists(kSandbox));
        // Not asked to be saved: the save the purge made leaves none for the frame's end.
        ZBRUserDefaults::standardUserDefaults()->setInt(3, "unsaved");
    }
    // The one write is the purge's. The value set last stays in memory until the purge in
    // TearDown, which runs after these checks.
    EXPECT_EQ(FileWrites(kStandard), 1u) << "the frame's end saved again";
    EXPECT_EQ(FileText(kStandard), R"({"kept":1})");
}

// Adds nothing to the fixture. Its own suite name lets a test filter pick or leave out the test
// that uses threads.
class UserDefaultsThreadsTest : public UserDefaultsTest {};

TEST_F(UserDefaultsThreadsTest, SaveRequestedFromWorkersRunsOnTheMainThread) {
    ZBRUserDefaults* store = ZBRUserDefaults::standardUserDefaults();
    store->setString("value", "key");
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) workers.emplace_back([] { ZBRUserDefaults::safeSynchronize(); });
    // Joining first means that all four requests have been made before the checks. A std::thread
    // destroyed while still joinable would end the process.
    for (std::thread& worker : workers) worker.join();
    EXPECT_FALSE(FileExists(kStandard));
    // The workers only asked for a save; it is carried out by this call, on the thread that runs
    // the test.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    EXPECT_EQ(FileText(kStandard), R"({"key":"value"})");
}

}  // namespace
