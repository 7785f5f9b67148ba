// The collectibles tab: the room panel built on the layout's holder with every
// set in sheet order, a room tile's tap opening the bonus game popup of the
// room that pays the set, the set overview placed from the holder and the way
// back to a fresh room panel, and taps that name no set, no paying room or no
// room in the catalogue left without effect.
#include "bingo/inventory/CollectiblePanel.h"

#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "support/InventoryTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::CollectiblePanel;

const char* const kSets = R"({"collectibleSet":[
  {"title":"Forest","collectibles":["f1","f2"],"oldCollectibles":["of1","of2","of3"],"setAssetId":"Forest_pack"},
  {"title":"Harbour","collectibles":["h1"],"oldCollectibles":["oh1"],"setAssetId":"Harbour_pack"},
  {"title":"Desert","collectibles":["d1"],"oldCollectibles":[],"setAssetId":"Desert_pack"},
  {"title":"Orphan","collectibles":["o1"],"oldCollectibles":[],"setAssetId":"Orphan_pack"}]})";

// Forest is paid by a hidden-object room, Harbour by a puzzle room, Desert by
// a room of no bonus game; no room pays Orphan.
const char* const kRooms = R"([
  {"machine_identifier":"Room1","machine_name":"Old Forest","collectibleID":"Forest","bonusGameType":"collectible"},
  {"machine_identifier":"Room2","machine_name":"Harbour Lights","collectibleID":"Harbour","bonusGameType":"puzzle"},
  {"machine_identifier":"Room3","machine_name":"Dunes","collectibleID":"Desert","bonusGameType":"slots"}])";

class CollectiblePanelTest : public zbrtest::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        Rooms(kRooms, {});
        Sheets(kSets);
    }
    void TearDown() override {
        if (panel) panel->Destroy();
        InventoryTest::TearDown();
    }
    // The tab as the product's tab factory builds it.
    CollectiblePanel* Open() {
        panel = dynamic_cast<CollectiblePanel*>(product->CreateTabView("btnCollectibles"));
        return panel;
    }
    static std::vector<std::string> Titles(const lvb::CollectiblesRoomPanelView* roomPanel) {
        std::vector<std::string> titles;
        for (const lvb::CollectibleSetVO* set : roomPanel->GetSets()) titles.push_back(set->title);
        return titles;
    }

    CollectiblePanel* panel = nullptr;
};

TEST_F(CollectiblePanelTest, TheHolderBuildsTheRoomPanelWithEverySetInSheetOrder) {
    ASSERT_NE(Open(), nullptr);
    lvb::CollectiblesRoomPanelView* roomPanel = panel->GetRoomPanel();
    ASSERT_NE(roomPanel, nullptr);
    EXPECT_EQ(panel->GetWidget("CollectiblesRoomPanel"), roomPanel);
    EXPECT_EQ(roomPanel->GetDelegate(), panel);
    EXPECT_EQ(panel->GetSetView(), nullptr);
    EXPECT_EQ(Titles(roomPanel), (std::vector<std::string>{"Forest", "Harbour", "Desert", "Orphan"}));
    // Only the holder entry is kept; the room panel stays where its own layout puts it.
    EXPECT_EQ(panel->GetHolderEntry().name, "Holder");
    EXPECT_EQ(panel->GetHolderEntry().x, 400);
    EXPECT_EQ(roomPanel->GetOrigin().x, 0);
    EXPECT_EQ(roomPanel->GetOrigin().y, 0);
}

TEST_F(CollectiblePanelTest, ARoomTileOpensTheBonusGameOfTheRoomThatPaysTheSet) {
    struct Case {
        const char* tile;
        std::vector<std::string> popups;
    };
    const Case cases[] = {
        {"Forest_new", {"FG_HiddenObject:Forest"}},
        {"Harbour_new", {"FG_Puzzle:Harbour"}},
        // A room with a bonus game of neither kind opens nothing.
        {"Desert_new", {}},
    };
    ASSERT_NE(Open(), nullptr);
    lvb::CollectiblesRoomPanelView* roomPanel = panel->GetRoomPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        product->popupsAsked.clear();
        roomPanel->OnImageTapped(c.tile);
        Frames(2);
        EXPECT_EQ(product->popupsAsked, c.popups);
        // The panel stays as it is under the popup.
        EXPECT_EQ(panel->GetRoomPanel(), roomPanel);
        EXPECT_EQ(panel->GetSetView(), nullptr);
    }
}

TEST_F(CollectiblePanelTest, EveryNewMarkIsRemovedAndAnEmptyBonusTypePassesTheTest) {
    Rooms(R"([{"machine_identifier":"Room1","collectibleID":"Forest","bonusGameType":""}])", {});
    ASSERT_NE(Open(), nullptr);
    panel->OnImageTapped("Fo_newrest_new");
    Frames(2);
    EXPECT_EQ(product->popupsAsked, (std::vector<std::string>{"FG_HiddenObject:Forest"}));
}

TEST_F(CollectiblePanelTest, ASetTitleShowsItsOverviewFromTheHolderAndBackBringsAFreshRoomPanel) {
    ASSERT_NE(Open(), nullptr);
    panel->OnImageTapped("Forest");
    EXPECT_EQ(panel->GetRoomPanel(), nullptr);
    EXPECT_EQ(panel->GetWidget("CollectiblesRoomPanel"), nullptr);
    lvb::CollectibleSetView* overview = panel->GetSetView();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetDelegate(), panel);
    EXPECT_EQ(overview->GetWidgetId(), "Old Forest");
    ASSERT_NE(overview->GetCollectibleIds(), nullptr);
    EXPECT_EQ(overview->GetCollectibleIds()->count(), 3u);
    // Holder at 400, 300, 200 wide, 100 high.
    EXPECT_EQ(overview->GetOrigin().x, 350);
    EXPECT_EQ(overview->GetOrigin().y, 275);
    EXPECT_TRUE(product->popupsAsked.empty());

    // Another set's overview replaces the first.
    panel->OnImageTapped("Harbour");
    ASSERT_NE(panel->GetSetView(), nullptr);
    EXPECT_EQ(panel->GetSetView()->GetWidgetId(), "Harbour Lights");

    // The overview's back button: a touch on it, in the panel's coordinates.
    lvb::CollectibleSetView* second = panel->GetSetView();
    const int x = second->GetOrigin().x + 50;
    const int y = second->GetOrigin().y + 40;
    panel->HandleTouchAtX(x, y);
    panel->HandleTouchEndAtX(x, y);
    Frames(1);
    EXPECT_EQ(panel->GetSetView(), nullptr);
    lvb::CollectiblesRoomPanelView* fresh = panel->GetRoomPanel();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(panel->GetWidget("CollectiblesRoomPanel"), fresh);
    EXPECT_EQ(fresh->GetDelegate(), panel);
    EXPECT_EQ(Titles(fresh), (std::vector<std::string>{"Forest", "Harbour", "Desert", "Orphan"}));
}

TEST_F(CollectiblePanelTest, TapsOnAnUnknownSetAnUnpaidSetOrAMissingRoomAreIgnored) {
    // Harbour is no longer paid; Desert's row names no room the catalogue could give.
    Rooms(R"([{"machine_identifier":"Room1","machine_name":"Old Forest","collectibleID":"Forest",)"
          R"("bonusGameType":"collectible"},{"collectibleID":"Desert","bonusGameType":"collectible"}])",
          {});
    ASSERT_NE(Open(), nullptr);
    lvb::CollectiblesRoomPanelView* roomPanel = panel->GetRoomPanel();
    for (const char* name :
         {"Nowhere_new", "Nowhere", "Harbour_new", "Harbour", "Desert_new", "Desert", "_new", ""}) {
        SCOPED_TRACE(name);
        panel->OnImageTapped(name);
        Frames(1);
        EXPECT_TRUE(product->popupsAsked.empty());
        EXPECT_EQ(panel->GetRoomPanel(), roomPanel);
        EXPECT_EQ(panel->GetSetView(), nullptr);
    }
    // The paid set still works.
    panel->OnImageTapped("Forest_new");
    Frames(1);
    EXPECT_EQ(product->popupsAsked, (std::vector<std::string>{"FG_HiddenObject:Forest"}));
}

}  // namespace
