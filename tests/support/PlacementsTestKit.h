// Test support for the placement manager: a casino fixture with the manager
// made afresh, a "placements" sheet installed as game data, a recording
// delegate handler, the player's joining and last-login dates, balances set
// through the casino manager, and placement events built in one call.
#pragma once

#include "marketing/KSPlacementDelegateHandler.h"
#include "marketing/KSPlacementManager.h"
#include "support/CasinoTestKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

class RecordingPlacementHandler : public kestova::KSPlacementDelegateHandler {
public:
    void LoadPopup(const std::string& name) override { popups.push_back(name); }
    std::vector<std::string> popups;
};

// Balances the test sets directly.
class BalancesCasino : public whitelabel::WLCasinoInterface {
public:
    int64_t GetPrimaryCurrency() override { return coins; }
    int64_t GetSecondaryCurrency() override { return energy; }
    int64_t coins = 0;
    int64_t energy = 0;
};

class PlacementsTest : public CasinoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the rows (a JSON array) as the "placements" sheet.
    void Sheet(const std::string& rowsJson);
    // The "placements" sheet of the local game server's game data.
    void ServerSheet();
    // What the game delegate does at the end of a load: Initialize, install
    // the handler, activate "LoadingComplete".
    void Load();
    // The user record's "joiningDate" and "lastLogin", as texts.
    void SetDates(const std::string& joining, const std::string& lastLogin);
    // Joining and last login `days` whole days apart (seconds).
    void SetDayIndex(int64_t days);
    void SetBalances(int64_t coins, int64_t energy);
    // Hands the manager one placement event.
    void Event(const std::string& name, int64_t amount = 0, float factor = 0);
    std::vector<std::string> TakePopups();

    kestova::KSPlacementManager* placements = nullptr;
    RecordingPlacementHandler handler;
    BalancesCasino balances;
};

}  // namespace zbrtest
