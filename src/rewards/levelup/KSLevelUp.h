// The base of the level-up popups: the level reached, the delegate told when
// the player collects, the screen the creator named, a custom star-burst
// texture and the rewards by name. The popup queue and then the screen stack
// own the popup; the delegate is not owned. Main thread only.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "rewards/levelup/KSLevelUpPopUpDelegate.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestova {

class KSLevelUp : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kPrimaryReward = "PrimaryReward";
    static constexpr const char* kSecondaryReward = "SecondaryReward";
    static constexpr const char* kTertiaryReward = "TeritaryReward";

    KSLevelUp();
    ~KSLevelUp() override = default;

    void Pause() override {}
    void Resume() override {}

    virtual int64_t getLevel() { return m_level; }
    virtual void setLevel(int64_t level) { m_level = level; }
    virtual std::string getMachineName() { return m_machineName; }
    virtual void setMachineName(const std::string& name) { m_machineName = name; }
    virtual KSLevelUpPopUpDelegate* getDelegate() { return m_delegate; }
    virtual void setDelegate(KSLevelUpPopUpDelegate* delegate) { m_delegate = delegate; }
    virtual std::string getLevelUpCustomParticle() { return m_levelUpCustomParticle; }
    virtual void setLevelUpCustomParticle(const std::string& name) { m_levelUpCustomParticle = name; }

    // Called by the creator before the popup is shown.
    void SetLevelUpParams(KSLevelUpPopUpDelegate* delegate, int64_t level, const std::string& machineName);
    // The first amount set under a name stays.
    void SetReward(const std::string& name, int64_t amount);
    // 0 for a name never set.
    int64_t GetReward(const std::string& name) const;

private:
    KSLevelUpPopUpDelegate* m_delegate = nullptr;
    int64_t m_level = 0;
    std::string m_machineName;
    std::string m_levelUpCustomParticle;
    std::map<std::string, int64_t> m_rewards;
};

}  // namespace kestova
