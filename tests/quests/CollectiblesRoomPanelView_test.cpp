// The collectibles room panel: one tile per set in the given order, named
// after the set's title with "_new" and showing that picture from the set's
// icon pack, and a tile's tap recorded and reported to the delegate while
// names of no tile are ignored.
#include "quests/CollectiblesRoomPanelView.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "quests/CollectibleSetVO.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::CollectiblesRoomPanelView;
using lvb::CollectibleSetVO;

class TapLog : public kestova::CollectiblesRoomPanelViewDelegate {
public:
    void OnImageTapped(std::string name) override { taps.push_back(name); }
    std::vector<std::string> taps;
};

class CollectiblesRoomPanelViewTest : public zbrtest::RoomInfoTest {
protected:
    void TearDown() override {
        if (view) view->Destroy();
        for (CollectibleSetVO* set : sets) set->release();
        RoomInfoTest::TearDown();
    }
    void Set(const std::string& title, const std::string& iconAssetId) {
        auto* set = new CollectibleSetVO();  // autoreleased; held here until the end
        set->retain();
        set->title = title;
        set->iconAssetId = iconAssetId;
        sets.push_back(set);
    }
    std::vector<CollectibleSetVO*> sets;
    CollectiblesRoomPanelView* view = nullptr;
};

TEST_F(CollectiblesRoomPanelViewTest, EachSetIsATileNamedAfterItsTitleWithItsPictureInTheIconPack) {
    Rooms(R"([{"machine_identifier":"Room7"}])", {"Room7"});
    Set("Forest", "Room7_pack");
    Set("Harbour", "Room7_pack");
    view = new CollectiblesRoomPanelView("CollectiblesRoomPanel", sets);
    EXPECT_EQ(view->GetWidgetId(), "CollectiblesRoomPanel");
    EXPECT_EQ(view->GetSets(), sets);
    EXPECT_EQ(view->GetTileNames(), (std::vector<std::string>{"Forest_new", "Harbour_new"}));
    EXPECT_EQ(CollectiblesRoomPanelView::GetTilePicturePath(*sets[0]),
              zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/Room7") + "/Forest_new.png");
}

TEST_F(CollectiblesRoomPanelViewTest, ATilesTapIsRecordedAndReportedOtherNamesAreNot) {
    Set("Forest", "");
    Set("Harbour", "");
    view = new CollectiblesRoomPanelView("CollectiblesRoomPanel", sets);
    // Without a delegate the tap is still recorded.
    view->TileTapped("Forest_new");
    TapLog log;
    view->SetDelegate(&log);
    EXPECT_EQ(view->GetDelegate(), &log);
    for (const char* name : {"Harbour_new", "Forest", "Desert_new", "", "Harbour_new"})
        view->TileTapped(name);
    EXPECT_EQ(log.taps, (std::vector<std::string>{"Harbour_new", "Harbour_new"}));
    EXPECT_EQ(view->GetTaps(), (std::vector<std::string>{"Forest_new", "Harbour_new", "Harbour_new"}));
}

}  // namespace
