// Collectible sets and collectibles as their sheet rows fill them: every
// column, and a row without columns giving empty texts and empty lists that
// are stored back into the row.
#include "quests/CollectibleSetVO.h"

#include "engine/AutoreleasePool.h"
#include "quests/CollectibleVO.h"
#include "support/QuestTestKit.h"

#include <gtest/gtest.h>

namespace {

// Rows are parsed from JSON and handed to InitWithDictionary, and the fields are compared with the
// columns. The value objects are made with new and never released by the tests, so the pool is
// drained after each one. A list that a row lacks is created by the set and shared with the row,
// which ties the two objects together.
class CollectibleSetVOTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

std::string Text(engine::Array* array, size_t i) {
    auto* text = dynamic_cast<engine::String*>(array->objectAtIndex(i));
    return text ? text->getString() : "<none>";
}

TEST_F(CollectibleSetVOTest, ASetRowFillsEveryField) {
    auto* set = new lvb::CollectibleSetVO();
    set->InitWithDictionary(zbrtest::QuestJson(R"({"title":"Garden","collectibles":["c2","c1"],
        "oldCollectibles":["o1"],"setAssetId":"LVB_C_GARDEN","iconAssetId":"LVB_I_GARDEN",
        "oldIconAssetId":"LVB_OI","analyticsName":"garden","setName":"The Garden"})"));
    EXPECT_EQ(set->title, "Garden");
    ASSERT_EQ(set->collectibles->count(), 2u);
    // The row lists "c2" before "c1", and the list keeps that order instead of sorting.
    EXPECT_EQ(Text(set->collectibles, 0), "c2") << "display order";
    EXPECT_EQ(Text(set->oldCollectibles, 0), "o1");
    EXPECT_EQ(set->setAssetId, "LVB_C_GARDEN");
    EXPECT_EQ(set->iconAssetId, "LVB_I_GARDEN");
    EXPECT_EQ(set->oldIconAssetId, "LVB_OI");
    EXPECT_EQ(set->analyticsName, "garden");
    EXPECT_EQ(set->setName, "The Garden");
}

TEST_F(CollectibleSetVOTest, MissingColumnsGiveEmptyTextsAndEmptyListsKeptInTheRow) {
    auto* set = new lvb::CollectibleSetVO();
    engine::Dictionary* row = zbrtest::QuestJson(R"({"title":"Bare"})");
    set->InitWithDictionary(row);
    ASSERT_NE(set->collectibles, nullptr);
    EXPECT_EQ(set->collectibles->count(), 0u);
    // The pointers are compared, not the contents: row and set hold the same list, so an id added
    // through one is seen through the other.
    EXPECT_EQ(row->objectForKey("collectibles"), set->collectibles);
    EXPECT_EQ(row->objectForKey("oldCollectibles"), set->oldCollectibles);
    EXPECT_EQ(set->setAssetId, "");
    EXPECT_EQ(set->analyticsName, "");
    // Counted after the fill, which has already added the two lists; the check is that
    // SetVODictionary adds no further column.
    const size_t columns = row->count();
    set->SetVODictionary();
    EXPECT_EQ(row->count(), columns) << "nothing is written back";

    auto* collectible = new lvb::CollectibleVO();
    collectible->InitWithDictionary(zbrtest::QuestJson(
        R"({"id":"c1","name":"Rose","feedImageUrl":"rose.png","description":"Red","analyticsID":"rose"})"));
    EXPECT_EQ(collectible->id, "c1");
    EXPECT_EQ(collectible->name, "Rose");
    EXPECT_EQ(collectible->feedImageUrl, "rose.png");
    EXPECT_EQ(collectible->description, "Red");
    EXPECT_EQ(collectible->analyticsID, "rose");
    auto* empty = new lvb::CollectibleVO();
    // A row with no columns at all still fills the object, with an empty text for the picture.
    empty->InitWithDictionary(zbrtest::QuestJson("{}"));
    EXPECT_EQ(empty->feedImageUrl, "");
}

}  // namespace
