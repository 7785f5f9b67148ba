#include "game/data/KSLevelManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/KSUserLevelDataDelegate.h"
#include "store/KSInAppManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kestova {

namespace {

// The level factor is the progress inside a level in parts per 10^12, so that
// it survives a change of the level's XP in the table.
constexpr double kLevelFactorScale = 1e12;
constexpr float kBarStep = 0.01f;
// The levels beyond the table one XP update walks at most: each is a record
// and a queued level-up of its own.
constexpr int64_t kMostLevelsBeyondTablePerUpdate = 1000;

// The level-up bonus (coins, power-ups) that no save has carried yet, noted on
// the device per player. The level reached is on the server as soon as the
// save of the XP that reached it (a video's, a web game's) goes out, while the
// bonus waits in memory for the next round's or spin's save: after a kill,
// nothing else would pay it.
std::string UnsentBonusKey(const std::string& player) {
    return "levelBonusUnsent_" + player;
}

std::string UnsentPowerupsKey(const std::string& player) {
    return "levelBonusPowerupsUnsent_" + player;
}

std::string SignedInPlayer() {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// The level a bucket is kept under: only a key written as the level's own
// decimal text is one, as only such a key is found by that text.
bool LevelOfKey(const std::string& key, int64_t* level) {
    int64_t value = 0;
    const char* end = key.data() + key.size();
    const auto read = std::from_chars(key.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || key != std::to_string(value)) return false;
    *level = value;
    return true;
}

// What a save carries of a bonus held, never below nothing nor beyond it.
int64_t TakenFrom(int64_t carried, int64_t held) {
    return std::max<int64_t>(0, std::min(carried, held));
}

}  // namespace

namespace {

KSLevelManager* g_manager = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "KSLevelManager", &KSLevelManager::Purge);

}  // namespace

KSLevelManager* KSLevelManager::GetInstance() {
    if (!g_manager) g_manager = new KSLevelManager();  // lives until the process-state reset
    return g_manager;
}

void KSLevelManager::Purge() {
    delete g_manager;
    g_manager = nullptr;
}

KSLevelManager::KSLevelManager() {
    levelDataDict = engine::Dictionary::create();
    levelDataDict->retain();
    levelBetBuckets = engine::Dictionary::create();
    levelBetBuckets->retain();
}

KSLevelManager::~KSLevelManager() {
    KSGame::RemoveUserObjectHolder(&recordWatch);
    ReleaseLevelUpQueue();
    ClearCappedRecords();
    engine::safeRelease(levelDataDict);
    engine::safeRelease(levelBetBuckets);
    engine::safeRelease(levelUpList);
    engine::safeRelease(currentLevelVO);
    engine::safeRelease(currentBetBucketVO);
}

void KSLevelManager::RecordWatch::UserObjectReplaced(KSUserData* oldObject, KSUserData*) {
    // The old record is freed right after this call; the manager waits for
    // the next set-up instead of guessing that the new record is the one.
    if (oldObject && m_owner->userLevelDataDelegate == static_cast<KSUserLevelDataDelegate*>(oldObject))
        m_owner->userLevelDataDelegate = nullptr;
}

// ---- Set-up ----------------------------------------------------------------------------

void KSLevelManager::Initialize(KSUserLevelDataDelegate* delegate) {
    engine::safeRelease(levelUpList);
    levelUpList = engine::Array::create();
    levelUpList->retain();
    levelFactor = 0;
    levelBarProgress = 0;
    levelMeterDirection = 0;
    currentLevelBarProgress = 0;
    triggeredLevelId = 0;
    piggyBankReward = 0;
    userLevelDataDelegate = delegate;
    if (delegate) KSGame::AddUserObjectHolder(&recordWatch);

    setLevelDataDict(KSGameDataManager::GetVODictionary<KSLevelVO>("LevelData", "id"));

    updatedLevel = delegate ? delegate->GetUserLevel() : 0;
    SetCurrentLevelVO(GetLevelVOForLevel(updatedLevel));
    currentLevel = updatedLevel;
    levelBeforeLevelUp = updatedLevel;

    levelXpOffset = delegate ? delegate->GetLevelXpOffset() : 0;
    ReconcileOffsetWithLevelFactor();
    previousLevel = updatedLevel;
    RestoreUnsentLevelUpReward();
    if (delegate && !currentLevelVO) engine::log("[KSLevelManager] no level table: XP updates are refused");
}

void KSLevelManager::ReconcileOffsetWithLevelFactor() {
    if (!currentLevelVO) return;
    const long long levelXp = currentLevelVO->xp;
    if (userLevelDataDelegate) {
        const double factor = userLevelDataDelegate->GetLevelFactor();
        const int64_t expected = zobrin::SaturatingFromDouble(
            std::round(static_cast<double>(levelXp) * factor / kLevelFactorScale));
        const int64_t tolerance = static_cast<int64_t>(static_cast<float>(levelXp) * 0.01f);
        // The record's offset and factor are the server's: any number.
        const int64_t gap = zobrin::SaturatingSubtract(expected, levelXpOffset);
        if (gap > tolerance || gap < -tolerance) {
            levelXpOffset = expected;
            userLevelDataDelegate->SetLevelXpOffset(expected);
        }
    }
    SetBarFromOffset(levelXpOffset);
    currentLevelBarProgress = levelBarProgress;
}

void KSLevelManager::SetBarFromOffset(int64_t offset) {
    const long long levelXp = currentLevelVO ? currentLevelVO->xp : 0;
    if (levelXp <= 0) {
        // A level without XP to earn (the cap of a table ending in such a
        // row) shows a full bar instead of dividing by nothing.
        levelBarProgress = 1.0f;
        levelFactor = static_cast<float>(kLevelFactorScale);
        return;
    }
    levelBarProgress = static_cast<float>(offset) / static_cast<float>(levelXp);
    levelFactor =
        static_cast<float>(static_cast<double>(offset) * kLevelFactorScale / static_cast<double>(levelXp));
}

void KSLevelManager::InitializeWithBetBucket(KSUserLevelDataDelegate* delegate) {
    Initialize(delegate);
    SetPiggyBankBonusReward(delegate ? delegate->GetPiggyBankBonus() : 0);
    setLevelBetBuckets(KSGameDataManager::GetVODictionary<BetBucketVO>("LevelBetBucketData", "level"));
    engine::assignRetained(currentBetBucketVO, GetCurrentBetBucketVO());
}

// ---- Tables ------------------------------------------------------------------------------

void KSLevelManager::setLevelDataDict(engine::Dictionary* dictionary) {
    engine::assignRetained(levelDataDict, dictionary);
    ClearCappedRecords();
}

void KSLevelManager::setLevelBetBuckets(engine::Dictionary* dictionary) {
    engine::assignRetained(levelBetBuckets, dictionary);
}

void KSLevelManager::setXpFractionFactor(int32_t factor) {
    if (factor <= 0) {
        engine::log("[KSLevelManager] XP fraction factor %d refused: it must be above 0", factor);
        return;
    }
    xpFractionFactor = factor;
}

void KSLevelManager::ClearCappedRecords() {
    for (auto& entry : cappedLevelVOs) entry.second->release();
    cappedLevelVOs.clear();
}

void KSLevelManager::SetCurrentLevelVO(KSLevelVO* record) {
    engine::assignRetained(currentLevelVO, record);
}

bool KSLevelManager::IsCappedLevel(int64_t level) const {
    return levelDataDict && level >= static_cast<int64_t>(levelDataDict->count());
}

KSLevelVO* KSLevelManager::GetLevelVOForLevel(int64_t level) {
    if (!levelDataDict || levelDataDict->count() == 0) return nullptr;
    const auto rows = static_cast<int64_t>(levelDataDict->count());
    auto* record = dynamic_cast<KSLevelVO*>(levelDataDict->objectForKey(std::to_string(level)));
    if (record && level <= rows) return record;

    auto* last = dynamic_cast<KSLevelVO*>(levelDataDict->objectForKey(std::to_string(rows)));
    if (!last) {
        engine::log("[KSLevelManager] no row for level %lld nor for the last level %lld",
                    static_cast<long long>(level), static_cast<long long>(rows));
        return nullptr;
    }
    // Each level beyond the table has its own copy of the last row, so that
    // queued level-ups keep their own level and reward.
    KSLevelVO*& capped = cappedLevelVOs[level];
    if (!capped) {
        capped = new KSLevelVO();  // autoreleased at creation; the map keeps a reference
        capped->retain();
        capped->InitWithDictionary(last->getParameters());
    }
    capped->Reset();
    if (cappedRewardOffset != 0)
        capped->reward = zobrin::SaturatingAdd(
            capped->reward,
            zobrin::SaturatingMultiply(zobrin::SaturatingSubtract(level, capped->id), cappedRewardOffset));
    capped->id = level;
    return capped;
}

BetBucketVO* KSLevelManager::GetCurrentBetBucketVO() {
    BetBucketVO* last = nullptr;
    if (levelBetBuckets && levelBetBuckets->count() > 0)
        last = dynamic_cast<BetBucketVO*>((levelBetBuckets->end() - 1)->object);
    if (updatedLevel == 0) {
        updatedLevel = 1;
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "KSLevelManager:LevelReset", "Level has become zero. Changed to 1",
            KSInhouseErrorTracker::GetFrameworkOwner());
    }
    if (last && last->level < updatedLevel) return last;
    if (!levelBetBuckets) return nullptr;
    // The bucket kept under the greatest level from 1 to the player's, in one
    // pass over the buckets: the level is the server's and may be any number.
    BetBucketVO* nearest = nullptr;
    int64_t nearestLevel = 0;
    for (const auto& entry : *levelBetBuckets) {
        int64_t level = 0;
        if (!LevelOfKey(entry.key, &level) || level < 1 || level > updatedLevel || level <= nearestLevel)
            continue;
        if (auto* bucket = dynamic_cast<BetBucketVO*>(entry.object)) {
            nearest = bucket;
            nearestLevel = level;
        }
    }
    return nearest;
}

void KSLevelManager::SetBetAmount(int64_t bet) {
    betAmount = bet;
    if (currentBetBucketVO) currentBetBucketVO->SetFactorForBetAmount(bet);
}

// ---- XP ----------------------------------------------------------------------------------

bool KSLevelManager::UpdateXP(int64_t xp) {
    if (xp == 0) return false;
    if (!userLevelDataDelegate || !currentLevelVO || !levelUpList) {
        engine::log("[KSLevelManager] UpdateXP %lld refused: %s", static_cast<long long>(xp),
                    userLevelDataDelegate ? "no level table" : "no player record");
        return false;
    }
    levelUpList->removeAllObjects();
    levelXpOffset = userLevelDataDelegate->GetLevelXpOffset();
    userLevelDataDelegate->UpdateCumulativeXp(xp);
    previousLevel = updatedLevel;

    bool levelledUp = false;
    int64_t levelsBeyondTable = 0;
    while (zobrin::SaturatingAdd(levelXpOffset, xp) > 0 && xp > 0 && currentLevelVO) {
        const long long levelXp = currentLevelVO->xp;
        // A last level without XP to earn is the cap: the walk ends there
        // instead of levelling up for ever; so is the last level a number holds.
        if (levelXp <= 0 && IsCappedLevel(updatedLevel)) break;
        if (updatedLevel == std::numeric_limits<int64_t>::max()) break;
        const int64_t total = zobrin::SaturatingAdd(levelXpOffset, xp);
        if (total < levelXp) {
            levelXpOffset = total;
            xp = 0;
            break;
        }
        // Beyond the table every level is one more of the same: an update
        // worth more of them than one popup can show walks that many and
        // keeps the rest in the offset, for the next update to walk on.
        if (IsCappedLevel(updatedLevel) && ++levelsBeyondTable > kMostLevelsBeyondTablePerUpdate) {
            levelXpOffset = total;
            xp = 0;
            break;
        }
        xp = zobrin::SaturatingSubtract(total, levelXp);
        levelXpOffset = 0;
        levelUpList->addObject(currentLevelVO);
        ++updatedLevel;
        SetCurrentLevelVO(GetLevelVOForLevel(updatedLevel));
        if (currentLevelVO) {
            currentLevelVO->retain();  // the queue's reference
            levelUpQueue.push_back(currentLevelVO);
        }
        levelledUp = true;
    }

    userLevelDataDelegate->SetLevelXpOffset(levelXpOffset);
    userLevelDataDelegate->SetUserLevel(updatedLevel);
    SetBarFromOffset(levelXpOffset);
    userLevelDataDelegate->SetLevelFactor(levelFactor);

    if (levelledUp) {
        // Noted before anything can save the new level.
        StoreUnsentLevelUpReward();
        triggeredLevelId = updatedLevel;
        levelBeforeLevelUp = currentLevel;
        KSCasinoManager* casino = KSCasinoManager::GetInstance();
        KestovaAnalyticsManager::GetInstance()->TrackLevelUp(
            static_cast<int32_t>(updatedLevel), static_cast<int32_t>(currentLevel),
            std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
            std::to_string(casino->GetSecondaryCurrency()));
        if (autoFireLevelUpEvent)
            KSGame::GetInstance()->HandleEvent("LEVEL_UP");
        else
            levelUpTriggered = true;
    }

    if (currentLevelBarProgress > levelBarProgress || levelledUp) {
        levelMeterDirection = -1;  // the shown level stays until the bar wraps
    } else {
        currentLevel = updatedLevel;
        if (currentLevelBarProgress < levelBarProgress) levelMeterDirection = 1;
    }

    if (enableAutoSave) {
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveModifiedUserData();
    }
    return levelledUp;
}

bool KSLevelManager::UpdateXPFromFraction(int64_t fraction) {
    const int64_t whole = fraction / xpFractionFactor;
    const bool levelledUp = UpdateXP(whole);
    const int64_t rest = fraction - whole * xpFractionFactor;
    if (currentLevelVO && currentLevelVO->xp > 0)
        levelBarProgress = (static_cast<float>(levelXpOffset) +
                            static_cast<float>(rest) / static_cast<float>(xpFractionFactor)) /
                           static_cast<float>(currentLevelVO->xp);
    if (userLevelDataDelegate) userLevelDataDelegate->SetXpFraction(rest);
    if (levelledUp) engine::assignRetained(currentBetBucketVO, GetCurrentBetBucketVO());
    return levelledUp;
}

bool KSLevelManager::UpdateXPFromBetAmount() {
    if (!userLevelDataDelegate) return false;
    const int64_t fraction = zobrin::SaturatingAdd(userLevelDataDelegate->GetXpFraction(),
                                                   currentBetBucketVO ? currentBetBucketVO->betFactor : 0);
    return UpdateXPFromFraction(fraction);
}

bool KSLevelManager::UpdateXPFromGameProgression(int64_t progress) {
    if (!userLevelDataDelegate) return false;
    const int64_t fraction = zobrin::SaturatingAdd(
        userLevelDataDelegate->GetXpFraction(),
        zobrin::SaturatingMultiply(zobrin::SaturatingMultiply(progress, xpFractionFactor),
                                   gameProgressionToXpPercentage) /
            100);
    return UpdateXPFromFraction(fraction);
}

// ---- Bar and level-up event ----------------------------------------------------------------

void KSLevelManager::Update() {
    if (levelMeterDirection == 1) {
        if (currentLevelBarProgress < levelBarProgress) {
            currentLevelBarProgress += kBarStep;
        } else {
            currentLevelBarProgress = levelBarProgress;
            levelMeterDirection = 0;
        }
    } else if (levelMeterDirection == -1) {
        if (currentLevelBarProgress >= 1.0f) {
            currentLevelBarProgress = kBarStep;
            levelMeterDirection = 1;
            currentLevel = updatedLevel;
        } else {
            currentLevelBarProgress += kBarStep;
        }
    }
}

void KSLevelManager::TriggerLevelUpEvent() {
    if (autoFireLevelUpEvent || !levelUpTriggered) return;
    levelUpTriggered = false;
    KSGame::GetInstance()->HandleEvent("LEVEL_UP");
    KSInAppManager::GetInstance()->CheckAdjustEvent("level");
}

// ---- Rewards -------------------------------------------------------------------------------

std::pair<int64_t, int64_t> KSLevelManager::GetLevelUpRewardMultiple(bool consume) {
    int64_t first = 0;
    int64_t second = 0;
    for (KSLevelVO* record : levelUpQueue) {
        if (progressionBonusActivated) continue;
        first = zobrin::SaturatingAdd(first, record->reward);
        second = zobrin::SaturatingAdd(second, record->reward2);
    }
    if (consume) {
        ReleaseLevelUpQueue();
        StoreUnsentLevelUpReward();
    }
    return {first, second};
}

int64_t KSLevelManager::GetLevelUpReward(bool consume) {
    int64_t coinsIn = userLevelDataDelegate ? userLevelDataDelegate->GetCoinsInForLevel() : 0;
    int64_t sum = 0;
    for (KSLevelVO* record : levelUpQueue) {
        if (!progressionBonusActivated) {
            sum = zobrin::SaturatingAdd(sum, record->reward);
            continue;
        }
        int64_t bonus =
            zobrin::SaturatingFromDouble(std::ceil(static_cast<float>(coinsIn) * coinsInBonusFactor));
        coinsIn = 0;  // the coins-in counts for the first level-up only
        if (bonus == 0) bonus = bonusRoundOff;
        if (bonusRoundOff != 0 && bonus % bonusRoundOff != 0)
            bonus = zobrin::SaturatingAdd(bonus, bonusRoundOff - bonus % bonusRoundOff);
        sum = zobrin::SaturatingAdd(sum, bonus > minimumBonus ? bonus : minimumBonus);
    }
    if (consume) {
        ReleaseLevelUpQueue();
        StoreUnsentLevelUpReward();
    }
    return sum;
}

std::pair<int64_t, int64_t> KSLevelManager::GetUnsentLevelUpReward() {
    const std::pair<int64_t, int64_t> queued = GetLevelUpRewardMultiple(false);
    return {zobrin::SaturatingAdd(zobrin::SaturatingSubtract(queued.first, levelUpRewardSent.first),
                                  levelUpRewardOffQueue.first),
            zobrin::SaturatingAdd(zobrin::SaturatingSubtract(queued.second, levelUpRewardSent.second),
                                  levelUpRewardOffQueue.second)};
}

void KSLevelManager::MarkLevelUpRewardSent(std::pair<int64_t, int64_t> reward) {
    // A save carries the bonus no longer queued first: its levels came first.
    const int64_t earlierCoins = TakenFrom(reward.first, levelUpRewardOffQueue.first);
    const int64_t earlierPowerups = TakenFrom(reward.second, levelUpRewardOffQueue.second);
    levelUpRewardOffQueue.first -= earlierCoins;
    levelUpRewardOffQueue.second -= earlierPowerups;
    levelUpRewardSent.first = zobrin::SaturatingAdd(levelUpRewardSent.first, reward.first - earlierCoins);
    levelUpRewardSent.second =
        zobrin::SaturatingAdd(levelUpRewardSent.second, reward.second - earlierPowerups);
    // The save is in the outbox by now, which resends it after a kill: the
    // note must not let the next start send the bonus again.
    StoreUnsentLevelUpReward();
}

void KSLevelManager::StoreUnsentLevelUpReward() {
    if (notePlayer.empty()) return;
    const std::pair<int64_t, int64_t> unsent = GetUnsentLevelUpReward();
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string coinsKey = UnsentBonusKey(notePlayer);
    const std::string powerupsKey = UnsentPowerupsKey(notePlayer);
    if (settings->getLongLong(coinsKey, 0) == unsent.first &&
        settings->getLongLong(powerupsKey, 0) == unsent.second)
        return;
    if (unsent.first == 0 && unsent.second == 0) {
        settings->RemoveObjectForKey(coinsKey);
        settings->RemoveObjectForKey(powerupsKey);
    } else {
        settings->setLongLong(unsent.first, coinsKey);
        settings->setLongLong(unsent.second, powerupsKey);
    }
    settings->synchronize();
}

void KSLevelManager::RestoreUnsentLevelUpReward() {
    const std::string player = SignedInPlayer();
    // The same player's note holds nothing this process does not hold already.
    if (player.empty() || player == notePlayer) return;
    // Another player signed in: what is unsent, queued or not, stays in the
    // note of the one who reached it, and is not the new player's save's to
    // carry, or it would be paid twice.
    if (!notePlayer.empty()) {
        levelUpRewardSent = GetLevelUpRewardMultiple(false);
        levelUpRewardOffQueue = {0, 0};
    }
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    levelUpRewardOffQueue.first = zobrin::SaturatingAdd(
        levelUpRewardOffQueue.first, std::max<int64_t>(0, settings->getLongLong(UnsentBonusKey(player), 0)));
    levelUpRewardOffQueue.second =
        zobrin::SaturatingAdd(levelUpRewardOffQueue.second,
                              std::max<int64_t>(0, settings->getLongLong(UnsentPowerupsKey(player), 0)));
    notePlayer = player;
    // Level-ups reached before the player was named join the note now.
    StoreUnsentLevelUpReward();
}

void KSLevelManager::ReleaseLevelUpQueue() {
    // The LevelUp popup takes the queue whether or not a save carried its
    // bonus yet (a video's level-up, then a spin without one): what none
    // carried stays for the next round's or spin's save, or it is shown and
    // never paid.
    const std::pair<int64_t, int64_t> queued = GetLevelUpRewardMultiple(false);
    levelUpRewardOffQueue.first = zobrin::SaturatingAdd(
        levelUpRewardOffQueue.first,
        std::max<int64_t>(0, zobrin::SaturatingSubtract(queued.first, levelUpRewardSent.first)));
    levelUpRewardOffQueue.second = zobrin::SaturatingAdd(
        levelUpRewardOffQueue.second,
        std::max<int64_t>(0, zobrin::SaturatingSubtract(queued.second, levelUpRewardSent.second)));
    for (KSLevelVO* record : levelUpQueue) record->release();
    levelUpQueue.clear();
    levelUpRewardSent = {0, 0};
}

// ---- Piggy bank ----------------------------------------------------------------------------

int64_t KSLevelManager::GetPiggyBankReward(bool consume) {
    const int64_t amount = piggyBankReward;
    if (consume) SetPiggyBankBonusReward(0);
    return amount;
}

void KSLevelManager::SetPiggyBankBonusReward(int64_t amount) {
    piggyBankReward = amount;
    if (userLevelDataDelegate) userLevelDataDelegate->SetPiggyBankBonus(amount);
}

int64_t KSLevelManager::CalculateRoundedPiggyBankReward() {
    const int64_t amount = GetPiggyBankReward(true);
    if (piggyBankRoundOffFactor == 0) return 0;
    const double factor = piggyBankRoundOffFactor;
    return zobrin::SaturatingFromDouble(std::ceil(static_cast<double>(amount) / factor) * factor);
}

}  // namespace kestova
