// What a record read's answer holds: a record, a new player's empty one, or
// nothing that may be installed.
#include "game/user/KSRecordRead.h"

#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::RecordRead;

engine::Object* Parse(const std::string& json) {
    return zobrin::ZBRJSONParser::ParseData(json);
}

TEST(RecordReadTest, TellsARecordFromANewPlayersAndFromNone) {
    struct Case {
        const char* answer;
        RecordRead read;
        int version;
    };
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
    EXPECT_EQ(kestova::ReadRecordOf(nullptr), RecordRead::NotARecord);
}

TEST(RecordReadTest, ANewPlayersRecordIsInstalledOnlyForAPlayerTheDeviceHasNotSeen) {
    engine::Object* fresh = Parse(R"({"status":"200","data":{}})");
    engine::Object* known =
        Parse(R"({"status":"200","data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"68"}}})");
    EXPECT_TRUE(kestova::InstallableRead(fresh, 0));
    EXPECT_FALSE(kestova::InstallableRead(fresh, 68));
    EXPECT_TRUE(kestova::InstallableRead(known, 0));
    EXPECT_TRUE(kestova::InstallableRead(known, 68));
    EXPECT_FALSE(kestova::InstallableRead(Parse("{}"), 0));
    EXPECT_EQ(kestova::SeenBlobVersionKey("k_1"), "recordBlobVersion_k_1");
}

}  // namespace
