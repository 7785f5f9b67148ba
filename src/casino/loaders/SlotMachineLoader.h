// The loader of slot machines: it turns a catalogue row into a running web
// game (the bets for the player's level, the launch address by web-game
// type: the maker's own slots, a Rodirizade slot, or a partner address), opens
// the web-game screen, and handles the slot's own events (first-use bonus
// tracking, spin counting, the autospin and max-bet buttons, bet changes and
// the highest win). The machine loader creates, drives and deletes it; the
// screen belongs to the screen stack once shown.
#pragma once

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"

#include <string>

namespace engine {
class Array;
}

namespace kestova {
class SlotMachineVO;
}

namespace fennics {
class FennicBaseScreen;
}

namespace whitelabel {

class SlotMachineLoader : public MachineEventDelegate {
public:
    // The report of a launch whose id the catalogue does not know.
    static constexpr const char* kMachineNotFoundTag = "Slot Machine Not Found";

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Answers the machine's identifier; empty, with no screen, for an unknown id.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    ~SlotMachineLoader() override = default;
    // Once; later calls do nothing.
    void ShowWebView() override;
    void UnloadMachine() override;
    bool HasMachineScreen() const override { return m_screen != nullptr; }

    fennics::FennicBaseScreen* GetScreen() const { return m_screen; }

    // ---- Shared with the other web-game loaders ----
    // "iPhoneX", "iPhone5", "iPad" or "iPhone4" from the device facts.
    static std::string LayoutName(bool wideScreenAllowed, bool acceptIPadPro = false);
    // Empty (the local bundle), or "HtmlBaseUrl" for web-game type 6.
    static std::string BaseAddress(int webGameType);
    // The native HUD height the screen is given.
    static int HudHeight(int webGameType);
    // A text of the game configuration; empty when missing.
    static std::string GameConfigText(const char* key);
    // Hands the screen to the loading screen and shows its page; once per
    // screen, `shown` remembering it.
    static void ShowScreen(fennics::FennicBaseScreen* screen, bool& shown);
    // Takes the screen's content down and lets the screen manager remove it;
    // nothing for no screen, a screen already unloaded, or a web game the
    // casino manager marks unloaded.
    static void UnloadScreen(fennics::FennicBaseScreen* screen);
    // The leaderboard win of the machine loader into "highest_win" when greater.
    static void RecordHighestWin(engine::Dictionary* stats);
    // "first_played" set to now when 0, then one more round in the stats'
    // per-room counters under the active machine; nothing is counted without
    // that counter dictionary.
    static void RecordRound(engine::Dictionary* stats, const char* roomCounters);
    // The machines of the device's first-use note that a record read from the
    // server lists as done (`shownOnServer`, its "machineFUEBonusShown") leave
    // the note; the note goes when none is left.
    static void ForgetFirstUsesEndedOnServer(engine::Array* shownOnServer);

private:
    // The launch address by the row's web-game type; fills the parameters'
    // web-view mode and machine name where the recipe says so.
    std::string LaunchAddress(kestova::SlotMachineVO* machine, fennics::FNMachineParams& params,
                              int64_t defaultBet, int32_t maxBet);
    std::string OwnSlotAddress(kestova::SlotMachineVO* machine, fennics::FNMachineParams& params,
                               int64_t defaultBet, int32_t maxBet);
    static int FirstUseTriggerSpin(kestova::SlotMachineVO* machine);
    static std::string KonamiAddress(kestova::SlotMachineVO* machine);
    static std::string EveriAddress(kestova::SlotMachineVO* machine);
    void HandleFirstUseEvent(engine::Dictionary* event);

    fennics::FennicBaseScreen* m_screen = nullptr;
    bool m_shown = false;
};

}  // namespace whitelabel
