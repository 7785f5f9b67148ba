/*
 * Derives the amount and the currency from the wedge's record at each call and caches neither, so
 * a record swapped in by the setter counts from the next call.
 */
#include "rewards/dailybonus/KSWheelWedgeModel.h"

#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"

namespace zobrin {

KSWheelWedgeModel::KSWheelWedgeModel(KSSpinWheelPayoutVO* record) {
    setWheelPayoutVO(record);
}

KSWheelWedgeModel::~KSWheelWedgeModel() {
    engine::safeRelease(wheelPayoutVO);
}

void KSWheelWedgeModel::setWheelPayoutVO(KSSpinWheelPayoutVO* record) {
    engine::assignRetained(wheelPayoutVO, record);
}

int64_t KSWheelWedgeModel::GetPayout() const {
    if (!wheelPayoutVO) return 0;
    // The cast makes this a 64-bit product; payout 500 with multiplier 3 gives 1500.
    return wheelPayoutVO->payout * static_cast<int64_t>(wheelPayoutVO->multiplier);
}

KSCurrencyType KSWheelWedgeModel::GetCurrencyType() const {
    return wheelPayoutVO ? static_cast<KSCurrencyType>(wheelPayoutVO->type) : KSCurrencyTypeNone;
}

}  // namespace zobrin
