/*
 * Builds a picture's cache path only after the user id passes a character check.
 */
#include "lobby/ProfilePictureCache.h"

#include "framework/core/ZBRFileSaverAdapter.h"

#include <cctype>

namespace kestova {

bool ProfilePictureCache::IsCacheableUserId(const std::string& userId) {
    if (userId.empty()) return false;
    // Unsigned, because std::isalnum is undefined for negative values such as plain chars above
    // 127 can give.
    for (unsigned char c : userId)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::string ProfilePictureCache::PathForUser(const std::string& userId) {
    if (!IsCacheableUserId(userId)) return "";
    return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/" + userId + "-hd.jpeg");
}

}  // namespace kestova
