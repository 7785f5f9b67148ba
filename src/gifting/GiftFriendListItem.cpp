/*
 * Builds one friend's row from its layout and keeps its tick in step with the selection. The
 * friend comes from the widget's model, so the model must be set before the layout is built. A tap
 * goes through ToggleTick, which checks the limit, flips the frame and tells the delegate; SetTick
 * comes from the list's side and tells nobody.
 */
#include "gifting/GiftFriendListItem.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "gifting/FriendPicture.h"
#include "gifting/NBGiftingManager.h"
#include "net/assets/RemoteImageWidget.h"

#include <string_view>

namespace lvb {

GiftFriendListItem::GiftFriendListItem(const std::string& friendId, GiftFriendListItemDelegate* delegate)
    : KSWidgetView(friendId), KSTile(kTileType), delegate(delegate) {}

FBUserDetailVO* GiftFriendListItem::Friend() const {
    auto* reference = GetModel<zobrin::KSGenericWidgetReferenceModel<FBUserDetailVO>>();
    return reference ? reference->value : nullptr;
}

zobrin::ZBRDrawable* GiftFriendListItem::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool animated) {
    FBUserDetailVO* user = Friend();
    if (!user) return nullptr;
    // Compared as views: a list asks this of every entry of every row.
    const std::string_view type = entry.type;
    const std::string_view name = entry.name;
    if (type == "Rect" && name == "BaseRect") {
        // The tile's size is half the layout's: an entry 300 wide gives a row width of 150. Until
        // this entry is met, GetWidth and GetHeight return 0.
        rowWidth = static_cast<int32_t>(entry.w / 2);
        rowHeight = static_cast<int32_t>(entry.h / 2);
    } else if (type == "Profile") {
        addDisplayChild(zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
        if (zobrin::RemoteImageWidget* picture = FriendPicture::Create(user->id, entry))
            addDisplayChild(picture);
    } else if (type == "Animation" && name == "SendTick") {
        tick = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        tick->SetAnimated(false);
        // Applies a frame that SetTick stored before the button existed.
        tick->SetFrame(tickFrame);
        tick->SetCallback(this, engine::callfuncO_selector(&GiftFriendListItem::ToggleTick));
        addDisplayChild(tick);
        AddToInteractiveList(tick);
    } else if (type == "Label") {
        // Every label in the row's layout shows the friend's name, whatever the entry is called.
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(user->name, frameName, entry);
    }
    return nullptr;
}

void GiftFriendListItem::ToggleTick(engine::Object*) {
    FBUserDetailVO* user = Friend();
    if (!tick || !user) return;
    const int frame = tick->GetFrame();
    const size_t selected = NBGiftingManager::GetInstance()->GetSelectedFriends()->count();
    const int32_t limit = delegate ? delegate->GetSelectLimit() : 0;
    // Only ticking is limited. With a limit of 4 and 4 selected, a tap on an unticked row does
    // nothing, while a ticked row can still be cleared. Without a delegate the limit is 0, so no
    // row can be ticked.
    if (frame == 1 && selected >= static_cast<size_t>(static_cast<uint32_t>(limit))) return;
    tick->SetFrame(1 - frame);
    // Here frame is the value before the flip, so 1 means the row has just been ticked.
    if (delegate) delegate->OnFriendSelect(frame == 1, user);
}

void GiftFriendListItem::SetTick(int32_t frame) {
    tickFrame = frame;
    if (tick) tick->SetFrame(frame);
}

}  // namespace lvb
