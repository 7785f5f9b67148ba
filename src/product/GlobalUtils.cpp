#include "product/GlobalUtils.h"

#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "support/HelpShiftManager.h"
#include "support/HelpShiftTagsVO.h"

namespace lvb {

namespace {

// A time of the player record's parameters in seconds; 0 when absent or empty.
long long RecordTime(const char* key) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    kestova::KSUserData* record = users ? users->getKSUserObject() : nullptr;
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    auto* text = parameters ? dynamic_cast<engine::String*>(parameters->objectForKey(key)) : nullptr;
    if (!text || text->getString().empty()) return 0;
    return zobrin::StringToNumber<long long>(text->getString());
}

}  // namespace

whitelabel::WLUtility* GlobalUtils::getInstance() {
    if (!_instance) _instance = new GlobalUtils();  // lives for the process
    return _instance;
}

bool GlobalUtils::HasInstance() {
    return dynamic_cast<GlobalUtils*>(_instance) != nullptr;
}

void GlobalUtils::OpenHelpShift(const std::string& entryPoint) {
    auto* tags = new kestova::HelpShiftTagsVO();
    LVBUserData* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    tags->numberOfPurchases = record ? record->GetMonetizationCount() : 0;
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    tags->level = casino->GetCurrentLevel();
    tags->xp = casino->GetXP();
    tags->coins = casino->GetPrimaryCurrency();
    tags->lastLogin = RecordTime("lastLogin");
    tags->joiningDate = RecordTime("joiningDate");
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    kestova::HelpShiftManager::GetInstance()->ShowFAQ(tags, product ? product->GetUserHSTag() : nullptr,
                                                      entryPoint, tags->numberOfPurchases >= 1);
}

}  // namespace lvb
