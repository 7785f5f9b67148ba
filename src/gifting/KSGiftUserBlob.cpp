/*
 * Keeps one gift record's count and times between memory and the dictionary it is stored as.
 * UpdateData changes count and time in the fields alone and SetVODictionary writes them back,
 * while friend stamps go straight into the "users" dictionary inside the parameters.
 */
#include "gifting/KSGiftUserBlob.h"

#include "framework/core/ZBRString.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

namespace {

long long ServerNow() {
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTime() : 0;
}

}  // namespace

KSGiftUserBlob::KSGiftUserBlob() : time(ServerNow()) {
    // The first friend stamp puts "users" into the parameters, so they must exist before it.
    setParameters(engine::Dictionary::create());
}

void KSGiftUserBlob::SetVOVariables() {
    SetVOVariable(&time, "time");
    SetVOVariable(&count, "count");
    SetVOVariable(&users, "users");
}

void KSGiftUserBlob::SetVODictionary() {
    SetVODict(&time, "time");
    SetVODict(&count, "count");
    if (users) SetVODict(&users, "users");
}

void KSGiftUserBlob::UpdateData() {
    ++count;
    time = ServerNow();
}

void KSGiftUserBlob::UpdateData(std::string userId) {
    if (!users) {
        users = engine::Dictionary::create();
        getParameters()->setObject(users, "users");
    }
    users->setObject(zobrin::ZBRString::createWithLongLong(ServerNow()), userId);
    UpdateData();
}

long long KSGiftUserBlob::GetUserTime(const std::string& userId) const {
    if (!users) return 0;
    auto* stamp = dynamic_cast<zobrin::ZBRString*>(users->objectForKey(userId));
    if (stamp) return stamp->longLongValue();
    // A stamp held as a plain engine::String is parsed through a temporary ZBRString.
    auto* text = dynamic_cast<engine::String*>(users->objectForKey(userId));
    return text ? zobrin::ZBRString::createWithString(text->getString())->longLongValue() : 0;
}

}  // namespace kestova
