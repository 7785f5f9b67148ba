// The summary of the collectibles tab: a vertical scroller with one
// CollectiblesRoomTile per collectible set, in the sets' sheet order, each
// counting the set's collectibles the player has found (a "souvenirs" value
// of 1 or more, placed or only collected). Built once from the set list and
// the player's record; the owner builds a new panel to recount. A tile's tap
// reaches the delegate (not owned) with the tile's name, the set's title
// followed by "_new". The sets belong to the product delegate; the scroller
// and the tiles to the panel's widget tree.
#pragma once

#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "quests/CollectiblesRoomTile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lvb {

class CollectibleSetVO;

class CollectibleRoomPanelModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class CollectiblesRoomPanelViewDelegate {
public:
    virtual void OnImageTapped(std::string name) = 0;

protected:
    ~CollectiblesRoomPanelViewDelegate() = default;
};

class CollectiblesRoomPanelView : public zobrin::KSWidgetPanel, public CollectiblesRoomTileDelegate {
public:
    static constexpr const char* kTileSuffix = "_new";
    static constexpr const char* kScrollerLayout = "CollectibleRoomScroller_layout_widget";
    static constexpr const char* kTileLayout = "CollectibleRoomLayout_layout_widget";

    CollectiblesRoomPanelView(const std::string& name, std::vector<CollectibleSetVO*> sets);
    ~CollectiblesRoomPanelView() override;

    void SetDelegate(CollectiblesRoomPanelViewDelegate* delegate) { m_delegate = delegate; }
    // How many of the titled set's collectibles have a "souvenirs" value of
    // 1 or more; 0 when the flag is 0 or less, or no set has the title.
    int32_t GetTotalCollectiblesPlaced(const std::string& title, int32_t flag);

    void OnViewUnload() override {}
    // "VTileScroller" becomes the scroller with one tile per set.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // From a tile: passed on to the delegate.
    void OnImageTapped(std::string name) override;

    // ---- State, for owners and tests ----
    const std::vector<CollectibleSetVO*>& GetSets() const { return m_sets; }
    CollectiblesRoomPanelViewDelegate* GetDelegate() const { return m_delegate; }
    zobrin::KSTileScroller* GetScroller() const { return m_scroller; }
    // The tiles in set order.
    const std::vector<CollectiblesRoomTile*>& GetTiles() const { return m_tiles; }

private:
    std::vector<CollectibleSetVO*> m_sets;
    zobrin::KSTileScroller* m_scroller = nullptr;
    CollectiblesRoomPanelViewDelegate* m_delegate = nullptr;
    std::vector<CollectiblesRoomTile*> m_tiles;
};

}  // namespace lvb
