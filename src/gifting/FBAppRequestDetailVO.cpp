/*
 * Fills a pending request from its dictionary, parses the nested data block and then settles
 * whether the request has expired. Writing goes the other way, rebuilding the data text from the
 * owned block first.
 */
#include "gifting/FBAppRequestDetailVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/NBGiftingManager.h"

namespace lvb {

FBAppRequestDetailVO::FBAppRequestDetailVO() : requestData(new FBAppRequestDataVO()) {
    requestData->retain();
    setParameters(engine::Dictionary::create());
}

FBAppRequestDetailVO::~FBAppRequestDetailVO() {
    requestData->release();
}

void FBAppRequestDetailVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&message, "message");
    SetVOVariable(&request_id, "request_id");
    SetVOVariable(&name, "name");
    SetVOVariable(&data, "data");
    // Must precede GetExpireStatus, which uses the parsed time, the gift type and m_readable. A
    // block that fails to parse leaves giftRead unconsulted.
    m_readable = requestData->InitWithDictionaryString(data) && requestData->giftRead;
    GetExpireStatus();
}

void FBAppRequestDetailVO::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&message, "message");
    SetVODict(&request_id, "request_id");
    SetVODict(&name, "name");
    // The block holds the gift's JSON text as a string: written escaped, or
    // the block would be no JSON any more.
    data = zobrin::ZBRJSONParser::GetEscapedJsonString(requestData->GetAsDictionary());
    SetVODict(&data, "data");
}

bool FBAppRequestDetailVO::GetExpireStatus() {
    NBGiftingManager* manager = NBGiftingManager::GetInstance();
    const long long coolDown = manager->CoolDownTime(requestData->gift->type);
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    const long long now = users ? users->GetCurrentServerTime() : 0;
    // The comparison is strict: sent at 1000 with a cool-down of 86400, a request is still live at
    // 87400 and expired at 87401. Without a user manager, now is 0.
    expired = requestData->request_time + coolDown < now;
    if (expired && (!m_readable || manager->GetGiftConfig(requestData->gift->type)))
        manager->AddExpiredAppRequest(this);
    return expired;
}

}  // namespace lvb
