// The slots sub-lobby's model: its layout, the sub-lobby music and the record of
// its machine widget, filled from the "slotsLobby" sheet.
#pragma once

#include "lobby/GenericSubLobbyModel.h"

#include <string>

namespace kestova {

class SlotsSubLobbyModel : public GenericSubLobbyModel {
public:
    SlotsSubLobbyModel();
    ~SlotsSubLobbyModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

}  // namespace kestova
