// One row of the "popupTexts" game-data sheet: a text shown in a popup or
// widget, by key. A value object (an engine object over its row dictionary);
// the popup-texts manager keeps the records it loads.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class KSPopupTextVO : public kestova::KSBasicVO {
public:
    // Reads "textKey" and "textValue"; a missing column gives an empty text.
    void SetVOVariables() override;
    void SetVODictionary() override;

    std::string textKey;
    std::string textValue;
};

}  // namespace zobrin
