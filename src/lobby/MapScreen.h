// A bingo room map: the rooms of one map sheet standing as tiles on a
// vertically scrolling map of alternating page backgrounds. The screen plays
// the map's music, keeps each map's scroll position between visits (held by
// the product delegate), pans once over the whole map on the first visit of
// a run and then starts the map tutorial once per install, points at the
// next room to unlock and at the featured room that became ready to play
// with bubbles that come and go, and queues the leaderboard rank-up when one
// is due. The screen stack owns the screen; the screen's display list owns
// the scroller, which owns the tiles through its pages; the tile array holds
// one more reference to each tile. While it is the product delegate's
// current map, the delegate holds a plain pointer that the screen clears.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/controls/KSTile.h"

#include <cstdint>
#include <string>

namespace engine {
class Array;
}  // namespace engine

namespace zobrin {
class KSTileScroller;
}  // namespace zobrin

namespace kestova {
class MapVO;
}  // namespace kestova

namespace lvb {

class MapScreen : public zobrin::KSInteractiveScreen, public zobrin::KSTileScrollerPageDelegate {
public:
    static constexpr const char* kWisteraMapName = "Island";
    static constexpr const char* kLumbraMapName = "Lumbra";
    static constexpr const char* kScrollerObject = "VTileScroller";
    static constexpr const char* kTutorialKey = "WisteraTutorial";
    static constexpr int kPanFrames = 300;
    // Frames a bubble stays up before it hides until the next drag.
    static constexpr int kBubbleFrames = 150;
    // The HUD's strip at the top of the screen takes the touches there.
    static constexpr int kHudStrip = 46;

    MapScreen(const std::string& mapName, const std::string& mapSheet, bool tutorial);
    ~MapScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void ScreenRevealed() override;
    void Update(int64_t dt) override;
    // The screen, then the HUD.
    void Draw() override;
    // Below the HUD strip to the screen's touch list; every touch to the HUD.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void HandleBackButton() override;
    // Only the scroller object is built.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The next page's background, alternating between the map's two.
    void AddedNewPageInScroller() override;

    void AddMapTileToScroller();
    void PanningComplete();
    // Asks every tile, in tile order, to refresh its room icon; nothing
    // before the tiles exist.
    void RefreshMapIcons();

    const std::string& GetMapName() const { return m_mapName; }
    const std::string& GetMapSheetName() const { return m_mapSheet; }
    bool GetTutorial() const { return m_tutorial; }
    zobrin::KSTileScroller* GetScroller() const { return m_scroller; }
    // The tiles, MapTileView each, in the order they were added.
    engine::Array* GetTiles() const { return m_tiles; }
    int GetPageToggle() const { return m_pageToggle; }
    bool GetPanning() const { return m_panning; }
    bool GetQuestBubbleShown() const { return m_questBubbleShown; }
    int GetQuestBubbleFrames() const { return m_questBubbleFrames; }
    bool GetReadyBubbleShown() const { return m_readyBubbleShown; }
    int GetReadyBubbleFrames() const { return m_readyBubbleFrames; }

private:
    bool IsWistera() const { return m_mapName == kWisteraMapName; }
    bool IsFirstVisit() const;
    void AddPageBackground(int number);
    void TriggerScreenEvent();
    void ShowReadyBubbleIfDue();
    void CheckRankUp();
    void ForgetAsCurrentMap();

    std::string m_mapName;
    std::string m_mapSheet;
    bool m_tutorial;
    bool m_panning = false;
    bool m_questBubbleShown = false;
    int m_questBubbleFrames = 0;
    bool m_readyBubbleShown = false;
    int m_readyBubbleFrames = 0;
    engine::Array* m_tiles;                      // one reference
    kestova::MapVO* m_placeholderRow = nullptr;  // one reference, for its tile's model
    int m_pageToggle = 0;
    zobrin::KSTileScroller* m_scroller = nullptr;  // in the display list
};

}  // namespace lvb
