/*
 * Stores what the creator hands to a level-up popup and looks its rewards up by name.
 */
#include "rewards/levelup/KSLevelUp.h"

namespace kestova {

KSLevelUp::KSLevelUp() : KSPopupScreen(true, true) {}

void KSLevelUp::SetLevelUpParams(KSLevelUpPopUpDelegate* delegate, int64_t level,
                                 const std::string& machineName) {
    m_delegate = delegate;
    m_level = level;
    m_machineName = machineName;
}

void KSLevelUp::SetReward(const std::string& name, int64_t amount) {
    m_rewards.emplace(name, amount);
}

int64_t KSLevelUp::GetReward(const std::string& name) const {
    // A lookup with find adds no zero entry, which SetReward's emplace would later refuse to
    // replace.
    auto found = m_rewards.find(name);
    return found == m_rewards.end() ? 0 : found->second;
}

}  // namespace kestova
