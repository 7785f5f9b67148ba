/*
 * Binds a row's id, address text, level cap and coin bounds to their case-sensitive column keys.
 */
#include "casino/bets/RodirizadeURLVO.h"

namespace whitelabel {

void RodirizadeURLVO::SetVOVariables() {
    SetVOVariable(&ID, "ID");
    SetVOVariable(&machineURLs, "machineURLs");
    SetVOVariable(&levelCap, "levelCap");
    SetVOVariable(&mincoinCap, "mincoinCap");
    SetVOVariable(&maxcoinCap, "maxcoinCap");
}

}  // namespace whitelabel
