// The casino's level-up popup at its least: what every level-up popup is
// given (KSLevelUp: the delegate it reports the collect to, the level, the
// screen it opened over, and its rewards by name), recorded until the
// popup's layout and collect arrive with the rewards. The popup queue and
// the screen stack own it; the delegate is not owned.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "rewards/levelup/KSLevelUpPopUpDelegate.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestova {

class KSLevelUp {
public:
    virtual ~KSLevelUp() = default;
    void SetLevelUpParams(KSLevelUpPopUpDelegate* delegate, int64_t level, const std::string& screenName) {
        m_delegate = delegate;
        m_level = level;
        m_screenName = screenName;
    }
    void SetReward(const std::string& name, int64_t amount) { m_rewards[name] = amount; }

    KSLevelUpPopUpDelegate* GetDelegate() const { return m_delegate; }
    int64_t GetLevel() const { return m_level; }
    const std::string& GetScreenName() const { return m_screenName; }
    const std::map<std::string, int64_t>& GetRewards() const { return m_rewards; }

private:
    KSLevelUpPopUpDelegate* m_delegate = nullptr;
    int64_t m_level = 0;
    std::string m_screenName;
    std::map<std::string, int64_t> m_rewards;
};

class KSCasinoLevelUpPopup : public zobrin::KSPopupScreen, public KSLevelUp {
public:
    KSCasinoLevelUpPopup() : KSPopupScreen(true, true) {}
};

}  // namespace kestova
