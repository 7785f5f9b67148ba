// A Facebook friend's square profile picture in the gift center's rows:
// downloaded from the Graph API into a file named by the friend's id, and
// shown from that file once it is there.
#pragma once

#include "framework/display/layoutData.h"

#include <string>

namespace zobrin {
class RemoteImageWidget;
}  // namespace zobrin

namespace lvb {

class FriendPicture {
public:
    // The Graph API's 50 × 50 square picture of the id.
    static std::string URL(const std::string& facebookId);
    // A new widget "ProfileImage<id>" placed at the entry, or null when the
    // id is no plain file name (it names the picture's file, so it must not
    // reach outside the picture folder).
    static zobrin::RemoteImageWidget* Create(const std::string& facebookId, const zobrin::layoutData& entry);
};

}  // namespace lvb
