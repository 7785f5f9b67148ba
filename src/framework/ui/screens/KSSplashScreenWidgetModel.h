// The model of the start-up splash sequence: the names of the splashes still
// to show, first in first out. The product's game delegate fills it; the
// splash panel owns it once initialised with it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <deque>
#include <string>

namespace zobrin {

class KSSplashScreenWidgetModel : public KSWidgetModel {
public:
    KSSplashScreenWidgetModel() = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::deque<std::string> splashQueue;
};

}  // namespace zobrin
