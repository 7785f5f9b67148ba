/*
 * Reads a pending request and its nested block, then compares the request's age with the claim
 * expiry that the gifting system gives for its gift type.
 */
#include "gifting/FBAppRequestDetailsVO.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"

namespace kestova {

FBAppRequestDetailsVO::FBAppRequestDetailsVO() : appRequest(new KSFBAppRequestVO()) {
    appRequest->retain();
    setParameters(engine::Dictionary::create());
}

FBAppRequestDetailsVO::~FBAppRequestDetailsVO() {
    appRequest->release();
}

void FBAppRequestDetailsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&message, "message");
    SetVOVariable(&request_id, "request_id");
    SetVOVariable(&name, "name");
    SetVOVariable(&data, "data");
    // Parsed before the expiry check, which takes the gift type and request time from this record.
    appRequest->InitWithDictionaryString(data);
    GetExpireStatus();
}

void FBAppRequestDetailsVO::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&message, "message");
    SetVODict(&request_id, "request_id");
    SetVODict(&name, "name");
    // The block holds the gift's JSON text as a string: written escaped, or
    // the block would be no JSON any more.
    data = zobrin::ZBRJSONParser::GetEscapedJsonString(appRequest->GetAsDictionary());
    SetVODict(&data, "data");
}

bool FBAppRequestDetailsVO::GetExpireStatus() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    // Without a gifting system the expiry is 0, so a request counts as expired once the clock
    // passes its request time, but it is handed to no one.
    const int64_t expiry = gifting ? gifting->ClaimExpiryTime(appRequest->giftData->type) : 0;
    // Returns before the sum below, where -1 would count as one second less: a request sent at
    // 1000 would be expired at 1000.
    if (expiry == -1) {
        isExpired = false;
        return isExpired;
    }
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    const int64_t now = users ? users->GetCurrentServerTime() : 0;
    isExpired = appRequest->request_time + expiry < now;
    if (isExpired && gifting) gifting->AddExpiredAppRequest(this);
    return isExpired;
}

}  // namespace kestova
