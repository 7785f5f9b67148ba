// The player's level progression: the level table from the sheet "LevelData",
// the XP earned inside the current level, the level-ups XP causes and their
// queued rewards, the level bar the HUD shows and animates, and the bet
// buckets of "LevelBetBucketData" that turn bets into fractional XP.
// A singleton created on first use, let go only by the process-state reset.
// It stores nothing of the
// player's itself: level, XP offset and level factor live in the player
// record, which it borrows through KSUserLevelDataDelegate until the record is
// replaced (a reload) or it is initialised with another. Only the level-up
// bonus no save has carried yet is noted in the device's settings, per
// player, so that a kill does not lose it. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "game/data/BetBucketVO.h"
#include "game/data/KSLevelVO.h"
#include "game/hub/KSUserObjectHolder.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace kestova {

class KSUserData;
class KSUserLevelDataDelegate;

class KSLevelManager final {
public:
    static KSLevelManager* GetInstance();
    // Lets the manager go with everything it holds; the next GetInstance
    // makes one as at library load.
    static void Purge();

    // Loads the level table, takes the player's level and XP offset from the
    // delegate (none: level 0, offset 0, no XP updates) and sets the bar
    // without animation. Queued level-ups, an armed level-up, the last bet and
    // the current bucket survive it.
    void Initialize(KSUserLevelDataDelegate* delegate);
    // Initialize, then the piggy bank from the delegate and the bet buckets.
    void InitializeWithBetBucket(KSUserLevelDataDelegate* delegate);

    // The record of a level. Levels beyond the table (and 0) are the last
    // row with their own "id" and, with a capped reward offset, their reward
    // raised by the offset per level; each such level has a record of its own.
    // Null while the table is empty.
    KSLevelVO* GetLevelVOForLevel(int64_t level);
    // The bucket of the current level: the last row's when the level lies
    // above it, else the nearest at or below the level; null when none.
    BetBucketVO* GetCurrentBetBucketVO();
    // Remembers the bet and applies it to the current bucket.
    void SetBetAmount(int64_t bet);

    // Each adds XP and answers whether at least one level-up happened. They
    // fail (false, nothing changed) without a player record or a level table.
    // One update walks at most 1000 levels beyond the table, keeping the rest
    // of its XP in the offset for the next; the last level a number holds is
    // a cap.
    bool UpdateXP(int64_t xp);
    bool UpdateXPFromBetAmount();
    bool UpdateXPFromGameProgression(int64_t progress);

    // One step of the level-bar animation; once per frame.
    void Update();
    // Posts an armed level-up (only when level-ups are not posted at once).
    void TriggerLevelUpEvent();

    // The summed ("reward", "reward2") of the queued level-ups; `consume`
    // empties the queue.
    std::pair<int64_t, int64_t> GetLevelUpRewardMultiple(bool consume);
    // The summed single reward, or the coins-in bonus while the progression
    // bonus is on.
    int64_t GetLevelUpReward(bool consume);
    // The part of the queued level-ups' ("reward", "reward2") that no save
    // has carried to the server yet, with what an earlier process left
    // unsent and what the queue held unsent when it was emptied, and the note
    // that a save carries it now. The device keeps the unsent part per player
    // in its settings; a set-up that names another player than the last (the
    // first of a process: any) takes back that player's.
    std::pair<int64_t, int64_t> GetUnsentLevelUpReward();
    void MarkLevelUpRewardSent(std::pair<int64_t, int64_t> reward);

    int64_t GetPiggyBankReward(bool consume);
    void SetPiggyBankBonusReward(int64_t amount);
    // The piggy bank, emptied, rounded up to a multiple of its round-off factor.
    int64_t CalculateRoundedPiggyBankReward();

    // ---- Read-outs -----------------------------------------------------------
    KSLevelVO* GetCurrentLevelVO() const { return currentLevelVO; }
    // The records of the levels completed by the last XP update.
    engine::Array* GetLevelUpList() const { return levelUpList; }
    int64_t GetTriggeredLevelId() const { return triggeredLevelId; }
    bool IsLevelUpTriggered() const { return levelUpTriggered; }
    float GetLevelBarProgress() const { return levelBarProgress; }
    float GetCurrentLevelBarProgress() const { return currentLevelBarProgress; }
    // The level the HUD shows; it follows the updated level once the bar wraps.
    int64_t GetCurrentLevel() const { return currentLevel; }
    int64_t GetPreviousLevel() const { return previousLevel; }
    int64_t GetUpdatedLevel() const { return updatedLevel; }
    bool IsLevelMeterInProgress() const { return levelMeterDirection != 0; }
    // The player record in use; null before set-up and after a reload.
    KSUserLevelDataDelegate* GetUserLevelDataDelegate() const { return userLevelDataDelegate; }
    int64_t GetBetAmount() const { return betAmount; }
    float GetLevelFactor() const { return levelFactor; }
    int64_t GetLevelXpOffset() const { return levelXpOffset; }
    size_t GetLevelUpQueueSize() const { return levelUpQueue.size(); }

    // ---- Properties ----------------------------------------------------------
    // The dictionary setters retain the new dictionary and release the old one.
    virtual engine::Dictionary* getLevelDataDict() { return levelDataDict; }
    virtual void setLevelDataDict(engine::Dictionary* dictionary);
    virtual engine::Dictionary* getLevelBetBuckets() { return levelBetBuckets; }
    virtual void setLevelBetBuckets(engine::Dictionary* dictionary);
    virtual bool getAutoFireLevelUpEvent() { return autoFireLevelUpEvent; }
    virtual void setAutoFireLevelUpEvent(bool on) { autoFireLevelUpEvent = on; }
    virtual bool getProgressionBonusActivated() { return progressionBonusActivated; }
    virtual void setProgressionBonusActivated(bool on) { progressionBonusActivated = on; }
    virtual float getCoinsInBonusFactor() { return coinsInBonusFactor; }
    virtual void setCoinsInBonusFactor(float factor) { coinsInBonusFactor = factor; }
    virtual int32_t getBonusRoundOff() { return bonusRoundOff; }
    virtual void setBonusRoundOff(int32_t value) { bonusRoundOff = value; }
    virtual int32_t getMinimumBonus() { return minimumBonus; }
    virtual void setMinimumBonus(int32_t value) { minimumBonus = value; }
    virtual bool getEnableAutoSave() { return enableAutoSave; }
    virtual void setEnableAutoSave(bool on) { enableAutoSave = on; }
    virtual int32_t getXpFractionFactor() { return xpFractionFactor; }
    // Must be above 0; other values are refused.
    virtual void setXpFractionFactor(int32_t factor);
    virtual int32_t getPiggyBankRoundOffFactor() { return piggyBankRoundOffFactor; }
    virtual void setPiggyBankRoundOffFactor(int32_t factor) { piggyBankRoundOffFactor = factor; }
    virtual float getPiggyBankBonusFactor() { return piggyBankBonusFactor; }
    virtual void setPiggyBankBonusFactor(float factor) { piggyBankBonusFactor = factor; }
    virtual int32_t getCappedRewardOffset() { return cappedRewardOffset; }
    virtual void setCappedRewardOffset(int32_t offset) { cappedRewardOffset = offset; }
    virtual int64_t getLevelBeforeLevelUp() { return levelBeforeLevelUp; }
    virtual int32_t getGameProgressionToXpPercentage() { return gameProgressionToXpPercentage; }
    virtual void setGameProgressionToXpPercentage(int32_t percent) {
        gameProgressionToXpPercentage = percent;
    }

private:
    // Lets go of the player record when the hub replaces it.
    class RecordWatch : public KSUserObjectHolder {
    public:
        explicit RecordWatch(KSLevelManager* owner) : m_owner(owner) {}
        void UserObjectReplaced(KSUserData* oldObject, KSUserData* newObject) override;

    private:
        KSLevelManager* m_owner;
    };

    KSLevelManager();
    ~KSLevelManager();

    void SetCurrentLevelVO(KSLevelVO* record);
    // The bar and the level factor from an XP offset inside the current level.
    void SetBarFromOffset(int64_t offset);
    // Keeps the offset in step with the stored level factor when the level's XP changed.
    void ReconcileOffsetWithLevelFactor();
    // The whole XP of `fraction`, the rest kept as the fraction (bet and progression XP).
    bool UpdateXPFromFraction(int64_t fraction);
    // True when `level` is the table's last level or beyond it.
    bool IsCappedLevel(int64_t level) const;
    void ClearCappedRecords();
    void ReleaseLevelUpQueue();
    // The device's note of the unsent level-up bonus, per player: written
    // whenever the unsent part changes, read back when a set-up names a
    // player other than the one whose note the manager keeps.
    void StoreUnsentLevelUpReward();
    void RestoreUnsentLevelUpReward();

    bool levelUpTriggered = false;
    float levelBarProgress = 0;
    float currentLevelBarProgress = 0;
    int64_t currentLevel = 0;
    int32_t levelMeterDirection = 0;
    float levelFactor = 0;
    int64_t levelXpOffset = 0;
    int64_t updatedLevel = 0;
    int64_t previousLevel = 0;
    int64_t triggeredLevelId = 0;
    int64_t betAmount = 0;
    engine::Dictionary* levelDataDict = nullptr;
    engine::Dictionary* levelBetBuckets = nullptr;
    engine::Array* levelUpList = nullptr;
    KSLevelVO* currentLevelVO = nullptr;                       // retained
    BetBucketVO* currentBetBucketVO = nullptr;                 // retained
    KSUserLevelDataDelegate* userLevelDataDelegate = nullptr;  // borrowed
    bool autoFireLevelUpEvent = true;
    bool progressionBonusActivated = false;
    float coinsInBonusFactor = 0;
    int32_t bonusRoundOff = 5;
    int32_t minimumBonus = 10;
    bool enableAutoSave = true;
    int32_t xpFractionFactor = 10000;
    int32_t piggyBankRoundOffFactor = 0;
    float piggyBankBonusFactor = 0;
    int32_t cappedRewardOffset = 0;
    int64_t levelBeforeLevelUp = 0;
    int32_t gameProgressionToXpPercentage = 0;
    std::deque<KSLevelVO*> levelUpQueue;  // each retained while queued
    std::pair<int64_t, int64_t> levelUpRewardSent{0, 0};
    // Reached earlier, no save has carried it, and no longer in the queue: an
    // earlier process's, or the queue's when it was emptied.
    std::pair<int64_t, int64_t> levelUpRewardOffQueue{0, 0};
    // The player whose note of the unsent bonus this manager keeps ("": none yet).
    std::string notePlayer;
    int64_t piggyBankReward = 0;

    // The records of levels beyond the table, one per level, built from the
    // last row; retained, dropped with the table.
    std::map<int64_t, KSLevelVO*> cappedLevelVOs;
    RecordWatch recordWatch{this};
};

}  // namespace kestova
