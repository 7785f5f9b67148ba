// The platform-wide record of the "platformDataConfig" sheet, stored in the
// game-data manager's data records.
#include "game/data/PlatformDataVO.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"

#include "support/GameDataFixtures.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGameDataManager;
using kestova::PlatformDataVO;

// Stores one typed record in the shared game-data manager, reads it back by its class alone and
// checks its values, its defaults and its lookup of package types. The manager outlives each test,
// so the tear-down takes away both the game data and the stored records before it drains the pool.
class PlatformDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        KSGameDataManager* manager = KSGameDataManager::GetInstance();
        manager->setGameData(nullptr);
        // Made with new, so this code holds a reference of its own and gives it back after the
        // hand-over.
        engine::Dictionary* none = new engine::Dictionary();
        manager->setDataVOs(none);
        none->release();
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_F(PlatformDataTest, TheFirstRowIsStoredAndReadBack) {
    ASSERT_NE(zbrtest::InstallGameDataFixture("platform_sheets.json"), nullptr);
    PlatformDataVO* stored = KSGameDataManager::SetDataVO<PlatformDataVO>("platformDataConfig");
    // Drained before the read on purpose: a record held only by the pool would be gone here, and
    // the pointers compared below would dangle.
    engine::AutoreleasePool::shared().drain();
    PlatformDataVO* data = KSGameDataManager::GetDataVO<PlatformDataVO>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, stored);
    EXPECT_EQ(data->mGiftingToasterMsg, "You got a gift");
    EXPECT_EQ(data->mGiftingToasterPlacement, 2);
    EXPECT_EQ(data->mGiftingToasterDuration, 5);
    EXPECT_TRUE(data->clearTexturesForMachine);
    EXPECT_EQ(data->spinsForFUEBonus, 12345678901LL);
    EXPECT_FALSE(data->enableMachineFUE);
    EXPECT_EQ(data->sweepStakesPolicyLink, "https://example.test/policy");
    EXPECT_TRUE(data->rouletteEnabled);
    EXPECT_EQ(data->hourlyBonusAnalytics, "hb_collect");
    EXPECT_FALSE(data->disableFbLogin);
    EXPECT_EQ(data->revenueMultiplier, 7);
    // Missing keys read as empty, 0 or false.
    EXPECT_TRUE(data->mGiftingToasterLayout.empty());
    EXPECT_FALSE(data->enableTimedFUE);
    EXPECT_FALSE(data->enableSlideMenuInBingo);

    // 3 and 5 reload but 4 does not, so the answer comes from membership in a list and not from a
    // range or a threshold.
    EXPECT_TRUE(data->ReloadsAtOutOfCoins(3));
    EXPECT_TRUE(data->ReloadsAtOutOfCoins(5));
    EXPECT_FALSE(data->ReloadsAtOutOfCoins(4));
}

TEST_F(PlatformDataTest, WithoutOocReloadNoPackageTypeReloads) {
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(zobrin::ZBRString::createWithString("x"), "mGiftingToasterMsg");
    PlatformDataVO* data = new PlatformDataVO();
    data->InitWithDictionary(row);
    ASSERT_NE(data->oocReload, nullptr);
    EXPECT_EQ(data->oocReload->count(), 0u);
    for (int type = 0; type < 4; ++type) EXPECT_FALSE(data->ReloadsAtOutOfCoins(type));
    // Read-only: nothing is written back into the row beyond the empty array.
    data->GetAsDictionary();
    // The one key set above plus the empty array put in by the initialisation make 2; a third
    // would mean that GetAsDictionary had written to the row.
    EXPECT_EQ(row->count(), 2u);
}

}  // namespace
