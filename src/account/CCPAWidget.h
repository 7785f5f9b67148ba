// The privacy-consent widget at its least: the model keeps the consent
// message and the terms and privacy addresses; the view is built from the
// model's layout. The view owns its model. The consent's buttons arrive with
// the account.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class CCPAWidgetModel : public zobrin::KSWidgetModel {
public:
    CCPAWidgetModel(const std::string& message, const std::string& termsAddress,
                    const std::string& privacyAddress)
        : message(message), termsAddress(termsAddress), privacyAddress(privacyAddress) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string message;
    std::string termsAddress;
    std::string privacyAddress;
};

class CCPAWidget : public zobrin::KSWidgetView {
public:
    CCPAWidget() : KSWidgetView("CCPAWidget") {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

}  // namespace kestova
