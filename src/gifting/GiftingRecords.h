// What both gifting services keep the same way: tables of retained records,
// the Facebook friends read into such a table, and the list of notifications
// a service observes. Main thread only.
#pragma once

#include "account/KSFacebookAdapter.h"
#include "engine/Object.h"
#include "framework/core/ZBRNotificationCenter.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kestova {
namespace gifting_records {

template <class Record>
void ReleaseAll(std::map<std::string, Record*>& records) {
    for (auto& entry : records) entry.second->release();
    records.clear();
}

// Reads the adapter's friends into `friends`, keyed by id. A friend read again
// under the same name keeps the record it has: a new one would be made the
// same, and thousands of friends are read again each time the gift center opens.
template <class Details>
void MergeFacebookFriends(std::map<std::string, Details*>& friends) {
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    const int count = facebook->GetFriendsCount();
    const std::vector<std::string> ids = facebook->GetFriendsData();
    const std::vector<std::string> names = facebook->GetFriendsName();
    static const std::string kNoName;
    for (int index = 0; index < count && index < static_cast<int>(ids.size()); ++index) {
        // Both sides named, so the friend's name is read in place, not copied.
        const std::string& name = index < static_cast<int>(names.size()) ? names[index] : kNoName;
        auto kept = friends.find(ids[index]);
        if (kept != friends.end() && kept->second && kept->second->name == name) continue;
        auto* user = new Details();  // autoreleased
        user->id = ids[index];
        user->name = name;
        user->GetAsDictionary();
        user->retain();
        Details*& slot = friends[user->id];
        if (slot) slot->release();
        slot = user;
    }
}

// `Observed` holds a `name()` function and a `handler` member of `Owner`.
template <class Owner, class Observed, size_t N>
void ObserveAll(Owner* owner, const Observed (&observed)[N]) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const Observed& one : observed)
        center->addObserver(owner, static_cast<engine::SEL_CallFuncO>(one.handler), one.name(), nullptr);
}

template <class Owner, class Observed, size_t N>
void ForgetAll(Owner* owner, const Observed (&observed)[N]) {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (const Observed& one : observed) center->removeObserver(owner, one.name());
}

}  // namespace gifting_records
}  // namespace kestova
