// The contact-support button that the loading screen shows while the game
// loads: a tap runs the installed game delegate's support-link action, which
// opens the help desk. The view owns its model; the button belongs to its
// display list.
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
    // The "Button" entry "ContactSupport"; never an object for the layouter.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnSupportButtonClicked(engine::Object* sender = nullptr);
};

}  // namespace kestova
