// The model of a spin wheel: the payout records by wedge key (retained), the
// offsets from the winning wedge that also count as won, the bonus multiplier
// applied to every wedge, and the number of wedges, fixed when the model is
// made. Owned by the wheel view initialised with it.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <vector>

namespace zobrin {

class KSSpinWheelModel : public KSWidgetModel {
public:
    // Retains the records (none is allowed: a wheel without wedges).
    explicit KSSpinWheelModel(engine::Dictionary* wheelData);
    ~KSSpinWheelModel() override;

    void OnModelLoad() override {}
    // Gives up the records.
    void OnModelUnload() override;
    virtual engine::Dictionary* getWheelData() { return wheelData; }
    // Retains the new records and releases the old ones.
    virtual void setWheelData(engine::Dictionary* data);

    // Kept only when |offset| is at most half the wedges (whole-number half).
    void AddWinPositions(int32_t offset);
    // The weighted pick: a wedge position drawn from the records' weights.
    int32_t GetRandomWinIndex();

    const std::vector<int32_t>& getWinPositions() const { return winPositions; }
    int32_t getBonusMultiplier() const { return bonusMultiplier; }
    // Read when the wheel builds its wedges: set it before the view.
    void setBonusMultiplier(int32_t value) { bonusMultiplier = value; }
    int32_t getWedgeCount() const { return wedgeCount; }

private:
    engine::Dictionary* wheelData = nullptr;
    std::vector<int32_t> winPositions{0};
    int32_t bonusMultiplier = 1;
    int32_t wedgeCount = 0;
};

}  // namespace zobrin
