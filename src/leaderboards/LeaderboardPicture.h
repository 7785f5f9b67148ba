// Where a leaderboard picture comes from and goes: board rows carry other
// players' ids, so an id is used only when, without the user-id prefix, it is
// all decimal digits; the picture then lands in the period's folder below
// "LeaderboardPics/", whose name must be all digits too. Stateless.
#pragma once

#include <string>

namespace kestova {

class LeaderboardPicture {
public:
    static constexpr const char* kRootFolder = "LeaderboardPics/";

    // Not empty and only "0" to "9".
    static bool IsDigits(const std::string& text);
    // The id without every occurrence of the prefix, or empty when what is
    // left is not all digits.
    static std::string PictureId(const std::string& rawId, const std::string& prefix);
    // The picture address for a checked id (percent-encoded on its way in).
    static std::string PictureURL(const std::string& id);
    // The documents path "LeaderboardPics/<folder>/LB_<id>-hd.jpeg", or empty
    // when the folder or the id is not all digits.
    static std::string PicturePath(const std::string& folder, const std::string& id);
};

}  // namespace kestova
