// The video-poker sub-lobby's model: its layout, the sub-lobby music and the
// records of its four machine widgets: the poker list from the "pokerLobby"
// sheet, and the preview (or top-featured), newly-added and most-played side
// widgets filled from the lobby's machine lists, falling back to their sheets.
#pragma once

#include "lobby/GenericSubLobbyModel.h"

#include <string>

namespace kestova {

class PokerSubLobbyModel : public GenericSubLobbyModel {
public:
    PokerSubLobbyModel();
    ~PokerSubLobbyModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
