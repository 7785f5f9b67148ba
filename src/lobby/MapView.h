// One page background of a room map: the picture behind a page of tiles,
// built from the layout its MapModel names. It carries the map name and
// builds nothing beyond the layout's plain sprites. The scroller's page owns
// it through its display list; it owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace lvb {

class MapView : public zobrin::KSWidgetView {
public:
    MapView(const std::string& widgetId, const std::string& mapName)
        : KSWidgetView(widgetId), m_mapName(mapName) {}

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

    const std::string& GetMapName() const { return m_mapName; }

private:
    std::string m_mapName;
};

}  // namespace lvb
