// One tile of the gift center's claim and send lists: built from
// "KSGiftTileWidget_layout_widget", it shows its model's offer, hands its
// button presses to the model and answers the rewarding system's claim, the
// gifting system's send, request and collect, and the invitation share by
// showing what is still possible. The tab view creates it; the tile owns its
// model, and its buttons, tags and pictures through its display list. A tile
// going away is forgotten by the gifting and rewarding systems and the share
// sheet, so a late answer reaches nobody. Main thread only.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "gifting/KSGiftTileModel.h"
#include "gifting/KSGiftingSystem.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/sharing/ActionSheetShareLinkDelegate.h"

#include <map>
#include <string>

namespace zobrin {
class KSButton;
class RemoteImageWidget;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSGiftTileWidget : public zobrin::KSWidgetView,
                         public zobrin::KSTile,
                         public KSRewardingSystem::KSRewardingClaimHandler,
                         public KSGiftingSystem::KSGiftingDataRefreshHandler,
                         public ActionSheetShareLinkDelegate {
public:
    static constexpr const char* kTileType = "A";
    static constexpr const char* kSendIconPath = "Assets/GiftIcons/GiftBox.png";
    // Friends' pictures, below the documents folder's "Assets" and "Download".
    static constexpr const char* kPictureFolder = "KSGifting";

    KSGiftTileWidget(KSGiftType_ type, const std::string& widgetId);
    ~KSGiftTileWidget() override;

    void OnInitcompleted() override { RefreshUI(); }
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    void RefreshChildUI() override { RefreshUI(); }

    void HandleRewardCollection(engine::Dictionary* custom) override;
    void HandleGiftingCollection() override;
    void HandleGiftingSendData() override { ShowSentState(); }
    void HandleGiftingRequestData() override { ShowSentState(); }
    // The invitation share's outcome.
    void SharedSuccessfully() override;
    void SharedCanceled() override {}

    // Button callbacks.
    void FBConnect(engine::Object* sender);
    void ClaimGift(engine::Object* sender);
    void SendGift(engine::Object* sender);

    void RefreshUI();

    KSGiftType_ GetGiftType() const { return giftType; }
    bool IsClaimTile() const;
    // What the layout built, by entry name; null when none.
    zobrin::KSButton* GetButton(const std::string& name) const;
    zobrin::ZBRBasicObject* GetTag(const std::string& name) const;
    zobrin::ZBRBasicObject* GetIcon(const std::string& name) const;
    zobrin::RemoteImageWidget* GetRewardIcon() const { return rewardIcon; }
    zobrin::RemoteImageWidget* GetFriendPicture() const { return friendPicture; }
    zobrin::ZBRBasicObject* GetPicturePlaceholder() const { return picturePlaceholder; }
    const std::string& GetMessageText() const { return messageText; }
    const std::string& GetRewardText() const { return rewardText; }

private:
    zobrin::ZBRDrawable* MakeButton(engine::String* frameName, const zobrin::layoutData& entry,
                                    bool animated);
    zobrin::ZBRDrawable* MakeRewardIcon(const zobrin::layoutData& entry);
    zobrin::ZBRDrawable* MakeFriendPicture(engine::String* frameName, const zobrin::layoutData& entry,
                                           bool animated);
    zobrin::ZBRBasicObject* MakePlain(engine::String* frameName, const zobrin::layoutData& entry,
                                      bool animated, bool visible);
    // The button's callback for this tile's type; null when the type has none.
    engine::SEL_CallFuncO ButtonCallback(const std::string& name) const;
    bool IconBelongs(const std::string& name) const;
    void ShowSentState();
    void ShowClaimedState();
    void PlayCollectEffect();
    void Disable(const std::string& name);
    void Enable(const std::string& name);
    void Show(const std::string& name, bool visible);

    KSGiftType_ giftType;
    std::map<std::string, zobrin::KSButton*> buttons;     // the display list owns them
    std::map<std::string, zobrin::ZBRBasicObject*> tags;  // the same
    std::map<std::string, zobrin::ZBRBasicObject*> icons;
    zobrin::RemoteImageWidget* rewardIcon = nullptr;  // a child widget
    zobrin::RemoteImageWidget* friendPicture = nullptr;
    zobrin::ZBRBasicObject* picturePlaceholder = nullptr;
    std::string messageText;
    std::string rewardText;
    // A share was started from this tile: its outcome may still come.
    bool shareStarted = false;
};

}  // namespace kestova
