/*
 * Lets go of the button's controller when its view unloads.
 */
#include "sales/SaleCartButtonWidget.h"

#include "framework/ui/widgets/KSWidgetsManager.h"

namespace kestova {

void SaleCartButtonWidget::OnViewUnload() {
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace kestova
