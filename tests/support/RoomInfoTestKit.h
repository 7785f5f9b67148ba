// Test support for the room info popup and its views: the product delegate
// installed in the hub with a record of the popups it is asked for (the bonus
// games answered by test popups, everything else by the product), a product
// player record, bingo rooms in the machine catalogue with their picture
// packs, the "machineInfo" and "rewards" sheets, the popup's and views'
// layouts and fonts in the app package, and the rooms' pictures in the
// documents folder. Everything is put back after each test.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "support/HubTestKit.h"

#include <string>
#include <vector>

namespace zbrtest {

class RoomInfoProduct : public lvb::LVBGameDelegate {
public:
    zobrin::KSPopupScreen* CreateWLPopupObject(const std::string& name,
                                               engine::Dictionary* parameters) override;
    // Every id asked, oldest first.
    std::vector<std::string> popupsAsked;
};

class RoomInfoTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Releases the screen of a room a tap started and forgets its loader.
    void LetStartedRoomGo();

    // The bingo catalogue, a JSON array text of rows; each room "<id>" whose
    // row names "machine_iconAssets" gets a pack "<id>_pack" unpacked into
    // "Assets/<id>" (the folder the pictures go to).
    void Rooms(const std::string& rows, const std::vector<std::string>& roomsWithPacks);
    // Game-data sheets, a JSON object text.
    static void Sheets(const std::string& json);
    // The player record read from the blob (current blob version, no migration).
    void Record(const std::string& blob);
    // The room's two pictures in its asset folder.
    static void Pictures(const std::string& roomId);
    static std::string AssetFolder(const std::string& roomId);

    // One frame: the hub's notifications, the tweens, the screen stack.
    static void Frames(int count = 1);
    // The label of that name in the view's display list ("" when none),
    // and whether there is one.
    static std::string LabelText(zobrin::KSWidgetView* view, const std::string& name);
    static bool HasChild(zobrin::DisplayContainer* container, const std::string& name);

    RoomInfoProduct* product = nullptr;
    lvb::LVBUserData* record = nullptr;
};

}  // namespace zbrtest
