// The bingo sub-lobby's model: its layout, the sub-lobby music and the record of
// its machine widget, filled from the "bingoLobby" sheet.
#pragma once

#include "lobby/GenericSubLobbyModel.h"

#include <string>

namespace kestova {

class BingoSubLobbyModel : public GenericSubLobbyModel {
public:
    BingoSubLobbyModel();
    ~BingoSubLobbyModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
