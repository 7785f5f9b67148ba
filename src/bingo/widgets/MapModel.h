// The model of one page of the bingo room map: the name of the map sheet the
// page shows.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>
#include <utility>

namespace lvb {

class MapModel : public zobrin::KSWidgetModel {
public:
    explicit MapModel(std::string mapSheetName) : m_mapSheetName(std::move(mapSheetName)) {}

    std::string GetMapSheetName() const { return m_mapSheetName; }
    void OnModelLoad() override {}
    void OnModelUnload() override {}

private:
    std::string m_mapSheetName;
};

}  // namespace lvb
