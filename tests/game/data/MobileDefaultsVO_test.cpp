// The product's "mobileDefaults" record.
#include "game/data/MobileDefaultsVO.h"

#include "engine/AutoreleasePool.h"
#include "game/data/KSGameDataManager.h"

#include "support/GameDataFixtures.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGameDataManager;
using kestova::MobileDefaultsVO;

// Installs a JSON fixture as the shared game data, has the manager turn one of its sheets into
// typed records and checks the first record field by field, first the values the row holds and
// then what a field becomes when its key is missing.
TEST(MobileDefaultsTest, TheFirstRowGivesTypedValuesAndEmptyDictionariesForMissingKeys) {
    ASSERT_NE(zbrtest::InstallGameDataFixture("platform_sheets.json"), nullptr);
    engine::Array* records = KSGameDataManager::GetVOArray<MobileDefaultsVO>("mobileDefaults");
    // Asserted rather than expected, because objectAtIndex(0) needs a record to be there.
    ASSERT_EQ(records->count(), 1u);
    auto* defaults = static_cast<MobileDefaultsVO*>(records->objectAtIndex(0));
    EXPECT_EQ(defaults->dailyPickInterval, 86400);
    EXPECT_EQ(defaults->hourlyBonusCoins, 9000000000LL);  // beyond 32 bits
    EXPECT_EQ(defaults->streakValue, 3);
    // 4.99 has no exact binary form, so the float is compared with a small tolerance.
    EXPECT_FLOAT_EQ(defaults->spender, 4.99f);
    EXPECT_FLOAT_EQ(defaults->whaleMonetizationFactor, 99.5f);
    EXPECT_DOUBLE_EQ(defaults->xpMultiplier, 1.25);
    EXPECT_TRUE(defaults->promptFBLogin);
    EXPECT_FALSE(defaults->isUnsubscribeLinkEnabled);
    EXPECT_EQ(defaults->fbPageURL, "https://fb.example/page");
    EXPECT_EQ(defaults->leaderboardwintype, 1);
    EXPECT_EQ(defaults->prevFeaturedRoom, "room_7");
    ASSERT_NE(defaults->initialPowerUp, nullptr);
    EXPECT_EQ(defaults->initialPowerUp->count(), 1u);
    // "welcomeBonus" is missing: an empty dictionary, not none.
    ASSERT_NE(defaults->welcomeBonus, nullptr);
    EXPECT_EQ(defaults->welcomeBonus->count(), 0u);
    ASSERT_NE(defaults->tournamentInfoMessage, nullptr);
    EXPECT_EQ(defaults->hourlyPickInterval, 0);
    EXPECT_TRUE(defaults->purchaseDisabledMessage.empty());
    EXPECT_FALSE(defaults->enableIR);

    // The manager is one shared instance and would keep the fixture for later tests; the pool is
    // drained last, when no record is read any more.
    KSGameDataManager::GetInstance()->setGameData(nullptr);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
