// The collectible container and its collectible views: tiles built in the
// set's order from the current or the old scheme, each state derived from
// "souvenirs" and "collectibles", the tick, the reset and the checks with
// their record changes, taps and press-and-hold on collected pictures only,
// a picture that appears once its pack is ready, and a picture path the
// server cannot steer out of the pack's folder.
#include "quests/CollectibleContainerView.h"

#include "support/CollectibleTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::CollectibleContainerView;
using lvb::CollectibleState;
using lvb::CollectibleView;

// The tests build a container from these sheets in one of two ways, by set title for the current
// scheme or from a given id list for the old one, then change the player's record and drive the
// tiles with touches and updates. A tile's state is a cached reading of the record: it changes on
// a recount, a tick or a reset, not when the record is edited. A recount always goes back to the
// record, so it can undo what a tick showed. Picture files and pack statuses are set separately,
// because a tile needs both the file and a ready pack to load a picture late.
constexpr const char* kSheets = R"({"collectibleSet":[
  {"title":"Harbour","collectibles":["h1","h2","h3"],"oldCollectibles":["o1","o2"],"setAssetId":"HARBOUR_PICS"},
  {"title":"Twice","collectibles":["h1","h1","h2"],"setAssetId":"HARBOUR_PICS"},
  {"title":"Holed","collectibles":["h1","","h2"],"setAssetId":"HARBOUR_PICS"},
  {"title":"Empty","setAssetId":"HARBOUR_PICS"}],
 "collectibles":[
  {"id":"h1","feedImageUrl":"h1.png"},{"id":"h2","feedImageUrl":"h2.png"},{"id":"h3","feedImageUrl":"h3.png"},
  {"id":"o1","feedImageUrl":"o1.png"},{"id":"o2","feedImageUrl":"o2.png"},
  {"id":"up","feedImageUrl":"../../up.png"},{"id":"abs","feedImageUrl":"/etc/abs.png"},
  {"id":"sub","feedImageUrl":"deep/sub.png"}]})";

// Both callbacks go into one log, so a test sees their order and can tell a tap from a hold by the
// prefix.
class Calls : public lvb::CollectibleContainerViewDelegate {
public:
    void OnCollectibleTap(std::string id) override { log.push_back("tap " + id); }
    void OnCollectibleTouched(std::string id) override { log.push_back("touched " + id); }
    std::vector<std::string> log;
};

class CollectibleContainerViewTest : public zbrtest::CollectibleTest {
protected:
    void SetUp() override {
        CollectibleTest::SetUp();
        Sheets(kSheets);
        Packs({{"HARBOUR_PICS", "Collectibles/Harbour"}, {"LVB_C_OLD", "Collectibles/Old"}});
    }
    // A test that destroys its view midway must build another before it ends, or this would
    // destroy the same view twice.
    void TearDown() override {
        if (view) view->Destroy();
        CollectibleTest::TearDown();
    }
    // As the bonus game builds it: the set's own ids, the panel layout loaded straight in.
    CollectibleContainerView* Current(const std::string& title, engine::Array* ids = nullptr) {
        view = new CollectibleContainerView("CollectiblesEngagement", title, ids);
        view->SetDelegate(&calls);
        view->LoadLayout("CollectibleSet_layout_widget", 1);
        return view;
    }
    // As the set overview builds it.
    CollectibleContainerView* Old(engine::Array* ids) {
        view = new CollectibleContainerView("Overview:CollectibleScroller", ids);
        auto* model = new lvb::CollectiblesContainerModel();
        model->AddLayout("CollectibleSet_layout_widget", 1);
        view->initWithModel(model);
        view->SetDelegate(&calls);
        return view;
    }
    // ASSERT_NE needs a function returning void, so this only records the failure; the caller
    // still receives the null pointer.
    CollectibleView* Tile(const std::string& id) const {
        CollectibleView* tile = view->GetCollectibleView(id);
        EXPECT_NE(tile, nullptr) << id;
        return tile;
    }
    // A touch on the middle of the tile's picture, in the tile's parent's points.
    void Down(CollectibleView* tile, int dx = 0, int dy = 0) {
        tile->HandleTouchAtX(static_cast<int>(tile->GetOrigin().x) + 40 + dx,
                             static_cast<int>(tile->GetOrigin().y) + 40 + dy);
    }
    // Offsets count from the same point that Down presses, not from the last move, so Move(2, 5)
    // after Move(2, 2) shifts the touch by 3 points in y alone.
    void Move(CollectibleView* tile, int dx, int dy) {
        tile->HandleTouchMoveAtX(static_cast<int>(tile->GetOrigin().x) + 40 + dx,
                                 static_cast<int>(tile->GetOrigin().y) + 40 + dy);
    }
    void Up(CollectibleView* tile, int dx = 0, int dy = 0) {
        tile->HandleTouchEndAtX(static_cast<int>(tile->GetOrigin().x) + 40 + dx,
                                static_cast<int>(tile->GetOrigin().y) + 40 + dy);
    }
    // The paths are the pack's folder plus each row's "feedImageUrl". Call it before building the
    // view for tiles that find their picture at once.
    static void HarbourPictures() {
        for (const char* id : {"h1", "h2", "h3"}) Picture(std::string("Collectibles/Harbour/") + id + ".png");
    }

    CollectibleContainerView* view = nullptr;
    Calls calls;
};

TEST_F(CollectibleContainerViewTest, TilesFollowTheSetsOrderAndFindTheirPicturesInTheRightPack) {
    HarbourPictures();
    Current("Harbour");
    ASSERT_NE(view->GetScroller(), nullptr);
    EXPECT_EQ(view->GetScroller()->GetWidgetId(), "CollectibleScroller");
    // 1048576 lies above any tile here, so the first comparison passes and the later ones test the
    // order.
    int previousY = 1 << 20;
    for (const char* id : {"h1", "h2", "h3"}) {
        SCOPED_TRACE(id);
        CollectibleView* tile = Tile(id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetWidgetId(), std::string("Collectible") + id);
        EXPECT_EQ(tile->GetWidth(), 40);
        EXPECT_EQ(tile->GetHeight(), 40);
        // Stacked down the vertical scroller (y up) in array order.
        EXPECT_LT(static_cast<int>(tile->GetOrigin().y), previousY);
        previousY = static_cast<int>(tile->GetOrigin().y);
        ASSERT_NE(tile->GetPicture(), nullptr);
        EXPECT_EQ(tile->GetPicture()->GetWidgetId(), std::string("CollectibleRoomName") + id);
        EXPECT_TRUE(tile->GetPictureOnDisk());
        EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);
        ASSERT_NE(tile->GetTick(), nullptr);
        EXPECT_FALSE(tile->GetTick()->IsVisible());
        auto* asset = dynamic_cast<engine::String*>(tile->GetAssetList()->objectAtIndex(0));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->getString(), "HARBOUR_PICS");
    }
    // The old scheme: the given ids, pictures from the shared old pack.
    view->Destroy();
    Old(Ids({"o2", "o1"}));
    // The sheet lists "o1" before "o2"; the higher tile is "o2" because the given array names it
    // first.
    EXPECT_GT(Tile("o2")->GetOrigin().y, Tile("o1")->GetOrigin().y);
    auto* asset = dynamic_cast<engine::String*>(Tile("o1")->GetAssetList()->objectAtIndex(0));
    EXPECT_EQ(asset->getString(), "LVB_C_OLD");
    EXPECT_EQ(lvb::CollectibleModel("o1", "LVB_C_OLD", "o1.png").GetURL(), "Collectibles/Old/o1.png");
    // A pack nobody knows has no folder.
    EXPECT_EQ(lvb::CollectibleModel("o1", "NOPE", "o1.png").GetURL(), "/o1.png");
}

TEST_F(CollectibleContainerViewTest, EachStateComesFromSouvenirsFirstAndThenTheCount) {
    struct Case {
        const char* souvenir;  // nullptr: no entry
        const char* owned;
        CollectibleState state;
    };
    // A souvenir of 2 means placed, and 1, 3 or 5 collected even without a count. A souvenir of 0
    // or an unreadable one leaves the decision to the count, where "3" gives collected and "x"
    // gives missing. Leading digits are enough: "2x" reads as 2.
    const Case cases[] = {
        {"2", nullptr, lvb::Placed},      {"2", "0", lvb::Placed},        {"1", nullptr, lvb::Collected},
        {"5", nullptr, lvb::Collected},   {"3", "0", lvb::Collected},     {"0", "3", lvb::Collected},
        {"0", nullptr, lvb::Missing},     {nullptr, "1", lvb::Collected}, {nullptr, "0", lvb::Missing},
        {nullptr, nullptr, lvb::Missing}, {"-1", "2", lvb::Collected},    {"abc", nullptr, lvb::Missing},
        {"abc", "x", lvb::Missing},       {"2x", nullptr, lvb::Placed},
    };
    HarbourPictures();
    Current("Harbour");
    CollectibleView* tile = Tile("h1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.souvenir ? c.souvenir : "-") + "/" + (c.owned ? c.owned : "-"));
        // Both entries are removed first, so a nullptr in a case means no entry at all and not the
        // value of the previous case.
        record->GetCollectibleDictionary()->removeObjectForKey("h1");
        record->GetCollectibleStates()->removeObjectForKey("h1");
        if (c.souvenir) Souvenir("h1", c.souvenir);
        if (c.owned) Owned("h1", c.owned);
        view->SetCollectiblesState();
        EXPECT_EQ(view->GetCollectibleState("h1"), c.state);
        // "h2" and "h3" never get an entry here, so the totals can only be 0 or 1 and come from
        // "h1".
        EXPECT_EQ(view->GetPlacedCount(), c.state == lvb::Placed ? 1 : 0);
        EXPECT_EQ(view->GetCollectedCount(), c.state == lvb::Collected ? 1 : 0);
        // The look: dimmed while missing, touchable only while collected, ticked once placed.
        EXPECT_FLOAT_EQ(tile->GetPicture()->GetColor().a, c.state == lvb::Missing ? 0.4f : 1.0f);
        EXPECT_EQ(tile->GetTick()->IsVisible(), c.state == lvb::Placed);
    }
}

TEST_F(CollectibleContainerViewTest, TheChecksRecountFromTheRecordAndAnEmptySetIsAllPlaced) {
    Current("Harbour");
    for (const char* id : {"h1", "h2", "h3"}) Souvenir(id, "2");
    // No SetCollectiblesState call comes between the record change and this check: the check
    // recounts by itself.
    EXPECT_TRUE(view->CheckAllPlaced());
    EXPECT_EQ(view->GetPlacedCount(), 3);
    EXPECT_EQ(view->GetCollectedCount(), 0);
    EXPECT_TRUE(view->CheckIfAnyPlaced());
    EXPECT_FALSE(view->CheckIfAnyCollected());
    Souvenir("h2", "5");
    // "h2" is now collected, which leaves two of three placed.
    EXPECT_FALSE(view->CheckAllPlaced());
    EXPECT_TRUE(view->CheckIfAnyCollected());

    view->Destroy();
    Current("Empty");
    EXPECT_EQ(view->GetCollectibleView("h1"), nullptr);
    // None of none is missing, so the answer is true. Code that rewards a full set must not take
    // this as proof that something was placed; the next check is false for the same set.
    EXPECT_TRUE(view->CheckAllPlaced());
    EXPECT_FALSE(view->CheckIfAnyPlaced());
    EXPECT_FALSE(view->CheckIfAnyCollected());
}

TEST_F(CollectibleContainerViewTest, ATickWritesTheRecordOnlyWhereItHasAnEntry) {
    Current("Harbour");
    Souvenir("h1", "1");
    Owned("h1", "4");
    Owned("h2", "3");
    view->SetCollectiblesState();

    view->SetTick("h1");
    EXPECT_EQ(view->GetCollectibleState("h1"), lvb::Placed);
    // The souvenir goes from "1" to "2", the value that a recount reads as placed, and the count
    // of 4 is left alone.
    EXPECT_EQ(SouvenirOf("h1"), "2");
    EXPECT_EQ(OwnedOf("h1"), "4");

    // Only a count: it becomes "1", and the next recount shows it collected again.
    view->SetTick("h2");
    EXPECT_EQ(view->GetCollectibleState("h2"), lvb::Placed);
    EXPECT_EQ(SouvenirOf("h2"), "<none>");
    EXPECT_EQ(OwnedOf("h2"), "1");
    // Neither: the record stays as it is.
    view->SetTick("h3");
    EXPECT_EQ(view->GetCollectibleState("h3"), lvb::Placed);
    EXPECT_EQ(SouvenirOf("h3"), "<none>");
    EXPECT_EQ(OwnedOf("h3"), "<none>");
    // Another set's collectible has no tile to tick.
    view->SetTick("o1");
    EXPECT_EQ(SouvenirOf("o1"), "<none>");

    // This recount replaces the ticked states: "h1" has a souvenir of "2" and stays placed, while
    // "h3" has no entry and falls back to missing.
    EXPECT_FALSE(view->CheckAllPlaced());
    EXPECT_EQ(view->GetCollectibleState("h1"), lvb::Placed);
    EXPECT_EQ(view->GetCollectibleState("h2"), lvb::Collected);
    EXPECT_EQ(view->GetCollectibleState("h3"), lvb::Missing);
}

TEST_F(CollectibleContainerViewTest, AResetZeroesTheSouvenirsAndKeepsTheCounts) {
    Current("Harbour");
    Souvenir("h1", "2");
    Souvenir("h2", "1");
    Owned("h2", "2");
    Owned("h3", "1");
    Souvenir("o1", "2");  // another set's
    view->SetCollectiblesState();
    view->ResetCollectibleStates();
    for (const char* id : {"h1", "h2", "h3"}) EXPECT_EQ(view->GetCollectibleState(id), lvb::Missing) << id;
    EXPECT_EQ(SouvenirOf("h1"), "0");
    EXPECT_EQ(SouvenirOf("h2"), "0");
    // "h3" had only a count; the reset does not create a souvenir entry for it.
    EXPECT_EQ(SouvenirOf("h3"), "<none>");
    EXPECT_EQ(SouvenirOf("o1"), "2");
    EXPECT_EQ(OwnedOf("h2"), "2");
    // What the player still owns shows again on the next recount.
    view->SetCollectiblesState();
    // "h1" has a souvenir of "0" and no count, so nothing brings it back; "h2" falls through its
    // "0" to a count of 2, and "h3" has a count of 1.
    EXPECT_EQ(view->GetCollectibleState("h1"), lvb::Missing);
    EXPECT_EQ(view->GetCollectibleState("h2"), lvb::Collected);
    EXPECT_EQ(view->GetCollectibleState("h3"), lvb::Collected);
}

TEST_F(CollectibleContainerViewTest, ARepeatedIdGivesTwoTilesAndAnEmptySlotEndsTheSet) {
    Current("Twice");
    Souvenir("h1", "2");
    EXPECT_FALSE(view->CheckAllPlaced());
    // Counted once per listing.
    EXPECT_EQ(view->GetPlacedCount(), 2);
    // Three tiles of 40 points.
    EXPECT_EQ(view->GetScroller()->GetContentLength(), 120);
    EXPECT_NE(view->GetCollectibleView("h2"), nullptr);

    view->Destroy();
    Current("Holed");
    EXPECT_NE(view->GetCollectibleView("h1"), nullptr);
    // Building stops at the empty id, so "h2" after it gets no tile and the content is one tile of
    // 40 points long. An empty id does not just skip its own slot.
    EXPECT_EQ(view->GetCollectibleView("h2"), nullptr);
    EXPECT_EQ(view->GetScroller()->GetContentLength(), 40);
}

TEST_F(CollectibleContainerViewTest, OnlyACollectedPictureIsTappedOrHeld) {
    HarbourPictures();
    Current("Harbour");
    // "h1" becomes collected, "h2" missing and "h3" placed, one tile for each state.
    Souvenir("h1", "1");
    Souvenir("h2", "0");
    Souvenir("h3", "2");
    view->SetCollectiblesState();

    for (const char* id : {"h2", "h3"}) {
        CollectibleView* tile = Tile(id);
        Down(tile);
        // One update more than a hold needs, so a hold that had begun would have been reported.
        // The frame count of -1 below shows that none was running.
        Updates(view, 4);
        Up(tile);
        EXPECT_EQ(tile->GetHoldFrames(), -1);
    }
    EXPECT_TRUE(calls.log.empty());

    CollectibleView* tile = Tile("h1");
    Down(tile);
    Up(tile);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"tap h1"}));
    calls.log.clear();

    // Held still: reported on the third update, once.
    Down(tile);
    Updates(view, 2);
    EXPECT_TRUE(calls.log.empty());
    Updates(view, 1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"touched h1"}));
    // The report does not repeat while the finger stays down.
    Updates(view, 5);
    EXPECT_EQ(calls.log.size(), 1u);
    Up(tile, 35, 35);
    calls.log.clear();

    // Moves: along one axis, or before the first update, keep the hold; along both cancel it.
    Down(tile);
    Move(tile, 2, 2);
    Updates(view, 1);
    // From (2, 2) to (2, 5) only y changes, and from there to (7, 5) only x. Each move is compared
    // with the one before it: measured from the starting point, the touch has left on both axes
    // and the hold would be lost.
    Move(tile, 2, 5);
    Move(tile, 7, 5);
    Updates(view, 2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"touched h1"}));
    Up(tile, 35, 35);
    calls.log.clear();
    Down(tile);
    Updates(view, 1);
    // After the first update, a single move that changes x and y together cancels the hold, so the
    // three updates that follow report nothing.
    Move(tile, 3, 3);
    Updates(view, 3);
    // Released 35 points away on both axes, so no tap is logged and the empty log speaks for the
    // cancelled hold alone.
    Up(tile, 35, 35);
    EXPECT_TRUE(calls.log.empty());

    // Without a delegate nothing is passed on.
    view->SetDelegate(nullptr);
    Down(tile);
    Updates(view, 3);
    Up(tile);
    EXPECT_TRUE(calls.log.empty());
}

TEST_F(CollectibleContainerViewTest, AMissingPictureAppearsOnceItsPackIsReady) {
    Current("Harbour");
    CollectibleView* tile = Tile("h1");
    // The view was built before any picture file was written, so the tile has to wait for its
    // pack.
    EXPECT_FALSE(tile->GetPictureOnDisk());
    SetPackStatus("HARBOUR_PICS", 2);
    Updates(view, 3);
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
    // The file must be there before the status changes to 4, since the next updates try to load
    // it.
    HarbourPictures();
    SetPackStatus("HARBOUR_PICS", 4);
    Updates(view, 2);
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);
    ASSERT_NE(tile->GetPicture()->GetImageObject(), nullptr);
    // The flag is never set again: the view goes on asking, with nothing more to do.
    EXPECT_FALSE(tile->GetPictureOnDisk());
    Updates(view, 2);
    EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageShown);
}

TEST_F(CollectibleContainerViewTest, APicturePathOutsideThePackStaysEmptyAndAwaitsNothing) {
    // From "Collectibles/Old", "../../up.png" leads to exactly this file, so a path that was let
    // through would show a picture.
    Picture("up.png");
    Picture("Collectibles/Harbour/deep/sub.png");
    Old(Ids({"up", "abs", "sub"}));
    // The pack is ready, so a picture that stays empty was refused and is not merely waiting.
    SetPackStatus("LVB_C_OLD", 4);
    Updates(view, 2);
    for (const char* id : {"up", "abs"}) {
        SCOPED_TRACE(id);
        CollectibleView* tile = Tile(id);
        EXPECT_EQ(
            lvb::CollectibleModel(id, "LVB_C_OLD", id == std::string("up") ? "../../up.png" : "/etc/abs.png")
                .GetURL(),
            "");
        EXPECT_FALSE(tile->GetPictureOnDisk());
        EXPECT_EQ(tile->GetPicture()->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
    }
    // A folder inside the pack is fine.
    EXPECT_EQ(lvb::CollectibleModel("sub", "HARBOUR_PICS", "deep/sub.png").GetURL(),
              "Collectibles/Harbour/deep/sub.png");
}

}  // namespace
