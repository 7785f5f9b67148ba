/*
 * Splits a widget name at its underscores to choose the layout to add and the panel picture to
 * show.
 */
#include "framework/ui/widgets/KSPopupBaseWidgetModel.h"

namespace wistera {

KSPopupBaseWidgetModel::KSPopupBaseWidgetModel(float alpha, const std::string& name, int32_t sheetCount)
    : faderAlpha(alpha) {
    size_t first = name.find('_');
    // Without an underscore, first is npos and substr keeps the whole name.
    std::string layoutBase = name.substr(0, first);
    if (first != std::string::npos) {
        size_t second = name.find('_', first + 1);
        panelName =
            name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    AddLayout(layoutBase + "_layout_widget", sheetCount);
}

}  // namespace wistera
