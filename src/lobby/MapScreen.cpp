#include "lobby/MapScreen.h"

#include "engine/Log.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

MapScreen::MapScreen(const std::string& mapName, const std::string& mapSheet, bool tutorial)
    : m_mapName(mapName), m_mapSheet(mapSheet), m_tutorial(tutorial) {}

MapScreen::~MapScreen() {
    ForgetAsCurrentMap();
}

void MapScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    engine::log("[MapScreen] %s map shown", m_mapName.c_str());
    RevealScreen();
}

void MapScreen::UnloadContent() {
    ForgetAsCurrentMap();
    KSInteractiveScreen::UnloadContent();
}

void MapScreen::ForgetAsCurrentMap() {
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (product && product->getRoomMapScreen() == this) product->setRoomMapScreen(nullptr);
}

}  // namespace lvb
