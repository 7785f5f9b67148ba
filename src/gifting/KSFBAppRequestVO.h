// The data block of a Facebook app request: whether a gift was sent or asked
// for, the sender's server time, and the gift itself, parsed from the JSON
// text the block carries. The record owns its gift.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "gifting/KSGiftingDataVO.h"

#include <string>

namespace kestova {

class KSFBAppRequestVO : public KSBasicVO {
public:
    KSFBAppRequestVO();
    ~KSFBAppRequestVO() override;
    KSFBAppRequestVO(const KSFBAppRequestVO&) = delete;
    KSFBAppRequestVO& operator=(const KSFBAppRequestVO&) = delete;

    // A "gift_type" that is no JSON object leaves the gift empty and the
    // request time 0.
    void SetVOVariables() override;
    void SetVODictionary() override;

    long long request_time = 0;
    std::string action_type;
    std::string gift_type;
    KSGiftingDataVO* giftData = nullptr;  // owned
};

}  // namespace kestova
