// The "TextAndDescriptions" text records and their placeholder.
#include "game/data/StringsTextVO.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"

#include "support/GameDataFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using kestova::KSGameDataManager;
using kestova::StringsTextVO;

// Loads the text records into maps keyed by a chosen column and checks the lookup and the
// placeholder replacement on them. The tests fill maps that belong to the fixture, so the
// tear-down releases the records even when an assertion ends a test early.
class StringsTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(zbrtest::InstallGameDataFixture("platform_sheets.json"), nullptr); }
    void TearDown() override {
        // Both maps hold references of their own. Indexing a map with an unknown key would insert
        // a null pointer, which this loop would then use.
        for (auto* map : {&byId, &byTitle})
            for (auto& entry : *map) entry.second->release();
        KSGameDataManager::GetInstance()->setGameData(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
    std::map<std::string, StringsTextVO*> byId;
    std::map<std::string, StringsTextVO*> byTitle;
};

TEST_F(StringsTextTest, TextsAreFoundByIdOrByTitle) {
    byId = KSGameDataManager::GetVOMap<StringsTextVO>("TextAndDescriptions", "id");
    byTitle = KSGameDataManager::GetVOMap<StringsTextVO>("TextAndDescriptions", "title");
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId["win"]->message, "Win {coins} now");
    // A row without an id is filed under the empty key, not dropped.
    EXPECT_EQ(byId[""]->title, "NoId");
    EXPECT_TRUE(byId[""]->message.empty());
    EXPECT_EQ(byTitle["WinTitle"]->id, "win");
}

TEST_F(StringsTextTest, ReplaceTextDropsTheBracesOfTheFirstPlaceholderOnly) {
    byId = KSGameDataManager::GetVOMap<StringsTextVO>("TextAndDescriptions", "id");
    StringsTextVO* win = byId["win"];
    win->ReplaceText("coins");
    EXPECT_EQ(win->message, "Win coins now");
    win->ReplaceText("coins");
    EXPECT_EQ(win->message, "Win coins now");

    StringsTextVO* twice = byId["twice"];
    // One call opens just the first of two equal placeholders; "gems" does not occur in the text
    // and leaves it unchanged.
    twice->ReplaceText("coins");
    EXPECT_EQ(twice->message, "coins and {coins}");
    twice->ReplaceText("gems");
    EXPECT_EQ(twice->message, "coins and {coins}");
    twice->ReplaceText("");
    EXPECT_EQ(twice->message, "coins and {coins}");
}

}  // namespace
