// Small readers the web-game machine loaders share: a game event's texts and
// numbers, the casino delegate and the player's prefixed id.
#pragma once

#include "analytics/KSInhouseErrorTracker.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace whitelabel {
namespace loadersupport {

// The text under the key; empty when the dictionary or the text is missing.
inline std::string TextIn(engine::Dictionary* dictionary, const std::string& key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

inline bool Has(engine::Dictionary* dictionary, const std::string& key) {
    return dictionary && dynamic_cast<engine::String*>(dictionary->objectForKey(key)) != nullptr;
}

// The platform's decimal conversion: 0 for a missing or non-numeric text.
inline int64_t NumberIn(engine::Dictionary* dictionary, const std::string& key) {
    return std::atoll(TextIn(dictionary, key).c_str());
}

inline bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

inline WLGameDelegate* Delegate() {
    return kestova::KSGame::GetCustomeGameDelegate<WLGameDelegate>();
}

inline std::string PrefixedUserId() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : std::string();
}

// A fault the loaders meet (a missing record, a refused event), for the error tracker.
inline void ReportError(const std::string& tag, const std::string& message) {
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        tag, message, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

}  // namespace loadersupport
}  // namespace whitelabel
