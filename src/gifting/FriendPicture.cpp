#include "gifting/FriendPicture.h"

#include "engine/Log.h"
#include "framework/core/ZBRUtils.h"
#include "net/ServerPathCheck.h"
#include "net/assets/RemoteImageWidget.h"

namespace lvb {

std::string FriendPicture::URL(const std::string& facebookId) {
    return zobrin::ZBRUtils::GetGraphAPIURL() + "/" + zobrin::ZBRUtils::urlEncode(facebookId) +
           "/picture?type=square&width=50&height=50";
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
