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

private:
    FennicManager() = default;
};

}  // namespace fennics
