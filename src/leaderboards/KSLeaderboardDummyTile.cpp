/*
 * Builds the tile from a single layout entry, "LeaderboardItemBg", whose animation is stopped so
 * that it stays on one frame. The method adds the background to the display list itself and
 * answers null for it, as for other entries.
 */
#include "leaderboards/KSLeaderboardDummyTile.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"

namespace kestova {

zobrin::ZBRDrawable* KSLeaderboardDummyTileView::CreateCustomObject(engine::String* frameName,
                                                                    const zobrin::layoutData& entry,
                                                                    bool animated) {
    if (entry.name != "LeaderboardItemBg") return nullptr;
    auto* background = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    background->SetAnimated(false);
    background->SetFrame(2);
    addDisplayChild(background);
    return nullptr;
}

}  // namespace kestova
