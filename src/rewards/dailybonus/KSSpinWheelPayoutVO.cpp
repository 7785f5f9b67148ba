/*
 * Fills a payout record from the sheet columns; multiplier is not among them and stays 1 until the
 * wheel builds its wedges.
 */
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"

namespace zobrin {

void KSSpinWheelPayoutVO::SetVOVariables() {
    // The payout is read through a long long because int64_t is plain long on some platforms, and
    // a pointer to one does not convert to a pointer to the other.
    long long amount = 0;
    SetVOVariable(&id, "id");
    SetVOVariable(&index, "index");
    SetVOVariable(&amount, "payout");
    SetVOVariable(&type, "type");
    SetVOVariable(&weight, "weight");
    payout = static_cast<int64_t>(amount);
}

}  // namespace zobrin
