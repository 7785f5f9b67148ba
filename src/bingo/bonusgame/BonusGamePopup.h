// The bonus game of a bingo room: a picture with hidden places into which the
// player drags the collectibles (or puzzle pieces) of the room's set; with
// every one placed, the collect button pays the room's collectible reward
// through a hashed save on the server outbox (BonusGameSaves). Two kinds, chosen by the room's
// "bonusGameType": "collectible" (a zoomable picture) and "puzzle". The picture comes from the set's asset
// pack and is awaited, frame by frame, until the pack is ready. The popup queue and then the screen stack own
// the popup; its views belong to its display list; it owns its copies of the holder and scroller entries and
// the placed-collectibles dictionary. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/display/MagicEmitter.h"
#include "framework/display/layoutData.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "framework/ui/widgets/SpeechBubbleView.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleContainerView.h"

#include "bingo/bonusgame/DragAndDropView.h"
#include "bingo/bonusgame/HiddenImageHolderView.h"

#include <memory>
#include <string>

namespace zobrin {
class KSButton;
class KSWidgetPanel;
class ZBRBasicObject;
}  // namespace zobrin

namespace lvb {

class CollectibleDescriptionView;

enum CollectibleDragState { kDragNone = 0, kDragIdle = 1, kDragging = 2 };

class BonusGamePopup : public zobrin::KSPopupScreen,
                       public CollectibleContainerViewDelegate,
                       private HiddenImageHolderViewDelegate,
                       private DragAndDropDelegate,
                       public zobrin::KSAssetDownloadNotificationDelegate,
                       public MagicEmiterDelegate,
                       public zobrin::SpeechBubbleDelegate {
public:
    static constexpr const char* kHiddenObjectPrefix = "FG_HiddenObject:";
    static constexpr const char* kTutorialPrefix = "BG_Tutorial:";
    static constexpr const char* kPuzzlePrefix = "FG_Puzzle:";
    static constexpr const char* kHiddenObjectLayout = "CollectibleHiddenObjectPopup";
    static constexpr const char* kPuzzleLayout = "PuzzlePopup";
    static constexpr const char* kQueueName = "BonusGame";
    static constexpr const char* kSaveMethod = "User.saveCollectibleSet";
    static constexpr const char* kRefreshNotification = "KSUserDataManager::RefreshUserDataSucess";
    // A pack is ready once downloaded and unpacked.
    static constexpr int kAssetReady = 4;

    explicit BonusGamePopup(std::string setId);
    ~BonusGamePopup() override;

    // ---- Screen ----
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Nothing while collecting; saves the placements made, then closes.
    void ClosePopUp() override;
    // The close button's callback.
    void CloseButtonClicked(engine::Object* unused);

    // ---- Picture ----
    void Status(std::string assetId, int status) override;
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}
    void PlacePuzzles();
    void AddImageToHolder(HiddenImageHolderView* view, const std::string& layoutPath,
                          const zobrin::layoutData& entry);
    void InfoTween();

    // ---- Play ----
    void OnCollectibleTap(std::string) override {}
    void OnCollectibleTouched(std::string id) override;
    void DescBackButtonClicked(engine::Object* unused);
    CollectibleDragState GetCollectibleDragState() const { return m_dragState; }
    void SetCollectibleDragState(CollectibleDragState state);
    void ShowDescription(const std::string& id);
    void RemoveDescription();

    // ---- Reward ----
    void CollectReward(engine::Object* unused);
    void SaveBingoRewardsSuccess(engine::Object* reply);
    void SaveBingoRewardsFail(engine::Object* failure);
    // The save's first try ended unsettled: the spinner goes, the outbox
    // sends the save again.
    void SaveBingoRewardsWaiting();
    void RefreshUserDataAfterSaving(engine::Object* unused);
    void OnTweenComplete(std::string name) override;
    void ShowSpeechView();
    void OnSpeechBubbleButtonClick(std::string name) override;

    // ---- State ----
    const std::string& GetSetId() const { return m_setId; }
    const std::string& GetKind() const { return m_kind; }
    const std::string& GetSelectedId() const { return m_selectedId; }
    const std::string& GetSetAssetId() const { return m_setAssetId; }
    float GetDragScale() const { return m_dragScale; }
    bool GetPictureLoaded() const { return m_pictureLoaded; }
    bool GetCollecting() const { return m_collecting; }
    bool GetHintPulse() const { return m_hintPulse; }
    engine::Dictionary* GetPlacedCollectibles() const { return m_placed; }
    CollectibleContainerView* GetScroller() const { return m_scroller; }
    HiddenImageHolderView* GetPictureView() const { return m_picture; }
    DragAndDropView* GetDragView() const { return m_dragView; }
    CollectibleDescriptionView* GetDescriptionView() const { return m_description; }
    zobrin::KSButton* GetCollectButton() const { return m_collectButton; }
    zobrin::KSButton* GetBackButton() const { return m_backButton; }
    zobrin::ZBRBasicObject* GetCollectAnimation() const { return m_collectAnim; }
    zobrin::ZBRBasicObject* GetPictureLoader() const { return m_pictureLoader; }
    zobrin::ZBRBasicObject* GetSetLoader() const { return m_setLoader; }
    zobrin::ZBRBasicObject* GetZoomHint() const { return m_zoomHint; }
    zobrin::SpeechBubbleView* GetSpeechBubble() const { return m_speechBubble; }
    zobrin::KSWidgetPanel* GetPicturePanel() const { return m_picturePanel; }
    zobrin::KSWidgetPanel* GetDescriptionPanel() const { return m_descriptionPanel; }

    // Tween callbacks.
    void InfoTweenStep(engine::Object* value);
    void InfoTweenBack();
    void InfoTweenEnd();
    void SpeechBubbleScaleStep(engine::Object* value);

private:
    // HiddenImageHolderViewDelegate and DragAndDropDelegate.
    void HiddenImageHandleCollision(std::string id) override;
    void TouchMoveAtX() override {}
    void TouchEndAtX() override;
    void TouchEnd() override;

    // The completion display: collect button on, its animation and the result animation.
    void ShowCompletion();
    // The picture's layout path for the kind ("_PuzzleWidget" or "_HOWidget").
    std::string PictureLayoutPath(bool puzzle) const;
    void HideLoaders();
    void ScaleInSpeechBubble();
    // The "BonusGame" spinner of the reward save, hidden once.
    void HideSpinnerOnce();
    // The room record's reward name ("collectibleReward"), or empty.
    std::string RewardName() const;

    std::string m_setId;
    std::string m_selectedId;
    std::string m_kind = "collectibles";
    std::string m_setAssetId;
    float m_dragScale = 1.0f;
    bool m_pictureLoaded = false;
    bool m_hintPulse = false;
    bool m_tutorialTouch = false;
    bool m_collecting = false;
    bool m_observingRefresh = false;
    bool m_spinnerShown = false;             // the reward save's, until it is hidden
    engine::Dictionary* m_placed = nullptr;  // one reference
    // One reference: the placements the waiting reward save pays for, given
    // back to m_placed when the server refuses the save.
    engine::Dictionary* m_placedInSave = nullptr;
    engine::Array* m_watchedAssetIds = nullptr;  // one reference
    std::unique_ptr<zobrin::layoutData> m_holderEntry;
    std::unique_ptr<zobrin::layoutData> m_scrollerEntry;
    // The display list's.
    zobrin::ZBRBasicObject* m_collectAnim = nullptr;
    zobrin::SpeechBubbleView* m_speechBubble = nullptr;
    zobrin::KSWidgetPanel* m_picturePanel = nullptr;
    DragAndDropView* m_dragView = nullptr;
    zobrin::ZBRBasicObject* m_pictureLoader = nullptr;
    zobrin::ZBRBasicObject* m_zoomHint = nullptr;
    zobrin::ZBRBasicObject* m_setLoader = nullptr;
    zobrin::PlatformFontAssetManager m_fonts;
    zobrin::KSButton* m_collectButton = nullptr;
    // Owned until a description first shows it (the display list's from then on).
    zobrin::KSButton* m_backButton = nullptr;
    bool m_backButtonShown = false;
    CollectibleContainerView* m_scroller = nullptr;
    CollectibleDescriptionView* m_description = nullptr;
    HiddenImageHolderView* m_picture = nullptr;
    CollectibleDragState m_dragState = kDragNone;
    zobrin::KSWidgetPanel* m_descriptionPanel = nullptr;
};

}  // namespace lvb
