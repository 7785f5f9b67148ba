// The product's popup for a one-off award of coins, energy and power-ups (a
// promotion, the single-sign-on reward, a reimbursement), or the notice that a
// promotion has expired or was claimed already. Collecting credits the coins
// and energy as record offsets, saves the record, flies the awards to the HUD
// and closes the popup when the first flight ends; a popup closed uncollected
// collects as it unloads. The popup queue and then the screen stack own it; it
// holds one reference to its status dictionary and owns the award icons and
// the message label until it adds them to its display list.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Types.h"
#include "framework/display/MagicEmitter.h"
#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class ZBRBasicObject;
}  // namespace zobrin

namespace lvb {

enum class RewardPopupType : int32_t { Promo = 0, SingleSignOn = 1, Plain = 2 };

class LVBGenericRewardPopup : public zobrin::KSPopupScreen, public MagicEmiterDelegate {
public:
    static constexpr const char* kLayoutName = "RewardPopup";
    static constexpr const char* kUpdatedPrimaryKey = "UpdatedPrimaryCurrency";
    static constexpr const char* kUpdatedSecondaryKey = "UpdatedSecondaryCurrency";
    static constexpr const char* kSpinnerName = "FbSync";
    static constexpr const char* kFlyName = "coinFly";
    static constexpr const char* kFlyTag = "RewardCollect";
    static constexpr const char* kFont = "IBMPlexSansSemiBold_70";

    // Types other than SingleSignOn ask the server for a fresh record at once.
    LVBGenericRewardPopup(engine::Dictionary* statusDict, RewardPopupType popupType, int64_t amount,
                          bool collectMode);
    // The factory's form: the type as its number (0 to 2).
    LVBGenericRewardPopup(engine::Dictionary* statusDict, int popupType, int64_t amount, bool collectMode)
        : LVBGenericRewardPopup(statusDict, static_cast<RewardPopupType>(popupType), amount, collectMode) {}
    ~LVBGenericRewardPopup() override;
    LVBGenericRewardPopup(const LVBGenericRewardPopup&) = delete;
    LVBGenericRewardPopup& operator=(const LVBGenericRewardPopup&) = delete;

    void LoadContent() override;
    void UnloadContent() override;
    using KSPopupScreen::CreateCustomObject;
    // Builds the objects it knows and adds what it wants itself: always null.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    virtual engine::Dictionary* getRewardStatusDict() { return rewardStatusDict; }
    virtual void setRewardStatusDict(engine::Dictionary* dict);
    virtual bool getUserDataRefreshed() { return userDataRefreshed; }
    virtual void setUserDataRefreshed(bool refreshed) { userDataRefreshed = refreshed; }
    // The fly animation's end: the first flight closes the popup.
    void OnTweenComplete(std::string text) override;

    void ArrangeObjects();
    // The collect step; the collect button calls it with false, the unload with true.
    void OnCollectButtonPress(bool fromUnload);
    // The OK button: only once the refresh has been answered.
    void OnContinueButtonPress();
    void RefreshUserDataAfterSaving(engine::Object* result);
    void DataSaveSuccess(engine::Object* result);

    // The buttons' callbacks.
    void CollectButtonTapped(engine::Object* sender);
    void ContinueButtonTapped(engine::Object* sender);

    RewardPopupType GetPopupType() const { return popupType; }
    int64_t GetRewardAmount() const { return rewardAmount; }
    bool GetCollectMode() const { return collectMode; }
    bool GetRewardCollected() const { return rewardCollected; }
    engine::Point GetButtonPosition() const { return buttonPosition; }
    zobrin::ZBRBasicObject* GetTitleAnim() const { return titleAnim; }
    zobrin::ZBRBasicObject* GetCoinIcon() const { return coinIcon; }
    zobrin::ZBRBasicObject* GetEnergyIcon() const { return energyIcon; }
    zobrin::ZBRBasicObject* GetPowerUpIcon() const { return powerUpIcon; }
    zobrin::KSBMFontLabel* GetMessageLabel() const { return messageLabel; }
    // What this popup's collect step credited (0 when it granted nothing).
    int64_t GetGrantedCoins() const { return grantedCoins; }
    int64_t GetGrantedEnergy() const { return grantedEnergy; }

private:
    bool HasKey(const char* key) const;
    int64_t AmountOf(const char* key) const;
    // Adds a drawable the popup made and kept to its display list, once.
    void AddOwned(zobrin::ZBRDrawable* drawable);
    void AddAwardLabels(zobrin::ZBRBasicObject* icon, const std::string& amount, const char* caption);
    void Grant();
    void StopObservingRefresh();

    engine::Dictionary* rewardStatusDict = nullptr;  // one reference
    RewardPopupType popupType;
    int64_t rewardAmount;
    bool collectMode;
    bool userDataRefreshed = false;
    bool rewardCollected = false;
    bool observingRefresh = false;
    bool observingSave = false;
    bool saveAccepted = false;  // the save carrying the award was answered with success
    int64_t grantedCoins = 0;
    int64_t grantedEnergy = 0;
    zobrin::ZBRBasicObject* titleAnim = nullptr;
    zobrin::ZBRBasicObject* coinIcon = nullptr;
    zobrin::ZBRBasicObject* energyIcon = nullptr;
    zobrin::ZBRBasicObject* powerUpIcon = nullptr;
    zobrin::KSBMFontLabel* messageLabel = nullptr;
    engine::Point buttonPosition{0, 0};
    // Made from the layout and not yet in the display list (their one reference).
    std::vector<zobrin::ZBRDrawable*> notYetAdded;
};

}  // namespace lvb
