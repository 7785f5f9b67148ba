/*
 * Captures the scroller's direction once, at construction; a null scroller is accepted and counts
 * as horizontal.
 */
#include "framework/ui/controls/KSScrollBarWidgetModel.h"

#include "framework/ui/controls/KSTileScroller.h"

namespace zobrin {

KSScrollBarWidgetModel::KSScrollBarWidgetModel(KSTileScroller* scroller)
    : tileScroller(scroller),
      tileScrollerType(scroller ? scroller->GetScrollerType() : kTileScrollerHorizontal) {}

}  // namespace zobrin
