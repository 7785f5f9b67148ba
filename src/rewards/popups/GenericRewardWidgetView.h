// The view of the generic reward widget inside its generic popup: the icons
// and amounts of the reward's type, the claim button, and the collect step,
// run once by whichever comes first of the button, a close of the popup and
// the 350-update countdown. Collecting raises the displayed coins and the
// local energy, asks for a fresh record, reports to analytics, flies the
// amounts to the HUD and closes the popup through its notification. The
// popup owns the view; the view owns its model and its font manager, and its
// labels and button belong to its display list.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/KSGenericPopupContainer.h"

#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
}  // namespace zobrin

namespace kestova {

class GenericRewardWidgetView : public zobrin::KSGenericPopupContainerView {
public:
    static constexpr const char* kViewName = "GenericRewardWidgetView";
    static constexpr const char* kFontConfig = "GenericRewardFontConfig.json";
    static constexpr const char* kCloseNotification = "GenericRewardWidget::ClosePopup";
    static constexpr int kAutoCloseFrames = 350;
    static constexpr int kRewardTextCount = 5;

    explicit GenericRewardWidgetView(const std::string& name);

    void OnInitcompleted() override;
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void ArrangeLayoutObjects();
    // The hosting popup's close action: collects first.
    void HandleBackButton();
    // The collect step, once.
    void CloseAction(engine::Object* rewardDictionary);

    zobrin::KSBMFontLabel* GetRewardText(int number) const;  // 1 to 5
    zobrin::KSButton* GetClaimButton() const { return claimRewardButton; }
    int GetAutoCloseFrames() const { return autoCloseFrames; }
    bool GetAutoCloseActive() const { return autoCloseActive; }
    bool GetRewardCollected() const { return rewardCollected; }

private:
    engine::Dictionary* RewardDict() const;

    zobrin::KSBMFontLabel* rewardTexts[kRewardTextCount] = {};  // the display list's
    zobrin::KSButton* claimRewardButton = nullptr;
    int autoCloseFrames = kAutoCloseFrames;
    bool autoCloseActive = false;
    bool rewardCollected = false;
};

}  // namespace kestova
