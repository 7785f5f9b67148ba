// The model of the scratch-card bonus game: the streak day (1 to 7) that picks
// the number of scratches and the reward weights, the multiplier every win is
// multiplied by, and the two tables it reads them from, the scratches per day
// (keyed by the day as text) and the rewards (keyed by their id as text),
// both retained. Owned by the view initialised with it.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>

namespace zobrin {

class DailyBonusScratcherWidgetModel : public KSWidgetModel {
public:
    static constexpr int32_t kLastStreakDay = 7;

    // Sheet rows of the "day"/"count" and "ID"/"reward"/"day1".."day7" forms;
    // none give empty tables. A streak day past the last one plays as the last.
    DailyBonusScratcherWidgetModel(engine::Array* countRows, engine::Array* rewardRows, int32_t retentionDay);
    ~DailyBonusScratcherWidgetModel() override;

    void OnModelLoad() override {}
    // Gives up both tables.
    void OnModelUnload() override;

    virtual int32_t getBonusMultiplier() { return bonusMultiplier; }
    virtual void setBonusMultiplier(int32_t multiplier) { bonusMultiplier = multiplier; }
    virtual int32_t getRetentionDayCount() { return retentionDayCount; }
    virtual void setRetentionDayCount(int32_t day) { retentionDayCount = day; }
    virtual engine::Dictionary* getScratcherCountDict() { return scratcherCountDict; }
    // Retains the new table and releases the old one.
    virtual void setScratcherCountDict(engine::Dictionary* dict);
    virtual engine::Dictionary* getScratcherRewardDict() { return scratcherRewardDict; }
    // Retains the new table and releases the old one.
    virtual void setScratcherRewardDict(engine::Dictionary* dict);

private:
    int32_t bonusMultiplier = 1;
    int32_t retentionDayCount = 0;
    engine::Dictionary* scratcherCountDict = nullptr;
    engine::Dictionary* scratcherRewardDict = nullptr;
};

}  // namespace zobrin
