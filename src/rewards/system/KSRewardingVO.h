// One reward the game server granted and the client still has to show and
// claim: what it opens ("Popup", "Sale", "Cart") with which content, under
// which placement, until when. Filled from the server's record, which keeps
// the reward's id under "keyId"; the rewarding system holds one reference on
// each listed reward.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSRewardingVO : public KSBasicVO {
public:
    // A missing key gives zero or the empty text; a missing "custom" becomes
    // an empty dictionary.
    void SetVOVariables() override;
    // The server's record is never written back.
    void SetVODictionary() override {}

    // custom["message"] with every "<br>" turned into a line feed.
    std::string GetMessage() const;
    // custom[key] as a whole number; 0 when missing or not a number.
    int64_t GetData(const std::string& key) const;
    // Expired once the server's clock reached the expiry time; 0 never
    // expires. The device clock is not trusted for this.
    bool GetExpiryStatus() const;

    long long expiryTime = 0;  // server seconds
    std::string keyId;
    std::string type;
    std::string placement;
    std::string content;
    engine::Dictionary* custom = nullptr;  // inside the parameters, not owned
    std::string analyticsId;
    bool claimed = false;
};

}  // namespace kestova
