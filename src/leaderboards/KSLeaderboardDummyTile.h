// A plain leaderboard tile: only the empty row background (frame 2). Nothing
// places it on a board yet.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

// Pairs a model that has no load or unload work with a view that draws only what
// CreateCustomObject builds from the layout. The view is also a tile and carries the layout data
// of its holder.
class KSLeaderboardDummyTileModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class KSLeaderboardDummyTileView : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    KSLeaderboardDummyTileView(const std::string& id, const std::string& tileType)
        : KSWidgetView(id), KSTile(tileType) {}

    // Answers a copy: changing the result leaves the tile as it is until the data is passed to the
    // setter.
    virtual zobrin::layoutData getLeaderboardTileHolderData() { return m_holderData; }
    virtual void setLeaderboardTileHolderData(const zobrin::layoutData& data) { m_holderData = data; }
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Width and height are both 0, so the tile's drawn size cannot be learned from them.
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

private:
    zobrin::layoutData m_holderData;
};

}  // namespace kestova
