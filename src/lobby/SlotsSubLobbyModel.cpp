/*
 * Does all its setup in the constructor, because the load and unload hooks are empty, and
 * completes the widget record in place through the pointer AddWidgetData returns.
 */
#include "lobby/SlotsSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

SlotsSubLobbyModel::SlotsSubLobbyModel() {
    setSublobbyMusic(kSubLobbyMusic);
    AddLayout("SlotsSubLobby", 1);
    KSIconContainerData* machines = AddWidgetData(kLobbyMachineWidget, "SlotsWidgetContainer",
                                                  "SlotWidgetContoller", "SlotsWidget_layout_widget");
    machines->machineSheet = "slotsLobby";
    machines->iconLayout = "IconSlotsSubLobbyWidget_layout_widget";
}

}  // namespace kestova
