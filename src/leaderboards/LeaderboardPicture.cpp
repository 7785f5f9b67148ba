/*
 * Turns a board row's raw id into a picture address and a file path. PictureId comes first, as
 * PictureURL does no digit check of its own; a refused id comes back as an empty string.
 */
#include "leaderboards/LeaderboardPicture.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"

#include <cctype>
#include <cstdio>

namespace kestova {

namespace {

// Works on bytes, so a multi-byte UTF-8 letter gives several escapes: a space becomes "%20", and
// the bytes C3 A9 become "%C3%A9".
std::string PercentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Holds the percent sign, two hex digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

bool LeaderboardPicture::IsDigits(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string LeaderboardPicture::PictureId(const std::string& rawId, const std::string& prefix) {
    std::string id = rawId;
    if (!prefix.empty()) id = zobrin::ZBRString::replaceString(id, prefix, "");
    return IsDigits(id) ? id : std::string();
}

std::string LeaderboardPicture::PictureURL(const std::string& id) {
    std::string token;
    return zobrin::ZBRUtils::GetFacebookProfilePicURL(PercentEncoded(id), "square", 160, 160, token);
}

std::string LeaderboardPicture::PicturePath(const std::string& folder, const std::string& id) {
    // Digits alone cannot form a slash or dots, so neither part can lead out of the root folder.
    if (!IsDigits(folder) || !IsDigits(id)) return std::string();
    return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(std::string(kRootFolder) + folder + "/LB_" +
                                                               id + "-hd.jpeg");
}

}  // namespace kestova
