/*
 * Reads one configuration row and fills in its message texts. Loading does more than set fields: a
 * default row reports its type to the gifting system, so reading the sheet also picks the default
 * gift type.
 */
#include "gifting/KSGiftingConfig.h"

#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "gifting/KSGiftingSystem.h"

namespace kestova {

void KSGiftingConfig::SetVOVariables() {
    SetVOVariable(&type, "type");
    SetVOVariable(&name, "name", true);
    SetVOVariable(&rTitle, "rTitle");
    SetVOVariable(&rMessage, "rMessage");
    SetVOVariable(&sTitle, "sTitle");
    SetVOVariable(&sMessage, "sMessage");
    SetVOVariable(&rLimit, "rLimit");
    SetVOVariable(&sLimit, "sLimit");
    SetVOVariable(&cLimit, "cLimit");
    SetVOVariable(&isDefault, "isDefault");
    SetVOVariable(&value, "value");
    SetVOVariable(&collectAction, "collectAction");
    SetVOVariable(&sCoolDownTime, "sCoolDownTime", true);
    SetVOVariable(&cCoolDownTime, "cCoolDownTime", true);
    SetVOVariable(&rCoolDownTime, "rCoolDownTime", true);
    SetVOVariable(&cExpiryTime, "cExpiryTime", true);
    SetVOVariable(&iconAsset, "iconAsset");
    SetVOVariable(&cMessage, "cMessage", true);
    // Must follow both reads, since it copies the request message.
    if (cMessage.empty()) cMessage = rMessage;
    // InitManager clears the default just before it reads the sheet and relies on this call to set
    // it again.
    if (isDefault)
        if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) gifting->SetDefaultGiftType(type);
}

std::string KSGiftingConfig::GetMessage(int kind, std::string name) {
    switch (kind) {
        case -1:
            return Replacing(rMessage, name);
        case 0:
            return Replacing(sMessage, name);
        case 1:
            return Replacing(cMessage, name);
        default:
            return std::string();
    }
}

std::string KSGiftingConfig::Replacing(std::string text, std::string name) {
    // With value "50", "{name} sent {value}" for "Ann" becomes "Ann sent 50"; a "{value}" inside
    // the name is filled too.
    text = zobrin::ZBRString::replaceString(text, "{name}", name);
    return zobrin::ZBRString::replaceString(text, "{value}", value);
}

}  // namespace kestova
