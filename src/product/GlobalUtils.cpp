/*
 * Installs the product's utility in the slot shared with the casino framework and opens the help
 * desk with the player's tags.
 */
#include "product/GlobalUtils.h"

#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "support/helpdesk/HelpShiftManager.h"
#include "support/helpdesk/HelpShiftTagsVO.h"

namespace lvb {

whitelabel::WLUtility* GlobalUtils::getInstance() {
    if (!_instance) _instance = new GlobalUtils();  // lives for the process
    return _instance;
}

bool GlobalUtils::HasInstance() {
    // The cast gives null for an empty slot as well as for another utility, so both answer false.
    return dynamic_cast<GlobalUtils*>(_instance) != nullptr;
}

void GlobalUtils::OpenHelpShift(const std::string& entryPoint) {
    kestova::HelpShiftTagsVO* tags = LVBGameDelegate::MakeHelpShiftTags();
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    // Without a product delegate the tag flags go as null; one purchase sets the last argument,
    // zero does not.
    kestova::HelpShiftManager::GetInstance()->ShowFAQ(tags, product ? product->GetUserHSTag() : nullptr,
                                                      entryPoint, tags->numberOfPurchases >= 1);
}

}  // namespace lvb
