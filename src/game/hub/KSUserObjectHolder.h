// Anything that keeps a pointer to the hub's current user object (the level
// manager, for one) registers with the hub as a holder: before a reload frees
// the old record, every holder is told which record replaces it. The hub does
// not own its holders; a holder unregisters before it goes away.
#pragma once

namespace kestova {

class KSUserData;

class KSUserObjectHolder {
public:
    virtual ~KSUserObjectHolder() = default;
    // `oldObject` is still alive during the call and freed right after it.
    virtual void UserObjectReplaced(KSUserData* oldObject, KSUserData* newObject) = 0;
};

}  // namespace kestova
