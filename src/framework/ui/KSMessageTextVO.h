// One row of the "platformMessageTexts" game-data sheet: a platform message
// (the connection-lost text and the like) by key. A value object over its row
// dictionary; its users read the records from the game-data manager.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class KSMessageTextVO : public kestova::KSBasicVO {
public:
    // Reads "messageKey" and "messageBody"; a missing column gives an empty text.
    void SetVOVariables() override;
    // Writes nothing back: the records are read-only configuration.
    void SetVODictionary() override {}

    std::string messageKey;
    std::string messageBody;
};

}  // namespace zobrin
