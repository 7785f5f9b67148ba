/*
 * Builds the address of a friend's picture and the widget that downloads and shows it. Create
 * tests the raw id first, because the id also goes unencoded into the widget's name and its
 * Initialize call.
 */
#include "gifting/FriendPicture.h"

#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "net/ServerPathCheck.h"
#include "net/assets/RemoteImageWidget.h"

namespace lvb {

std::string FriendPicture::URL(const std::string& facebookId) {
    static const char kPicture[] = "/picture?type=square&width=50&height=50";
    // Put together in one buffer: a list makes one for each of its rows.
    const std::string host = zobrin::ZBRUtils::GetGraphAPIURL();
    // Encoding serves the address alone; it does not replace the test in Create.
    const std::string id = zobrin::ZBRUtils::urlEncode(facebookId);
    std::string url;
    // sizeof kPicture counts the closing null, so the append below takes one less to keep it out
    // of the address.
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
