// The room map's models: a tile's tent picture path from the room's first
// icon pack, the "machineID" itself for a room the bingo catalogue lacks or
// one without a usable icon pack list, the path worked out once per model,
// and the map page model's sheet name.
#include "bingo/widgets/MapIconModel.h"

#include "bingo/widgets/MapModel.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "game/data/KSMachineManager.h"
#include "lobby/MapVO.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lvb::MapIconModel;

class MapIconModelTest : public zbrtest::RoomInfoTest {
protected:
    void TearDown() override {
        for (kestova::MapVO* row : rows) row->release();
        RoomInfoTest::TearDown();
    }
    kestova::MapVO* Row(const std::string& machineId) {
        auto* row = new kestova::MapVO();  // autoreleased; held here until the end
        row->retain();
        row->machineID = machineId;
        rows.push_back(row);
        return row;
    }
    static std::string Tent(const std::string& roomId) {
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/" + roomId) + "/" + roomId +
               "_Tent";
    }
    std::vector<kestova::MapVO*> rows;
};

TEST_F(MapIconModelTest, TheTentPathComesFromTheRoomsFirstIconPackOrIsTheMachineId) {
    Rooms(R"([{"machine_identifier":"Room7","machine_iconAssets":["Room7_pack","Other_pack"]},)"
          R"({"machine_identifier":"Room6","machine_iconAssets":[]},)"
          R"({"machine_identifier":"Room5"},)"
          R"({"machine_identifier":"Room4","machine_iconAssets":[{"id":"Room4_pack"}]},)"
          R"({"machine_identifier":"Room3","machine_iconAssets":"Room3_pack"}])",
          {"Room7"});
    struct Case {
        const char* what;
        const char* machineId;
        std::string path;
    };
    const Case cases[] = {
        {"a room with its pack", "Room7", Tent("Room7")},
        {"a room with an empty pack list", "Room6", "Room6"},
        {"a room without a pack list", "Room5", "Room5"},
        {"a room whose first pack is not a name", "Room4", "Room4"},
        {"a room whose pack list is not a list", "Room3", "Room3"},
        {"a room the catalogue lacks", "Room9", "Room9"},
        {"a placeholder tile", "null", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kestova::MapVO* row = Row(c.machineId);
        MapIconModel model(row);
        EXPECT_EQ(model.GetMapVO(), row);
        EXPECT_EQ(model.GetIconAssetPath(), c.path);
    }
}

TEST_F(MapIconModelTest, ThePathIsWorkedOutOncePerModel) {
    Rooms(R"([{"machine_identifier":"Room7","machine_iconAssets":["Room7_pack"]}])", {"Room7"});
    MapIconModel known(Row("Room7"));
    MapIconModel unknown(Row("Room8"));
    EXPECT_EQ(known.GetIconAssetPath(), Tent("Room7"));
    EXPECT_EQ(unknown.GetIconAssetPath(), "Room8");

    // Room8 arrives and Room7 loses its pack: the models keep what they found.
    Rooms(R"([{"machine_identifier":"Room8","machine_iconAssets":["Room8_pack"]},)"
          R"({"machine_identifier":"Room7"}])",
          {"Room8"});
    kestova::KSMachineManager::GetInstance()->ResetForTesting();
    EXPECT_EQ(known.GetIconAssetPath(), Tent("Room7"));
    EXPECT_EQ(unknown.GetIconAssetPath(), "Room8");
    // A new model of the room sees it.
    EXPECT_EQ(MapIconModel(Row("Room8")).GetIconAssetPath(), Tent("Room8"));
}

TEST_F(MapIconModelTest, AMapPageModelCarriesItsSheetName) {
    lvb::MapModel page("lumbraMap");
    EXPECT_EQ(page.GetMapSheetName(), "lumbraMap");
}

}  // namespace
