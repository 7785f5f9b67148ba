// Credits in-game currency rewards that platform features grant (Facebook
// connect, e-mail share, an ad watched, the loyalty club linked): asks the
// game server for the reward, shows a spinner meanwhile and announces the
// outcome by notification (a failure with the server's failure dictionary,
// or with no object when none came); the new balance arrives with the reloaded user
// data. Also holds the platform delegate the free-coins and daily-bonus
// screens call (not owned). A singleton for the whole run; main thread.
#pragma once

#include "analytics/KSCustomPlatformDelegate.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSPlatformMediator : public engine::Object {
public:
    static constexpr const char* IN_GAME_REWARD_SUCCESS = "InGameCurrencyRewardSuccess";
    static constexpr const char* IN_GAME_REWARD_FAILED = "InGameCurrencyRewardFailed";
    static constexpr const char* PLATFORM_AD_REQUEST_COMPLETED = "PLATFORM_AD_REQUEST_COMPLETED";
    static constexpr const char* PLATFORM_AD_REQUEST_FAILED = "PLATFORM_AD_REQUEST_FAILED";
    static constexpr const char* IN_GAME_REWARD_FB_CONNECT = "FB_RWRD";
    static constexpr const char* IN_GAME_REWARD_EMAIL_SHARED = "EMAIL_RWRD";
    static constexpr const char* IN_GAME_REWARD_WATCH_AD = "AD_RWRD";
    static constexpr const char* IN_GAME_REWARD_CLUBQ = "CLUBQ_RWRD";
    static constexpr const char* OOC_REWARD_FB_CONNECT = "FB_RWRD_OOC";
    static constexpr const char* OOC_REWARD_EMAIL_SHARED = "EMAIL_RWRD_OOC";
    static constexpr const char* OOC_REWARD_WATCH_AD = "AD_RWRD_OOC";
    static constexpr const char* OOC_REWARD_CLUBQ = "CLUBQ_RWRD_OOC";
    static constexpr const char* kRewardMethod = "InGamePurchase.updateReward";
    static constexpr const char* kSpinnerName = "RewardInGameCurrecny";

    static KSPlatformMediator* GetInstance();

    virtual KSCustomPlatformDelegate* getKSPlatformDelegate() const { return m_delegate; }
    virtual void setKSPlatformDelegate(KSCustomPlatformDelegate* delegate) { m_delegate = delegate; }

    // Asks the server to credit the reward of that kind (one of the kinds above).
    void RewardInGameCurrecny(const std::string& rewardKind);
    void RewardInGameCurrecnySuccess(engine::Object* reply);
    void RewardInGameCurrecnyFailed(engine::Object* reply);

private:
    KSPlatformMediator() = default;

    KSCustomPlatformDelegate* m_delegate = nullptr;
};

}  // namespace kestova
