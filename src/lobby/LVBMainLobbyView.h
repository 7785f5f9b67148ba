// The bingo product's main lobby: the casino lobby's view and model with the
// room scroller, the hourly-bonus widget, the gift-center badge, the Facebook
// and invite buttons, the gift and leaderboard tutorial hands and the
// featured-room bubble. The screen stays the casino's MainLobby.
// Ownership: the objects the layout builds belong to the view's display list;
// the widget registry owns the embedded controllers; the kept fields are
// plain references into the display list.
#pragma once

#include "lobby/MainLobby.h"

#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {
class KSGenericIconsController;
class KSIconsContainerView;
}  // namespace kestova

namespace lvb {

class FeaturedRoomBubbleWidgetView;

class LVBMainLobbyModel : public kestova::MainLobbyModel {
public:
    // No music of its own (the factory names it); the lobby's animation file.
    LVBMainLobbyModel();
    ~LVBMainLobbyModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class LVBMainLobbyView : public kestova::MainLobbyView {
public:
    static constexpr const char* kGiftBtnTapped = "OnGiftBtnTapped";
    static constexpr const char* kHandAnimationStart = "OnHandAnimationStart";
    static constexpr const char* kUpdateGiftCenterNotification = "UpdateGiftCenterNotification";
    static constexpr const char* kGiftCenterClosed = "GiftCenterClosed";
    static constexpr const char* kLBBtnTapped = "LBBtnTapped";
    static constexpr const char* kLBAnimationStart = "LBAnimationStart";
    static constexpr const char* kRankUpCompleted = "LEADERBOARD_RANK_UP_COMPLETED";
    static constexpr const char* kSurfacingShownKey = "leaderBoardSurfacingShown";

    // Launches a sub-lobby's one machine directly; reads the Facebook state.
    LVBMainLobbyView();
    ~LVBMainLobbyView() override;

    // Extra layouts, first-visit downloads, return-visit daily bonus or rank-up.
    void OnInitcompleted() override;
    void OnViewLoad() override;
    void OnViewUnload() override;
    // The casino lobby's update, then the room scroller's refresh.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Always the model's music, looping, without the casino checks.
    void PlayBgMusic() override;
    // The lobby enters at once: no reveal here.
    bool CheckAndTriggerFeatureReveal() override { return true; }
    // The casino fade, touching the volume only while "AudioMusic" is on.
    void FadeBGM(float targetVolume, int frames) override;

    void OnLeaderboardClose(engine::Object* sender);
    void UpdateGiftCenterNotification(engine::Object* sender = nullptr);
    void OnGiftBtnTapped(engine::Object* sender = nullptr);
    void OnHandAnimationStart(engine::Object* sender = nullptr);
    void OnGiftCenterClosed(engine::Object* sender = nullptr);
    void LbBtnTapped(engine::Object* sender = nullptr);
    void LbHandAnimationStart(engine::Object* sender = nullptr);
    void AddRoomAvailablBubbleWidget();
    void RemoveRoomAvailablBubbleWidget();
    void HandleFBSyncInMainLobbyView();
    void SwitchFbButtonView();
    void UpdateHBView();
    void HandleWatchAdButton();
    void HandleRewardPopupClose();
    void DisableBackbutton();

    // What the layout built (null when it did not).
    zobrin::KSWidgetView* GetHourlyBonusWidget() const { return m_hourlyBonusWidget; }
    zobrin::KSButton* GetFbButton() const { return m_fbButton; }
    zobrin::KSButton* GetInviteButton() const { return m_inviteButton; }
    zobrin::ZBRBasicObject* GetFbButtonAnim() const { return m_fbButtonAnim; }
    zobrin::ZBRBasicObject* GetInviteButtonAnim() const { return m_inviteButtonAnim; }
    zobrin::ZBRBasicObject* GetLbHand() const { return m_lbHand; }
    zobrin::ZBRBasicObject* GetLbSpeechBubble() const { return m_lbSpeechBubble; }
    zobrin::KSBMFontLabel* GetFbRewardLabel() const { return m_fbRewardLabel; }
    zobrin::KSBMFontLabel* GetGiftCountLabel() const { return m_giftCountLabel; }
    FeaturedRoomBubbleWidgetView* GetFeaturedRoomBubble() const { return m_featuredRoomBubble; }
    bool GetFbConnected() const { return m_fbConnected; }
    kestova::KSGenericIconsController* GetMachineIconController() const { return m_machineIconController; }
    kestova::KSIconsContainerView* GetMachineIconsView() const { return m_machineIconsView; }

private:
    zobrin::ZBRDrawable* CreateLobbyButton(engine::String* frameName, const zobrin::layoutData& entry,
                                           bool animated, zobrin::KSButton*& field, bool visible);
    zobrin::ZBRBasicObject* CreateButtonAnimation(engine::String* frameName, const zobrin::layoutData& entry,
                                                  bool animated, bool visible);
    zobrin::ZBRBasicObject* CreateHiddenSprite(engine::String* frameName, const zobrin::layoutData& entry,
                                               bool animated);
    zobrin::ZBRDrawable* CreateRoomScroller(const zobrin::layoutData& entry);
    zobrin::ZBRDrawable* CreateHourlyBonusWidget(const zobrin::layoutData& entry);
    void CreateFeaturedRoomBubble(const zobrin::layoutData& entry);
    void ShowLayoutObject(const char* name, bool shown);
    void StartObserving();
    void StopObserving();
    bool WatchAdOffered() const;
    // "FeaturedBubble_" + the featured room's map; empty without one.
    std::string FeaturedBubbleName() const;
    void FadeStep(engine::Object* value);
    void FadeDone();

    zobrin::KSWidgetView* m_hourlyBonusWidget = nullptr;
    zobrin::KSButton* m_fbButton = nullptr;
    zobrin::KSButton* m_inviteButton = nullptr;
    zobrin::ZBRBasicObject* m_fbButtonAnim = nullptr;
    zobrin::ZBRBasicObject* m_inviteButtonAnim = nullptr;
    zobrin::ZBRBasicObject* m_lbHand = nullptr;
    zobrin::ZBRBasicObject* m_lbSpeechBubble = nullptr;
    zobrin::KSBMFontLabel* m_fbRewardLabel = nullptr;
    zobrin::KSBMFontLabel* m_giftCountLabel = nullptr;
    FeaturedRoomBubbleWidgetView* m_featuredRoomBubble = nullptr;
    bool m_fbConnected = false;
    kestova::KSGenericIconsController* m_machineIconController = nullptr;
    kestova::KSIconsContainerView* m_machineIconsView = nullptr;
    bool m_observing = false;
    bool m_awaitingRankUp = false;
    float m_fadeTarget = 0;
};

}  // namespace lvb
