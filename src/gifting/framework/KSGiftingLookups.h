// The look-up the gifting inbox's sources share: the process's gifting
// manager (made on first use). Texts of the server's dictionaries are read
// with the framework's TextMember, which these sources include from here.
#pragma once

#include "framework/core/DictionaryMembers.h"
#include "gifting/framework/KSGiftingManager.h"

namespace zobrin {
namespace giftinglookups {

inline KSGiftingManager* Manager() {
    return KSGiftingManager::GetInstance();
}

}  // namespace giftinglookups
}  // namespace zobrin
