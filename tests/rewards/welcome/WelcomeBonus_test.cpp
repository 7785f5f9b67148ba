// The welcome bonus's leaving asks the lobby to reveal itself, once per close.
#include "rewards/welcome/WelcomeBonus.h"

#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

class WelcomeBonusTest : public zbrtest::HubTest {};

TEST_F(WelcomeBonusTest, LeavingPostsTheLobbyRevealOnce) {
    zbrtest::NotificationCatcher reveal("StartRevealAnimation");
    auto* popup = new zobrin::WelcomeBonus(false, "", 2);
    EXPECT_FALSE(popup->GetCasinoBonus());
    EXPECT_EQ(popup->GetSpriteSheetCount(), 2);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reveal.Count(), 0u);
    popup->UnloadContent();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reveal.Count(), 1u);
    popup->release();
}

}  // namespace
