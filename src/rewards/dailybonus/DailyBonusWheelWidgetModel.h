// The model of the daily bonus wheel stage: the player's level multiplier,
// which every wedge's payout is multiplied by, and the wheel's payout records
// by their "id" (retained), in sheet row order. Owned by the stage's view.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>

namespace zobrin {

class DailyBonusWheelWidgetModel : public KSWidgetModel {
public:
    explicit DailyBonusWheelWidgetModel(int32_t bonusMultplier);
    ~DailyBonusWheelWidgetModel() override;

    void OnModelLoad() override {}
    // Gives up the records.
    void OnModelUnload() override;
    virtual int32_t getBonusMultplier() { return bonusMultplier; }
    virtual engine::Dictionary* getWheelDataDict() { return wheelDataDict; }
    // Retains the new records and releases the old ones.
    virtual void setWheelDataDict(engine::Dictionary* data);

    // One payout record per row dictionary, under the row's "id" as text;
    // a row whose "id" came before replaces the earlier one and moves to the
    // end. No rows (or none at all) give an empty dictionary.
    void SetWheelDataFromSheet(engine::Array* rows);

private:
    int32_t bonusMultplier;
    engine::Dictionary* wheelDataDict = nullptr;
};

}  // namespace zobrin
