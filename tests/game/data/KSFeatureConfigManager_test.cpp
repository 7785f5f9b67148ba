// The platform feature switches read from the "platformConfig" sheet.
#include "game/data/KSFeatureConfigManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "game/data/KSGameDataManager.h"

#include "support/GameDataFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSFeatureConfigManager;
using kestova::KSGameDataManager;

// A null array gives an empty vector, so this can't tell a missing list from an empty one. The
// cast is unchecked: entries must be engine strings.
std::vector<std::string> Texts(engine::Array* array) {
    std::vector<std::string> texts;
    if (array)
        for (engine::Object* entry : *array)
            texts.push_back(static_cast<engine::String*>(entry)->getString());
    return texts;
}

class FeatureConfigTest : public ::testing::Test {
protected:
    // Both managers are singletons that outlive a test. Purging makes the next test read its own
    // sheet, and draining last also frees what the two steps before it leave to the pool.
    void TearDown() override {
        KSFeatureConfigManager::Purge();
        KSGameDataManager::GetInstance()->setGameData(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
};

// The two queries follow different rules: IsFeatureEnabled is true for Gifting because its row
// exists, while GetEnabledFeatureList respects "isEnabled" and leaves it out.
TEST_F(FeatureConfigTest, AFeatureIsConfiguredByItsRowWhateverItsEnabledFlag) {
    // Must come before GetInstance, since the manager doesn't pick up sheets installed after it
    // has read.
    ASSERT_NE(zbrtest::InstallGameDataFixture("platform_sheets.json"), nullptr);
    KSFeatureConfigManager* features = KSFeatureConfigManager::GetInstance();
    engine::AutoreleasePool::shared().drain();  // the manager keeps what it read

    // Indexed by the feature's number, with Gifting as the last entry; a feature added after it
    // needs a new entry here and a new loop bound.
    const bool expected[] = {true, false, false, false, true, true};
    for (int feature = 0; feature <= kestova::Gifting; ++feature)
        EXPECT_EQ(features->IsFeatureEnabled(feature), expected[feature]) << feature;
    // Numbers outside the list never are.
    EXPECT_FALSE(features->IsFeatureEnabled(6));
    // A negative number must be refused as well, not only one past the end.
    EXPECT_FALSE(features->IsFeatureEnabled(-1));
    // "Gifting" has a row, but its "isEnabled" keeps it off the list.
    EXPECT_EQ(Texts(features->GetEnabledFeatureList()),
              (std::vector<std::string>{"LOCPlacement", "SlotPreview", "NotAFeature"}));
}

// Covers both ways of having no rows: the sheet's key is absent, or it holds an empty array.
TEST_F(FeatureConfigTest, WithoutRowsTheManagerStaysDisabled) {
    struct Case {
        const char* name;
        bool emptySheet;
    } cases[] = {{"no sheet", false}, {"empty sheet", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Dictionary* sheets = engine::Dictionary::create();
        if (c.emptySheet) sheets->setObject(engine::Array::create(), "platformConfig");
        KSGameDataManager::GetInstance()->setGameData(sheets);
        KSFeatureConfigManager* features = KSFeatureConfigManager::GetInstance();
        // Runs to 6, one past the last feature, so an out-of-range number is tried on a disabled
        // manager too.
        for (int feature = 0; feature <= 6; ++feature) EXPECT_FALSE(features->IsFeatureEnabled(feature));
        // The list is null here, not an empty array, so callers must check it before iterating.
        EXPECT_EQ(features->GetEnabledFeatureList(), nullptr);
        // Without this the second case would get the instance built for the first and never read
        // the empty sheet.
        KSFeatureConfigManager::Purge();
    }
}

// The manager is first made with no data and answers false. Installing the sheets changes nothing,
// and only after Purge does the next GetInstance read them and answer true.
TEST_F(FeatureConfigTest, TheSheetIsReadOnceUntilTheManagerGoes) {
    KSGameDataManager::GetInstance()->setGameData(nullptr);
    EXPECT_FALSE(KSFeatureConfigManager::GetInstance()->IsFeatureEnabled(kestova::LOCPlacement));
    zbrtest::InstallGameDataFixture("platform_sheets.json");
    EXPECT_FALSE(KSFeatureConfigManager::GetInstance()->IsFeatureEnabled(kestova::LOCPlacement));
    KSFeatureConfigManager::Purge();
    EXPECT_TRUE(KSFeatureConfigManager::GetInstance()->IsFeatureEnabled(kestova::LOCPlacement));
}

}  // namespace
