// Where the HUD keeps the player's profile picture between runs: the file
// "Assets/<user id>-hd.jpeg" in the documents folder. The user id comes from
// the server, so it names a file only when it is made of letters, digits,
// "_" and "-"; any other id gets no file (the picture is shown without
// being cached), so server text cannot steer where the file is written.
#pragma once

#include <string>

namespace kestova {

class ProfilePictureCache {
public:
    // Letters, digits, "_" and "-" only, and not empty.
    static bool IsCacheableUserId(const std::string& userId);
    // The cache file's full path, or "" when the id names no file.
    static std::string PathForUser(const std::string& userId);
};

}  // namespace kestova
