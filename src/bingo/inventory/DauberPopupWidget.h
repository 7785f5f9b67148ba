// The custom dauber tab of the bingo inventory popup: the preview of the
// current dauber, the row of daub colours and a scroller with one tile per
// row of "customDaubs". It is the delegate of the colours and of the tiles:
// a colour is stored in the record, pushed to a running bingo game, saved
// and re-tints every picture; an item made current takes the "ACTIVE" mark
// from the previous one and changes the preview. Main thread only.
#pragma once

#include "bingo/inventory/DauberColorsWidget.h"
#include "bingo/inventory/DauberItemWidget.h"
#include "bingo/inventory/MyDauberWidget.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "store/InventoryKSWidgetView.h"

#include <map>
#include <string>

namespace engine {
class Array;
}  // namespace engine

namespace lvb {

class DauberPopupWidgetModel : public zobrin::KSWidgetModel {
public:
    // The sheet's items in row order and the record's current daub icon.
    DauberPopupWidgetModel();
    ~DauberPopupWidgetModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // Of CustomDaubItemVO, held by the model.
    engine::Array* GetDauberList() const { return m_dauberList; }
    const std::string& GetCurrentDaubIconId() const { return m_currentDaubIconId; }
    void ChangeCurrentDaubIcon(const std::string& id) { m_currentDaubIconId = id; }

private:
    engine::Array* m_dauberList = nullptr;
    std::string m_currentDaubIconId;
};

class DauberPopupWidgetView : public whitelabel::InventoryKSWidgetView,
                              public DauberColorsWidgetViewDelegate,
                              public DauberItemWidgetViewDelegate {
public:
    static constexpr const char* kFonts = "ProfileFontConfig.json";

    // Loads the dauber icon sheet into the frame and texture caches.
    explicit DauberPopupWidgetView(const std::string& name);
    ~DauberPopupWidgetView() override;

    // "MyDauber" the preview, "DauberColors" the colours, a "VTileScroller" the items.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // One tile per item, into the scroller.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The widget's four-component tint stays callable beside the colour id.
    using whitelabel::InventoryKSWidgetView::SetColor;
    void SetColor(const std::string& colourId) override;
    // Into the record, to a running game, saved.
    void SetAsCurrentDaubColor(const std::string& colourId);
    void SetDaub(const std::string& id, const std::string& name) override;
    DauberItemWidgetView* GetTileOf(const std::string& id) override;

    const std::map<std::string, DauberItemWidgetView*>& GetTiles() const { return m_tiles; }
    zobrin::KSTileScroller* GetItemsScroller() const { return m_itemsScroller; }
    MyDauberWidgetView* GetPreview() const { return m_preview; }
    DauberColorsWidgetView* GetColours() const { return m_colours; }

private:
    std::map<std::string, DauberItemWidgetView*> m_tiles;
    zobrin::KSTileScroller* m_itemsScroller = nullptr;
    MyDauberWidgetView* m_preview = nullptr;
    DauberColorsWidgetView* m_colours = nullptr;
};

}  // namespace lvb
