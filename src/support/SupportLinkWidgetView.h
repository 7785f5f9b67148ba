// The contact-support link shown on the loading screen once the player record
// has loaded. So far it shows the objects of the layout its model names; what
// a tap on it does arrives with the support screens. The view owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class SupportLinkWidgetModel : public zobrin::KSWidgetModel {
public:
    SupportLinkWidgetModel() = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class SupportLinkWidgetView : public zobrin::KSWidgetView {
public:
    explicit SupportLinkWidgetView(const std::string& name) : KSWidgetView(name) {}

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

}  // namespace kestova
