/*
 * Moves a request's data block between its dictionary and its members, with the gift nested as
 * JSON text inside gift_type.
 */
#include "gifting/FBAppRequestDataVO.h"

#include "framework/core/ZBRJSONParser.h"

namespace lvb {

FBAppRequestDataVO::FBAppRequestDataVO() : gift(new FBGiftDataVO()) {
    gift->retain();
    setParameters(engine::Dictionary::create());
}

FBAppRequestDataVO::~FBAppRequestDataVO() {
    gift->release();
}

void FBAppRequestDataVO::SetVOVariables() {
    SetVOVariable(&request_time, "request_time");
    SetVOVariable(&action_type, "action_type");
    SetVOVariable(&gift_type, "gift_type");
    // Parses the text read just above, so it must follow that read. The reset below comes after
    // request_time was read, or the block's own time would replace the 0.
    giftRead = gift->InitWithDictionaryString(gift_type);
    if (!giftRead) request_time = 0;
}

void FBAppRequestDataVO::SetVODictionary() {
    SetVODict(&request_time, "request_time");
    SetVODict(&action_type, "action_type");
    // Names come from outside: the escaping writer keeps the text JSON.
    gift_type = zobrin::ZBRJSONParser::GetEscapedJsonString(gift->GetAsDictionary());
    SetVODict(&gift_type, "gift_type");
}

}  // namespace lvb
