// Tile scroller layout: tile types from a layout file, tiles placed in rows
// and columns, pages opened when the view's length (or the advance length) is
// full, fit and centring, page culling with lazy building one tile per frame
// in the engine's frame loop, pinned rows of vertical lists, page lookups,
// backgrounds and refreshing, refused tiles, and lists shown from a source
// (laid out as added tiles, filled a page at a time, replaced on the same
// pages).
#include "framework/ui/controls/KSTileScroller.h"

#include "framework/ui/widgets/KSWidgetModel.h"
#include "support/TileTestViews.h"
#include "support/UITestScene.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using zbrtest::RecordingTile;
using zobrin::KSTilePage;
using zobrin::KSTileScroller;
using zobrin::kTileScrollerHorizontal;
using zobrin::kTileScrollerVertical;
using zobrin::TileScrollerType;

// Shared set-up for the layout tests. A test creates a scroller, registers tile types, puts it on
// the stage, then adds tiles or shows a list, and reads pages, limits and origins directly. Frames
// are rendered where building, drawing or updating is the subject; layout itself needs none.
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
        // The count is checked here, so the tests can index the result up to `count` without
        // checking again.
        std::vector<RecordingTile*> tiles = zbrtest::AddRecordingTiles(scroller, count, type, delegate);
        EXPECT_EQ(tiles.size(), static_cast<size_t>(count));
        return tiles;
    }
    static KSTilePage* Page(KSTileScroller* scroller, size_t n) {
        // at() throws for a page that was not opened, which fails the test at that spot instead of
        // reading past the vector.
        return scroller->GetPageHolder()->GetPages().at(n);
    }
    static int Built(const std::vector<RecordingTile*>& tiles) {
        int built = 0;
        for (RecordingTile* tile : tiles) built += tile->built ? 1 : 0;
        return built;
    }

    zbrtest::WidgetStage* stage = nullptr;
};

// A list's source: one lazily built tile per entry, made when first asked
// for (or beforehand, with a size of its own) and kept with a reference of
// its own; it records the entries asked for, in order.
class RecordingSource final : public zobrin::KSTileScrollerSource {
public:
    explicit RecordingSource(std::string type) : type(std::move(type)) {}
    // Drops the source's own reference on each tile. The list goes on asking its source while it
    // scrolls, so the tests remove the scroller before the source leaves scope. Null slots are
    // entries that were never made.
    ~RecordingSource() {
        for (RecordingTile* tile : tiles)
            if (tile) tile->release();
    }
    zobrin::KSWidgetView* TileForEntry(size_t index) override {
        // Logged before the empty check, so an entry that yields no tile still counts as asked
        // for.
        asked.push_back(index);
        if (index < empty.size() && empty[index]) return nullptr;
        RecordingTile* tile = Make(index);
        // This extra reference is for the list to take over. A tile in use therefore counts 2, the
        // source's and the list's, and falls back to 1 when the list gives it up.
        tile->retain();
        return tile;
    }
    // Looks without creating: it adds no reference and no entry to the log, and returns null for a
    // tile not made yet. Through it a list can learn a tile's own size before asking for the tile.
    zobrin::KSTile* MadeTileForEntry(size_t index) override {
        return index < tiles.size() ? tiles[index] : nullptr;
    }
    // Makes the tile on the first call and returns the same one afterwards. Size and type count on
    // that first call alone, so a test that wants a special tile has to call this before the list
    // is shown. Sizes left at 0 mean the size of the type.
    RecordingTile* Make(size_t index, int ownWidth = 0, int ownHeight = 0, const std::string& ofType = "") {
        static int next = 1;  // ids unique in the process
        // Entries can be made in any order; the slots skipped on the way stay null.
        if (tiles.size() <= index) tiles.resize(index + 1, nullptr);
        if (!tiles[index]) {
            tiles[index] = new RecordingTile("Entry" + std::to_string(next++), ofType.empty() ? type : ofType,
                                             100, 50, ownWidth, ownHeight);
            tiles[index]->LazyInitWithModel(new zobrin::KSGenericWidgetModel<int>(0));
        }
        return tiles[index];
    }
    void LeaveEmpty(size_t index) {
        if (empty.size() <= index) empty.resize(index + 1, false);
        empty[index] = true;
    }

    std::string type;
    std::vector<RecordingTile*> tiles;
    std::vector<bool> empty;
    std::vector<size_t> asked;
};

// The page of the scroller holding the tile, or -1.
int PageOf(KSTileScroller* scroller, const zobrin::KSWidgetView* tile) {
    const std::vector<KSTilePage*>& pages = scroller->GetPageHolder()->GetPages();
    for (size_t n = 0; n < pages.size(); ++n)
        for (zobrin::KSWidgetView* child : pages[n]->GetChildWidgets())
            if (child == tile) return static_cast<int>(n);
    return -1;
}

TEST_F(KSTileScrollerTest, HorizontalTilesFillColumnsAndOpenAPageWhenThePageLengthIsReached) {
    struct Case {
        int advanceOffset;
        int columnsPerPage;
    };
    // Without an advance length a page takes three 100 point columns, the view's 300. With the
    // advance setting of 2 it closes after two.
    for (const Case& c : {Case{0, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.advanceOffset);
        KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
        AddType(scroller, "Icon", {10, 60}, 100, 50);
        if (c.advanceOffset) scroller->EnableUseAdvanceOffsetForPaggingLimit(c.advanceOffset);
        Add(scroller);
        zbrtest::CountingPageDelegate delegate;
        std::vector<RecordingTile*> tiles = AddTiles(scroller, 8, "Icon", &delegate);

        // Eight tiles make four columns. With three to a page that is 4 / 3 + 1 = 2 pages. With
        // two to a page it is 3, the last one empty, because the next page opens as soon as one is
        // full and does not wait for a tile.
        const size_t pages = 4 / c.columnsPerPage + 1;
        ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), pages);
        // The delegate hears of pages opened while tiles are added. Page 0 was there before, hence
        // one less.
        EXPECT_EQ(delegate.pages, static_cast<int>(pages) - 1);
        for (int i = 0; i < 8; ++i) {
            const int column = i / 2;
            KSTilePage* page = Page(scroller, static_cast<size_t>(column / c.columnsPerPage));
            EXPECT_EQ(page->GetWidget(tiles[i]->GetWidgetId()), tiles[i]) << i;
            // Origins are counted from the tile's own page. With two columns to a page, tile 5 is
            // in column 2, which is page 1, at x 0 and y 60.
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
    // The content length grows when a column is complete, so three tiles in two rows count as one
    // column, 100. The scroll limits also take in the column just begun, which gives 200.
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
    // y points up, so the first row hangs from the top at 400 - 80 = 320 and the fifth reaches 0.
    // That fills the page, and row 5 starts again at 320 in page 1.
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
    // Limits of a vertical list run downwards and are negative: six rows of 80 end at -480.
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
    // Centring splits the room left over: (300 - 200) / 2 = 50 sideways, and -(400 - 100) / 2 =
    // -150 downwards. The extent moves along with it, to 50 + 200 = 250 and -150 - 100 = -250.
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
        // The cases hold 1, 2 or 5 tiles, so this merely tells the short lists from the long ones.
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
    // One tile is centred at (300 - 100) / 2 = 100. Three more make 400 points, longer than the
    // view, so the offset has to go; otherwise the list would start with a gap.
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
    // The file's entries are read as tile types and as the touch area, not as display objects, so
    // the count of built objects stays 0.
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
    // The last argument is a width of the tile's own, 120, which counts in place of the 150
    // registered for its type.
    auto* banner = new RecordingTile("B", "Banner", 150, 100, 120);
    auto* icon2 = new RecordingTile("C", "Icon", 100, 50);
    scroller->AddTileToscroller(icon, false, nullptr);
    scroller->AddTileToscroller(banner, false, nullptr);  // completes its own cycle: 120 long
    scroller->AddTileToscroller(icon2, false, nullptr);
    EXPECT_EQ(icon->GetOrigin().x, 0);
    EXPECT_EQ(banner->GetOrigin().x, 0);
    // Each type keeps its own turn through its offsets, while all share one running length. The
    // first icon leaves its column open, so the banner also starts at 0 and its 120 points are
    // counted at once. The second icon takes the upper row, at the length reached by then, and
    // completes the column: 120 + 100 = 220.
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
    // A refused view is not taken over, so it still belongs to the test and is destroyed here.
    plain->Destroy();
    stranger->Destroy();
}

TEST_F(KSTileScrollerTest, OnlyPagesNearTheViewAreDrawnAndEachBuildsOneTilePerFrame) {
    KSTileScroller* scroller = Create(kTileScrollerHorizontal, 300, 120);
    AddType(scroller, "Icon", {10, 60}, 100, 50);
    Add(scroller);
    std::vector<RecordingTile*> tiles = AddTiles(scroller, 500, "Icon");
    // 500 tiles in two rows make 250 columns. Three to a page fill 83 pages, and the one column
    // left goes into the 84th.
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 84u);
    EXPECT_EQ(Built(tiles), 0);

    // Page 0 is in view and page 1 starts at its right edge: both draw.
    zbrtest::RenderFrames(1);
    // Two pages draw and each builds one tile per frame: 2 after the first frame, and all 12 after
    // the sixth.
    EXPECT_EQ(Built(tiles), 2);
    zbrtest::RenderFrames(5);
    EXPECT_EQ(Built(tiles), 12);
    EXPECT_FALSE(Page(scroller, 0)->GetLazyLoaded());
    // Having built its last tile does not yet mark a page as loaded. The next frame, which finds
    // nothing left to build, does.
    zbrtest::RenderFrames(1);
    EXPECT_TRUE(Page(scroller, 0)->GetLazyLoaded());
    EXPECT_TRUE(Page(scroller, 1)->GetLazyLoaded());
    zbrtest::RenderFrames(10);
    EXPECT_EQ(Built(tiles), 12);
    EXPECT_TRUE(Page(scroller, 2)->GetHidden());
    EXPECT_EQ(tiles[12]->draws, 0);
    // 1 + 5 + 1 + 10 frames so far. The first tile was built in the first of them and drawn in
    // each one.
    EXPECT_EQ(tiles[0]->draws, 17);

    // At the end the last three pages are in the window, the first ones not.
    scroller->SetScrollProgression(1, false);
    // 250 columns of 100, less the view: 25000 - 300 = 24700.
    EXPECT_FLOAT_EQ(scroller->GetPosition(), -24700);
    EXPECT_TRUE(Page(scroller, 0)->GetHidden());
    // The view now covers 24700 to 25000. Page 81 ends at 24600, just outside it, and is still
    // kept drawn; page 80 is one page further away.
    EXPECT_TRUE(Page(scroller, 80)->GetHidden());
    for (size_t n : {81u, 82u, 83u}) EXPECT_FALSE(Page(scroller, n)->GetHidden()) << n;
    zbrtest::RenderFrames(7);
    // Pages 81 and 82 build six tiles each and page 83 its two. Seven frames are enough, since
    // each page builds at its own pace and not in turn.
    EXPECT_EQ(Built(tiles), 12 + 6 + 6 + 2);
    EXPECT_TRUE(tiles[499]->built);
    EXPECT_FALSE(tiles[240]->built) << "pages never shown are never built";
    // Page 0 is hidden now, so its first tile keeps the count it had before the jump.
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
    // No frame runs between adding and checking, so the tile has to be built by the call that adds
    // it.
    EXPECT_TRUE(late->built);
}

TEST_F(KSTileScrollerTest, APinnedRowOfAVerticalListSticksToTheEdgeItWouldLeave) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {0}, 200, 80);
    Add(scroller);
    std::vector<RecordingTile*> tiles;
    for (int i = 0; i < 10; ++i) {
        RecordingTile* tile = RecordingTile::Lazy("Row" + std::to_string(i), "Row", 200, 80);
        // Rows 1 and 8 are pinned. They end up in different pages, one in view at the start and
        // one below it, and so cover both edges.
        scroller->AddTileToscroller(tile, i == 1 || i == 8, nullptr);
        tiles.push_back(tile);
    }
    RecordingTile* high = tiles[1];  // y 240 in page 0
    RecordingTile* low = tiles[8];   // y 80 in page 1, below the view at the start
    EXPECT_TRUE(high->built) << "pinned tiles start building when added";
    EXPECT_TRUE(high->GetInPlace());
    EXPECT_EQ(high->GetOrigin().y, 240);
    EXPECT_FALSE(low->GetInPlace());
    // In its page row 8 belongs at y 80, but page 1 begins at -400, so in the view that is -320.
    // Its origin is set to 0, the bottom edge, until scrolling brings its place into view.
    EXPECT_EQ(low->GetOrigin().y, 0) << "stuck to the bottom edge";

    // Scrolled up by 100: row 1's top would pass above 400.
    scroller->SetScrollProgression(0.25f, false);
    // Ten rows are 800 long in a view of 400, so a quarter of the range is 100. Row 1 would then
    // span 340 to 420, and it is held at 400 - 80 = 320.
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 100);
    EXPECT_FALSE(high->GetInPlace());
    EXPECT_EQ(high->GetOrigin().y, 320);
    zbrtest::RenderFrames(1);
    // Rows off their place are drawn once more on top of the pages, so that rows scrolling past do
    // not cover them. Ordinary rows get no such draw.
    EXPECT_EQ(high->overDraws, 1);
    EXPECT_EQ(low->overDraws, 1);
    EXPECT_EQ(tiles[0]->overDraws, 0);

    scroller->SetScrollProgression(1, false);
    // At the end the content has moved by 400, which cancels the start of page 1, so row 8 is back
    // on its own place.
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
    // With a single page there is no completed page to look up, so the answer is 0 even for a
    // valid index.
    EXPECT_EQ(scroller->GetPageHolder()->GetPageScrollMaxLimit(0), 0) << "one page";
    AddTiles(scroller, 7, "T");
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 3u);
    const auto* holder = scroller->GetPageHolder();
    // Seven tiles fill pages 0 and 1 and begin page 2. An index past the completed pages gives the
    // end of the last one, 600, and a negative index gives 0.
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
    // Twelve tiles fill four pages exactly, so page 4 is already open and empty, and the
    // background goes there.
    EXPECT_EQ(scroller->GetPageHolder()->GetCurrentPage(), Page(scroller, 4));
    EXPECT_EQ(Page(scroller, 4)->GetWidget("Background"), background);
    zobrin::ZBRInteractionHandler* touches = Page(scroller, 4)->GetZBRInteractionHandler();
    // Either no handler exists or its list is empty; both mean that the background gets no
    // touches.
    EXPECT_TRUE(touches == nullptr || touches->GetInteractionList().empty()) << "not touched";

    zbrtest::RenderFrames(4);  // pages 0 and 1 built
    // Pages 0 and 1 hold three tiles each and were built within the four frames. Tiles 6 to 11
    // have nothing built to refresh and are passed over.
    scroller->RefreshChildUI();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tiles[i]->refreshes, i < 6 ? 1 : 0) << i;
}

// A list shown from a source lies out exactly as the same tiles added one by
// one (pages, limits, origins, culling), but its tiles are asked for only
// when their page comes near the view, in entry order.
TEST_F(KSTileScrollerTest, AListIsLaidOutAsAddedTilesAndFilledOnlyNearTheView) {
    struct Case {
        const char* name;
        TileScrollerType type;
        int w, h;
        std::vector<int> offsets;
        int tileW, tileH;
        int entries;
    };
    // The odd counts leave the last column or row half filled where a type has two offsets, and
    // the single column of 31 rows leaves one row on its last page. The part-filled end is where
    // the two ways of laying out could differ.
    const Case cases[] = {
        {"horizontal", kTileScrollerHorizontal, 300, 120, {10, 60}, 100, 50, 41},
        {"vertical", kTileScrollerVertical, 300, 400, {20}, 200, 80, 31},
        {"vertical, two columns", kTileScrollerVertical, 300, 400, {0, 150}, 150, 80, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model for the comparison: a second scroller with the same type and size, filled tile
        // by tile.
        KSTileScroller* added = Create(c.type, c.w, c.h);
        AddType(added, "T", c.offsets, c.tileW, c.tileH);
        Add(added);
        std::vector<RecordingTile*> tiles = AddTiles(added, c.entries, "T");

        KSTileScroller* listed = Create(c.type, c.w, c.h);
        AddType(listed, "T", c.offsets, c.tileW, c.tileH);
        Add(listed);
        RecordingSource source("T");
        ASSERT_TRUE(listed->ShowList("T", static_cast<size_t>(c.entries), &source));

        // A reference to the holder's own vector, so the checks after scrolling see its state at
        // that time.
        const std::vector<KSTilePage*>& pages = listed->GetPageHolder()->GetPages();
        ASSERT_EQ(pages.size(), added->GetPageHolder()->GetPages().size());
        ASSERT_GT(pages.size(), 3u) << "more pages than the view reaches";
        EXPECT_EQ(listed->GetContentLength(), added->GetContentLength());
        EXPECT_EQ(listed->GetPageHolder()->GetScrollMaxLimit(), added->GetPageHolder()->GetScrollMaxLimit());
        EXPECT_EQ(listed->GetScrollExtent(), added->GetScrollExtent());
        EXPECT_EQ(listed->GetContentFits(), added->GetContentFits());
        auto samePages = [&] {
            for (size_t n = 0; n < pages.size(); ++n) {
                const KSTilePage* page = Page(added, n);
                EXPECT_EQ(pages[n]->GetScrollMinLimit(), page->GetScrollMinLimit()) << n;
                EXPECT_EQ(pages[n]->GetScrollMaxLimit(), page->GetScrollMaxLimit()) << n;
                EXPECT_EQ(pages[n]->GetOrigin().x, page->GetOrigin().x) << n;
                EXPECT_EQ(pages[n]->GetOrigin().y, page->GetOrigin().y) << n;
                EXPECT_EQ(pages[n]->GetHidden(), page->GetHidden()) << n;
            }
        };
        samePages();

        // Asked for since `from`: the entries of the pages in the window not
        // asked for before, in order; every tile asked for sits in the page
        // and at the place of its added twin.
        auto checkAsked = [&](size_t from) {
            const std::vector<size_t> earlier(source.asked.begin(),
                                              source.asked.begin() + static_cast<std::ptrdiff_t>(from));
            // Built in rising order of entries, so the comparison also fails when the right
            // entries were asked for in the wrong order.
            std::vector<size_t> expected;
            for (size_t i = 0; i < tiles.size(); ++i) {
                const int page = PageOf(added, tiles[i]);
                ASSERT_GE(page, 0);
                if (!pages[static_cast<size_t>(page)]->GetHidden() &&
                    std::find(earlier.begin(), earlier.end(), i) == earlier.end())
                    expected.push_back(i);
            }
            EXPECT_EQ(std::vector<size_t>(source.asked.begin() + static_cast<std::ptrdiff_t>(from),
                                          source.asked.end()),
                      expected);
            for (size_t i : source.asked) {
                RecordingTile* tile = source.tiles.at(i);
                EXPECT_EQ(PageOf(listed, tile), PageOf(added, tiles[i])) << i;
                EXPECT_EQ(tile->GetOrigin().x, tiles[i]->GetOrigin().x) << i;
                EXPECT_EQ(tile->GetOrigin().y, tiles[i]->GetOrigin().y) << i;
            }
        };
        checkAsked(0);
        ASSERT_FALSE(source.asked.empty());
        // Without this, a list that asked for everything at once could go unnoticed wherever all
        // pages happen to be in the window.
        EXPECT_LT(source.asked.size(), tiles.size());

        // Scrolled to the end, the last pages are filled before they draw;
        // those filled before keep their tiles and are not asked again.
        const size_t before = source.asked.size();
        added->SetScrollProgression(1, false);
        listed->SetScrollProgression(1, false);
        EXPECT_EQ(listed->GetPosition(), added->GetPosition());
        samePages();
        // No frame has been rendered since the jump, so the tiles were asked for by the scrolling
        // call itself, before anything draws.
        checkAsked(before);
        EXPECT_EQ(source.asked.back(), static_cast<size_t>(c.entries - 1));
        zbrtest::RenderFrames(20);
        // Compared with the twin and not with true: the first pages were filled but scrolled away
        // before any frame ran, so their tiles stay unbuilt in both lists.
        for (size_t i : source.asked) EXPECT_EQ(source.tiles[i]->built, tiles[i]->built) << i;

        // Removed before `source` goes out of scope at the end of the loop body.
        stage->Root()->RemoveWidget(listed);
        stage->Root()->RemoveWidget(added);
    }
}

// A list shown again gives back every tile it took (the source's reference
// is all that is left), starts at its start, and reuses the pages it made:
// a shorter list parks the pages past its end, hidden and empty, and a
// longer one opens them again instead of making new ones.
TEST_F(KSTileScrollerTest, AListShownAgainGivesItsTilesBackAndReusesItsPages) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {20}, 200, 80);
    Add(scroller);
    RecordingSource first("Row");
    ASSERT_TRUE(scroller->ShowList("Row", 30, &first));
    // Going to the end fills the last pages as well, so the tiles to be given back sit at both
    // ends of the list.
    scroller->SetScrollProgression(1, false);
    zbrtest::RenderFrames(3);
    // A copy, because GetPages() shrinks below and the parked pages have to be found again.
    const std::vector<KSTilePage*> made = scroller->GetPageHolder()->GetPages();
    // Thirty rows, five to a page, fill six pages exactly, and the seventh is opened empty.
    ASSERT_EQ(made.size(), 7u);
    const size_t holderChildren = scroller->GetPageHolder()->getChildren().size();
    for (size_t i : first.asked) EXPECT_EQ(first.tiles[i]->retainCount(), 2u) << i;

    RecordingSource second("Row");
    ASSERT_TRUE(scroller->ShowList("Row", 8, &second));
    for (size_t i : first.asked) EXPECT_EQ(first.tiles[i]->retainCount(), 1u) << i;
    // The first list was left at its end. The new one must not inherit that position, which would
    // lie far past its 640 points.
    EXPECT_EQ(scroller->GetPosition(), 0);
    EXPECT_EQ(scroller->GetPageHolder()->GetOrigin().y, 0);
    EXPECT_EQ(scroller->GetContentLength(), 8 * 80);
    EXPECT_EQ(scroller->GetPageHolder()->GetScrollMaxLimit(), -8 * 80);
    const std::vector<KSTilePage*>& pages = scroller->GetPageHolder()->GetPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], made[0]);
    EXPECT_EQ(pages[1], made[1]);
    // Eight rows make two pages, both within reach of the view, so all of them are asked for at
    // once.
    EXPECT_EQ(second.asked, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(second.tiles[0]->GetOrigin().y, 320);
    EXPECT_EQ(PageOf(scroller, second.tiles[7]), 1);
    // The third row of its page: 320 - 2 * 80 = 160.
    EXPECT_EQ(second.tiles[7]->GetOrigin().y, 160);
    EXPECT_FALSE(pages[1]->GetLazyLoaded()) << "a reused page builds again from its first draw";
    for (size_t n = 2; n < made.size(); ++n) {
        EXPECT_TRUE(made[n]->GetHidden()) << n;
        EXPECT_TRUE(made[n]->getChildren().empty()) << n;
    }
    zbrtest::RenderFrames(10);
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(second.tiles[i]->built) << i;
    for (size_t n = 2; n < made.size(); ++n) EXPECT_TRUE(made[n]->GetHidden()) << "parked pages stay hidden";

    RecordingSource third("Row");
    ASSERT_TRUE(scroller->ShowList("Row", 30, &third));
    // Compares the page pointers in order, so each parked page must return to its former place and
    // no new page may stand in for it.
    EXPECT_EQ(scroller->GetPageHolder()->GetPages(), made);
    EXPECT_EQ(scroller->GetPageHolder()->getChildren().size(), holderChildren) << "no page made or lost";
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(second.tiles[i]->retainCount(), 1u) << i;
    EXPECT_EQ(PageOf(scroller, third.tiles.at(0)), 0);
    stage->Root()->RemoveWidget(scroller);
}

// Entries a list cannot show: an unknown type lists nothing; a tile of
// another type is refused with its reference dropped; an entry without a
// tile leaves its place empty; a tile made beforehand counts with its own size.
TEST_F(KSTileScrollerTest, AListRefusesWhatItCannotShowAndCountsOwnSizes) {
    KSTileScroller* scroller = Create(kTileScrollerVertical, 300, 400);
    AddType(scroller, "Row", {20}, 200, 80);
    Add(scroller);
    RecordingSource unknown("Row");
    // Refused before the source is consulted, which leaves the scroller with its one empty page.
    EXPECT_FALSE(scroller->ShowList("Card", 5, &unknown));
    EXPECT_TRUE(unknown.asked.empty());
    EXPECT_EQ(scroller->GetPageHolder()->GetPages().size(), 1u);
    EXPECT_EQ(scroller->GetContentLength(), 0);

    RecordingSource source("Row");
    // Made in advance as type "Card", which the scroller does not know. The list does ask for it,
    // then has to drop the reference it was handed, so the count below is back at 1.
    RecordingTile* stranger = source.Make(1, 0, 0, "Card");
    source.LeaveEmpty(2);
    source.Make(0, 0, 120);  // made beforehand, taller than the type's rows
    ASSERT_TRUE(scroller->ShowList("Row", 4, &source));
    EXPECT_EQ(source.asked, (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(PageOf(scroller, stranger), -1);
    EXPECT_EQ(stranger->retainCount(), 1u);
    // Entries 0 and 3 are the two that made it into the page.
    EXPECT_EQ(scroller->GetPageHolder()->GetPages()[0]->GetChildWidgets().size(), 2u);
    EXPECT_EQ(source.tiles[0]->GetOrigin().y, 280);
    // The taller first tile ends at 280, entries 1 and 2 keep 80 each, and entry 3 sits at 40.
    // Were the empty places closed up, it would be at 200.
    EXPECT_EQ(source.tiles[3]->GetOrigin().y, 400 - 120 - 3 * 80) << "the empty places keep their room";
    EXPECT_EQ(scroller->GetContentLength(), 120 + 3 * 80);
    stage->Root()->RemoveWidget(scroller);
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
    // Twenty full pages and the empty one opened after them.
    ASSERT_EQ(scroller->GetPageHolder()->GetPages().size(), 21u);
    zbrtest::RenderFrames(10);
    for (int i = 0; i < 10; ++i) EXPECT_GT(rows[i]->updates, 0) << i;
    // Pages 0 and 1 hold rows 0 to 9; row 10 is the first of page 2, which is out of the window.
    for (int i = 10; i < 100; ++i) EXPECT_EQ(rows[i]->updates, 0) << i;

    scroller->SetScrollProgression(1, false);
    zbrtest::RenderFrames(10);
    // Counts are taken after the jump has settled, so the next five frames show who is still being
    // updated: the first row by 0, the last by 5.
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
    // Row 98 is the fourth of its page, and so is one row in each of the other full pages, all at
    // the same y within their own page. Exactly one match shows that the touch was resolved by
    // what is in view.
    ASSERT_EQ(touched, std::vector<size_t>{98});
    EXPECT_EQ(rows[98]->touches, (std::vector<std::string>{"down", "up"}));
}
