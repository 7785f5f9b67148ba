// The casino manager: queries and credits with and without an interface, the
// HUD refresh after each credit, the XP boost, installing the HUD, and the
// HUD base's button notices.
#include "casino/KSCasinoManager.h"

#include "casino/KSCasinoHUD.h"
#include "framework/core/ZBRProcessState.h"
#include "support/CasinoTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSCasinoManager;

// An interface that notes the factors and slot-button texts it is given.
class RecordingInterface : public whitelabel::WLCasinoInterface {
public:
    void SetXPMultiplierFactor(int factor) override { factors.push_back(factor); }
    // Only the text is kept: the unnamed parameters play no part in what the test checks.
    void TriggerMachineEventSlotButtonAction(kestova::SlotButtonType, const std::string&, int64_t,
                                             const std::string& text) override {
        texts.push_back(text);
    }
    std::vector<int> factors;
    std::vector<std::string> texts;
};

class KSCasinoManagerTest : public zbrtest::CasinoTest {};

TEST_F(KSCasinoManagerTest, WithoutAnInterfaceQueriesAnswerZeroAndTheHudStillShowsIt) {
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    record->AddCoins(900);
    manager->SetCasinoInterface(nullptr);
    // A value that fits neither balance: if the HUD later shows 0, it was refreshed from the
    // manager's answer and did not merely keep an old figure.
    hud->SetPrimaryCurrencyInHUD(55);
    EXPECT_EQ(manager->GetPrimaryCurrency(), 0);
    manager->AddPrimaryCurrency(100);
    // The credit had nowhere to go, so the record keeps its 900, yet the HUD was still refreshed.
    EXPECT_EQ(record->GetPrimaryCurrency(), 900);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 0);

    // With the interface back the same credit counts: 900 + 100 gives 1000 in the record and in
    // the HUD.
    manager->SetCasinoInterface(&casino);
    manager->AddPrimaryCurrency(100);
    EXPECT_EQ(record->GetPrimaryCurrency(), 1000);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 1000);
    EXPECT_EQ(manager->GetSecondaryCurrency(), 0);  // the framework interface has no energy
}

TEST_F(KSCasinoManagerTest, TheXPBoostFollowsTheFactorButTheManagersFactorStaysOne) {
    RecordingInterface recording;
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    manager->SetCasinoInterface(&recording);
    // Factors below one are passed on as 1, so 0 and -2 both arrive as 1; 3 arrives as 3 and turns
    // the boost on. The -2 stands after the 3 on purpose, to show that the boost is turned off
    // again.
    const struct {
        int factor, passed;
        bool boost;
    } cases[] = {{0, 1, false}, {1, 1, false}, {3, 3, true}, {-2, 1, false}};
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison also proves that a call passes exactly one
        // factor on.
        recording.factors.clear();
        manager->SetXPMultiplierFactor(c.factor);
        EXPECT_EQ(recording.factors, std::vector<int>{c.passed}) << c.factor;
        EXPECT_EQ(manager->getIsXPBoostActive(), c.boost) << c.factor;
        EXPECT_EQ(manager->getXPMultiplierFactor(), 1);
    }
    // The text argument is left out, and the interface must then receive an empty one.
    manager->TriggerMachineEventSlotButtonAction(kestova::kSlotButtonMaxBet, "spin", 5);
    EXPECT_EQ(recording.texts, std::vector<std::string>{""});
    // The recording interface lives on this test's stack and the manager only borrows it, so it
    // has to be detached before the test returns.
    manager->SetCasinoInterface(nullptr);
}

TEST_F(KSCasinoManagerTest, InstallingTheSameHudAgainKeepsItsReference) {
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    // Taken before the second install. A setter that released the old HUD before retaining the new
    // one could destroy it when both are the same object.
    const unsigned held = hud->retainCount();
    manager->setHUD(hud);
    EXPECT_EQ(manager->getHUD(), hud);
    EXPECT_EQ(hud->retainCount(), held);
}

TEST_F(KSCasinoManagerTest, HidingTheHudDisablesItsButtonsWithTheNotice) {
    // Both catchers exist before the HUD is hidden, so a wrongly sent enabling notice would be
    // counted too.
    auto* disabled = new zbrtest::NotificationCatcher(kestova::KSCasinoHUD::kDisabledAllButtons);
    auto* enabled = new zbrtest::NotificationCatcher(kestova::KSCasinoHUD::kEnabledAllButtons);
    hud->setIsHudVisible(false);
    // The notices are queued, so they have to be delivered before the counts can be read.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_FALSE(hud->getIsHudVisible());
    EXPECT_EQ(disabled->Count(), 1u);
    EXPECT_EQ(enabled->Count(), 0u);
    hud->setIsHudVisible(true);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(enabled->Count(), 1u);
    disabled->release();
    enabled->release();
}

// The interface is borrowed: after the reset between tests none of an earlier
// test is called, and the boost and the unloaded flag are off again.
TEST(KSCasinoManagerReset, TheProcessStateResetLetsGoOfTheInterfaceAndTheBoost) {
    RecordingInterface recording;
    KSCasinoManager* manager = KSCasinoManager::GetInstance();
    manager->SetCasinoInterface(&recording);
    manager->SetXPMultiplierFactor(3);
    manager->setIsWebGameUnloaded(true);
    // Makes sure the boost was really on; otherwise the false expected after the reset would prove
    // nothing.
    ASSERT_TRUE(manager->getIsXPBoostActive());
    zobrin::ZBRProcessState::Reset();
    EXPECT_EQ(manager->GetCasinoInterface(), nullptr);
    EXPECT_EQ(manager->getHUD(), nullptr);
    EXPECT_FALSE(manager->getIsXPBoostActive());
    EXPECT_FALSE(manager->getIsWebGameUnloaded());
}

}  // namespace
