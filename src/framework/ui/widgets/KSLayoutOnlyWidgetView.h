// A widget view shown from the plain sprites of its model's layouts alone:
// every hook does nothing and no custom object is built. The least form of
// the widgets whose own objects arrive with their feature; subclasses keep
// what they were built with. The view owns its model, as every view does.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSLayoutOnlyWidgetView : public KSWidgetView {
public:
    explicit KSLayoutOnlyWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }
};

}  // namespace zobrin
