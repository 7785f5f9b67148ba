// The collectibles of one set as a vertical scroller of CollectibleView
// tiles, in the set's order, each in the state the player's record gives it:
// "souvenirs" says placed (2) or collected (1, or 3 and up), otherwise a
// count above 0 in "collectibles" says collected. The container ticks a
// collectible as placed and resets the set, in the record in memory only
// (saving is the owner's business), and passes taps and press-and-holds on
// collected pictures to its delegate (not owned). The collectible ids are
// borrowed from the set's value object; the scroller and the tiles belong
// to the container's widget tree.
#pragma once

#include "engine/Array.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "quests/CollectibleView.h"

#include <cstdint>
#include <map>
#include <string>

namespace lvb {

// Holds only the layout the owner adds.
class CollectiblesContainerModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class CollectibleContainerViewDelegate {
public:
    virtual void OnCollectibleTap(std::string id) = 0;
    virtual void OnCollectibleTouched(std::string id) = 0;

protected:
    ~CollectibleContainerViewDelegate() = default;
};

class CollectibleContainerView : public zobrin::KSWidgetView, public CollectibleViewDelegate {
public:
    static constexpr const char* kOldSchemeAssetId = "LVB_C_OLD";
    static constexpr const char* kDefaultScrollerLayout = "CollectibleScroller_layout_widget";
    static constexpr const char* kTileLayout = "CollectibleHOIconWidget_layout_widget";

    // A set of the old scheme: its pictures lie in the shared old pack.
    CollectibleContainerView(const std::string& name, engine::Array* collectibleIds);
    // A current set; null ids are the set's "collectibles", taken when the tiles are built.
    CollectibleContainerView(const std::string& name, const std::string& setTitle,
                             engine::Array* collectibleIds);
    ~CollectibleContainerView() override;

    void SetDelegate(CollectibleContainerViewDelegate* delegate) { m_delegate = delegate; }
    // Only before the container's layout is loaded.
    void SetScrollerLayout(const std::string& layout) { m_scrollerLayout = layout; }

    // Every tile's state and both counts again from the player's record.
    void SetCollectiblesState();
    // Placed: "souvenirs" becomes "2" when it has the id, else "collectibles"
    // becomes "1" when it has it.
    void SetTick(const std::string& id);
    // Missing for a collectible of another set (or before the tiles exist).
    CollectibleState GetCollectibleState(const std::string& id) const;
    // Each recounts first. An empty set counts as all placed.
    bool CheckAllPlaced();
    bool CheckIfAnyPlaced();
    bool CheckIfAnyCollected();
    // Every tile missing and every "souvenirs" entry of the set "0".
    void ResetCollectibleStates();

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // "VTileScroller" becomes the scroller with one tile per collectible.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnImageTapped(std::string id) override;
    void OnImageTouched(std::string id) override;

    // ---- State, for owners and tests ----
    int32_t GetPlacedCount() const { return m_placedCount; }
    int32_t GetCollectedCount() const { return m_collectedCount; }
    zobrin::KSTileScroller* GetScroller() const { return m_scroller; }
    // The first tile of the id, or null.
    CollectibleView* GetCollectibleView(const std::string& id) const;
    engine::Array* GetCollectibleIds() const { return m_collectibleIds; }
    const std::string& GetSetTitle() const { return m_setTitle; }

private:
    int32_t m_placedCount = 0;
    int32_t m_collectedCount = 0;
    zobrin::KSTileScroller* m_scroller = nullptr;
    engine::Array* m_collectibleIds = nullptr;
    std::map<std::string, CollectibleView*> m_views;
    CollectibleContainerViewDelegate* m_delegate = nullptr;
    std::string m_setTitle;
    std::string m_scrollerLayout;
};

}  // namespace lvb
