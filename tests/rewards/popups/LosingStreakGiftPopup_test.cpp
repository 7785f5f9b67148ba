// The losing-streak gift popup's leaving: the low-on-energy moment while the
// low-on-coins placement is active, otherwise the daub-alert sale.
#include "rewards/popups/LosingStreakGiftPopup.h"

#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "marketing/KSPlacementManager.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LosingStreakGiftPopupTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
    }
    lvb::LVBCasinoInterface bingo;
};

TEST_F(LosingStreakGiftPopupTest, LeavingRaisesTheLowOnEnergyMomentOnlyWhileTheLowOnCoinsPlacementIsActive) {
    for (const bool active : {true, false}) {
        kestova::KSPlacementManager::GetInstance()->ClearTriggers();
        delegate->ClearProductActions();
        delegate->setIsLocPlacementActive(active);
        bingo.setCardCost(40);
        auto* popup = new lvb::LosingStreakGiftPopup(0, false);
        popup->UnloadContent();
        popup->release();
        const auto& triggers = kestova::KSPlacementManager::GetInstance()->GetEventTriggers();
        if (active) {
            // The moment consumed the round and sent its game result.
            ASSERT_EQ(triggers.size(), 1u);
            EXPECT_EQ(triggers[0].eventName, "GameResult");
            EXPECT_EQ(triggers[0].value, 40);
            EXPECT_EQ(bingo.getCardCost(), 0);
            EXPECT_TRUE(delegate->GetProductActions().empty());
        } else {
            EXPECT_TRUE(triggers.empty());
            EXPECT_EQ(bingo.getCardCost(), 40);
            EXPECT_EQ(delegate->GetProductActions(), std::vector<std::string>{"ShowDaubAlertSale"});
        }
    }
}

}  // namespace
