// One share configuration: a row of the "actionSheetConfig" sheet (what a
// share says, where its link points, its image and subject) plus what its
// last share left behind: the share sheet's anchor, the two analytics texts
// and the gifting link the game server made for it. The share-sheet manager
// holds every configuration for the life of the app.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class ActionSheetConfigVO : public KSBasicVO {
public:
    void SetVOVariables() override;
    // Read-only configuration: nothing is written back.
    void SetVODictionary() override {}

    int anchorX = 0;
    int anchorY = 0;  // device pixels from the top
    std::string firstContextText;
    std::string secondContextText;
    int64_t giftingLinkId = 0;
    std::string shortURL;  // empty until the server made a link
    std::string id;
    int eventID = 0;
    std::string shareText;
    std::string shareLink;
    std::string shareImage;
    std::string shareSubject;
};

}  // namespace kestova
