/*
 * Ties the web-game views to the model's life through the casino manager; dropping a model without
 * OnModelUnload leaves them hidden.
 */
#include "casino/GenericInfoWidgetModel.h"

#include "casino/KSCasinoManager.h"

namespace zobrin {

GenericInfoWidgetModel::GenericInfoWidgetModel(engine::Dictionary* creatorParameters)
    : parameters(creatorParameters) {
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
}

void GenericInfoWidgetModel::OnModelUnload() {
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
}

}  // namespace zobrin
