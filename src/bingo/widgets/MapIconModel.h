// The model of one room tile on the bingo room map: the room's map row and
// the path of its tent picture, worked out on first use and kept from then
// on (a room added to the catalogue later does not change it). The map row
// belongs to the product delegate's map cache.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {
class MapVO;
}  // namespace kestova

namespace lvb {

class MapIconModel : public zobrin::KSWidgetModel {
public:
    explicit MapIconModel(kestova::MapVO* mapVO) : m_mapVO(mapVO) {}

    kestova::MapVO* GetMapVO() const { return m_mapVO; }
    // "<folder of the room's first icon pack>/<machineID>_Tent" in the
    // documents folder; the "machineID" itself for a room that is not in the
    // bingo catalogue or has no icon pack.
    std::string GetIconAssetPath();

    void OnModelLoad() override {}
    void OnModelUnload() override {}

private:
    kestova::MapVO* m_mapVO = nullptr;
    std::string m_iconPath;
};

}  // namespace lvb
