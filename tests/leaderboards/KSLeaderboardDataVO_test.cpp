// A board entry read from a reply row: its five keys, missing keys as empty
// or 0, the rank reset on every read, and the fields written back.
#include "leaderboards/KSLeaderboardDataVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSLeaderboardDataVO;

// The cast gives null when the text's top level is not an array. The tests do not release the
// result themselves; they drain the autorelease pool at their end.
engine::Array* Rows(const std::string& json) {
    return dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(json));
}

TEST(KSLeaderboardDataVOTest, ReadsRowsAndMissingKeysAsEmpty) {
    // Numbers arrive as strings. 9000000000 does not fit in 32 bits, so a narrower conversion
    // would show. The second row has only a user id and must still give an entry.
    engine::Array* rows =
        Rows(R"([{"user_id":"blob_7","fb_id":"1234","first_name":"ann","coins":"9000000000","reward":"50"},)"
             R"({"user_id":"blob_8"}])");
    ASSERT_NE(rows, nullptr);
    std::vector<KSLeaderboardDataVO*> entries = kestova::KSBasicVO::GetVOVector<KSLeaderboardDataVO>(rows);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->userId, "blob_7");
    EXPECT_EQ(entries[0]->fbId, "1234");
    EXPECT_EQ(entries[0]->firstName, "ann");
    EXPECT_EQ(entries[0]->coins, 9000000000LL);
    EXPECT_EQ(entries[0]->reward, 50);
    EXPECT_EQ(entries[1]->fbId, "");
    EXPECT_EQ(entries[1]->firstName, "");
    EXPECT_EQ(entries[1]->coins, 0);
    EXPECT_EQ(entries[1]->rank, 0);
    // The entries belong to the caller, who releases each once, before the pool is drained.
    for (KSLeaderboardDataVO* entry : entries) entry->release();
    engine::AutoreleasePool::shared().drain();
}

TEST(KSLeaderboardDataVOTest, RereadingResetsTheRankAndWritingKeepsTheFields) {
    engine::Array* rows = Rows(R"([{"user_id":"blob_1","coins":"12"}])");
    std::vector<KSLeaderboardDataVO*> entries = kestova::KSBasicVO::GetVOVector<KSLeaderboardDataVO>(rows);
    ASSERT_EQ(entries.size(), 1u);
    KSLeaderboardDataVO* entry = entries[0];
    // The rank is changed in memory only. Neither the copy made from the written dictionary nor
    // the entry read again may keep the 4, while the reward of 700 has to survive the round trip.
    entry->rank = 4;
    entry->reward = 700;
    engine::Dictionary* written = entry->GetAsDictionary();
    KSLeaderboardDataVO* copy = new KSLeaderboardDataVO();
    copy->retain();
    copy->InitWithDictionary(written);
    EXPECT_EQ(copy->userId, "blob_1");
    EXPECT_EQ(copy->coins, 12);
    EXPECT_EQ(copy->reward, 700);
    EXPECT_EQ(copy->rank, 0) << "no reply key fills the rank";
    // Reading the entry's variables again sets the rank back to 0, so a rank must be assigned
    // after the read, not before.
    entry->SetVOVariables();
    EXPECT_EQ(entry->rank, 0);
    copy->release();
    entry->release();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
