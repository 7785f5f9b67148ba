#include "account/IDFAWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Log.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

void IDFAWidget::OnInitcompleted() {
    KestovaAnalyticsManager::GetInstance()->TrackGUI("tracking_consent_popup", "trigger", "", "", "", "", 3,
                                                     "", "");
}

zobrin::ZBRDrawable* IDFAWidget::CreateCustomObject(engine::String* frameName,
                                                    const zobrin::layoutData& entry, bool animated) {
    if (entry.type != "Button") return nullptr;
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "NextBtn")
        callback = engine::callfuncO_selector(&IDFAWidget::OnAllowButtonClicked);
    else if (entry.name == "LaterBtn")
        callback = engine::callfuncO_selector(&IDFAWidget::OnLaterButtonClicked);
    if (!callback) return nullptr;
    AddButtonFromLayout(frameName, entry, animated, callback);
    return nullptr;
}

void IDFAWidget::OnAllowButtonClicked(engine::Object*) {
    engine::log("On allow button clicked");
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction("tracking_consent_popup", "next", "", "",
                                                                     "", "", "", 3, "");
    allowPressed = true;
    if (parent) parent->TriggerClose();
}

void IDFAWidget::OnLaterButtonClicked(engine::Object*) {
    engine::log("On later button clicked");
    if (parent) parent->TriggerClose();
}

void IDFAWidget::OnViewUnload() {
    if (allowPressed) KSGenericUtils::GetInstance()->AskPermissionForIDFA();
}

}  // namespace kestova
