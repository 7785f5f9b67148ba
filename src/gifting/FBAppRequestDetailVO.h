// One pending Facebook app request of the player, for the product gifting:
// the sender, the message, the request's own id (its key everywhere) and
// the data block (owned). Reading it decides whether it has expired.
#pragma once

#include "framework/core/KSBasicVO.h"
#include "gifting/FBAppRequestDataVO.h"

#include <string>

namespace lvb {

class FBAppRequestDetailVO : public kestova::KSBasicVO {
public:
    FBAppRequestDetailVO();
    ~FBAppRequestDetailVO() override;
    FBAppRequestDetailVO(const FBAppRequestDetailVO&) = delete;
    FBAppRequestDetailVO& operator=(const FBAppRequestDetailVO&) = delete;

    void SetVOVariables() override;
    void SetVODictionary() override;

    // Expired once the request time plus its gift type's cool-down lies
    // before the server's clock. An expired request is listed with the
    // manager, whose refresh deletes it, when it is unreadable or of one of
    // the manager's gift types: a readable gift of another type may be the
    // other gifting service's, and stays.
    bool GetExpireStatus();

    std::string id;  // the sender's Facebook id
    std::string message;
    std::string request_id;
    std::string name;                           // the sender's name
    std::string data;                           // the data block as JSON text
    FBAppRequestDataVO* requestData = nullptr;  // owned
    bool expired = false;

private:
    bool m_readable = false;
};

}  // namespace lvb
