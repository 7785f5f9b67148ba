// The collectibles tab of the inventory popup: the room panel, one tile per
// collectible set, where a tile's tap opens the bonus game of the room that
// pays the set; or, in its place, the overview of one set, until its
// back-to-summary button brings a fresh room panel back. A tap naming an
// unknown set, a set no room pays or a room the catalogue lacks is ignored.
// Both views are child widgets, so the panel's widget map owns them; the
// sets belong to the product delegate.
#pragma once

#include "framework/display/layoutData.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleSetView.h"
#include "quests/CollectiblesRoomPanelView.h"
#include "store/InventoryKSWidgetView.h"

#include <string>

namespace whitelabel {

class CollectiblePanel : public InventoryKSWidgetView,
                         public lvb::CollectibleSetViewDelegate,
                         public lvb::CollectiblesRoomPanelViewDelegate,
                         public zobrin::KSAssetDownloadNotificationDelegate {
public:
    explicit CollectiblePanel(const std::string& name) : InventoryKSWidgetView(name) {}

    // A "Holder" entry places the set overview and builds the room panel;
    // other entries create nothing.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // A name with "_new" is a room tile: its set's bonus game opens over the
    // inventory. Any other name is a set title: its overview replaces the
    // room panel.
    void OnImageTapped(std::string name) override;
    void OnBackToSummaryClicked() override;

    // The panel does not follow the packs it asks for.
    void Status(std::string, int) override {}
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}

    lvb::CollectiblesRoomPanelView* GetRoomPanel() const { return m_roomPanel; }
    lvb::CollectibleSetView* GetSetView() const { return m_setView; }
    const zobrin::layoutData& GetHolderEntry() const { return m_holder; }

private:
    void BuildRoomPanel();
    void PlayBonusGame(const std::string& setId);
    void ShowSetOverview(const std::string& setId);

    lvb::CollectibleSetView* m_setView = nullptr;
    lvb::CollectiblesRoomPanelView* m_roomPanel = nullptr;
    zobrin::layoutData m_holder;
};

}  // namespace whitelabel
