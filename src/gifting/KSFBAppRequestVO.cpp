/*
 * Maps an app request's fields to and from a dictionary, with the gift nested inside as text.
 */
#include "gifting/KSFBAppRequestVO.h"

namespace kestova {

KSFBAppRequestVO::KSFBAppRequestVO() : giftData(new KSGiftingDataVO()) {
    giftData->retain();
    setParameters(engine::Dictionary::create());
}

KSFBAppRequestVO::~KSFBAppRequestVO() {
    giftData->release();
}

void KSFBAppRequestVO::SetVOVariables() {
    SetVOVariable(&request_time, "request_time");
    SetVOVariable(&action_type, "action_type");
    SetVOVariable(&gift_type, "gift_type");
    if (!giftData->InitWithDictionaryString(gift_type)) request_time = 0;
}

void KSFBAppRequestVO::SetVODictionary() {
    SetVODict(&request_time, "request_time");
    SetVODict(&action_type, "action_type");
    // The text is rebuilt from giftData, so changes to the gift are written out and direct edits
    // to gift_type are overwritten.
    gift_type = giftData->GetAsString();
    SetVODict(&gift_type, "gift_type");
}

}  // namespace kestova
