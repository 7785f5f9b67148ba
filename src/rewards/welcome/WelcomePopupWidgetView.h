// The widget the welcome popup hosts, at its least: a view of the named
// welcome ("MigrationBonus") built from its model's layouts. The popup's
// content arrives with the rewards. The hosting popup owns the view.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

#include <string>

namespace kestova {

class WelcomePopupWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    explicit WelcomePopupWidgetView(const std::string& name) : KSLayoutOnlyWidgetView(name) {}
};

}  // namespace kestova
