// One pending Facebook app request addressed to the player, as the Facebook
// facade reads it: the sender, the message, the request id (its key
// everywhere) and the data block, parsed into the owned app-request record.
// Reading it decides whether the gift it carries is still claimable.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "gifting/KSFBAppRequestVO.h"

#include <string>

namespace kestova {

class FBAppRequestDetailsVO : public KSBasicVO {
public:
    FBAppRequestDetailsVO();
    ~FBAppRequestDetailsVO() override;
    FBAppRequestDetailsVO(const FBAppRequestDetailsVO&) = delete;
    FBAppRequestDetailsVO& operator=(const FBAppRequestDetailsVO&) = delete;

    void SetVOVariables() override;
    void SetVODictionary() override;

    // Expired once the request time plus its type's claim expiry lies before
    // the server's clock (an expiry of -1 never ends); an expired request is
    // handed to the gifting system, whose next refresh deletes it.
    bool GetExpireStatus();

    std::string id;  // the sender's Facebook id
    std::string message;
    std::string request_id;
    std::string name;  // the sender's name
    std::string data;
    KSFBAppRequestVO* appRequest = nullptr;  // owned
    bool isExpired = false;
};

}  // namespace kestova
