// The bingo rooms' loader, created by the machine loader for category 2. So
// far it opens no room screen of its own: it keeps what it was asked (the
// room, the events of the web game, the showing and unloading) for the bingo
// game that arrives with bingo, and rooms asked for in the background web
// view are listed. Reference-counted: the machine loader holds the one
// reference and releases it when it lets the loader go.
#pragma once

#include "casino/loaders/MachineLoader.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace lvb {

class BingoMachineLoader : public engine::Object, public whitelabel::MachineEventDelegate {
public:
    BingoMachineLoader();
    ~BingoMachineLoader() override;

    // Starts loading the room's game in the hidden background web view.
    static void LoadBingoGameInBackground(const std::string& machineId);
    // Rooms asked for in the background, oldest first, and a fresh start.
    static const std::vector<std::string>& GetBackgroundLoads();
    static void ClearBackgroundLoads();
    // Loaders alive now.
    static int GetLiveCount();

    void HandleMachineEvent(engine::Dictionary* event) override;
    // Opens no screen yet: the answer is the screen already shown.
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                            const std::string& source) override;
    void ShowWebView() override { ++m_showCount; }
    void UnloadMachine() override { ++m_unloadCount; }
    bool HasMachineScreen() const override { return false; }

    const std::string& GetMachineId() const { return m_machineId; }
    // The "event" texts of the events received, oldest first.
    const std::vector<std::string>& GetEventNames() const { return m_eventNames; }
    int GetShowCount() const { return m_showCount; }
    int GetUnloadCount() const { return m_unloadCount; }

private:
    std::string m_machineId;
    std::vector<std::string> m_eventNames;
    int m_showCount = 0;
    int m_unloadCount = 0;
};

}  // namespace lvb
