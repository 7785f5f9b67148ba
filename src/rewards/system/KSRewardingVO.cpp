/*
 * Fills a reward from the server's record and reads the message and amounts out of its "custom"
 * dictionary. The text and number readers work on what SetVOVariables filled in and fall back to
 * empty or 0 instead of failing.
 */
#include "rewards/system/KSRewardingVO.h"

#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "game/user/KSUserDataManager.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kestova {

void KSRewardingVO::SetVOVariables() {
    SetVOVariable(&expiryTime, "expiryTime");
    SetVOVariable(&keyId, "keyId");
    SetVOVariable(&type, "type");
    SetVOVariable(&placement, "placement");
    SetVOVariable(&content, "content");
    SetVOVariable(&custom, "custom");
    SetVOVariable(&analyticsId, "analyticsId");
}

std::string KSRewardingVO::GetMessage() const {
    auto* text = custom ? dynamic_cast<engine::String*>(custom->objectForKey("message")) : nullptr;
    if (!text) return std::string();
    return zobrin::ZBRString::replaceString(text->getString(), "<br>", "\n");
}

int64_t KSRewardingVO::GetData(const std::string& key) const {
    auto* text = custom ? dynamic_cast<engine::String*>(custom->objectForKey(key)) : nullptr;
    if (!text || text->getString().empty()) return 0;
    const char* begin = text->getCString();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // The whole text must be used up: "12" returns here, while "12.7" stops at the point and is
    // read again below as 12. "12 coins" ends as 0.
    if (errno == 0 && end != begin && *end == '\0') return value;
    // A number with a fraction or an exponent counts its whole part; a text
    // that is not wholly a number counts as no amount.
    errno = 0;
    const double real = std::strtod(begin, &end);
    // The bound lies just under the int64_t limit of about 9.22e18, so the cast below cannot
    // overflow.
    if (errno != 0 || end == begin || *end != '\0' || !std::isfinite(real) || std::fabs(real) >= 9.2e18)
        return 0;
    return static_cast<int64_t>(real);
}

bool KSRewardingVO::GetExpiryStatus() const {
    if (expiryTime == 0) return false;
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    // Without a user manager the clock reads 0, so a reward with a positive expiry time stays
    // valid.
    const int64_t now = users ? users->GetCurrentServerTime() : 0;
    return expiryTime <= now;
}

}  // namespace kestova
