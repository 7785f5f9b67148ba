// The keno sub-lobby's model (also the keno-bingo lobby's): the layout given
// ("KenoSubLobby" when empty), the sub-lobby music and the record of its
// machine widget, filled from the "kenoLobby" sheet.
#pragma once

#include "lobby/GenericSubLobbyModel.h"

#include <string>

namespace kestova {

class KenoSubLobbyModel : public GenericSubLobbyModel {
public:
    explicit KenoSubLobbyModel(const std::string& layout);
    ~KenoSubLobbyModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
