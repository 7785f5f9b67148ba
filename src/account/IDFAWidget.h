// The explanation shown before the platform asks for the advertising-tracking
// permission: allow ("NextBtn") asks for it once the popup has closed, later
// ("LaterBtn") only closes. The view owns its model; the hosting popup is its
// parent (not owned).
#pragma once

#include "account/IDFAWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

namespace kestova {

class IDFAWidget : public zobrin::KSWidgetView, public zobrin::KSWidgetViewParentWrapper {
public:
    IDFAWidget() : KSWidgetView("IDFAWidget") {}
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ClosingParent() override {}

    void OnAllowButtonClicked(engine::Object* sender = nullptr);
    void OnLaterButtonClicked(engine::Object* sender = nullptr);
    bool getAllowPressed() const { return allowPressed; }

private:
    bool allowPressed = false;
};

}  // namespace kestova
