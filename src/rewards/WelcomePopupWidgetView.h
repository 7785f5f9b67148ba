// The widget the welcome popup hosts, at its least: a view of the named
// welcome ("MigrationBonus") built from its model's layouts. The popup's
// content arrives with the rewards. The hosting popup owns the view.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class WelcomePopupWidgetView : public zobrin::KSWidgetView {
public:
    explicit WelcomePopupWidgetView(const std::string& name) : KSWidgetView(name) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
};

}  // namespace kestova
