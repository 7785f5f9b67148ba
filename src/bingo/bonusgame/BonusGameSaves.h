// The bonus game's reward save on the game server, owned by the process
// rather than the popup: the save goes through the server outbox (kept on
// file before it is sent, resent as the same request until the server
// settles it) and is settled by the handlers registered when this object is
// made, at start-up. The popup that sends a save attaches itself under the
// save's request key and is told of that save's outcome only while it is
// still attached; a save settled after its popup closed (or after a restart)
// just reads the player's record again. Popup or not, a confirmed save of a
// puzzle set also resets its room's shadow card. Main thread only.
#pragma once

#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace lvb {

class BonusGamePopup;

class BonusGameSaves : public engine::Object {
public:
    // The outbox kind of the reward save.
    static constexpr const char* kSaveKind = "bingo.collectibleSet";

    // Made on first use, kept for the process; registers its outbox kind.
    static BonusGameSaves* GetInstance();

    // Keeps the signed reward save (the reward text) in the outbox for the
    // popup, which hears of its first try and of its settling.
    void SendCollectibleSetSave(BonusGamePopup* popup, const std::string& parameters);
    // The popup is going: nothing reaches it from now on.
    void Detach(BonusGamePopup* popup);
    // Whether a save of the popup waits to be settled.
    bool IsWaitingFor(const BonusGamePopup* popup) const;
    // Whether a waiting save (also one read back after a restart) pays for
    // exactly these collectibles, in this order: the set's reward is then
    // on its way and must not be asked for again.
    static bool IsSetSaveWaiting(const std::vector<std::string>& collectibles);
    // The collectibles a save's request text pays for (empty when it names none).
    static std::vector<std::string> CollectiblesIn(const std::string& requestText);

    void SaveConfirmed(engine::Object* reply);
    void SaveRefused(engine::Object* refusal);
    void SaveNotSettled(engine::Object* failure);

    // A fresh process: no popup is attached.
    void ResetForTesting() { m_popups.clear(); }

private:
    BonusGameSaves() = default;
    void RegisterWithOutbox();
    // Takes the settling save's popup off the list; null when none waits for it.
    BonusGamePopup* TakeSettlingPopup();

    // Each waiting save's popup, by request key.
    std::map<std::string, BonusGamePopup*> m_popups;
};

}  // namespace lvb
