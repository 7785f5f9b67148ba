// The loader of keno rooms: it turns a catalogue row into a running web game
// (the keno bets of the player's level, the launch address by web-game type:
// the maker's own keno game or a partner address), opens the web-game screen,
// and keeps the keno statistics and the max-bet button while the game runs.
// The machine loader creates, drives and deletes it; the screen belongs to
// the screen stack once shown.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"

#include <cstdint>
#include <string>

namespace kestova {
class KenoMachineVO;
}

namespace fennics {
class FennicBaseScreen;
}

namespace whitelabel {

class KenoMachineLoader : public MachineEventDelegate {
public:
    // The report of a launch whose id the catalogue does not know.
    static constexpr const char* kMachineNotFoundTag = "Keno Machine Not Found";

    // The casino interface sees the event before the keno rows.
    void HandleMachineEvent(engine::Dictionary* event) override;
    // Answers the room's identifier; empty, with no screen, for an unknown id.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    ~KenoMachineLoader() override = default;
    void ShowWebView() override;
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }

    // The default bet the "kenoBets" walk gives for the coins: each row's bet
    // in the column while it stays within the row's share of the coins, else
    // the first row's bet; 0 without rows.
    static int64_t DefaultBet(const std::string& column, int64_t coins);

private:
    std::string LaunchAddress(kestova::KenoMachineVO* machine, fennics::FNMachineParams& params,
                              int64_t defaultBet, int32_t maxBet);
    std::string OwnKenoAddress(kestova::KenoMachineVO* machine, fennics::FNMachineParams& params,
                               int64_t defaultBet, int32_t maxBet);

    fennics::FennicBaseScreen* m_screen = nullptr;
    bool m_shown = false;
};

}  // namespace whitelabel
