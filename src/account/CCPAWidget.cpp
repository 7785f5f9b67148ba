/*
 * Builds the consent form from its layout and carries the accept press through to the answer. The
 * press registers the widget under kCCPAStatusDelegate and then sends the status update; the
 * answer comes back to one of the two status callbacks. Both callbacks end the registration, but
 * only success closes the hosting popup.
 */
#include "account/CCPAWidget.h"

#include "engine/Log.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

CCPAWidget::~CCPAWidget() {
    // An answer that comes after the widget has gone must not reach it.
    KSDelegateManager* registry = KSGame::GetDelegateManager();
    // The target is compared first because the name is shared: if another widget has since
    // registered under it, that registration must survive this one's destruction.
    if (registry && registry->GetTarget(kCCPAStatusDelegate) == this)
        registry->RemoveDelegate(kCCPAStatusDelegate);
}

// Null is returned on every path, even after a label or button was built, because the helpers
// called here already add the object to the view.
zobrin::ZBRDrawable* CCPAWidget::CreateCustomObject(engine::String* frameName,
                                                    const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Label" && entry.name == "Message") {
        // Without a model the label is still created, with an empty text.
        auto* model = GetModel<CCPAWidgetModel>();
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(model ? model->message : std::string(), frameName,
                                                         entry);
        return nullptr;
    }
    if (entry.type != "Button") return nullptr;
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "TOSBtn")
        callback = engine::callfuncO_selector(&CCPAWidget::OnTOSButtonClicked);
    else if (entry.name == "PrivacyBtn")
        callback = engine::callfuncO_selector(&CCPAWidget::OnPrivacyButtonClicked);
    else if (entry.name == "AcceptBtn")
        callback = engine::callfuncO_selector(&CCPAWidget::OnAcceptButtonClicked);
    if (!callback) return nullptr;
    AddButtonFromLayout(frameName, entry, animated, callback);
    return nullptr;
}

void CCPAWidget::OnTOSButtonClicked(engine::Object*) {
    engine::log("On Terms of service button clicked");
    if (auto* model = GetModel<CCPAWidgetModel>()) KSGenericUtils::GetInstance()->OpenURL(model->termsURL);
}

void CCPAWidget::OnPrivacyButtonClicked(engine::Object*) {
    engine::log("On Privacy Button clicked");
    if (auto* model = GetModel<CCPAWidgetModel>()) KSGenericUtils::GetInstance()->OpenURL(model->privacyURL);
}

// Registering comes before the request, so that even an answer given during the call finds its
// target. Without a registry the update is still sent, but no answer reaches the widget and the
// popup stays open.
void CCPAWidget::OnAcceptButtonClicked(engine::Object*) {
    engine::log("On Accept button clicked");
    if (KSDelegateManager* registry = KSGame::GetDelegateManager())
        registry->AddDelegate(kCCPAStatusDelegate, this,
                              delegate_selector(&CCPAWidget::UpdateStatusSucessCallBack),
                              delegate_selector(&CCPAWidget::UpdateStatusFailedCallBack));
    KSGameDataManager::GetInstance()->UpdateCCPAStatus();
}

// The registration is removed first and the close comes last, so nothing here touches the widget
// once its popup has begun to close.
void CCPAWidget::UpdateStatusSucessCallBack(engine::Dictionary*) {
    if (KSDelegateManager* registry = KSGame::GetDelegateManager())
        registry->RemoveDelegate(kCCPAStatusDelegate);
    if (parent) parent->TriggerClose();
}

// The popup stays open, so the player can press accept again, which registers the widget afresh
// and repeats the request.
void CCPAWidget::UpdateStatusFailedCallBack(engine::Dictionary*) {
    if (KSDelegateManager* registry = KSGame::GetDelegateManager())
        registry->RemoveDelegate(kCCPAStatusDelegate);
}

}  // namespace kestova
