#include "gifting/FriendPicture.h"

#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "net/ServerPathCheck.h"
#include "net/assets/RemoteImageWidget.h"

#include <algorithm>

namespace lvb {

namespace {

// The characters the URL encoder leaves as they are.
bool KeptByEncoding(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string FriendPicture::URL(const std::string& facebookId) {
    static const char kPicture[] = "/picture?type=square&width=50&height=50";
    // Put together in one buffer: a list makes one for each of its rows.
    // Friend ids are digits, which encoding keeps: only an id with other
    // characters is copied through the encoder.
    const std::string host = zobrin::ZBRUtils::GetGraphAPIURL();
    const bool kept = std::all_of(facebookId.begin(), facebookId.end(),
                                  [](char c) { return KeptByEncoding(static_cast<unsigned char>(c)); });
    const std::string encoded = kept ? std::string() : zobrin::ZBRUtils::urlEncode(facebookId);
    const std::string& id = kept ? facebookId : encoded;
    std::string url;
    url.reserve(host.size() + 1 + id.size() + sizeof kPicture);
    url.append(host).append(1, '/').append(id).append(kPicture, sizeof kPicture - 1);
    return url;
}

zobrin::RemoteImageWidget* FriendPicture::Create(const std::string& facebookId,
                                                 const zobrin::layoutData& entry) {
    if (!zobrin::ServerPathCheck::IsPlainName(facebookId)) {
        engine::log("[FriendPicture] a friend id that is no plain name gets no picture");
        return nullptr;
    }
    auto* picture = new zobrin::RemoteImageWidget("ProfileImage" + facebookId, false);
    picture->InitWithLayoutData(entry);
    picture->setResourceExtention("jpeg");
    picture->Initialize(facebookId, URL(facebookId), entry.w / 2, entry.h / 2);
    return picture;
}

}  // namespace lvb
