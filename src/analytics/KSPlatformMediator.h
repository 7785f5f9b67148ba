// Credits in-game currency rewards that platform features grant (Facebook
// connect, e-mail share, an ad watched, the loyalty club linked): claims the
// reward on the game server through the server outbox (kept until the server
// settles it, across restarts, and never credited on the device), shows a
// spinner for the claim's first try and announces the outcome by
// notification once (a failure with the server's failure dictionary, or with
// no object when none came; a first try left unsettled as "waiting"); the new
// balance arrives with the reloaded user data, and a confirmed one-time
// reward (Facebook connect, e-mail share) is marked given on the record, also
// one confirmed after a restart, which no screen waits for. Also holds the platform
// delegate the free-coins and daily-bonus screens call (not owned). A
// singleton for the whole run (the process-state reset only clears its
// spinner and delegate); main thread.
#pragma once

#include "analytics/KSCustomPlatformDelegate.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace kestova {

class KSPlatformMediator : public engine::Object {
public:
    static constexpr const char* IN_GAME_REWARD_SUCCESS = "InGameCurrencyRewardSuccess";
    static constexpr const char* IN_GAME_REWARD_FAILED = "InGameCurrencyRewardFailed";
    // A claim's try ended without the server settling it: it waits in the
    // outbox and is sent again; its outcome comes as one of the two above.
    static constexpr const char* IN_GAME_REWARD_WAITING = "InGameCurrencyRewardWaiting";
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
    // The outbox kind of a reward claim.
    static constexpr const char* kRewardKind = "platform.currencyReward";

    static KSPlatformMediator* GetInstance();
    // Registers the claims' handlers with the server outbox; once, at start-up.
    static void RegisterWithOutbox();
    // A claim of that reward kind waits in the outbox.
    static bool IsRewardWaiting(const std::string& rewardKind);

    virtual KSCustomPlatformDelegate* getKSPlatformDelegate() const { return m_delegate; }
    virtual void setKSPlatformDelegate(KSCustomPlatformDelegate* delegate) { m_delegate = delegate; }

    // Asks the server to credit the reward of that kind (one of the kinds
    // above); nothing more while a claim of the kind waits (it asks the same).
    void RewardInGameCurrecny(const std::string& rewardKind);
    void RewardInGameCurrecnySuccess(engine::Object* reply);
    void RewardInGameCurrecnyFailed(engine::Object* reply);
    void RewardInGameCurrecnyWaiting(engine::Object* failure);

    // A fresh process: no spinner is held and no mark awaits a refresh.
    void ResetForTesting();

private:
    KSPlatformMediator() = default;
    void ShowSpinner();
    void HideSpinner();
    // A confirmed one-time reward (Facebook connect, e-mail share) is marked
    // given on the record, after the refresh its confirmation started.
    void MarkClaimedOnceRefreshed(const std::string& rewardKind);
    void RecordRefreshed(engine::Object* unused);
    void MarkClaims();
    void StopAwaitingRefresh();

    KSCustomPlatformDelegate* m_delegate = nullptr;
    bool m_spinnerShown = false;
    // Not empty exactly while the user-data refresh is observed.
    std::vector<std::string> m_marksAwaitingRefresh;
};

}  // namespace kestova
