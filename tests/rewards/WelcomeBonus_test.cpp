// The welcome-bonus popup asks the lobby for its reveal animation when it goes.
#include "rewards/WelcomeBonus.h"

#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

class WelcomeBonusTest : public zbrtest::HubTest {};

TEST_F(WelcomeBonusTest, LeavingAsksForTheRevealAnimation) {
    zbrtest::NotificationCatcher reveals(kestova::WelcomeBonus::kRevealNotification);
    auto* popup = new kestova::WelcomeBonus(false, "", 2);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reveals.Count(), 0u);
    popup->UnloadContent();
    popup->release();
    EXPECT_TRUE(reveals.WaitFor(1, 1.0));
    EXPECT_EQ(reveals.Count(), 1u);
}

}  // namespace
