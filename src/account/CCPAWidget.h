// The privacy-consent form the loading holds on: the notice, links to the
// terms and the privacy policy, and an accept button whose press is reported
// to the game server; the hosting popup closes once the server confirms it.
// The view owns its model; the hosting popup is its parent (not owned).
#pragma once

#include "account/CCPAWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/data/KSDelegateManager.h"

namespace kestova {

class CCPAWidget : public zobrin::KSWidgetView,
                   public zobrin::KSWidgetViewParentWrapper,
                   public KSCustomDelegate {
public:
    // The name the widget waits under for the server's answer.
    static constexpr const char* kCCPAStatusDelegate = "CCPAStatus";

    CCPAWidget() : KSWidgetView("CCPAWidget") {}
    ~CCPAWidget() override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The "Message" label and the "TOSBtn", "PrivacyBtn" and "AcceptBtn" buttons.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnTOSButtonClicked(engine::Object* sender = nullptr);
    void OnPrivacyButtonClicked(engine::Object* sender = nullptr);
    void OnAcceptButtonClicked(engine::Object* sender = nullptr);
    void UpdateStatusSucessCallBack(engine::Dictionary* reply);
    void UpdateStatusFailedCallBack(engine::Dictionary* reply);
};

}  // namespace kestova
