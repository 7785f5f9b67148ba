// One tab of the gift center, claim or send, built from its own layout: the
// list of gift tiles, the text of how many gifts can still be claimed or
// sent, claim all or send all, the two tab buttons and the invite buttons.
// It drives claim all and the self-claiming reward tiles one tile at a time.
// The gift tab widget owns it as a child widget; it owns its tile scroller
// (and through it the tiles and their models) and its buttons and labels
// through its display list. The model lists only point to tile models.
// Main thread only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "gifting/KSGiftTileModel.h"
#include "gifting/KSGiftingDataVO.h"
#include "rewards/system/KSRewardingSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class KSTileScroller;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSRewardTileModel;

class KSGiftTabWidgetView : public zobrin::KSWidgetView, public KSRewardingSystem::KSRewardingClaimHandler {
public:
    static constexpr const char* kClaimTabId = "KSGiftClaimTabWidget";
    static constexpr const char* kSendTabId = "KSGiftSendTabWidget";
    static constexpr const char* kFontConfig = "KSGiftingSystemFontConfig.json";
    static constexpr const char* kTileScrollerLayout = "KSGiftTileScroller_layout_widget";
    static constexpr const char* kScrollBarLayout = "KSGiftScrollbarWidget_layout_widget";
    static constexpr const char* kPlacement = "GiftingCenter";
    static constexpr const char* kEmptyText = "Invite more friends to receive more gifts!";
    static constexpr const char* kDefaultInviteMessage = "Invite your friends!";
    static constexpr const char* kClosedNotification = "GiftCenterClosed";
    static constexpr const char* kBadgeNotification = "UpdateGiftCenterNotification";

    // The parent (the gift tab widget) is the target of the tab buttons.
    KSGiftTabWidgetView(engine::Object* parent, const std::string& widgetId);
    ~KSGiftTabWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    // Tells the lobby the gift center closed and its badge may have changed.
    void OnViewUnload() override;
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void HandleRewardCollection(engine::Dictionary* custom) override;

    // Texts, counts and buttons brought up to date; after a claim all the
    // currency flies from the claim-all button (the summary's, else the
    // default gift's).
    void RefreshUI(bool refreshTiles, bool afterClaimAll, engine::Dictionary* summary);
    void UpdateText();
    std::string ClaimText();
    std::string SendText();

    // Button callbacks.
    void ClaimAll(engine::Object* sender);
    void SendAll(engine::Object* sender);
    void FbInvite(engine::Object* sender);

    // ---- The lists ----
    // Makes the tile of the type and appends it to the list; false only for
    // a friend's send tile left out because the friend already got the gift.
    bool AddTile(int type, int index, bool lazy, engine::Object* record);
    void AddClaimList();
    void AddSendList();
    // The gift type against which friends are tested.
    void UpdateType();

    // ---- State, for the widget and tests ----
    bool IsClaimTab() const;
    bool GetIsListEmpty() const { return isListEmpty; }
    bool GetIsFbLoggedIn() const { return isFbLoggedIn; }
    bool GetIsClaimAllPending() const { return isClaimAllPending; }
    bool GetIsClaimAllFromButton() const { return isClaimAllFromButton; }
    int64_t GetClaimCount() const { return claimCount; }
    zobrin::KSTileScroller* GetTileScroller() const { return tileScroller; }
    const std::string& GetCurrentSentType() const { return currentSentType; }
    const std::vector<KSRewardTileModel*>& GetClaimAllTileModels() const { return claimAllTileModels; }
    const std::vector<KSRewardTileModel*>& GetAutoClaimTileModels() const { return autoClaimTileModels; }
    // The tiles made, in list order (the scroller owns them).
    const std::vector<zobrin::KSWidgetView*>& GetTiles() const { return tiles; }
    zobrin::KSButton* GetButton(const std::string& name) const;
    zobrin::KSBMFontLabel* GetLabel(const std::string& name) const;
    zobrin::ZBRBasicObject* GetBadge() const { return badge; }

private:
    zobrin::KSButton* AddButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                engine::Object* target, engine::SEL_CallFuncO callback);
    zobrin::KSBMFontLabel* AddLabel(const std::string& text, engine::String* frameName,
                                    const zobrin::layoutData& entry);
    void MakeTileScroller(const zobrin::layoutData& entry);
    void MakeScrollBar(const zobrin::layoutData& entry);
    int64_t CountClaimable() const;
    int64_t RemainingClaims() const;
    int64_t RemainingSends() const;
    int64_t UnclaimedRewards() const;
    bool CanClaimAll() const;
    void FlyCurrency(engine::Dictionary* summary);
    // The walk of one model list; true when it reached the end.
    bool WalkClaims(std::vector<KSRewardTileModel*>& models, bool afterClaimAll);
    void Disable(const std::string& name);
    void Enable(const std::string& name);
    void Show(const std::string& name, bool visible);

    engine::Object* parentWidget;  // not owned
    bool isListEmpty = false;
    bool isFbLoggedIn = false;
    bool isClaimAllPending = false;
    bool isClaimAllFromButton = false;
    int64_t claimCount = 0;
    zobrin::KSTileScroller* tileScroller = nullptr;  // a child widget
    std::string claimTextTemplate;
    std::string sendTextTemplate;
    std::vector<KSRewardTileModel*> claimAllTileModels;
    std::vector<KSRewardTileModel*> autoClaimTileModels;
    std::string currentSentType;
    std::vector<zobrin::KSWidgetView*> tiles;
    // While the send list is built: the gift friends are tested against and
    // the gift their tiles offer (one reference each).
    KSGiftingDataVO* listTestedGift = nullptr;
    KSGiftingDataVO* listOfferedGift = nullptr;
    std::map<std::string, zobrin::KSButton*> buttons;
    std::map<std::string, zobrin::KSBMFontLabel*> labels;
    zobrin::ZBRBasicObject* badge = nullptr;
};

}  // namespace kestova
