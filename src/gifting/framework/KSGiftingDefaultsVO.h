// The framework gifting feature's configuration: one row of the game-data
// sheet "giftDefaults" with its limits, cool-downs, dialog and screen texts
// and list lengths. Read-only: the row is never written back, so its
// dictionary stays as it was loaded. A list length or limit of -1 means no
// limit. Autoreleased at construction; holders retain it.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSGiftingDefaultsVO : public kestova::KSBasicVO {
public:
    KSGiftingDefaultsVO() = default;

    // Every key read afresh; a missing key gives 0, false or empty text.
    void SetVOVariables() override;
    // The record is never written back.
    void SetVODictionary() override {}

    int collectiblesLimit = 0;
    bool disableGifting = false;
    long long sentGiftingCooldown = 0;
    long long requestGiftingCooldown = 0;
    int giftingCooldown = 0;
    int giftSendLimit = 0;
    int giftRequestLimit = 0;
    int giftInviteLimit = 0;
    int giftCollectLimit = 0;
    std::string collectCoinsReplaceText;
    std::string inviteTitle;
    std::string inviteMessage;
    std::string sendTitle;
    std::string sendMessage;
    std::string requestTitle;
    std::string requestMessage;
    long long botGiftCoins = 0;
    std::string botGiftName;
    std::string botGiftMessage;
    std::string botImageURL;
    std::string sendTitleNonFB;
    std::string sendSubTitleNonFB;
    std::string requestTitleNonFB;
    std::string requestSubTitleNonFB;
    std::string collectTitleNonFB;
    std::string collectSubTitleNonFB;
    std::string inviteTitleNonFB;
    std::string inviteSubTitleNonFB;
    std::string inviteTitleFB;
    std::string inviteSubTitleFB;
    std::string mobileInviteTitle;
    std::string mobileInviteImgUrl;
    std::string mobileInviteSubject;
    std::string giftCollectLimitExceededMsg;
    std::string giftCollectEmptyMsg;
    std::string giftCollectLeftMsg;
    std::string giftSendEmptyMsg;
    std::string giftInviteEmptyMsg;
    std::string giftRequestEmptyMsg;
    int inboxCollectListCount = 0;
    int inboxHelpListCount = 0;
    int inboxInviteListCount = 0;
    int sendTabListCount = 0;
    int requestTabListCount = 0;
    int inviteTabListCount = 0;
};

}  // namespace zobrin
