// A room's icon on the map: when it is locked (room list, featured rooms,
// unlock levels, which also open the room in the player's list), its lock
// and unlock text, and what a tap on it does.
#include "lobby/MapIconsView.h"

#include "engine/Dictionary.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSLevelManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/MapVO.h"
#include "support/MapTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using lvb::MapIconsView;
using lvb::MapTileView;

// Each of the six rooms stands for one way a lock can be decided, through the machine sheet, the
// room list or both. The tests set the player's level or the list, take the icon from its tile,
// and then read the lock, the room's entry in the record and the popups asked for.
class MapIconsViewTest : public zbrtest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapRooms({{"Open", ""},
                  {"Closed", ""},
                  {"Missing", ""},
                  {"Featured", R"("machine_featured":"1")"},
                  {"Level5", ""},
                  {"Level5Closed", ""}});
        // Open, Missing and Featured have no row here, so they carry no unlock text or unlock
        // level. Closed has level "0", which never opens it: it stays locked even for a player at
        // level 30.
        MapSheets(R"([{"machineID":"Closed","unlockQuest":"Win 3 games","unlockLevel":"0"},)"
                  R"({"machineID":"Level5","unlockQuest":"Reach level 5","unlockLevel":"5"},)"
                  R"({"machineID":"Level5Closed","unlockQuest":"Reach level 5","unlockLevel":"5"}])",
                  "[]");
        // Missing and Level5 are left out on purpose, so their entry is null until something adds
        // one. A later RoomList call replaces this list, so rooms it doesn't name are gone from
        // it.
        RoomList(R"({"Open":{"enabled":true},"Closed":{"enabled":false},"Featured":{"enabled":false},)"
                 R"("Level5Closed":{"enabled":false}})");
        for (const char* room : {"Open", "Closed", "Missing", "Featured", "Level5", "Level5Closed"})
            IconFiles(room);
    }
    MapIconsView* Icon(const std::string& room) {
        MapTileView* tile = Tile(Row(room));
        EXPECT_NE(tile->GetRoomIcon(), nullptr);
        return tile->GetRoomIcon();
    }
    bool RoomEnabled(const std::string& room) {
        // A room without an entry counts as not enabled, so false alone doesn't tell a closed room
        // from an absent one. HasRoomEntry makes that difference.
        lvb::LVBUserMachineData* entry = record->GetUserRoomData(room);
        return entry && entry->enabled;
    }
    bool HasRoomEntry(const std::string& room) { return record->GetUserRoomData(room) != nullptr; }
};

TEST_F(MapIconsViewTest, TheRoomListFeaturedRoomsAndUnlockLevelsDecideTheLock) {
    struct Case {
        const char* what;
        const char* room;
        int level;
        bool locked;
        bool entryAfter;  // the player's list holds the room afterwards
    };
    // The two Level5 rows sit on either side of the limit: level 4 is below 5, so the room stays
    // locked and no entry is added, while level 5 opens Level5Closed although the list disables
    // it.
    const Case cases[] = {
        {"an enabled room", "Open", 1, false, true},
        {"a disabled room", "Closed", 30, true, true},
        {"a room not in the list", "Missing", 30, true, false},
        {"a featured room, whatever the list says", "Featured", 1, false, true},
        {"below the unlock level", "Level5", 4, true, false},
        {"a disabled room at its unlock level", "Level5Closed", 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.level = c.level;
        // The level has to be in the manager before the icon is made, because the lock is read
        // straight afterwards without a refresh.
        kestova::KSLevelManager::GetInstance()->Initialize(&level);
        MapIconsView* icon = Icon(c.room);
        EXPECT_EQ(icon->IsLocked(), c.locked);
        EXPECT_EQ(icon->GetMachineId(), c.room);
        EXPECT_EQ(HasRoomEntry(c.room), c.entryAfter);
    }
    // An existing entry is not touched by the level.
    EXPECT_FALSE(RoomEnabled("Level5Closed"));
}

TEST_F(MapIconsViewTest, ReachingTheUnlockLevelOpensTheRoomForGood) {
    // One below the unlock level of 5, the last level at which the room is still locked.
    level.level = 4;
    kestova::KSLevelManager::GetInstance()->Initialize(&level);
    MapIconsView* icon = Icon("Level5");
    ASSERT_TRUE(icon->IsLocked());
    ASSERT_NE(icon->GetLockImage(), nullptr);
    ASSERT_NE(icon->GetUnlockText(), nullptr);
    EXPECT_TRUE(icon->GetLockImage()->IsVisible());
    EXPECT_TRUE(icon->GetUnlockText()->IsVisible());
    EXPECT_EQ(LabelText(icon, "UnlockText"), "Reach level 5");
    EXPECT_FALSE(HasRoomEntry("Level5"));

    level.level = 5;
    kestova::KSLevelManager::GetInstance()->Initialize(&level);
    // The same icon is kept, so this shows that a refresh reads the new level again and updates
    // the lock image and text in place.
    icon->RefreshMapIcons();
    EXPECT_FALSE(icon->IsLocked());
    EXPECT_FALSE(icon->GetLockImage()->IsVisible());
    EXPECT_FALSE(icon->GetUnlockText()->IsVisible());
    // The entry was absent at level 4, so the refresh both added and enabled it.
    EXPECT_TRUE(RoomEnabled("Level5"));
    // The record saves the list with the new room.
    engine::Dictionary* changed = record->GetModifiedUserDataDictionary();
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed->objectForKey("bingo"), nullptr);
}

TEST_F(MapIconsViewTest, RefreshingFollowsTheRoomListButLeavesRoomsInTheWorksAlone) {
    MapIconsView* open = Icon("Open");
    EXPECT_TRUE(HasChild(open, "Sparkle"));
    EXPECT_EQ(open->GetUnlockText(), nullptr) << "a room without machine info has no unlock text";

    MapIconsView* closed = Icon("Closed");
    ASSERT_TRUE(closed->IsLocked());
    EXPECT_FALSE(HasChild(closed, "Sparkle")) << "no button animation while locked";
    RoomList(R"({"Closed":{"enabled":true}})");
    closed->RefreshMapIcons();
    EXPECT_FALSE(closed->IsLocked());
    EXPECT_FALSE(closed->GetLockImage()->IsVisible());

    // The list enables this room just as it did Closed above, yet the same refresh leaves it
    // locked.
    MapIconsView* wip = Icon("WWIP_9");
    ASSERT_TRUE(wip->IsLocked());
    RoomList(R"({"WWIP_9":{"enabled":true}})");
    wip->RefreshMapIcons();
    EXPECT_TRUE(wip->IsLocked());
}

TEST_F(MapIconsViewTest, ATapOpensTheInfoPopupOfALockedRoomAndLaunchesAnOpenOne) {
    MapIconsView* closed = Icon("Closed");
    closed->OnMapIconClick("Closed");
    MapIconsView* unknown = Icon("Unknown");
    unknown->OnMapIconClick("Unknown");
    // The popups are counted after two frames, so one asked for with a short delay is counted as
    // well.
    Frames(2);
    EXPECT_EQ(std::count(product->popupsAsked.begin(), product->popupsAsked.end(), "MachineInfo:Closed"), 1);
    // Searches for the name anywhere in the id, so a popup of another kind for the unknown room
    // would also fail the test.
    EXPECT_EQ(std::count_if(product->popupsAsked.begin(), product->popupsAsked.end(),
                            [](const std::string& id) { return id.find("Unknown") != std::string::npos; }),
              0);

    // Names the screen the player comes from, so that the launch can be seen moving it to the
    // previous screen.
    product->setCurrentScreen("LumbraMap");
    MapIconsView* open = Icon("Open");
    // With a null sender the room can only come from the icon itself.
    open->IconTapped(nullptr);
    EXPECT_EQ(product->getPreviousScreen(), "LumbraMap");
    EXPECT_EQ(product->getCurrentScreen(), "Machine");
    Frames(3);
    EXPECT_EQ(std::count(product->popupsAsked.begin(), product->popupsAsked.end(), "MachineInfo:Open"), 0);
}

}  // namespace
