// The data block of a product gifting app request: when it was sent, whether
// it sends or asks for a gift, and the gift (owned) with its JSON text.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "gifting/FBGiftDataVO.h"

#include <string>

namespace lvb {

class FBAppRequestDataVO : public kestova::KSBasicVO {
public:
    FBAppRequestDataVO();
    ~FBAppRequestDataVO() override;
    FBAppRequestDataVO(const FBAppRequestDataVO&) = delete;
    FBAppRequestDataVO& operator=(const FBAppRequestDataVO&) = delete;

    // A gift text that is no JSON object sets the request time to 0, so the
    // request counts as expired.
    void SetVOVariables() override;
    void SetVODictionary() override;

    long long request_time = 0;    // server seconds
    std::string action_type;       // "send" or "request"
    std::string gift_type;         // the gift as JSON text
    FBGiftDataVO* gift = nullptr;  // owned
    bool giftRead = false;         // whether the gift text was a JSON object
};

}  // namespace lvb
