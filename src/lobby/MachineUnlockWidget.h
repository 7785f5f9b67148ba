// A widget view of the room-unlock family, kept for layouts that name it: it
// builds no object of its own and reacts to nothing. Its owner's display list
// owns it.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class MachineUnlockWidget : public zobrin::KSWidgetView {
public:
    explicit MachineUnlockWidget(const std::string& widgetId) : KSWidgetView(widgetId) {}

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
};

}  // namespace kestova
