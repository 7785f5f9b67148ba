// The model of the scroll-bar widget: the tile scroller it shows and that
// scroller's direction, read when the model is made. The scroller is not
// owned and must outlive the widget (owners build both into one tree).
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetModel.h"

namespace zobrin {

class KSTileScroller;

class KSScrollBarWidgetModel : public KSWidgetModel {
public:
    explicit KSScrollBarWidgetModel(KSTileScroller* scroller);

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    KSTileScroller* GetTileScroller() const { return tileScroller; }
    TileScrollerType GetTileScrollerType() const { return tileScrollerType; }

private:
    KSTileScroller* tileScroller;
    TileScrollerType tileScrollerType;
};

}  // namespace zobrin
