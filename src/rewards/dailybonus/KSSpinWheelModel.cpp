#include "rewards/dailybonus/KSSpinWheelModel.h"

#include "engine/Log.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"

#include <cstdlib>

namespace zobrin {

KSSpinWheelModel::KSSpinWheelModel(engine::Dictionary* data) {
    engine::assignRetained(wheelData, data);
    wedgeCount = data ? static_cast<int32_t>(data->count()) : 0;
}

KSSpinWheelModel::~KSSpinWheelModel() {
    engine::safeRelease(wheelData);
}

void KSSpinWheelModel::OnModelUnload() {
    setWheelData(nullptr);
}

void KSSpinWheelModel::setWheelData(engine::Dictionary* data) {
    engine::assignRetained(wheelData, data);
}

void KSSpinWheelModel::AddWinPositions(int32_t offset) {
    if (std::abs(offset) > wedgeCount / 2) {
        engine::log("Postion not added !!! Set value to within half bounds of the total wedges!");
        return;
    }
    winPositions.push_back(offset);
}

int32_t KSSpinWheelModel::GetRandomWinIndex() {
    const int64_t draw = DailyBonusRandom::Rand() % 10000;
    if (!wheelData) return 0;
    // Weights are percentages; only their first two decimals count, and the
    // running total is summed in single precision, as the sheets were tuned.
    int64_t runningTotal = 0;
    for (const engine::Dictionary::Entry& entry : *wheelData) {
        auto* record = dynamic_cast<KSSpinWheelPayoutVO*>(entry.object);
        if (!record) continue;
        const float sum = static_cast<float>(runningTotal) + record->weight * 100.0f;
        runningTotal = static_cast<int64_t>(sum);
        if (runningTotal >= draw) return record->index;
    }
    // A shortfall below 100 percent goes to the first wedge.
    return 0;
}

}  // namespace zobrin
