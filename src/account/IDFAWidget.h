// The advertising-id consent page at its least: built from its layout's plain
// sprites; the model has nothing of its own yet. The view owns its model.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

namespace kestova {

class IDFAWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    IDFAWidget() : KSLayoutOnlyWidgetView("IDFAWidget") {}
};

class IDFAWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
