// Test support for the leaderboard's screens, widget and tiles: the local game
// server and the hub (GameConfigTest), an app package with the leaderboard's
// layouts written from entry lists, a font configuration for every label, the
// player as blob "Lorvane_1000001", the casino interface at a fixed level,
// board rows made from JSON, and the server's files as the picture source.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "engine/Dictionary.h"
#include "leaderboards/KSLeaderboardDataVO.h"
#include "support/GameConfigTestKit.h"
#include "support/SysPopupFixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

class LeaderboardCasino : public whitelabel::WLCasinoInterface {
public:
    long GetCurrentLevel() override { return level; }
    int64_t GetPrimaryCurrency() override { return 1200; }
    int64_t GetSecondaryCurrency() override { return 35; }
    int64_t GetXP() override { return 800; }
    long level = 25;
};

class LeaderboardTest : public GameConfigTest {
protected:
    static constexpr const char* kBlob = "Lorvane_1000001";

    void SetUp() override;
    void TearDown() override;

    // The tile layouts, the widget and scroller layouts, the screen layout and
    // the pay table, then `extra` in place of any of the same name; the sheet
    // also has a frame for each of `frames`.
    void PackageLeaderboardAssets(const Assets& extra = {}, const std::vector<std::string>& frames = {});
    static const std::vector<LayoutEntry>& TileEntries();
    static const std::vector<LayoutEntry>& WidgetEntries();
    // Board rows (each holding one reference, which ReleaseRows gives back).
    static std::vector<kestova::KSLeaderboardDataVO*> Rows(const std::string& json);
    static void ReleaseRows(std::vector<kestova::KSLeaderboardDataVO*>& rows);
    // Facebook session of the player with this Facebook id ("" for none).
    static void Player(const std::string& facebookId, bool session);
    // Picture addresses lead to the server's files: "<files>/<id>/picture...".
    void ServePictures();
    // A JPEG for the id among the server's files.
    void ServePicture(const std::string& id);

    LeaderboardCasino casino;
};

}  // namespace zbrtest
