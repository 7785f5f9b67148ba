// One custom screen pack: a row of the machine configuration's
// "customAssets" list. Read-only: nothing is written back into the row.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class CustomAssetsVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    std::string url;
    bool isEnabled = false;
    float version = 0;
    std::string checksum;
    bool skipInDownloadSession = false;
};

// One row of the game-data sheet "enableScreenAssets": whether a pack's use is
// switched on. Read-only.
class EnableScreenAssetsVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string id;
    bool isEnabled = false;
};

}  // namespace zobrin
