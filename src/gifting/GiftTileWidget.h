// One item of the gift center's Gifts tab: title, description, picture and
// the send and request buttons, which open the gift center again on its
// Sent or Request tab for the item. The item's five texts (title,
// description, picture path, gift type, gift value) are its model's. The
// scroller owns the tile through its display list.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace lvb {

class GiftTileWidget : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    static constexpr const char* kFontConfig = "GiftingFontConfig.json";

    // The id is "GiftWidget:" followed by the item's gift type.
    explicit GiftTileWidget(const std::string& widgetId);

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    int32_t GetWidth() override { return tileWidth / 2; }
    int32_t GetHeight() override { return tileHeight / 2 + 10; }

    void ButtonClick(engine::Object* button);
    zobrin::KSButton* GetSendButton() const { return sendButton; }
    zobrin::KSButton* GetRequestButton() const { return requestButton; }

private:
    const std::vector<std::string>& Item() const;
    std::string ItemText(size_t index) const;

    zobrin::KSButton* sendButton = nullptr;  // in the display list
    zobrin::KSButton* requestButton = nullptr;
    int32_t tileHeight = 0;
    int32_t tileWidth = 0;
};

}  // namespace lvb
