// Tile scroller layout: tile types from a layout file, tiles placed in rows
// and columns, pages opened when the view's length (or the advance length) is
// full, fit and centring, page culling with lazy building one tile per frame
// in the engine's frame loop, pinned rows of vertical lists, page lookups,
// backgrounds and refreshing, and refused tiles.
#include "framework/ui/controls/KSTileScroller.h"

#include "support/TileTestViews.h"
#include "support/UITestScene.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::RecordingTile;
using zobrin::KSTilePage;
using zobrin::KSTileScroller;
using zobrin::kTileScrollerHorizontal;
using zobrin::kTileScrollerVertical;
using zobrin::TileScrollerType;

class KSTileScrollerTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
        stage = zbrtest::WidgetStage::Start();
    }
    void TearDown() override {
        zbrtest::WidgetStage::Stop();
        UITestScene::TearDown();
    }

    static KSTileScroller* Create(TileScrollerType type, int w, int h) {
        return zbrtest::MakeTileScroller(type, w, h);
    }
    static void AddType(KSTileScroller* scroller, const std::string& name, const std::vector<int>& offsets,
                        int w, int h) {
        zbrtest::AddTileType(scroller, name, offsets, w, h);
    }
    void Add(KSTileScroller* scroller) {
        stage->Root()->AddWidget(scroller);
        stage->Root()->AddToInteractiveList(scroller);
    }
    static std::vector<RecordingTile*> AddTiles(KSTileScroller* scroller, int count, const std::string& type,
                                                zobrin::KSTileScrollerPageDelegate* delegate = nullptr) {
        std::vector<RecordingTile*> tiles = zbrtest::AddRecordingTiles(scroller, count, type, delegate);
        EXPECT_EQ(tiles.size(), static_cast<size_t>(count));
        return tiles;
    }
    static KSTilePage* Page(KSTileScroller* scroller, size_t n) {
        return scroller->GetPageHolder()->GetPages().at(n);
    }
    static int Built(const std::vector<RecordingTile*>& tiles) {
        int built = 0;
        for (RecordingTile* tile : tiles) built += tile->built ? 1 : 0;
        return built;
    }

    zbrtest::WidgetStage* stage = nullptr;
};

TEST_F(KSTileScrollerTest, HorizontalTilesFillColumnsAndOpenAPageWhenThePageLengthIsReached) {
    struct Case {
        int advanceOffset;
        int columnsPerPage;
    };
    for (const Case& c : {Case{0, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.advanceOffset);
        KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
        AddType(scroller, "Icon", {10, 60}, 100, 50);
        if (c.advanceOffset) scroller->EnableUseAdvanceOffsetForPaggingLimit(c.advanceOffset);
        Add(scroller);
        zbrtest::CountingPageDelegate delegate;
        std::vector<RecordingTile*> tiles = AddTiles(scroller, 8, "Icon", &delegate);

        const size_t pages = 4 / c.columnsPerPage + 1;
        ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), pages);
        EXPECT_EQ(delegate.pages, static_cast<int>(pages) - 1);
        for (int i = 0; i < 8; ++i) {
            const int column = i / 2;
            KSTilePage* page = Page(scroller, static_cast<size_t>(column / c.columnsPerPage));
            EXPECT_EQ(page->GetWidget(tiles[i]->GetWidgetId()), tiles[i]) << i;
            EXPECT_EQ(tiles[i]->GetOrigin().x, (column % c.columnsPerPage) * 100) << i;
            EXPECT_EQ(tiles[i]->GetOrigin().y, i % 2 ? 60 : 10) << i;
        }
        for (size_t n = 0; n < pages; ++n) {
            const int start = static_cast<int>(n) * c.columnsPerPage * 100;
            EXPECT_EQ(Page(scroller, n)->GetScrollMinLimit(), start);
            EXPECT_EQ(Page(scroller, n)->GetOrigin().x, start);
            EXPECT_EQ(Page(scroller, n)->GetWidgetId(), "TilePage" + std::to_string(n));
        }
        EXPECT_EQ(scroller->GetContentLength(), 400);
        EXPECT_EQ(scroller->GetPageHolder()->GetScrollMaxLimit(), 400);
        stage->Root()->RemoveWidget(scroller);
    }
}

TEST_F(KSTileScrollerTest, AFewTilesStayInPageZeroAndThePartColumnCounts) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "Icon", {10, 60}, 100, 50);
    Add(scroller);
    zbrtest::CountingPageDelegate delegate;
    AddTiles(scroller, 3, "Icon", &delegate);
    EXPECT_EQ(scroller->GetPageHolder()->GetPages().size(), 1u);
    EXPECT_EQ(delegate.pages, 0);
    EXPECT_EQ(scroller->GetContentLength(), 100);
    EXPECT_EQ(scroller->GetPageHolder()->GetScrollMaxLimit(), 200);
    EXPECT_EQ(Page(scroller, 0)->GetScrollMaxLimit(), 200);
    EXPECT_TRUE(scroller->GetContentFits());
}

TEST_F(KSTileScrollerTest, VerticalRowsFillEachPageFromItsTop) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {20}, 200, 80);
    Add(scroller);
    zbrtest::CountingPageDelegate delegate;
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 6, "Row", &delegate);
    EXPECT_EQ(tiles[0]->GetOrigin().y, 320);
    EXPECT_EQ(tiles[1]->GetOrigin().y, 240);
    EXPECT_EQ(tiles[4]->GetOrigin().y, 0);
    EXPECT_EQ(tiles[0]->GetOrigin().x, 20);
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 2u);
    EXPECT_EQ(delegate.pages, 1);
    EXPECT_EQ(Page(scroller, 1)->GetScrollMinLimit(), -400);
    EXPECT_EQ(Page(scroller, 1)->GetOrigin().y, -400);
    EXPECT_EQ(Page(scroller, 1)->GetWidget(tiles[5]->GetWidgetId()), tiles[5]);
    EXPECT_EQ(tiles[5]->GetOrigin().y, 320);
    EXPECT_EQ(scroller->GetPageHolder()->GetScrollMaxLimit(), -480);
}

TEST_F(KSTileScrollerTest, ContentThatFitsStaysPutOrIsCentred) {
    struct Case {
        const char* name;
        TileScrollerType type;
        int tiles;
        bool centred;
        int scrollMin, scrollExtent, holderOrigin;
    };
    const Case cases[] = {
        {"horizontal", kTileScrollerHorizontal, 2, false, 0, 200, 0},
        {"horizontal centred", kTileScrollerHorizontal, 2, true, 50, 250, 50},
        {"vertical", kTileScrollerVertical, 1, false, 0, -100, 0},
        {"vertical centred", kTileScrollerVertical, 1, true, -150, -250, -150},
        // Longer than the view: centring does not apply and the extent is the view's.
        {"horizontal long", kTileScrollerHorizontal, 5, true, 0, 300, 0},
        {"vertical long", kTileScrollerVertical, 5, true, 0, -400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KSTileScroller* scroller = Create(c.type, 300, 400);
        AddType(scroller, "T", {0}, 100, 100);
        if (c.centred) scroller->EnableCenterAlignment();
        Add(scroller);
        AddTiles(scroller, c.tiles, "T");
        EXPECT_EQ(scroller->GetScrollMin(), c.scrollMin);
        EXPECT_EQ(scroller->GetScrollExtent(), c.scrollExtent);
        const engine::Point origin = scroller->GetPageHolder()->GetOrigin();
        EXPECT_EQ(c.type == kTileScrollerHorizontal ? origin.x : origin.y, c.holderOrigin);
        EXPECT_EQ(scroller->GetContentFits(), c.tiles < 4);
        stage->Root()->RemoveWidget(scroller);
    }
}

TEST_F(KSTileScrollerTest, ContentGrowingPastTheViewDropsTheCentring) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "T", {0}, 100, 100);
    scroller->EnableCenterAlignment();
    Add(scroller);
    AddTiles(scroller, 1, "T");
    EXPECT_EQ(scroller->GetPageHolder()->GetOrigin().x, 100);
    AddTiles(scroller, 3, "T");
    EXPECT_FALSE(scroller->GetContentFits());
    EXPECT_EQ(scroller->GetScrollMin(), 0);
    EXPECT_EQ(scroller->GetPageHolder()->GetOrigin().x, 0);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0);
}

TEST_F(KSTileScrollerTest, ALayoutFileRegistersTileTypesAndTheTouchArea) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 200);
    scroller->LoadLayout("widgets/TileScroller_layout_widget", 0);
    EXPECT_EQ(scroller->GetLayoutObjectCount(), 0) << "the entries build nothing";
    const auto& types = scroller->GetTileTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.at("Icon").GetOffsets(), (std::vector<int32_t>{10, 60}));
    EXPECT_EQ(types.at("Icon").GetWidth(), 100);
    EXPECT_EQ(types.at("Icon").GetHeight(), 50);
    EXPECT_EQ(types.at("WideBanner").GetOffsets(), (std::vector<int32_t>{10}));
    EXPECT_EQ(types.at("WideBanner").GetWidth(), 200);
    Add(scroller);
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 8, "Icon");
    // Longer than the view: the end bound comes from the 280-wide touch area.
    EXPECT_EQ(scroller->GetScrollExtent(), 280);

    // A finger outside the touch area (below y 50) neither drags nor reaches a tile.
    zbrtest::FingerDown(50, 20);
    zbrtest::FingerMove(0, 20);
    zbrtest::FingerUp(0, 20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0);
    EXPECT_TRUE(tiles[0]->touches.empty());
    // Inside it, a tap reaches the tile under the finger.
    zbrtest::FingerDown(50, 70);
    zbrtest::FingerUp(50, 70);
    EXPECT_EQ(tiles[1]->touches, (std::vector<std::string>{"down", "up"}));
}

TEST_F(KSTileScrollerTest, TilesOfTheirOwnSizeAndMixedTypesInterleave) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 200);
    AddType(scroller, "Icon", {10, 60}, 100, 50);
    AddType(scroller, "Banner", {10}, 150, 100);
    Add(scroller);
    auto* icon = new RecordingTile("A", "Icon", 100, 50);
    auto* banner = new RecordingTile("B", "Banner", 150, 100, 120);
    auto* icon2 = new RecordingTile("C", "Icon", 100, 50);
    scroller->AddTileToscroller(icon, false, nullptr);
    scroller->AddTileToscroller(banner, false, nullptr);  // completes its own cycle: 120 long
    scroller->AddTileToscroller(icon2, false, nullptr);
    EXPECT_EQ(icon->GetOrigin().x, 0);
    EXPECT_EQ(banner->GetOrigin().x, 0);
    EXPECT_EQ(icon2->GetOrigin().x, 120);
    EXPECT_EQ(icon2->GetOrigin().y, 60);
    EXPECT_EQ(scroller->GetContentLength(), 220);
}

TEST_F(KSTileScrollerTest, RefusesViewsThatAreNotTilesOfAKnownType) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "Icon", {10}, 100, 50);
    Add(scroller);
    auto* plain = new zobrin::KSWidgetHolder("Plain");
    auto* stranger = new RecordingTile("Stranger", "Unknown", 10, 10);
    EXPECT_FALSE(scroller->AddTileToscroller(plain, false, nullptr));
    EXPECT_FALSE(scroller->AddTileToscroller(stranger, false, nullptr));
    EXPECT_FALSE(scroller->AddTileToscroller(nullptr, false, nullptr));
    EXPECT_EQ(Page(scroller, 0)->GetWidget("Plain"), nullptr);
    EXPECT_EQ(Page(scroller, 0)->GetWidget("Stranger"), nullptr);
    EXPECT_EQ(scroller->GetContentLength(), 0);
    plain->Destroy();
    stranger->Destroy();
}

TEST_F(KSTileScrollerTest, OnlyPagesNearTheViewAreDrawnAndEachBuildsOneTilePerFrame) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "Icon", {10, 60}, 100, 50);
    Add(scroller);
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 500, "Icon");
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 84u);
    EXPECT_EQ(Built(tiles), 0);

    // Page 0 is in view and page 1 starts at its right edge: both draw.
    zbrtest::RenderFrames(1);
    EXPECT_EQ(Built(tiles), 2);
    zbrtest::RenderFrames(5);
    EXPECT_EQ(Built(tiles), 12);
    EXPECT_FALSE(Page(scroller, 0)->GetLazyLoaded());
    zbrtest::RenderFrames(1);
    EXPECT_TRUE(Page(scroller, 0)->GetLazyLoaded());
    EXPECT_TRUE(Page(scroller, 1)->GetLazyLoaded());
    zbrtest::RenderFrames(10);
    EXPECT_EQ(Built(tiles), 12);
    EXPECT_TRUE(Page(scroller, 2)->GetHidden());
    EXPECT_EQ(tiles[12]->draws, 0);
    EXPECT_EQ(tiles[0]->draws, 17);

    // At the end the last three pages are in the window, the first ones not.
    scroller->SetScrollProgression(1, false);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -24700);
    EXPECT_TRUE(Page(scroller, 0)->GetHidden());
    EXPECT_TRUE(Page(scroller, 80)->GetHidden());
    for (size_t n : {81u, 82u, 83u}) EXPECT_FALSE(Page(scroller, n)->GetHidden()) << n;
    zbrtest::RenderFrames(7);
    EXPECT_EQ(Built(tiles), 12 + 6 + 6 + 2);
    EXPECT_TRUE(tiles[499]->built);
    EXPECT_FALSE(tiles[240]->built) << "pages never shown are never built";
    EXPECT_EQ(tiles[0]->draws, 17);
}

TEST_F(KSTileScrollerTest, ATileJoiningAPageThatHasStartedBuildingIsBuiltAtOnce) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "Icon", {10, 60}, 100, 50);
    Add(scroller);
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 2, "Icon");
    zbrtest::RenderFrames(3);
    ASSERT_TRUE(Page(scroller, 0)->GetLazyLoaded());
    // "Tile0999" sorts before the built ones in the page's index.
    RecordingTile* late = RecordingTile::Lazy("Tile0999", "Icon", 100, 50);
    scroller->AddTileToscroller(late, false, nullptr);
    EXPECT_TRUE(late->built);
}

TEST_F(KSTileScrollerTest, APinnedRowOfAVerticalListSticksToTheEdgeItWouldLeave) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {0}, 200, 80);
    Add(scroller);
    std::vector<RecordingTile*> tiles;
    for (int i = 0; i < 10; ++i) {
        RecordingTile* tile = RecordingTile::Lazy("Row" + std::to_string(i), "Row", 200, 80);
        scroller->AddTileToscroller(tile, i == 1 || i == 8, nullptr);
        tiles.push_back(tile);
    }
    RecordingTile* high = tiles[1];  // y 240 in page 0
    RecordingTile* low = tiles[8];   // y 80 in page 1, below the view at the start
    EXPECT_TRUE(high->built) << "pinned tiles start building when added";
    EXPECT_TRUE(high->GetInPlace());
    EXPECT_EQ(high->GetOrigin().y, 240);
    EXPECT_FALSE(low->GetInPlace());
    EXPECT_EQ(low->GetOrigin().y, 0) << "stuck to the bottom edge";

    // Scrolled up by 100: row 1's top would pass above 400.
    scroller->SetScrollProgression(0.25f, false);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 100);
    EXPECT_FALSE(high->GetInPlace());
    EXPECT_EQ(high->GetOrigin().y, 320);
    zbrtest::RenderFrames(1);
    EXPECT_EQ(high->overDraws, 1);
    EXPECT_EQ(low->overDraws, 1);
    EXPECT_EQ(tiles[0]->overDraws, 0);

    scroller->SetScrollProgression(1, false);
    EXPECT_TRUE(low->GetInPlace());
    EXPECT_EQ(low->GetOrigin().y, 80);
    scroller->SetScrollProgression(0, false);
    EXPECT_TRUE(high->GetInPlace());
    EXPECT_EQ(high->GetOrigin().y, 240);
}

TEST_F(KSTileScrollerTest, PageEndsAreLookedUpUpToTheLastCompletePage) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "T", {0}, 100, 100);
    Add(scroller);
    EXPECT_EQ(scroller->GetPageHolder()->GetPageScrollMaxLimit(0), 0) << "one page";
    AddTiles(scroller, 7, "T");
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 3u);
    const auto* holder = scroller->GetPageHolder();
    EXPECT_EQ(holder->GetPageScrollMaxLimit(0), 300);
    EXPECT_EQ(holder->GetPageScrollMaxLimit(1), 600);
    EXPECT_EQ(holder->GetPageScrollMaxLimit(5), 600);
    EXPECT_EQ(holder->GetPageScrollMaxLimit(-1), 0);
}

TEST_F(KSTileScrollerTest, BackgroundsJoinTheCurrentPageAndOnlyBuiltTilesAreRefreshed) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "T", {0}, 100, 100);
    Add(scroller);
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 12, "T");
    auto* background = new zobrin::KSWidgetHolder("Background");
    scroller->AddPageBackgroundToscroller(background);
    EXPECT_EQ(scroller->GetPageHolder()->GetCurrentPage(), Page(scroller, 4));
    EXPECT_EQ(Page(scroller, 4)->GetWidget("Background"), background);
    zobrin::ZBRInteractionHandler* touches = Page(scroller, 4)->GetZBRInteractionHandler();
    EXPECT_TRUE(touches == nullptr || touches->GetInteractionList().empty()) << "not touched";

    zbrtest::RenderFrames(4);  // pages 0 and 1 built
    scroller->RefreshChildUI();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tiles[i]->refreshes, i < 6 ? 1 : 0) << i;
}

}  // namespace

// A long list scrolled to its end: only the pages near the view build and
// update their rows; the rows left far behind stop being updated, and a tap
// reaches the row shown under the finger.
TEST_F(KSTileScrollerTest, ALongListUpdatesOnlyTheRowsNearTheViewAndTapsTheRowShown) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {20}, 200, 80);
    Add(scroller);
    std::vector<RecordingTile*> rows = AddTiles(scroller, 100, "Row");
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 21u);
    zbrtest::RenderFrames(10);
    for (int i = 0; i < 10; ++i) EXPECT_GT(rows[i]->updates, 0) << i;
    for (int i = 10; i < 100; ++i) EXPECT_EQ(rows[i]->updates, 0) << i;

    scroller->SetScrollProgression(1, false);
    zbrtest::RenderFrames(10);
    const int firstRowUpdates = rows[0]->updates;
    const int lastRowUpdates = rows[99]->updates;
    zbrtest::RenderFrames(5);
    EXPECT_EQ(rows[0]->updates, firstRowUpdates) << "far out of sight";
    EXPECT_EQ(rows[99]->updates, lastRowUpdates + 5);
    for (int i = 95; i < 100; ++i) EXPECT_TRUE(rows[i]->built) << i;
    EXPECT_FALSE(rows[50]->built) << "never near the view";

    // The row second from the bottom edge sits from 80 to 160 points up.
    EXPECT_TRUE(scroller->HandleTouchAtX(50, 100));
    scroller->HandleTouchEndAtX(50, 100);
    std::vector<size_t> touched;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i]->touches.empty()) touched.push_back(i);
    ASSERT_EQ(touched, std::vector<size_t>{98});
    EXPECT_EQ(rows[98]->touches, (std::vector<std::string>{"down", "up"}));
}
