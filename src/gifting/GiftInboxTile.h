// One row of the gift center's inbox: the sender's picture and name, the
// request's message, the gift's icon, and a collect button for a gift a
// friend sent or help and delete buttons for a gift a friend asked for. The
// request is the gifting manager's. The scroller owns the row.
#pragma once

#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "gifting/FBAppRequestDetailVO.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace lvb {

class GiftInboxTile : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    // Holds a reference to the request while it lives: a tap may come after
    // the manager let the request go, before the list is rebuilt.
    explicit GiftInboxTile(FBAppRequestDetailVO* request);
    ~GiftInboxTile() override;
    GiftInboxTile(const GiftInboxTile&) = delete;
    GiftInboxTile& operator=(const GiftInboxTile&) = delete;

    void OnInitcompleted() override {}
    void OnViewLoad() override;
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    int32_t GetWidth() override { return tileWidth; }
    int32_t GetHeight() override { return tileHeight; }

    void HelpButtonClicked(engine::Object* = nullptr);
    void CollectButtonClicked(engine::Object* = nullptr);
    void DeleteButtonClicked(engine::Object* = nullptr);
    zobrin::KSButton* GetButton(const std::string& name) const;

private:
    zobrin::KSButton* AddButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                engine::SEL_CallFuncO callback);

    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    FBAppRequestDetailVO* request;  // one reference
    bool loaded = false;
};

}  // namespace lvb
