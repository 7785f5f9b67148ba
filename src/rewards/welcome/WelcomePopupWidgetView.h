// The widget the welcome popup hosts: the coins, energy and power-ups of one
// row of the rewards sheet and a button. A tap flies the reward to the HUD,
// shows the spinner and claims it on the game server: "User.htmlMigration"
// for the view id "MigrationWidget", "User.setWelcomeBonus" otherwise, each
// through the server outbox, so a claim that did not get through is sent
// again until the server settles it. The server credits; a good reply
// refreshes the record and is reported. The spinner stays for the first try
// only. The popup's display list owns the view; from the tap until the claim
// is settled (and, on success, the record refreshed) the view also keeps
// itself alive, since it hears of the outcome. The delegate (the popup) is
// not owned.
#pragma once

#include "engine/Object.h"
#include "framework/display/MagicEmitter.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "rewards/welcome/WelcomePopupWidgetViewDelegate.h"

#include <string>

namespace zobrin {
class KSButton;
}
namespace whitelabel {
class RewardVO;
}

namespace lvb {

class WelcomePopupWidgetView : public zobrin::KSWidgetView, public MagicEmiterDelegate {
public:
    static constexpr const char* kMigrationViewId = "MigrationWidget";
    static constexpr const char* kMigrationMethod = "User.htmlMigration";
    static constexpr const char* kWelcomeMethod = "User.setWelcomeBonus";
    static constexpr const char* kMigrationSpinner = "MigrationRewardCollect";
    static constexpr const char* kWelcomeSpinner = "WelcomeBonusCollect";
    static constexpr const char* kFlyTag = "CoinEmissionComplete";
    static constexpr const char* kMigrationKind = "welcome.migrationClaim";
    static constexpr const char* kWelcomeKind = "welcome.welcomeClaim";

    // The claims' outbox handlers, registered once at start-up: a claim read
    // back after a restart is settled by them, with no view to tell.
    static void RegisterWithOutbox();
    // Forgets the views waiting for their claims and lets them go, as a new
    // process has none.
    static void ForgetWaitingViews();

    explicit WelcomePopupWidgetView(const std::string& viewId);
    ~WelcomePopupWidgetView() override;

    void SetDelegate(WelcomePopupWidgetViewDelegate* delegate) { m_delegate = delegate; }
    zobrin::KSButton* GetCollectButton() const { return m_collectButton; }
    bool IsMigration() const { return GetWidgetId() == kMigrationViewId; }

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void OnTweenComplete(std::string name) override;

    void CloseClicked(engine::Object* sender);
    void MigrationFromServerSuccess(engine::Object* reply);
    void MigrationFromServerFailed(engine::Object* reply);
    void BonusSuccess(engine::Object* reply);
    void BonusFailed(engine::Object* reply);
    void RefreshUserDataAfterSaving(engine::Object* outcome);

private:
    // The row named by the model's first name; null when the sheet lacks it.
    whitelabel::RewardVO* RewardRow() const;
    void FlyRewardFrom(engine::Point origin);
    void RefreshRecordAndStartTutorial();
    void KeepAlive();
    void LetGo();
    void HideClaimSpinner();
    static void ClaimConfirmed(engine::Object* result);
    static void ClaimRefused(engine::Object* result);
    static void ClaimNotSettled(engine::Object* failure);

    WelcomePopupWidgetViewDelegate* m_delegate = nullptr;
    zobrin::KSButton* m_collectButton = nullptr;
    bool m_keptAlive = false;
    bool m_observingRefresh = false;
    // The claim's spinner, shown until its first try ends.
    const char* m_claimSpinner = nullptr;
};

}  // namespace lvb
