/*
 * Fills the model in the constructor alone: an empty layout name falls back to the default, and
 * the sheet name is set on the record AddWidgetData returns.
 */
#include "lobby/BlackjackSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

BlackjackSubLobbyModel::BlackjackSubLobbyModel(const std::string& layout) {
    setSublobbyMusic(kSubLobbyMusic);
    AddLayout(layout.empty() ? "BlackjackSubLobby" : layout, 1);
    AddWidgetData(kLobbyMachineWidget, "BlackjackWidgetContainer", "BlackjackWidgetContoller",
                  "BlackjackLobbyWidget_layout_widget")
        ->machineSheet = "blackjackLobby";
}

}  // namespace kestova
