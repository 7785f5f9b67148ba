// The product layer of the player record, the record the game creates: bingo
// counters and streaks, collectibles and souvenirs, achievements, shadow
// cards, the per-room machine list, power-ups, shown-once flags and the
// energy-purchase and losing-streak values, each under its blob key. Its
// versioned migration brings every blob to version 68 with one full save.
// The record owns its collections (one reference each) and the room records
// of its last room lookup; the hub owns the record. Main thread only.
#pragma once

#include "framework/core/ZBRSaturating.h"
#include "game/user/LVBUserMachineData.h"
#include "game/user/WLUserData.h"

#include "engine/Dictionary.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lvb {

class LVBUserData : public whitelabel::WLUserData {
public:
    // The blob version this layer migrates every blob to.
    static constexpr int kBlobVersion = 68;
    // The room records the migration's machine list starts with, both enabled.
    static constexpr const char* kDefaultRooms[] = {"LVB_HA", "LVB_LMA"};

    LVBUserData() = default;
    ~LVBUserData() override;

    // ---- Layer operations of the record base ----
    // The versioned defaults (in place of the casino layer's): a blob without
    // a version runs every step, one of 61 to 67 the steps from its own on,
    // any other none; every field is read; a blob of version 67 or below
    // (negative ones included) is then raised to 68, written back to the
    // baseline and saved in full. The shadow cards are packed last.
    void SetDefaultVariables(engine::Dictionary* parameters) override;
    // The casino layer's fields, then the product's.
    void SetUserDataVariables(engine::Dictionary* parameters) override;
    void SetUserDataDictionary(engine::Dictionary* dict) override;
    // The casino layer's changes, then "blobVersion" and the product's fields
    // ("bingoWins" never counts as a change; "powerUps" not while a power-up
    // save waits in the server outbox, nor after one settled until a record
    // read sent after that is installed).
    engine::Dictionary* GetModifiedUserDataDictionary() override;

    // ---- Profile and flags ----
    bool GetFBRewardedStatus() override { return m_isFBLoginBonusCollected; }
    bool GetSSORewardedStatus() override { return m_isSSOLoginBonusAwarded; }
    // A Facebook login bonus counts as the single-sign-on one as well.
    void UpdateFBRewardedStatus() override;
    void UpdateSSORewardedStatus() override { m_isSSOLoginBonusAwarded = true; }
    // "firstName", "lastName" and "email" of the details (a missing key: empty
    // text); nothing for null details.
    void UpdateFacebookDetails(engine::Dictionary* details) override;
    std::string GetFirstName() override { return m_firstName; }
    std::string GetEmailID() override { return m_email; }
    // "weekly_highest_rank": the best weekly tournament rank.
    int GetWeeklyHighestRank() const { return m_weeklyHighestRank; }
    // Raises "USERDATA_REFRESH_UPDATE" through the hub.
    void OnRefreshUpdate() override;
    // Also ends the device's note of a gifted losing streak once the read
    // shows that streak ended.
    void OnServerRecordRead(engine::Dictionary* server) override;
    // Adds to "xp" only.
    void UpdateCumulativeXp(int64_t amount) override { m_xp = zobrin::SaturatingAdd(m_xp, amount); }
    // The "souvenirs" dictionary: collectible id to count.
    engine::Dictionary* GetCollectibleDictionary() override { return m_souvenirs; }
    // -1 while the game-play tutorial runs, else "daubAlertTime".
    int64_t GetDaubAlertTime() override;

    // ---- The product's own operations ----
    // The last random collectible of a collected gift: "collectible" (its id)
    // and "world" (its set's title, empty when none); null before any.
    engine::Dictionary* GetDailyCollectibleGift() const { return m_dailyCollectibleGift; }
    // Marks in "souvenirs" ("1", a text) every collectible that a shadow card's
    // mask names and that has no positive count yet; bit p names the set's
    // collectible p, for the first six.
    void SetCollectiblesDictionaryToBlob();
    // The "collectibles" dictionary: collectible id to its state in the bonus
    // game (2 once placed), made empty on first use; the record's.
    engine::Dictionary* GetCollectibleStates();
    // Adds (or, with subtract, takes back where the count allows it) each
    // power-up amount, sends the amounts as they were asked for
    // ({"powerUpOffset": {...}}) through the product delegate's power-up save
    // and saves the changed values. Nothing for null or empty amounts.
    void AddPowerUpsToBlob(engine::Dictionary* amounts, bool subtract);
    // The room's record of the blob's machine list, or null. Every call reads
    // the list again; a record stays valid until the frame after the next call.
    LVBUserMachineData* GetUserRoomData(const std::string& roomId);
    // Adds {"enabled": true} for the room to the machine list; false (and
    // nothing changed) when there is no list or the room has an entry.
    bool AddEnabledUserRoom(const std::string& roomId);
    // What the product delegate's game start reads of the record.
    float GetMonetizationFactor() const { return m_monetizationFactor; }
    int GetMonetizationCount() const { return m_monetizationCount; }
    const std::string& GetPrevFeatured() const { return m_prevFeatured; }
    void SetPrevFeatured(const std::string& roomId) { m_prevFeatured = roomId; }
    // "prevFeaturedRoom": the analytics name of the featured room last presented.
    const std::string& GetPrevFeaturedRoom() const { return m_prevFeaturedRoom; }
    void SetPrevFeaturedRoom(const std::string& room) { m_prevFeaturedRoom = room; }
    long long GetEnergyPurchased() const { return m_energyPurchased; }
    long long GetEnergyAfterPuchase() const { return m_energyAfterPuchase; }
    long long GetLoosingStreakTimer() const { return m_loosingStreakTimer; }
    // The losing-streak counters the product delegate mirrors here; a save
    // of the modified data sends what changed.
    void SetLoosingStreakTimer(long long seconds) { m_loosingStreakTimer = seconds; }
    void SetEnergyPurchased(long long energy) { m_energyPurchased = energy; }
    void SetEnergyAfterPuchase(long long energy) { m_energyAfterPuchase = energy; }
    // The "bingo" dictionary (its "machineList": room id to room dictionary)
    // and "newGameTutorialStatus" (room id to {"IntroTutorialShown": ...}),
    // the record's; null before the record has them. Changes made in them
    // go with the next save of the modified data.
    engine::Dictionary* GetBingoData() const { return m_bingo; }
    engine::Dictionary* GetNewGameTutorialStatus() const { return m_newGameTutorialStatus; }
    // "ismigrated": 0 until the player's account is marked migrated.
    int GetIsMigrated() const { return m_ismigrated; }
    void SetIsMigrated(int migrated) { m_ismigrated = migrated; }
    // Whether the leaderboard's lobby surfacing has been shown; the main lobby reads and marks it.
    bool GetLeaderBoardSurfacingShown() const { return m_leaderBoardSurfacingShown; }
    void SetLeaderBoardSurfacingShown(bool shown) { m_leaderBoardSurfacingShown = shown; }
    // Whether the gifting introduction has been shown; the gift button reads and marks it.
    bool GetGiftSurfaceShown() const { return m_giftSurfaceShown; }
    void SetGiftSurfaceShown(bool shown) { m_giftSurfaceShown = shown; }

protected:
    // The migration's full save ("User.setData"); the caller gives the
    // dictionary up afterwards.
    virtual void SaveMigratedRecordToServer(engine::Dictionary* blob);

    engine::Dictionary* m_dailyCollectibleGift = nullptr;
    engine::Dictionary* m_collectibles = nullptr;
    // Collectible id to count.
    engine::Dictionary* m_souvenirs = nullptr;
    engine::Dictionary* m_achievements = nullptr;
    int m_sessionsToday = 0;
    int m_bingosWon = 0;
    double m_gamesStarted = 0;
    double m_gamesFinished = 0;
    int m_currentRank = 0;
    int m_loginStreak = 0;
    int m_dailyBonusStreak = 0;
    // Written into full blobs only: never read, never a change.
    long long m_bingoWins = 0;
    int m_ismigrated = 0;
    // "machineList": room id to room dictionary.
    engine::Dictionary* m_bingo = nullptr;
    bool m_isFBLoginBonusCollected = false;
    bool m_giftSurfaceShown = false;
    // Shadow-card id to bit mask.
    engine::Dictionary* m_shadowCardDetails = nullptr;
    engine::Dictionary* m_newGameTutorialStatus = nullptr;
    std::string m_prevFeaturedRoom;
    std::string m_prevFeatured;
    int m_weeklyHighestRank = 0;
    bool m_leaderBoardSurfacingShown = false;
    long long m_loosingStreakTimer = 0;
    long long m_energyPurchased = 0;
    long long m_energyAfterPuchase = 0;
    bool m_isSSOLoginBonusAwarded = false;

private:
    struct ProductField;
    static const std::vector<ProductField>& ProductFields();
    // The defaults of the migration step, into the baseline (step 61 also
    // sets fields of the record).
    void ApplyMigrationStep(int step);
    void ApplyBaseDefaults();
    // Gives up the room records; each lasts until the pool drains.
    void DropRoomData();

    std::map<std::string, LVBUserMachineData*> m_roomData;
};

}  // namespace lvb
