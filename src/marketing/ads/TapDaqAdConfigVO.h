// A TapDaq mediation configuration row: app ids and client keys per store
// platform. Kept for the sheet's shape; the game builds none.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class TapDaqAdConfigVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string TapDaqiOSAppId;
    std::string TapDaqAndroidAppId;
    std::string TapDaqAmazonAppId;
    std::string TapDaqiOSClientKey;
    std::string TapDaqAndroidClientKey;
    std::string TapDaqAmazonClientKey;
};

}  // namespace kestova
