// The choice between two accounts, when a login the player just added
// belongs to another account: the current account ("old") and the other one
// ("new") side by side with level, level meter, energy balance and picture.
// "SwitchAccountBtn" drops the other logins and moves the device to the
// other account's blob, then reloads; "ContinuePlayingBtn" drops the added
// login and returns to the manage-account popup. The model keeps the other
// account's record as the popup passed it; the view owns its model; labels,
// meters and pictures belong to the view's display list.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSMeterObject;
}  // namespace zobrin

namespace kestova {

class SwitchAccountsWidgetModel : public zobrin::KSWidgetModel {
public:
    // Makes the documents folders of the popup's pictures.
    SwitchAccountsWidgetModel();
    void OnModelLoad() override {}
    // The popup's cached pictures go with it.
    void OnModelUnload() override;

    // "facebook", "apple", "google" or "email": the login just added.
    std::string loginType;
    std::string newBlobId;
    int64_t coins = 0;
    int64_t energy = 0;
    int64_t level = 0;
    int64_t xp = 0;
    double levelFactor = 0;
};

class SwitchAccountsWidgetView : public zobrin::KSWidgetView,
                                 public zobrin::KSWidgetViewParentWrapper,
                                 public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    // The level factor of a full bar: the single-precision value nearest 10^12.
    static constexpr double kLevelFactorScale = 999999995904.0;

    SwitchAccountsWidgetView() : KSWidgetView("SwitchAccountsWidget") {}
    ~SwitchAccountsWidgetView() override;

    // Hides the web games' views.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The answers of "Game.syncBlobId" and of the e-mail log-out.
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    void OnSwitchAccountBtnClicked(engine::Object* sender = nullptr);
    void OnContinuePlayingBtnClicked(engine::Object* sender = nullptr);
    // The e-mail and id of the added login.
    void GetEmailAndId();
    // Signs out of every login but the added one.
    void RemoveLogins();
    // The new account's level-bar fill.
    float SetProgression() const;

    const std::string& GetLoginEmail() const { return loginEmail; }
    const std::string& GetLoginId() const { return loginId; }
    zobrin::KSBMFontLabel* GetNewLevelLabel() const { return newLevelLabel; }
    zobrin::KSBMFontLabel* GetOldLevelLabel() const { return oldLevelLabel; }
    zobrin::KSBMFontLabel* GetNewBalanceLabel() const { return newBalanceLabel; }
    zobrin::KSBMFontLabel* GetOldBalanceLabel() const { return oldBalanceLabel; }
    zobrin::KSMeterObject* GetOldLevelMeter() const { return oldLevelMeter; }
    zobrin::KSMeterObject* GetNewLevelMeter() const { return newLevelMeter; }

private:
    SwitchAccountsWidgetModel* Model() const { return GetModel<SwitchAccountsWidgetModel>(); }
    std::string LoginType() const;
    zobrin::KSBMFontLabel* BalanceLabel(int64_t amount, engine::String* frameName,
                                        const zobrin::layoutData& entry);
    zobrin::ZBRDrawable* ProfilePicture(engine::String* frameName, const zobrin::layoutData& entry,
                                        bool animated);
    void DisableLayoutButton(const std::string& name);
    void EnableLayoutButton(const std::string& name);
    // The choice is settled on the current account.
    void SettleOnCurrentAccount();
    // Closes the popup and goes on with the current account: to the
    // manage-account popup once the game has loaded, else back into the loading.
    void GoOnWithCurrentAccount();
    void ForgetRegistrations();

    std::string loginEmail;
    std::string loginId;
    zobrin::KSBMFontLabel* newLevelLabel = nullptr;
    zobrin::KSBMFontLabel* oldLevelLabel = nullptr;
    zobrin::KSBMFontLabel* newBalanceLabel = nullptr;
    zobrin::KSBMFontLabel* oldBalanceLabel = nullptr;
    zobrin::KSMeterObject* oldLevelMeter = nullptr;
    zobrin::KSMeterObject* newLevelMeter = nullptr;
    // The e-mail log-out of "Continue playing" got no answer.
    bool emailLogoutFailed = false;
};

}  // namespace kestova
