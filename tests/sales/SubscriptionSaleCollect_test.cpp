// The subscription collect popup's leaving tells the game, with its sale, so
// that the popup chain goes on; the popup keeps its sale while it lives.
#include "sales/SubscriptionSaleCollect.h"

#include "engine/AutoreleasePool.h"
#include "sales/KSSalesVO.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

class SubscriptionSaleCollectTest : public zbrtest::HubTest {};

TEST_F(SubscriptionSaleCollectTest, LeavingPostsTheCloseWithItsSale) {
    zbrtest::NotificationCatcher closed("ON_SUBSCRIPTION_SALE_CLOSE");
    auto* sale = new kestova::KSSalesVO();  // autoreleased
    sale->setTag("subscription");
    auto* popup = new kestova::SubscriptionSaleCollect(sale);
    engine::AutoreleasePool::shared().drain();
    ASSERT_EQ(popup->GetSale(), sale);
    EXPECT_EQ(popup->GetSale()->getTag(), "subscription");
    popup->UnloadContent();
    popup->release();
    zbrtest::NotificationCatcher::DeliverQueued();
    ASSERT_EQ(closed.Count(), 1u);
    EXPECT_EQ(closed.ObjectAt(0), sale);
}

}  // namespace
