/*
 * Keeps a widget's layouts as name and count pairs and hands them to a view in one loop. Each pair
 * calls the view's layouter itself, and a null view is skipped.
 */
#include "framework/ui/widgets/KSWidgetModel.h"

#include "engine/Log.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <utility>

namespace zobrin {

LayoutData::LayoutData(std::string name, int32_t count) : layoutName(std::move(name)), atlasCount(count) {}

void LayoutData::LoadLayout(KSWidgetView* view) const {
    if (view) view->ZBRLayouter::LoadLayout(layoutName, atlasCount);
}

KSWidgetModel::~KSWidgetModel() {
    engine::log("Destroying KSWidgetModel!");
}

void KSWidgetModel::AddLayout(const std::string& layoutName, int32_t atlasCount) {
    // Builds the LayoutData in place from the two arguments.
    layouts.emplace_back(layoutName, atlasCount);
}

void KSWidgetModel::LoadLayout(KSWidgetView* view) {
    for (const LayoutData& layout : layouts) layout.LoadLayout(view);
}

}  // namespace zobrin
