// The process-wide service of the web games, through which the rest of the
// system shows and hides the web-game view and talks to the running game
// without knowing the web view bridge. One instance, created on first use by
// sharedManager and never destroyed. So far it shows and hides the view;
// messages to the game are only logged until the signed message channel
// arrives with the web games.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fennics {

class FennicManager : public engine::Object {
public:
    static FennicManager* sharedManager();

    // The web-game view (nested, see WebviewBaseScreen) and the native
    // transition overlay.
    static void ShowGame(bool flag);
    static void HideGame(bool flag);
    // A "post_message" event with that name and message for the running web
    // game of that machine type, on behalf of the user id.
    static void PostMessageToKSMachines(const std::string& name, const std::string& message,
                                        const std::string& userId, const std::string& machineType);

    // The coin balance for the running web game; it sends nothing.
    void PostCoinUpdateToKSMachines(int64_t coins, const std::string& machineName, const std::string& userId);

    // Messages to the running web game; until the signed channel arrives each
    // is kept as its event name and fields joined by "|" (never the user id).
    static void StopSlotsAutoSpin(const std::string& userId, const std::string& machineName);
    static void PostMachineData(const std::string& userId, const std::string& machineId);
    static void ShowInfoToasterInKSMachines(const std::string& layout, int entry, int duration,
                                            const std::string& title, const std::string& text,
                                            const std::string& image, float progress,
                                            const std::string& userId, const std::string& machineName);
    static void PostVolumeUpdateToKSMachines(bool music, bool effects, const std::string& userId,
                                             const std::string& machineName);
    // The web view's sound.
    static void SetVolume(bool on);
    static bool GetVolume() { return s_volumeOn; }
    static const std::vector<std::string>& GetSentMessages() { return s_sent; }
    static void ClearSentMessages() { s_sent.clear(); }

private:
    FennicManager() = default;
    static std::vector<std::string> s_sent;
    static bool s_volumeOn;
};

}  // namespace fennics
