// One row of the "TextAndDescriptions" game-data sheet: a text with its id
// and title; the message may hold placeholders in braces. A value object over
// its row dictionary; the product keeps the records by "id" or by "title".
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace kestova {

class StringsTextVO : public KSBasicVO {
public:
    // Reads "id", "title" and "message"; a missing key gives "".
    void SetVOVariables() override;
    // Writes nothing back: the record is read-only configuration.
    void SetVODictionary() override {}

    // Replaces the first "{name}" of the message by the name itself.
    void ReplaceText(const std::string& name);

    std::string id;
    std::string title;
    std::string message;
};

}  // namespace kestova
