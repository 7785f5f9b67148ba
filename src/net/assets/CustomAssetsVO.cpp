/*
 * Binds each member to the row key it is read from; a key must match the server's spelling exactly
 * for its value to arrive.
 */
#include "net/assets/CustomAssetsVO.h"

namespace zobrin {

void CustomAssetsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&url, "url");
    SetVOVariable(&isEnabled, "isEnabled");
    SetVOVariable(&version, "version");
    SetVOVariable(&checksum, "checksum");
    SetVOVariable(&skipInDownloadSession, "skipInDownloadSession");
}

void EnableScreenAssetsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&isEnabled, "isEnabled");
}

}  // namespace zobrin
