// The page shown in the bingo inventory where a feature is not available
// yet: only the plain sprites of its layout, nothing built or updated of its
// own. The inventory popup owns it.
#pragma once

#include "store/InventoryKSWidgetView.h"

#include <string>

namespace lvb {

class ComingSoonWidget : public whitelabel::InventoryKSWidgetView {
public:
    explicit ComingSoonWidget(const std::string& name) : InventoryKSWidgetView(name) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
};

}  // namespace lvb
