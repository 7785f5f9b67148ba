// The blackjack sub-lobby's model (also the table-games lobby's): the layout
// given ("BlackjackSubLobby" when empty), the sub-lobby music and the record
// of its machine widget, filled from the "blackjackLobby" sheet.
#pragma once

#include "lobby/GenericSubLobbyModel.h"

#include <string>

namespace kestova {

class BlackjackSubLobbyModel : public GenericSubLobbyModel {
public:
    explicit BlackjackSubLobbyModel(const std::string& layout);
    ~BlackjackSubLobbyModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
