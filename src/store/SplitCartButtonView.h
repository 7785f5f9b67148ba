// The lobby's split buy/sale button, at its least: built from its layout,
// it records that its load hook ran. Its controller (a KSCartButtonController
// of the widget registry) goes with it; the cart arrives with the store.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class SplitCartButtonView : public zobrin::KSWidgetView {
public:
    explicit SplitCartButtonView(const std::string& layoutName) : KSWidgetView(layoutName) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override { ++m_loads; }
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The layout's custom entries arrive with the widget.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    int GetLoadCount() const { return m_loads; }

private:
    int m_loads = 0;
};

}  // namespace kestova
