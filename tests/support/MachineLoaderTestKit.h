// Test support for the per-category machine loaders: a casino fixture with a
// level-1 player and a casino interface that records what a loader hands it
// (the events, the keno max-bet button, XP grants with the blackjack flag,
// named machine events), setters for the catalogue, sheets and game
// configuration, and a launch address read back: its common part and its
// machine data (in the address or kept in the web-game service).
#pragma once

#include "casino/WLCasinoInterface.h"
#include "engine/Dictionary.h"
#include "support/CasinoTestKit.h"
#include "support/FixedLevel.h"

#include <map>
#include <string>
#include <vector>

namespace fennics {
class FennicBaseScreen;
}

namespace zbrtest {

// The framework's casino interface with a record of the calls the loaders
// make, in order: "process EVENT", "keno max ORIGIN AMOUNT", "xp COINS" (with
// " quiet" while the casino utility's blackjack flag is up) and
// "machine NAME VALUE EXTRA". XP still reaches the level manager.
class RecordingCasinoInterface : public whitelabel::WLCasinoInterface {
public:
    void ProcessKVHTMLEvents(engine::Dictionary* event) override;
    void TriggerMachineEventKenoMaxBetButtonAction(const std::string& origin, int64_t amount) override;
    void AddXPForCoinAmount(int64_t coins) override;
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override;
    std::vector<std::string> seen;
};

class MachineLoaderTest : public CasinoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static engine::Dictionary* Parse(const std::string& json);
    // The catalogue keeps every record it built: each test names its own machines.
    static void SetMachineConfig(const std::string& json);
    static void SetGameData(const std::string& json);
    static void SetGameConfig(const std::string& json);
    // A screen the test made without showing it: released (after its unload) at tear-down.
    void Keep(fennics::FennicBaseScreen* screen);
    // A text or number of a statistics dictionary as text; empty when missing.
    static std::string Stat(engine::Dictionary* stats, const std::string& key);

    RecordingCasinoInterface recording;
    // The player, at level 1 for the level manager.
    FixedLevel player;
    std::vector<fennics::FennicBaseScreen*> screens;
};

// A launch address read back: the text up to the first "&" (the base address
// and the machine name), the common query's values by name and the decoded
// "volume" switches ("music", "effect", "vo").
struct LaunchAddress {
    std::string head;
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> volume;
};
LaunchAddress ReadLaunchAddress(const std::string& address);

// The machine data of a launch (LaunchMachineData) read into engine
// collections (cleared with ForgetMachineData); null when the launch has none.
engine::Dictionary* LaunchMachineDataDictionary(const std::string& address);
void ForgetMachineData();
// A member of a dictionary as text: a text or number as it is, a list as its
// members' texts joined by ","; empty when missing.
std::string TextOf(engine::Dictionary* dictionary, const std::string& key);

}  // namespace zbrtest
