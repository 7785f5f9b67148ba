/*
 * Maps the row's "id" key onto the field of that name.
 */
#include "lobby/AssetsDownloadVO.h"

namespace kestova {

void AssetsDownloadVO::SetVOVariables() {
    SetVOVariable(&id, "id");
}

}  // namespace kestova
