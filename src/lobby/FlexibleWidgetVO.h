// One row of the "flexibleWidget" game-data sheet: a banner of the lobby's
// carousel, with its main and title images and the action a tap runs.
// Read-only configuration: nothing is written back.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class FlexibleWidgetVO : public kestova::KSBasicVO {
public:
    // Each from the key of the same name; a missing key gives "".
    void SetVOVariables() override;
    void SetVODictionary() override {}

    // "FB_CONNECT", "SALE", or anything else for no action.
    std::string tag;
    // File names of the title and main images.
    std::string smallImage;
    std::string largeImage;
    std::string name;
    // Paths on the content delivery server, without the suffix.
    std::string smallImagePath;
    std::string largeImagePath;
};

}  // namespace zobrin
