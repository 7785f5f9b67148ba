/*
 * Indexes the two sheets by text key for the scratcher view's lookups and holds both tables
 * through retaining setters until unload or destruction.
 */
#include "rewards/dailybonus/DailyBonusScratcherWidgetModel.h"

#include "framework/core/KSBasicVO.h"
#include "rewards/dailybonus/ScratcherCountVO.h"
#include "rewards/dailybonus/ScratcherRewardVO.h"

namespace zobrin {

DailyBonusScratcherWidgetModel::DailyBonusScratcherWidgetModel(engine::Array* countRows,
                                                               engine::Array* rewardRows,
                                                               int32_t retentionDay) {
    setScratcherCountDict(kestova::KSBasicVO::GetVODictionary<ScratcherCountVO>(countRows, "day"));
    setScratcherRewardDict(kestova::KSBasicVO::GetVODictionary<ScratcherRewardVO>(rewardRows, "ID"));
    // Only the upper end is limited: day 9 becomes 7, while day 3 stays 3.
    setRetentionDayCount(retentionDay <= kLastStreakDay ? retentionDay : kLastStreakDay);
}

// Covers a model destroyed without an unload; after OnModelUnload both fields are already null.
DailyBonusScratcherWidgetModel::~DailyBonusScratcherWidgetModel() {
    engine::safeRelease(scratcherCountDict);
    engine::safeRelease(scratcherRewardDict);
}

// From here on the getters return null, which the view treats as no scratches and no rewards.
void DailyBonusScratcherWidgetModel::OnModelUnload() {
    setScratcherCountDict(nullptr);
    setScratcherRewardDict(nullptr);
}

void DailyBonusScratcherWidgetModel::setScratcherCountDict(engine::Dictionary* dict) {
    engine::assignRetained(scratcherCountDict, dict);
}

void DailyBonusScratcherWidgetModel::setScratcherRewardDict(engine::Dictionary* dict) {
    engine::assignRetained(scratcherRewardDict, dict);
}

}  // namespace zobrin
