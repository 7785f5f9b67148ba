// Test support for a bingo room against the local game server: the game
// configuration fixture with the product's casino interface and a generic
// HUD in the casino manager, the web game page loaded for the player, the
// process-lived round saves and the spin-wheel flag put back to their start,
// the outbox sending for the player, a clock the test moves (for the save
// retries), and readers of the saves the
// server kept and of the messages the game received. Server calls run on
// worker threads, so suites using it carry "Threads" in the name.
#pragma once

#include "bingo/casino/LVBCasinoInterface.h"
#include "engine/Dictionary.h"
#include "lobby/KSGenericHud.h"
#include "support/GameConfigTestKit.h"

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fennics {
class FennicBaseScreen;
}
namespace kestova {
class KSLevelManager;
}
namespace lvb {
class BingoMachineLoader;
}
namespace whitelabel {
class WLUserData;
}

namespace zbrtest {

class BingoRoomTest : public GameConfigTest {
protected:
    static constexpr const char* kBlob = "Lorvane_4000001";

    void SetUp() override;
    void TearDown() override;

    // Moves the clock on and runs the timers and a frame.
    void Advance(int seconds);
    // Delivers, then moves the clock a second at a time (two minutes at most)
    // until the outbox is empty, resends included.
    void Drain();
    // Stores the record's values on the server ("User.setData" update form).
    void StoreOnServer(const std::string& updateForm);
    // The server's record of the player holds this much energy: it refuses a
    // card purchase that costs more.
    void StoreEnergyOnServer(int64_t energy);
    // The JSON texts the client sent for the method (their signature taken
    // off), oldest first, and how many of the method's saves the server kept.
    std::vector<std::string> SentBodies(const std::string& method);
    size_t KeptSaves(const std::string& method);
    // Fails the method's next `times` calls with a server error, nothing stored.
    void FailNext(const std::string& method, int times);
    // The "name message" of each message the game received, oldest first, then forgotten.
    std::vector<std::string> TakeGameMessages();
    // How often the record was asked for again (any refresh tag).
    size_t RefreshCount();
    // An event dictionary from JSON text.
    static engine::Dictionary* Parsed(const std::string& json);
    // The server answers the next read of the record with the player "Ann"
    // (blob version 1, 1000 coins) and the fields of `extra`.
    void ScriptPlayerRecord(const Json::Value& extra = Json::Value(Json::objectValue));
    // The player back at level 1 with no XP, the level manager started again
    // on the record, and no level-up left queued for the LevelUp popup.
    static void StartAtLevelOne(whitelabel::WLUserData* record, kestova::KSLevelManager* levels);
    // A device of its own (settings reset) with the player at level 1, then
    // raised to level 2 by a rewarded video's 60 XP in an offset save, as a
    // video does: the level on the server, its bonus queued for the next
    // round's save.
    void ReachLevelTwoByAVideo(whitelabel::WLUserData* record, kestova::KSLevelManager* levels);
    // A kill, and a new start over the same documents folder: the outbox
    // keeps only its file, the round saves and the level manager nothing; the
    // player's record read again and a new level manager set up on it.
    void KillAndReadAgain(whitelabel::WLUserData*& record, kestova::KSLevelManager*& levels);
    // The level bonus members that close a save's body.
    static std::string LevelBonusMembers(int64_t coins, int64_t powerups);
    // Runs `send` as the room's page signs, under the room's machine name and
    // the launch's player (the page checks the library's texts under the
    // launch's own name), then hands what it sent to the intake.
    static void AsRoomPage(const std::string& roomName, const std::function<void()>& send);
    // The room's page sends the JSON signed, stamped above the last stamp the
    // intake took (the page outlives the rooms).
    static void RoomPageSends(const std::string& roomName, const std::string& json);

    lvb::LVBCasinoInterface bingo;
    kestova::KSGenericHud* hud = nullptr;
};

// The same, with the Harbour Arcade room ("LVB_HA") in the machine data,
// levels far apart (a round's XP raises no level), one power-up, and 100
// energy that the device and the server agree on; the room opens through
// the machine loader as an icon tap does.
class BingoRoomOpenTest : public BingoRoomTest {
protected:
    // `pageBaseURL`: the game configuration's bingo page address, up to and
    // including "machineName=". Called by the suite's SetUp after BingoRoomTest's.
    void SetUpRoom(const std::string& pageBaseURL);
    // SetUpRoom's game data (the two levels and the power-up) alone, with the
    // player at level 1 and the level manager started on the record, its
    // auto-save off; for a suite that makes its own room.
    void SetUpLevels();
    // The room closed and the data put back; TearDown then BingoRoomTest's.
    void TearDownRoom();
    void TearDown() override;

    // Never shown, so the fixture holds the room's screen (its first reference).
    lvb::BingoMachineLoader* Open();

    whitelabel::WLUserData* record = nullptr;
    kestova::KSLevelManager* levels = nullptr;
    fennics::FennicBaseScreen* screen = nullptr;
};

}  // namespace zbrtest
