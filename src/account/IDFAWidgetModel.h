// The tracking-consent explanation's model: nothing beyond its layout and font file.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

namespace kestova {

class IDFAWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
