/*
 * Builds one inbox row from an app request and passes its button taps to the gifting manager.
 * OnViewLoad loads the layout once, and CreateCustomObject then picks the parts that suit the
 * request: its action type decides between a collect button and the help and delete buttons. The
 * row keeps its own reference to the request from constructor to destructor, and the button
 * handlers pass on the request's id, not the record.
 */
#include "gifting/GiftInboxTile.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "gifting/FriendPicture.h"
#include "gifting/GiftTileWidget.h"
#include "gifting/NBGiftingManager.h"
#include "net/assets/RemoteImageWidget.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

// Both kinds have a picture looked up by the gift's value; other gift types leave the icon holder
// empty.
bool IsCollectible(const std::string& type) {
    return type == "collectibles" || type == "randomCollectibles";
}

}  // namespace

// A null request is allowed: the widget id is then empty, no layout entry is built and the button
// handlers do nothing.
GiftInboxTile::GiftInboxTile(FBAppRequestDetailVO* request)
    : KSWidgetView(request ? request->request_id : std::string()), KSTile("A"), request(request) {
    if (request) request->retain();
}

GiftInboxTile::~GiftInboxTile() {
    // Gives back the reference taken in the constructor.
    engine::safeRelease(request);
}

void GiftInboxTile::OnViewLoad() {
    if (loaded) return;  // placed once by the scroller
    loaded = true;
    LoadFontConfig(GiftTileWidget::kFontConfig, "");
    LoadLayout("InboxGiftTile_layout_widget", 1);
}

zobrin::KSButton* GiftInboxTile::AddButton(engine::String* frameName, const zobrin::layoutData& entry,
                                           bool animated, engine::SEL_CallFuncO callback) {
    // The button goes into both the display list and the interactive list, and its callback is set
    // on this tile, so the handler must be a GiftInboxTile method.
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

zobrin::KSButton* GiftInboxTile::GetButton(const std::string& name) const {
    return GetLayoutObjectByName<zobrin::KSButton>(name);
}

zobrin::ZBRDrawable* GiftInboxTile::CreateCustomObject(engine::String* frameName,
                                                       const zobrin::layoutData& entry, bool animated) {
    if (!request) return nullptr;
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    // The request must come with its requestData, and with a gift for the icon and help entries,
    // which read the gift's type and value.
    const FBGiftDataVO* gift = request->requestData->gift;
    // At most one of the two flags is true. A request with any other action type still shows its
    // picture and labels but gets no buttons.
    const bool sent = request->requestData->action_type == "send";
    const bool asked = request->requestData->action_type == "request";
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (type == "Rect" && name == "BaseRect") {
        // The layout is in double size: an entry 400 by 120 gives a tile of 200 by 60. The icon
        // below is halved the same way.
        tileWidth = static_cast<int32_t>(entry.w / 2);
        tileHeight = static_cast<int32_t>(entry.h / 2);
    } else if (type == "Rect" && name == "IconHolder") {
        // The picture is the product's for the gift's collectible, never the
        // path the sender wrote; an unknown collectible shows none.
        const std::string path = product && IsCollectible(gift->type)
                                     ? product->GetCollectibleImagePath(gift->value)
                                     : std::string();
        if (!path.empty()) {
            auto* icon = new zobrin::RemoteImageWidget("giftIcon" + gift->name, false);
            icon->InitWithLayoutData(entry);
            icon->InitializeWithLocalImage(gift->value, path, entry.w / 2, entry.h / 2);
            AddWidget(icon);
        }
    } else if (type == "Profile" && name == "ProfileImage") {
        auto* frame = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(frame);
        // No picture may come back, and the row then shows the frame alone.
        if (zobrin::RemoteImageWidget* picture = FriendPicture::Create(request->id, entry))
            addDisplayChild(picture);
        return frame;
    } else if (type == "Label" && name == "NameLbl") {
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(request->name, frameName, entry);
    } else if (type == "Label" && name == "GiftDesc") {
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(request->message, frameName, entry);
    } else if (type == "Button" && name == "CollectCellBtn" && sent) {
        return AddButton(frameName, entry, animated,
                         engine::callfuncO_selector(&GiftInboxTile::CollectButtonClicked));
    } else if (type == "Button" && name == "HelpCellBtn" && asked) {
        zobrin::KSButton* help = AddButton(frameName, entry, animated,
                                           engine::callfuncO_selector(&GiftInboxTile::HelpButtonClicked));
        // Helping with a collectible must leave the player one: holding 1 disables the button,
        // holding 2 leaves it enabled. Without the product delegate the count is unknown, so the
        // button is disabled too. Other gift types, randomCollectibles included, are not checked.
        if (gift->type == "collectibles" &&
            (!product || product->AvailableCountInUserBlob(gift->type, gift->value) <= 1))
            help->DisableButton();
        return help;
    } else if (type == "Button" && name == "DeleteBtn" && asked) {
        return AddButton(frameName, entry, animated,
                         engine::callfuncO_selector(&GiftInboxTile::DeleteButtonClicked));
    }
    return nullptr;
}

void GiftInboxTile::CollectButtonClicked(engine::Object*) {
    if (!request) return;
    // The strings are copied before the collect call and no member is read after it, so the popup
    // step still works if collecting leads to this row being removed.
    const std::string requestId = request->request_id;
    const std::string type = request->requestData->gift->type;
    const std::string value = request->requestData->gift->value;
    NBGiftingManager::GetInstance()->CollectAppRequest(requestId);
    // Only a named collectible opens its detail popup, with the value as the part after the colon;
    // a randomCollectibles gift opens none.
    if (type == "collectibles")
        kestova::KSGame::GetInstance()->LoadPopup("SouvenirDetail:" + value, true, false, nullptr);
}

void GiftInboxTile::HelpButtonClicked(engine::Object*) {
    if (request) NBGiftingManager::GetInstance()->SendRequestedGift(request->request_id);
}

void GiftInboxTile::DeleteButtonClicked(engine::Object*) {
    if (request) NBGiftingManager::GetInstance()->DeleteAppRequest(request->request_id);
}

}  // namespace lvb
