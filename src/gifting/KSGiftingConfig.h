// One row of the game-data sheet "KSGiftingConfig": the texts, limits,
// cool-downs and value of one gift type. Read-only: the gifting system keeps
// the rows by type, one reference each.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSGiftingConfig : public KSBasicVO {
public:
    static constexpr const char* kSheetName = "KSGiftingConfig";
    static constexpr int64_t kDefaultCoolDown = 86400;

    // Missing cool-downs stay a day, a missing "name" stays "coins" and an
    // empty "cMessage" takes the request message. A row marked "isDefault"
    // makes its type the gifting system's default.
    void SetVOVariables() override;
    void SetVODictionary() override {}

    // Kind -1 the request message, 0 the send message, 1 the collect message,
    // each with its placeholders filled; any other kind gives "".
    std::string GetMessage(int kind, std::string name);
    // Every "{name}" becomes the name, then every "{value}" the row's value.
    std::string Replacing(std::string text, std::string name);

    std::string type;
    std::string name = "coins";
    std::string rTitle;
    std::string rMessage;
    std::string sTitle;
    std::string sMessage;
    long long rLimit = 0;
    long long sLimit = 0;
    long long cLimit = 0;
    bool isDefault = false;
    std::string value;
    std::string collectAction;
    long long sCoolDownTime = kDefaultCoolDown;
    long long cCoolDownTime = kDefaultCoolDown;
    long long rCoolDownTime = kDefaultCoolDown;
    long long cExpiryTime = kDefaultCoolDown;
    std::string iconAsset;
    std::string cMessage;
};

}  // namespace kestova
