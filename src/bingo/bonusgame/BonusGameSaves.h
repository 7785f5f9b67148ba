// The bonus game's reward save on the game server, owned by the process
// rather than the popup: the popup that sends a save attaches itself and its
// reply is handed on only while that same popup is still attached, so a
// reply that comes after the popup closed is dropped (the client does not
// keep its targets alive). Main thread only.
#pragma once

#include "engine/Object.h"

#include <string>

namespace lvb {

class BonusGamePopup;

class BonusGameSaves : public engine::Object {
public:
    // Made on first use, kept for the process.
    static BonusGameSaves* GetInstance();

    // Sends the reward text with request hashing for the popup. While a save
    // of another popup (or of one that has gone) is still out, the popup is
    // told at once that its save failed.
    void SendCollectibleSetSave(BonusGamePopup* popup, const std::string& parameters);
    // The popup is going: its replies are dropped from now on.
    void Detach(BonusGamePopup* popup);
    BonusGamePopup* GetPopup() const { return m_popup; }

    void SaveCollectibleSetSuccess(engine::Object* reply);
    void SaveCollectibleSetFail(engine::Object* failure);

private:
    BonusGameSaves() = default;
    BonusGamePopup* m_popup = nullptr;
};

}  // namespace lvb
