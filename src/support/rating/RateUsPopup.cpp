/*
 * Builds the popup's content on load and lets go of it on unload. Loading puts a model, a
 * container and a controller together around the configured store address. The controller carries
 * this popup as its delegate, so the end of the flow comes back through NotifyRatingFlowComplete
 * and closes the popup.
 */
#include "support/rating/RateUsPopup.h"

#include "engine/String.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"

namespace lvb {

void RateUsPopup::LoadContent() {
    engine::Dictionary* config = kestova::KSGameDataManager::GetInstance()->getGameConfig();
    // No config, no such key or a value that is not a string all lead to an empty address, and the
    // popup still loads.
    auto* url = config ? dynamic_cast<engine::String*>(config->objectForKey(kStoreUrlKey)) : nullptr;
    const std::string storeUrl = url ? url->getString() : std::string();
    KSPopupScreen::LoadContent();
    m_container = new zobrin::RateUsWidgetView(kWidgetName, kChoiceLayout, kPromptLayout, kFeedbackLayout,
                                               kBackgroundLayout);
    m_container->SetOrigin(0, 0);
    auto* model = new zobrin::RateUsWidgetModel(storeUrl);
    m_container->initWithModel(model);
    m_controller = new zobrin::RateUsWidgetController(model, m_container, kControllerName, this);
    // Created here if need be: a registry that does not exist would not delete the controller later.
    zobrin::KSWidgetsManager::GetInstance();
    zobrin::KSWidgetsManager::AddController(m_controller, kControllerName);
    addDisplayChild(m_container);
    AddToInteractiveList(m_container);
}

void RateUsPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    if (m_controller) {
        zobrin::KSWidgetsManager::RemoveController(m_controller);
        m_controller = nullptr;
    }
    m_container = nullptr;
}

void RateUsPopup::NotifyRatingFlowComplete() {
    ClosePopUp();
}

}  // namespace lvb
