// The gift record of one gift type (or, for sends of collectibles, one
// collectible) and one kind (send, request, claim): how often it was updated
// since its count was last reset, when, and when each friend last got one.
// The records live in the player record's "giftSendList", "giftRequestList"
// and "giftClaimList".
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class KSGiftUserBlob : public KSBasicVO {
public:
    // A new record is stamped with the server's clock now.
    KSGiftUserBlob();

    // A missing "time" or "count" reads 0; a missing "users" becomes an empty
    // dictionary in the parameters.
    void SetVOVariables() override;
    void SetVODictionary() override;

    // One more update, stamped now.
    void UpdateData();
    // The same, after stamping the friend.
    void UpdateData(std::string userId);
    // When the friend was last stamped; 0 when never.
    long long GetUserTime(const std::string& userId) const;

    long long time = 0;
    long long count = 0;
    engine::Dictionary* users = nullptr;  // inside the parameters, not owned
};

}  // namespace kestova
