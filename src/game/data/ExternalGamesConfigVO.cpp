/*
 * Copies the two poker settings from their row into the record.
 */
#include "game/data/ExternalGamesConfigVO.h"

namespace kestova {

void ExternalGamesConfigVO::SetVOVariables() {
    SetVOVariable(&DoDImageURL, "DoDImageURL");
    SetVOVariable(&DoDUserName, "DoDUserName");
}

}  // namespace kestova
