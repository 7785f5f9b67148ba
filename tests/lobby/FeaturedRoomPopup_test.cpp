// The featured-room popup over the product delegate: the featured room saved
// into the player's record on opening, the app's layout or a ready custom
// one, the buttons it builds, its reports on opening, playing and closing,
// and the room launched from the play button.
#include "lobby/FeaturedRoomPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/WLCasinoInterface.h"
#include "engine/Array.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserDataManager.h"
#include "net/assets/CustomAssetsManager.h"
#include "net/assets/CustomAssetsVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"
#include "support/PopupTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using lvb::FeaturedRoomPopup;

// The one bingo machine gives the room LVB_HA its reporting name, "harbour". LVB_GONE is left out
// on purpose by the tests that need a room without a machine.
constexpr const char* kRooms = R"({"casinoAssets": [], "BingoMachineConfig": {"machines": [
  {"machine_identifier": "LVB_HA", "analyticsName": "harbour"}]}})";

const std::vector<zbrtest::LayoutEntry> kButtons = {{"PlayBtn", "Button", 200, 200},
                                                    {"CloseBtn", "Button", 400, 40},
                                                    {"InfoBtn", "Button", 300, 300},
                                                    {"Title", "Label", 200, 60}};

// Fixed figures that reappear in the expected reports in the order 1200, 800, 35: primary
// currency, experience, secondary currency.
class FeaturedCasino : public whitelabel::WLCasinoInterface {
public:
    int64_t GetPrimaryCurrency() override { return 1200; }
    int64_t GetSecondaryCurrency() override { return 35; }
    int64_t GetXP() override { return 800; }
};

class FeaturedRoomPopupTest : public zbrtest::PopupTest<zbrtest::ProductFactoryTest> {
protected:
    void SetUp() override {
        ProductFactoryTest::SetUp();
        zbrtest::PackageSysPopupFixtures(folders, {"PlayBtn", "CloseBtn", "InfoBtn"},
                                         zbrtest::ScreenLayout(FeaturedRoomPopup::kDefaultLayout, kButtons));
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        // Reset before the new machine data is set, so that no machine from an earlier test is
        // found under the same id.
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kRooms)));
        // The manager is only lent a member of this fixture, so TearDown must take it back before
        // the fixture dies.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        // The reports carry this name behind "open_from_".
        product->setActiveLobbyNameForAnalytics("main_lobby");
        // A known player's record, so that its changes are saved.
        LoadRecord(R"({"blobVersion": "68", "prevFeaturedRoom": "lodge"})");
        // The popup finds the player's record through this manager, so the tests can watch the
        // same object for changes.
        kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
        zobrin::CustomAssetsManager::Purge();
    }
    // Popups and screens close first, while the record, the casino and the machine data they may
    // read are still there. The shared managers are then cleared, and the base class goes last.
    void TearDown() override {
        CloseQueuedPopups();
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
        zobrin::CustomAssetsManager::Purge();
        kestova::KSGame::GetUserDataManager()->setKSUserObject(nullptr);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        ProductFactoryTest::TearDown();
    }

    // Overwrites the popup pointer, so a test that shows more than one must release the previous
    // popup first.
    FeaturedRoomPopup* Show() {
        popup = QueueKept(new FeaturedRoomPopup("LVB_HA"), 32);
        return popup;
    }
    // Press and release at the same point make a click; the steps give the popup time to act on it
    // and close.
    void Tap(int x, int y) {
        manager->HandleTouchAtX(x, y);
        manager->HandleTouchEndAtX(x, y);
        Steps(20);
    }
    bool IsOpen() const { return zbrtest::OnScreenStack(popup); }
    // Gives the first launch screen found, or null when no room was launched.
    static kestova::KSDummyScreen* Launch() {
        const std::vector<kestova::KSDummyScreen*> launches = zbrtest::DummyScreens();
        return launches.empty() ? nullptr : launches.front();
    }
    // The custom pack "featuredAsset" switched on, with its layout files in
    // the documents folder (naming no sprite sheet of the app).
    static void ReadyCustomLayout() {
        auto* pack = new zobrin::CustomAssetsVO();  // autoreleased; the list keeps it
        pack->id = FeaturedRoomPopup::kCustomAssetId;
        // The pack is enabled here and again in the served sheet below, under the same id.
        pack->isEnabled = true;
        engine::Array* packs = engine::Array::create();
        packs->addObject(pack);
        zobrin::CustomAssetsManager::GetInstance()->setCustomAssetsVOArray(packs);
        ServeSheets(R"({"enableScreenAssets": [{"id": "featuredAsset", "isEnabled": true}]})");
        const std::string folder =
            zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/CustomResource/featuredAsset");
        std::filesystem::create_directories(folder);
        // One file per device name, so a layout is found whichever device the tests run as. Each
        // holds nothing but a close button, and the missing play button later shows that the
        // custom layout was used.
        for (const char* device : {"iPhone4", "iPhone5", "iPhoneX", "iPad"})
            std::ofstream(folder + "/CustomFeaturedPopup_layout_" + device + ".json")
                << zbrtest::LayoutJson({{"CloseBtn", "Button", 100, 100}});
    }

    FeaturedCasino casino;
    zobrin::ZBRScreenManager* manager = nullptr;
    FeaturedRoomPopup* popup = nullptr;
};

TEST_F(FeaturedRoomPopupTest, OpeningSavesTheRoomAsThePreviouslyFeaturedOneBeforeAnyButton) {
    // The popup is built but never queued, so what follows shows that saving happens in the
    // constructor.
    popup = new FeaturedRoomPopup("LVB_HA");
    EXPECT_EQ(popup->GetAnalyticsId(), "harbour");
    EXPECT_EQ(record->GetPrevFeaturedRoom(), "harbour");
    // The name must also be among the record's changes, as these are what is sent; a value changed
    // only in memory would not show up here.
    engine::Dictionary* changes = record->GetModifiedKSUserDataDictionary();
    ASSERT_NE(changes->objectForKey("prevFeaturedRoom"), nullptr);
    EXPECT_TRUE(kestova::KSGame::GetUserDataManager()->getSetUserDataCalled()) << "sent to the server";
    // A room without a bingo machine is remembered under its id.
    auto* other = new FeaturedRoomPopup("LVB_GONE");
    // The second popup replaces "harbour", and with no machine to give a reporting name the id
    // itself is saved.
    EXPECT_EQ(record->GetPrevFeaturedRoom(), "LVB_GONE");
    other->release();
}

// The app's layout comes first, because the custom pack stays ready until TearDown purges it.
TEST_F(FeaturedRoomPopupTest, TheAppsLayoutUnlessACustomOneIsReady) {
    struct Case {
        bool customReady;
        bool playButton;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customReady ? "custom layout" : "the app's layout");
        if (c.customReady) ReadyCustomLayout();
        Show();
        ASSERT_TRUE(IsOpen());
        if (c.customReady) {
            // Only the start of the path is compared, since the end of the name depends on the
            // device.
            EXPECT_NE(popup->GetLayoutName().find("Assets/CustomResource/featuredAsset/CustomFeaturedPopup"),
                      std::string::npos)
                << popup->GetLayoutName();
        } else {
            EXPECT_EQ(popup->GetLayoutName(), FeaturedRoomPopup::kDefaultLayout);
        }
        EXPECT_EQ(popup->GetButtonByName("PlayBtn") != nullptr, c.playButton);
        EXPECT_NE(popup->GetButtonByName("CloseBtn"), nullptr);
        // Only the two buttons of type "Button" are built.
        EXPECT_EQ(popup->GetButtonByName("InfoBtn"), nullptr);
        // Closed and released before the next case overwrites the pointer.
        CloseQueuedPopups();
        engine::safeRelease(popup);
    }
}

TEST_F(FeaturedRoomPopupTest, TheButtonsReportTheirActionAndOnlyPlayLaunchesTheRoom) {
    struct Case {
        const char* button;
        int x, y;
        const char* action;
        bool launches;
    } cases[] = {{"PlayBtn", 200, 200, "click", true}, {"CloseBtn", 400, 40, "close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared in each turn, so the list compared below holds this case's reports alone.
        zbrtest::ClearAnalyticsRecords();
        Show();
        Tap(c.x, c.y);
        EXPECT_FALSE(IsOpen());
        // The percent sign stands for the action. For the play button this gives
        // "gui|featured_room|trigger|open_from_main_lobby|1200|800|35|harbour|" and then the same
        // line with "click".
        const std::string event = "|featured_room|%|open_from_main_lobby|1200|800|35|harbour|";
        std::vector<std::string> expected;
        for (const char* action : {"trigger", c.action}) {
            std::string text = "gui" + event;
            text.replace(text.find('%'), 1, action);
            expected.push_back(text);
        }
        // Comparing whole lists checks the order as well, opening before the button, and that
        // nothing else was reported.
        EXPECT_EQ(zbrtest::GuiEvents(), expected);
        kestova::KSDummyScreen* launch = Launch();
        // A launch screen must be there exactly when play was tapped; the close button must leave
        // none.
        ASSERT_EQ(launch != nullptr, c.launches);
        if (launch) {
            // The room is launched by its id, while the reports above use its reporting name
            // "harbour".
            EXPECT_EQ(launch->GetMachineId(), "LVB_HA");
            EXPECT_EQ(launch->GetCategory(), kestova::KSMachineCategoryBingo);
            EXPECT_EQ(launch->GetSource(), "");
        }
        // Removes the launch screen of the play case, or the close case would find it and take it
        // for its own.
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
    }
}

}  // namespace
