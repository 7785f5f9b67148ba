// A second level-up popup: the level badge zooms in, bursts stars and flies
// onto its place while the popup fades in; then the title bounces in, the
// amounts zoom in and the collect button, an optional share toggle and an
// optional free-coins offer come alive. The rewards go to the delegate once
// (collect, free-coins action or, without a collect button, by themselves);
// the popup credits nothing. The product does not show it; a creator builds
// it with its amounts and queues it. The popup queue and then the screen
// stack own it; its display list owns the layout objects, the badge, the
// share toggle and the free-coins view; the widget registry owns the
// free-coins controller; the popup owns its font manager and reward sets.
// Main thread only.
#pragma once

#include "framework/ui/text/PlatformFontAssetManager.h"
#include "rewards/freecoins/GetFreeCoinsWidgetInteractionDelegate.h"
#include "rewards/levelup/KSLevelAnimationDelegate.h"
#include "rewards/levelup/KSLevelUp.h"
#include "rewards/levelup/RewardDrawableSet.h"
#include "support/sharing/ActionSheetShareDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class ActionSheetShareWidget;
class GetFreeCoinsWidgetController;
class KSBMFontLabel;
class KSButton;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSLevelAnimation;

class KSLevelUpPopUp : public KSLevelUp,
                       public KSLevelAnimationDelegate,
                       public zobrin::GetFreeCoinsWidgetInteractionDelegate,
                       public zobrin::ActionSheetShareDelegate {
public:
    static const std::string _rewardPrimary;
    static const std::string _rewardSecondary;
    static const std::string _rewardTertiary;
    static constexpr const char* kLayoutName = "KSLevelUpPopup";
    static constexpr const char* kBadgeLayoutName = "KSLevelUpAnim";
    static constexpr const char* kFontConfigFile = "LevelUpFontConfig.json";
    static constexpr const char* kShareConfigId = "level_up";
    static constexpr const char* kFreeCoinsSource = "level_up";
    static constexpr int kCloseFrames = 30;
    static constexpr int kAutoCloseFrames = 200;

    KSLevelUpPopUp(KSLevelUpPopUpDelegate* delegate, int64_t level, int64_t primary,
                   const std::string& shareText, bool hideFreeCoinsWhenFacebookLoggedIn);
    KSLevelUpPopUp(KSLevelUpPopUpDelegate* delegate, int64_t level, int64_t primary, int64_t secondary,
                   const std::string& shareText);
    KSLevelUpPopUp() = default;
    ~KSLevelUpPopUp() override;

    // ---- Share toggle ----
    void ShareStatusChanged(bool shared) override;
    void ShareCancelled() override;
    void ShareSuccessful() override;
    // ---- Badge ----
    void BadgeTranslationStarting() override;
    void BadgeTranslatingUpdate(double value) override;
    void BadgeTranslationComplete() override;
    // ---- Free-coins offer ----
    void FreeCoinsActionTriggered() override;

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // ---- Collecting and the sequence ----
    void CollectBtnPressed(engine::Object* sender = nullptr);
    void CollectReward();
    void AutoCollectReward();
    void AdvanceToNextState();
    void UpdateObjectsForState(engine::Object* value);
    int64_t GetCurrentLevel() { return getLevel(); }

    // ---- State ----
    int GetPopupState() const { return m_popupState; }
    bool GetRewardCollected() const { return m_rewardCollected; }
    bool GetHasSecondaryReward() const { return m_hasSecondaryReward; }
    bool GetHideFreeCoinsWhenFacebookLoggedIn() const { return m_hideFreeCoinsWhenFacebookLoggedIn; }
    const std::string& GetShareText() const { return m_shareText; }
    zobrin::KSButton* GetCollectButton() const { return m_collectButton; }
    zobrin::ActionSheetShareWidget* GetShareWidget() const { return m_shareWidget; }
    zobrin::ZBRBasicObject* GetTitle() const { return m_title; }
    const RewardDrawableSet* GetPrimarySet() const { return m_primarySet.get(); }
    const RewardDrawableSet* GetSecondarySet() const { return m_secondarySet.get(); }
    const std::vector<zobrin::ZBRDrawable*>& GetFadeInObjects() const { return m_fadeInObjects; }
    KSLevelAnimation* GetLevelAnimation() const { return m_levelAnimation; }
    zobrin::GetFreeCoinsWidgetController* GetFreeCoinsController() const { return m_freeCoinsController; }

private:
    // Hands the amounts over once; false when nothing was handed.
    bool HandOver(engine::Point primary, engine::Point secondary, engine::Point tertiary);
    void CloseAfter(int frames);
    zobrin::KSBMFontLabel* CreateRewardLabel(engine::String* frameName, const zobrin::layoutData& entry,
                                             int64_t amount, RewardDrawableSet& set);
    engine::Point CollectButtonCentre() const;
    engine::Point PrimarySymbolCentre() const;
    engine::Point SecondarySymbolCentre() const;

    bool m_rewardCollected = false;
    bool m_hasSecondaryReward = false;
    bool m_hideFreeCoinsWhenFacebookLoggedIn = false;
    std::string m_shareText;
    // The display list's (or the registry's, for the controller).
    zobrin::KSButton* m_collectButton = nullptr;
    zobrin::ActionSheetShareWidget* m_shareWidget = nullptr;
    zobrin::ZBRBasicObject* m_title = nullptr;
    KSLevelAnimation* m_levelAnimation = nullptr;
    zobrin::GetFreeCoinsWidgetController* m_freeCoinsController = nullptr;
    std::unique_ptr<RewardDrawableSet> m_primarySet;
    std::unique_ptr<RewardDrawableSet> m_secondarySet;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    std::vector<zobrin::ZBRDrawable*> m_fadeInObjects;
    int m_popupState = 0;
};

}  // namespace kestova
