// The loading and login background at its least: a widget over a list model
// of background layout names (KSGenericWidgetModel<std::vector<std::string>>),
// built from the plain sprites of the model's layouts. Which background it
// shows arrives with the login screens. The view owns its model.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

namespace whitelabel {

class LoadingBGView : public zobrin::KSLayoutOnlyWidgetView {
public:
    LoadingBGView() : KSLayoutOnlyWidgetView("LoadingBGView") {}
};

}  // namespace whitelabel
