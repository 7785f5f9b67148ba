// One entry of a widget model's layout list: the base name of a layout file
// and the number of numbered sprite sheets loaded with it. A plain value.
#pragma once

#include <cstdint>
#include <string>

namespace zobrin {

class KSWidgetView;

class LayoutData {
public:
    LayoutData(std::string layoutName, int32_t atlasCount);

    // Builds the layout into the view's layouter (its builder hook included).
    void LoadLayout(KSWidgetView* view) const;

    std::string layoutName;
    int32_t atlasCount;
};

}  // namespace zobrin
