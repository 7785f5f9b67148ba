// What a record read's answer holds: a record, a new player's empty one, or
// nothing that may be installed.
#include "game/user/KSRecordRead.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using kestova::RecordRead;

engine::Object* Parse(const std::string& json) {
    return zobrin::ZBRJSONParser::ParseData(json);
}

// In these rows a status may be absent, but one that is present must be "200". The data must be an
// object whose items can be decoded, and a blob version above zero then makes it a record. Without
// such a version it is a new player's answer, even when a name or coins are there.
TEST(RecordReadTest, TellsARecordFromANewPlayersAndFromNone) {
    // The version is 0 for a new player and for a failed read alike, so only the read kind tells
    // these two apart.
    struct Case {
        const char* answer;
        RecordRead read;
        int version;
    };
    // The status outranks the data: the "500" row carries a complete record with version 68 and
    // still counts as none. One bad number spoils the whole answer, including "inf", which a
    // floating-point parser would accept.
    const Case cases[] = {
        {R"({"status":"200","data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"68"},"coins":{"N":"950"}}})",
         RecordRead::Record, 68},
        {R"({"data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"3"},"xpFraction":{"N":"0.25"}}})",
         RecordRead::Record, 3},
        {R"({"status":"200","data":{}})", RecordRead::NewPlayer, 0},
        {R"({"status":"200","data":{"coins":{"N":"5"}}})", RecordRead::NewPlayer, 0},
        {R"({"status":"200","data":{"firstName":{"S":"Ann"}}})", RecordRead::NewPlayer, 0},
        {R"({})", RecordRead::NotARecord, 0},
        {R"({"status":"200"})", RecordRead::NotARecord, 0},
        {R"({"status":"200","data":null})", RecordRead::NotARecord, 0},
        {R"({"status":"200","data":[]})", RecordRead::NotARecord, 0},
        {R"({"status":"500"})", RecordRead::NotARecord, 0},
        {R"({"status":"500","data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"68"}}})",
         RecordRead::NotARecord, 0},
        {R"({"status":"failed","message":"db timeout"})", RecordRead::NotARecord, 0},
        {R"(12)", RecordRead::NotARecord, 0},
        {R"("text")", RecordRead::NotARecord, 0},
        {R"({"status":"200","data":{"firstName":{"S":"Ann"},"coins":{"N":"lots"}}})", RecordRead::NotARecord,
         0},
        {R"({"status":"200","data":{"firstName":{"S":"Ann"},"coins":{"N":"inf"}}})", RecordRead::NotARecord,
         0},
        {R"({"status":"200","data":{"firstName":{"S":"Ann"},"coins":{"N":""}}})", RecordRead::NotARecord, 0},
        // Untyped values have no plain form: the decoder leaves them out.
        {R"({"status":"200","data":{"firstName":"Ann"}})", RecordRead::NewPlayer, 0},
        {R"({"status":"200","data":{"firstName":{"S":["Ann"]}}})", RecordRead::NotARecord, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        engine::Object* answer = Parse(c.answer);
        EXPECT_EQ(kestova::ReadRecordOf(answer), c.read);
        EXPECT_EQ(kestova::BlobVersionOf(answer), c.version);
    }
    // Having no answer object at all counts as a failed read, not as a new player.
    EXPECT_EQ(kestova::ReadRecordOf(nullptr), RecordRead::NotARecord);
}

TEST(RecordReadTest, ANewPlayersRecordIsInstalledOnlyForAPlayerTheDeviceHasNotSeen) {
    engine::Object* fresh = Parse(R"({"status":"200","data":{}})");
    engine::Object* known =
        Parse(R"({"status":"200","data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"68"}}})");
    EXPECT_TRUE(kestova::InstallableRead(fresh, 0));
    // The second argument is the version this device has noted for the player. With 68 noted, an
    // empty answer can't belong to a new player, and installing it would replace a known record
    // with nothing.
    EXPECT_FALSE(kestova::InstallableRead(fresh, 68));
    EXPECT_TRUE(kestova::InstallableRead(known, 0));
    EXPECT_TRUE(kestova::InstallableRead(known, 68));
    // An unseen player doesn't make a failed read installable; the answer itself must hold a
    // record or a new player's data.
    EXPECT_FALSE(kestova::InstallableRead(Parse("{}"), 0));
    // The player's id is part of the key, so the notes of several players on one device stay
    // apart.
    EXPECT_EQ(kestova::SeenBlobVersionKey("k_1"), "recordBlobVersion_k_1");
}

// A version read short (as atoi did) turns a record into a new player's: a
// version that is not a whole number in the int64 range is no record at all.
TEST(RecordReadTest, TheBlobVersionIsReadWholeOrTheReadIsNoRecord) {
    struct Case {
        const char* version;
        RecordRead read;
        int64_t installedAs;
    };
    // 4294967296 is 2^32, whose low 32 bits are 0, so a cut to 32 bits would turn that record into
    // a new player's. 4294967364 is 2^32 + 68 and would pass for 68. The next two rows stand on
    // either side of the int64 limit, and the last ones hold forms that lenient parsers take, such
    // as a leading space, a plus sign or an exponent.
    const Case cases[] = {
        {"1", RecordRead::Record, 1},
        {"68", RecordRead::Record, 68},
        {"0", RecordRead::NewPlayer, 0},
        {"4294967296", RecordRead::Record, 4294967296LL},
        {"4294967364", RecordRead::Record, 4294967364LL},
        {"9223372036854775807", RecordRead::Record, INT64_MAX},
        {"9223372036854775808", RecordRead::NotARecord, 0},
        {"99999999999999999999", RecordRead::NotARecord, 0},
        {"-1", RecordRead::NotARecord, 0},
        {"1.5", RecordRead::NotARecord, 0},
        {"1e3", RecordRead::NotARecord, 0},
        {" 1", RecordRead::NotARecord, 0},
        {"+1", RecordRead::NotARecord, 0},
        {"", RecordRead::NotARecord, 0},
        {"abc", RecordRead::NotARecord, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Both typed forms; a number item that is not a number text fails the read already.
        for (const char* type : {"N", "S"}) {
            // Type N and version 68 give "blobVersion":{"N":"68"}. In the S form the text is no
            // number item, so the refusal of "abc" or "1.5" has to come from reading the version
            // itself.
            engine::Object* answer =
                Parse(std::string(R"({"status":"200","data":{"firstName":{"S":"Ann"},)") +
                      R"("blobVersion":{")" + type + R"(":")" + c.version + R"("}}})");
            EXPECT_EQ(kestova::ReadRecordOf(answer), c.read) << type;
            EXPECT_EQ(kestova::BlobVersionOf(answer), c.installedAs) << type;
        }
        // No row expects -7, so a match below proves that the function wrote its result. It
        // returns true for "0" as well, since it reports whether the text can be read and not
        // whether a record exists.
        int64_t version = -7;
        EXPECT_EQ(kestova::BlobVersionFromText(c.version, &version), c.read != RecordRead::NotARecord);
        // After a refusal the output value is left unchecked, so callers should not rely on what
        // it holds.
        if (c.read != RecordRead::NotARecord) {
            EXPECT_EQ(version, c.installedAs);
        }
    }
    // A known player's note past 32 bits refuses the empty record.
    engine::Object* fresh = Parse(R"({"status":"200","data":{}})");
    // Cut to 32 bits, this note would be 0, the device would seem never to have seen the player,
    // and the empty record would be let in.
    EXPECT_FALSE(kestova::InstallableRead(fresh, 4294967296LL));
}

// Gives each test empty folders and leaves no settings object behind, since the notes live in the
// shared settings and their file.
class SeenNoteTest : public ::testing::Test {
protected:
    void SetUp() override { folders.Reset(); }
    void TearDown() override {
        zobrin::ZBRUserDefaults::Purge();
        engine::AutoreleasePool::shared().drain();
        folders.Reset();
    }
    zbrtest::TempAppFolders folders;
};

TEST_F(SeenNoteTest, TheNoteKeepsSixtyFourBitsAcrossASaveAndReadsTheOldIntNotes) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // A note written as an int before versions were read whole.
    settings->setInt(68, kestova::SeenBlobVersionKey("old"));
    EXPECT_EQ(kestova::SeenBlobVersion("old"), 68);
    // A player without a note reads as 0, the value InstallableRead takes as not seen.
    EXPECT_EQ(kestova::SeenBlobVersion("none"), 0);
    // 67 is below the noted 68: the call returns false and the note stays, so an older answer
    // can't set it back.
    EXPECT_FALSE(kestova::NoteSeenBlobVersion("old", 67));
    EXPECT_TRUE(kestova::NoteSeenBlobVersion("old", 4294967296LL));
    EXPECT_TRUE(kestova::NoteSeenBlobVersion("most", INT64_MAX));
    // A separate key keeps an int note up to the save, because the note for "old" has been
    // rewritten with a wider value by now.
    settings->setInt(68, kestova::SeenBlobVersionKey("oldInFile"));
    settings->synchronize();
    // Read back from the file.
    zobrin::ZBRUserDefaults::Purge();
    engine::AutoreleasePool::shared().drain();
    // Purge dropped the settings object, so these values come from a new one that loaded the file,
    // not from memory.
    EXPECT_EQ(kestova::SeenBlobVersion("old"), 4294967296LL);
    // INT64_MAX has more digits than a double holds exactly, so a save that went through floating
    // point would change it.
    EXPECT_EQ(kestova::SeenBlobVersion("most"), INT64_MAX);
    EXPECT_EQ(kestova::SeenBlobVersion("oldInFile"), 68);
    // Never lowered.
    EXPECT_FALSE(kestova::NoteSeenBlobVersion("old", 68));
    EXPECT_EQ(kestova::SeenBlobVersion("old"), 4294967296LL);
}

}  // namespace
