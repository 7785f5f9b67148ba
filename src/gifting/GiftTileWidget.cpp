/*
 * Builds one gift's tile from its layout and turns a press on its send or request button into a
 * popup request. Each layout entry goes through CreateCustomObject, which picks the text for it by
 * index from the widget model's list, so the model must be set before the layout is built. The
 * buttons share one callback, and the name of the pressed button decides the popup's mode.
 */
#include "gifting/GiftTileWidget.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "gifting/NBGiftingManager.h"
#include "net/assets/RemoteImageWidget.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

using ItemModel = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

// A static empty list, so that Item can return a reference even when there is no model.
const std::vector<std::string>& NoItem() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

GiftTileWidget::GiftTileWidget(const std::string& widgetId) : KSWidgetView(widgetId), KSTile("A") {
    LoadFontConfig(kFontConfig, "");
}

const std::vector<std::string>& GiftTileWidget::Item() const {
    auto* item = GetModel<ItemModel>();
    return item ? item->value : NoItem();
}

// An index past the end gives an empty text, so a short item leaves blanks and is never read out
// of range.
std::string GiftTileWidget::ItemText(size_t index) const {
    const std::vector<std::string>& item = Item();
    return index < item.size() ? item[index] : std::string();
}

zobrin::ZBRDrawable* GiftTileWidget::CreateCustomObject(engine::String* frameName,
                                                        const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    if (type == "Bg") {
        // The background's size is the tile's size: an entry of 300 by 200 makes GetWidth 150 and
        // GetHeight 110.
        tileHeight = static_cast<int32_t>(entry.h);
        tileWidth = static_cast<int32_t>(entry.w);
        addDisplayChild(zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
    } else if (type == "Label") {
        if (entry.name == "Title")
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(ItemText(0), frameName, entry);
        else if (entry.name == "Description")
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(ItemText(1), frameName, entry);
    } else if (type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        if (entry.name == "SendButton" || entry.name == "RequestButton") {
            // ButtonClick casts its argument to a button and reads the name, so the callback has
            // to pass the button itself.
            button->SetCallback(this, engine::callfuncO_selector(&GiftTileWidget::ButtonClick));
            button->ReturnSelf();
            (entry.name == "SendButton" ? sendButton : requestButton) = button;
        }
        addDisplayChild(button);
        AddToInteractiveList(button);
    } else if (type == "Holder") {
        auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
        zobrin::RemoteImageWidget* picture =
            product ? product->SetRemoteImageWidget(ItemText(0), ItemText(2), entry, false, nullptr)
                    : nullptr;
        if (picture) AddWidget(picture);
    }
    return nullptr;
}

void GiftTileWidget::ButtonClick(engine::Object* pressed) {
    auto* button = dynamic_cast<zobrin::KSButton*>(pressed);
    if (!button) return;
    const std::string name = button->getName();
    const char* mode = name == "SendButton" ? "send" : name == "RequestButton" ? "request" : nullptr;
    if (!mode) return;
    // For a gift type "giftBox" with value "500", the send button asks for
    // "SendGiftPopup:send:giftBox:500".
    kestova::KSGame::GetInstance()->LoadPopup(
        std::string("SendGiftPopup:") + mode + ":" + ItemText(3) + ":" + ItemText(4), false, false, nullptr);
    NBGiftingManager::GetInstance()->UpdateAppRequests();
}

}  // namespace lvb
