// The daily-collect popup of a subscription sale. Its layout and collect
// button arrive with the sales subsystem; what is here is the sale it is for
// (one reference) and its leaving, which posts "ON_SUBSCRIPTION_SALE_CLOSE"
// with the sale so that the game's popup chain goes on. The popup queue and
// then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

namespace kestova {

class KSSalesVO;

class SubscriptionSaleCollect : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kCloseNotification = "ON_SUBSCRIPTION_SALE_CLOSE";

    // The sale may be null.
    explicit SubscriptionSaleCollect(KSSalesVO* sale);
    ~SubscriptionSaleCollect() override;
    KSSalesVO* GetSale() const { return m_sale; }

    void UnloadContent() override;

private:
    KSSalesVO* m_sale;
};

}  // namespace kestova
