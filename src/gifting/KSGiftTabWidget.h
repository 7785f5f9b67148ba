// The gift tab widget view at its least: built empty and bound lazily to a
// bool model (true) by its factory; the gift lists arrive with the gifting.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"

namespace kestova {

class KSGiftTabWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    static constexpr const char* kWidgetId = "KSGiftTabWidget";

    KSGiftTabWidget() : KSLayoutOnlyWidgetView(kWidgetId) {}
};

}  // namespace kestova
