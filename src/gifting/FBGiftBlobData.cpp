/*
 * Keeps a count and a server timestamp that advance together in UpdateData and are stored as two
 * dictionary members.
 */
#include "gifting/FBGiftBlobData.h"

#include "game/user/KSUserDataManager.h"

namespace lvb {

namespace {

long long ServerNow() {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    // Without a user manager the stamp is 0.
    return users ? users->GetCurrentServerTime() : 0;
}

}  // namespace

FBGiftBlobData::FBGiftBlobData() : time(ServerNow()) {
    setParameters(engine::Dictionary::create());
}

void FBGiftBlobData::SetVOVariables() {
    // Replaces the stamp the constructor took with the stored one.
    SetVOVariable(&time, "time");
    SetVOVariable(&count, "count");
}

void FBGiftBlobData::SetVODictionary() {
    SetVODict(&time, "time");
    SetVODict(&count, "count");
}

void FBGiftBlobData::UpdateData() {
    ++count;
    time = ServerNow();
}

}  // namespace lvb
