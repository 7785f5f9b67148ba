// Credits in-game currency rewards that platform features grant (Facebook
// connect, e-mail share, an ad watched, the loyalty club linked): asks the
// game server for the reward through the server outbox (kept on file, resent
// as the same request until the server settles it), shows a spinner for the
// first try and announces the settled outcome by notification, once (a
// failure with the server's failure dictionary, or with no object when none
// came); the new balance arrives with the reloaded user data. Also holds the
// platform delegate the free-coins and daily-bonus screens call (not owned).
// A singleton for the whole run, made at start-up so that a reward read back
// after a restart is settled by it; main thread.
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
    // The outbox kind of the reward request.
    static constexpr const char* kRewardKind = "platform.currencyReward";

    static KSPlatformMediator* GetInstance();

    virtual KSCustomPlatformDelegate* getKSPlatformDelegate() const { return m_delegate; }
    virtual void setKSPlatformDelegate(KSCustomPlatformDelegate* delegate) { m_delegate = delegate; }

    // Asks the server to credit the reward of that kind (one of the kinds
    // above). While a request of the same kind waits in the outbox nothing
    // more is asked: the waiting one announces its outcome.
    void RewardInGameCurrecny(const std::string& rewardKind);
    void RewardInGameCurrecnySuccess(engine::Object* reply);
    void RewardInGameCurrecnyFailed(engine::Object* reply);
    // A try that ended unsettled: the spinner goes, the outbox asks again.
    void RewardInGameCurrecnyNotSettled(engine::Object* failure);

    // Whether a request for the reward kind waits in the outbox (also one
    // read back after a restart).
    static bool IsRewardWaiting(const std::string& rewardKind);

    // A fresh process: no spinner is held.
    void ResetForTesting() { m_spinnerShown = false; }

private:
    KSPlatformMediator() = default;
    void RegisterWithOutbox();
    void HideSpinnerOnce();

    KSCustomPlatformDelegate* m_delegate = nullptr;
    bool m_spinnerShown = false;
};

}  // namespace kestova
