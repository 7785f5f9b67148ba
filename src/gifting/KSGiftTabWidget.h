// The gift tab widget view at its least: built empty and bound lazily to a
// bool model (true) by its factory; the gift lists arrive with the gifting.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

namespace kestova {

class KSGiftTabWidget : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetId = "KSGiftTabWidget";

    KSGiftTabWidget() : KSWidgetView(kWidgetId) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
};

}  // namespace kestova
