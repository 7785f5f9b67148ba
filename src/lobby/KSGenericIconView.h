// One machine icon of a lobby: builds its parts from the icon layout by the
// entries' names, shows and hides them by its model's state, refreshes the
// countdown, download meter, late picture and play button every frame, and
// carries out a tap (play animation, store link, lock glow and pulse, then
// the model's tap). A widget view and a tile of the "Big" or "Small" type; it
// owns its model (a KSGenericIconModelBase) and its layout objects through
// its display list. The delegate is not owned. Main thread.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "lobby/KSGenericIconModelBase.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class KSMeterObject;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSMachineVO;

class KSGenericIconViewDelegate {
public:
    virtual void OnMachineIconTapped(const std::string& machineId) = 0;

protected:
    ~KSGenericIconViewDelegate() = default;
};

class KSGenericIconView : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    // The notification a credited room purchase posts.
    static constexpr const char* PurchaseSuccess = "MachinePurchaseSuccess";

    KSGenericIconView(const std::string& widgetId, KSIconType iconType, KSGenericIconViewDelegate* delegate,
                      const std::string& source);
    ~KSGenericIconView() override;

    virtual zobrin::layoutData getIconHolderData() const { return iconHolderData; }
    virtual void setIconHolderData(const zobrin::layoutData& data) { iconHolderData = data; }
    virtual std::string getCustomUnlockPrefix() const { return unlockPrefix; }
    virtual void setCustomUnlockPrefix(const std::string& text) { unlockPrefix = text; }
    virtual std::string getCustomUnlockInfoPrefix() const { return unlockInfoPrefix; }
    virtual void setCustomUnlockInfoPrefix(const std::string& text) { unlockInfoPrefix = text; }
    virtual std::string getMinBetString() const { return minBetString; }
    virtual void setMinBetString(const std::string& text) { minBetString = text; }

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    // Its tweens go with it.
    void OnViewUnload() override;
    void OnViewUpdate() override;
    // Half the holder's size, for the scroller and the popup start point.
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    void Draw() override { KSWidgetView::Draw(); }
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void UpdateViewWithStatus(KSMachineState state);
    // The "IconHolder" button.
    void IconTouched(engine::Object* sender = nullptr);
    // The "BuyBtn" button.
    void BuyRoom(engine::Object* sender = nullptr);
    void OnPurchaseSuccess(engine::Object* payload);
    void HighlightIcon();

    // Empty below 1 s and above 180 days; "%T" below a day; then whole days
    // rounded up, with exactly one day as "24:00:00".
    static std::string FormatTimeToHMS(int64_t seconds);

    // For owners and tests.
    KSGenericIconModelBase* GetIconModel() const { return GetModel<KSGenericIconModelBase>(); }
    KSMachineState GetLastShownState() const { return lastShownState; }
    bool GetPictureLoaded() const { return pictureLoaded; }
    bool GetPulsing() const { return pulsing; }
    int GetBeatCount() const { return beatCount; }
    zobrin::ZBRBasicObject* GetPicture() const { return picture; }
    const std::string& GetSource() const { return source; }

    // Tween callbacks.
    void GlowTweenCompleted();
    void UnlockTween();
    void UnlockTweenComplete();
    void UnlocksAtTweenComplete();
    void UnlockTextScaleUpdate(engine::Object* value);
    void UnlockAtScaleUpdate(engine::Object* value);
    void HighlightWaitCompleted();
    void WiggleLegCompleted();
    void WiggleRotationUpdate(engine::Object* value);

private:
    KSMachineVO* Machine() const;
    KSMachineState State() const;
    bool Purchasable() const;
    void LoadPicture();
    void SetPictureColour(float shade);
    void ReportMissingPackage(const char* where) const;

    KSGenericIconViewDelegate* delegate;
    std::string source;
    zobrin::layoutData iconHolderData;
    std::string unlockPrefix;
    std::string unlockInfoPrefix;
    std::string minBetString;
    KSMachineState lastShownState = KSMachineStateComingSoon;

    bool pictureLoaded = false;
    float pictureScale = 1.0f;
    float holderW = 0, holderH = 0, holderX = 0, holderY = 0;
    float iconHolderX = 0, iconHolderY = 0;
    float unlockTextBaseScale = 1.0f;
    bool noLevel = false;
    bool highlightPending = false;
    bool wiggleDirection = true;
    int wiggleCount = 0;
    float wiggleFrom = 0, wiggleTo = 0;
    bool pulsing = false;
    int beatCount = 0;
    int frameCounter = 0;

    // Layout objects; owned by the display list.
    zobrin::KSButton* iconHolder = nullptr;
    zobrin::ZBRBasicObject* picture = nullptr;
    zobrin::ZBRBasicObject* machineLock = nullptr;
    zobrin::ZBRBasicObject* downloadingAnimationBg = nullptr;
    zobrin::KSMeterObject* downloadingAnimation = nullptr;
    zobrin::ZBRBasicObject* downloadingMeterAnim = nullptr;
    zobrin::ZBRBasicObject* downloadingBo = nullptr;
    zobrin::ZBRBasicObject* updateToPlay = nullptr;
    zobrin::ZBRBasicObject* underMaintenance = nullptr;
    zobrin::ZBRBasicObject* underMaintenanceAnim = nullptr;
    zobrin::KSBMFontLabel* loadingText = nullptr;
    zobrin::ZBRBasicObject* unlockAt = nullptr;
    zobrin::KSBMFontLabel* unlockInfo = nullptr;
    zobrin::KSBMFontLabel* unlockText = nullptr;
    zobrin::KSBMFontLabel* unlockCriteria = nullptr;
    zobrin::ZBRBasicObject* unlockGlowBase = nullptr;
    zobrin::ZBRBasicObject* loadingIcon = nullptr;
    zobrin::ZBRBasicObject* loadingAnimation = nullptr;
    zobrin::ZBRBasicObject* iconPlayAnim = nullptr;
    zobrin::ZBRBasicObject* newBadge = nullptr;
    zobrin::ZBRBasicObject* timerBG = nullptr;
    zobrin::KSBMFontLabel* timerText = nullptr;
    zobrin::KSBMFontLabel* priceText = nullptr;
    zobrin::ZBRBasicObject* playBtn = nullptr;
    zobrin::KSBMFontLabel* minBetText = nullptr;
    zobrin::ZBRBasicObject* minBet = nullptr;
    zobrin::ZBRBasicObject* orientation = nullptr;
    zobrin::KSButton* buyBtn = nullptr;
};

}  // namespace kestova
