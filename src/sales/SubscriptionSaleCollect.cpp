/*
 * Holds the sale while the popup lives and announces the popup's unloading.
 */
#include "sales/SubscriptionSaleCollect.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "sales/KSSalesVO.h"

namespace kestova {

SubscriptionSaleCollect::SubscriptionSaleCollect(KSSalesVO* sale) : KSPopupScreen(true, true), m_sale(sale) {
    if (m_sale) m_sale->retain();
}

SubscriptionSaleCollect::~SubscriptionSaleCollect() {
    engine::safeRelease(m_sale);
}

void SubscriptionSaleCollect::UnloadContent() {
    KSPopupScreen::UnloadContent();
    // Posted after the base class has unloaded; the sale, which may be null, is still held until
    // the destructor.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCloseNotification, m_sale);
}

}  // namespace kestova
