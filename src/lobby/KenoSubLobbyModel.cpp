/*
 * Sets up music, one layout and one machine widget record, whose sheet name is filled in through
 * what AddWidgetData returns.
 */
#include "lobby/KenoSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

KenoSubLobbyModel::KenoSubLobbyModel(const std::string& layout) {
    setSublobbyMusic(kSubLobbyMusic);
    AddLayout(layout.empty() ? "KenoSubLobby" : layout, 1);
    AddWidgetData(kLobbyMachineWidget, "KenoWidgetContainer", "KenoWidgetContoller",
                  "KenoLobbyWidget_layout_widget")
        ->machineSheet = "kenoLobby";
}

}  // namespace kestova
