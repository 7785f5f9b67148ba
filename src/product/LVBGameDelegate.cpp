#include "product/LVBGameDelegate.h"

#include "game/user/LVBUserData.h"

namespace lvb {

kestova::KSUserData* LVBGameDelegate::CreateUserObject() {
    return new LVBUserData();
}

}  // namespace lvb
