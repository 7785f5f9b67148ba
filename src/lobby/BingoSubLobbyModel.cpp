/*
 * Sets up the whole model in the constructor; AddWidgetData returns the widget's record, so the
 * sheet name is set on that result.
 */
#include "lobby/BingoSubLobbyModel.h"

#include "lobby/KSIconContainerData.h"

namespace kestova {

BingoSubLobbyModel::BingoSubLobbyModel() {
    setSublobbyMusic(kSubLobbyMusic);
    AddLayout("BingoSubLobby", 1);
    AddWidgetData(kLobbyMachineWidget, "BingoWidgetContainer", "BingoWidgetContoller",
                  "BingoLobbyWidget_layout_widget")
        ->machineSheet = "bingoLobby";
}

}  // namespace kestova
