// A bingo room map at its least: the screen keeps its map name (the prefix of
// its layouts and music), its map sheet and whether the map tutorial runs,
// reveals itself once loaded and has no tiles yet. The screen stack owns it;
// while it is the product delegate's current map, the delegate holds a plain
// reference that the screen clears when it unloads or goes.
#pragma once

#include "framework/ui/KSInteractiveScreen.h"

#include <string>

namespace lvb {

class MapScreen : public zobrin::KSInteractiveScreen {
public:
    MapScreen(const std::string& mapName, const std::string& mapSheet, bool tutorial);
    ~MapScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // Asks every tile to refresh its room icon; nothing before the tiles exist.
    void RefreshMapIcons() {}

    const std::string& GetMapName() const { return m_mapName; }
    const std::string& GetMapSheetName() const { return m_mapSheet; }
    bool GetTutorial() const { return m_tutorial; }

private:
    void ForgetAsCurrentMap();

    std::string m_mapName;
    std::string m_mapSheet;
    bool m_tutorial;
};

}  // namespace lvb
