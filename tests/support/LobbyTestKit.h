// Test support for the lobby's machine icons and lists: a fixture over the
// hub that installs a machine catalogue written as JSON rows, a machine
// delegate giving the player's level and room purchases, a player record
// with a country and play statistics, game-data sheets and a marketing-event
// calendar, and puts them all back afterwards. Each test starts with an
// empty machine catalogue, and its rows get ids of their own.
#pragma once

#include "casino/KSMachineLoaderDelegate.h"
#include "game/user/WLUserData.h"
#include "support/HubTestKit.h"

#include <string>
#include <vector>

namespace zbrtest {

class LobbyMachines : public kestova::KSMachineLoaderDelegate {
public:
    long GetCurrentLevelFromGame() override { return level; }
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    bool IsPurchasedRoomAvailable(int, kestova::KSMachineCategory) override { return bought; }
    std::string GetStoreUrl() override { return "https://store.example/app"; }
    void SetMachineUnlockForMachine(int, kestova::KSMachineCategory) override {}
    void NotifyBingoDownloadCompleteToCasino(const std::string& id) override { bingoDownloads.push_back(id); }
    int level = 10;
    bool bought = false;
    std::vector<std::string> bingoDownloads;
};

class LobbyPlayer : public whitelabel::WLUserData {
public:
    std::string GetCountry() override { return country; }
    std::string country;
};

class LobbyTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test's own id for a short name: "<prefix><name>".
    std::string Id(const std::string& name) const { return prefix + name; }
    // Installs the catalogue: each section a JSON array text of rows (empty:
    // no section), plus the "casinoAssets" rows; the download manager reads them.
    void Catalogue(const std::string& slots, const std::string& bingo = "", const std::string& poker = "",
                   const std::string& blackjack = "", const std::string& keno = "",
                   const std::string& assets = "");
    // The player record's parameters, a JSON object text ("slotsStats" and the like).
    void PlayerData(const std::string& json);
    // Game-data sheets, a JSON object text of sheet name to rows.
    void Sheets(const std::string& json);
    // The app package: "cacert.pem" with the given content and
    // tests/fixtures/ui (icon layouts and fonts under "lobby/", the test font
    // under "fonts/").
    void PackageUIFixtures(const std::string& caBundle = "certificates");
    // The marketing-event list, a JSON object text, fetched now.
    void Events(const std::string& json);

    LobbyMachines machines;
    LobbyPlayer* player = nullptr;
    std::string prefix;
};

}  // namespace zbrtest
