// A background widget view that loads the layout "PlayerConnectBG" when it
// is added to a parent. Nothing in this product creates one.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

#include <string>

namespace lvb {

class PlayerConnectBGWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    static constexpr const char* kLayout = "PlayerConnectBG";

    using KSLayoutOnlyWidgetView::KSLayoutOnlyWidgetView;

    void OnViewLoad() override { LoadLayout(kLayout, 1); }
};

}  // namespace lvb
