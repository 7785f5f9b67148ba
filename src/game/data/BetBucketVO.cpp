/*
 * Sorts a bet into a band by probing the numbered row keys in turn until one is absent or above
 * the bet. The band found sets the status and factor on the record, and past the early return the
 * bet also adds to the level manager's piggy bank.
 */
#include "game/data/BetBucketVO.h"

#include "engine/String.h"
#include "framework/core/ZBRSaturating.h"
#include "game/data/KSLevelManager.h"

#include <cstdio>

namespace kestova {

namespace {

// "bet01", "betFactor01", ...: the index has two digits with a leading zero.
std::string IndexedKey(const char* prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string(prefix) + digits;
}

}  // namespace

void BetBucketVO::SetVOVariables() {
    betStatus = kBetStatusFirstBand;
    SetVOVariable(&level, "level");
    SetVOVariable(&bet01, "bet01");
}

bool BetBucketVO::ReadRowValue(const std::string& key, long long* value) {
    engine::Dictionary* row = getParameters();
    // The key is looked up first so that an absent column differs from a stored 0; the threshold
    // loop ends on that difference.
    if (!row || !dynamic_cast<engine::String*>(row->objectForKey(key))) return false;
    SetVOVariable(value, key);
    return true;
}

void BetBucketVO::SetFactorForBetAmount(long long bet) {
    int index = 1;
    for (;; ++index) {
        long long threshold = 0;
        if (!ReadRowValue(IndexedKey("bet", index), &threshold)) {
            betStatus = kBetStatusTopBand;
            break;
        }
        if (bet < threshold) break;
        betStatus = kBetStatusHigherBand;
        long long factor = 0;
        if (ReadRowValue(IndexedKey("betFactor", index), &factor)) betFactor = factor;
    }
    // Index 2 means bet01 was reached and bet02 was not, or is absent. With thresholds 100 and
    // 500, a bet of 200 stops here, while 600 passes both and leaves at index 3.
    if (index == 2) {
        betStatus = kBetStatusFirstBand;
        return;
    }
    KSLevelManager* manager = KSLevelManager::GetInstance();
    if (manager->getPiggyBankRoundOffFactor() == 0) return;
    // The bonus factor is a percentage: a bet of 600 at factor 5 adds 30.
    const float added = static_cast<float>(bet) * manager->getPiggyBankBonusFactor() / 100.0f;
    manager->SetPiggyBankBonusReward(
        zobrin::SaturatingFromDouble(static_cast<float>(manager->GetPiggyBankReward(false)) + added));
}

}  // namespace kestova
