// The force-reload popup: the layouts that are not "NA", a reload button and
// the configured message but no close button, the back button ignored, and
// the reload itself: only once loading has completed, and only once.
#include "framework/ui/ForceReloadPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameEvents.h"
#include "quests/KSQuestManager.h"

#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/SysPopupFixtures.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zobrin::ForceReloadPopup;

// Reads in binary so that the bytes of the picture are not changed by line-end translation. A file
// that cannot be opened gives an empty string, not an error.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(zbrtest::UITestScene::UIFixturesPath() + "/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// The "mobileDefaults" sheet with one row of that message, or no row.
void SetMobileDefaults(const char* message) {
    // The sheet is set even when it has no row, so a null message tests an empty sheet and not a
    // missing one.
    auto* sheet = engine::Array::create();
    if (message) {
        auto* row = engine::Dictionary::create();
        row->setObject(engine::String::create(message), "forceReloadMessage");
        sheet->addObject(row);
    }
    auto* sheets = engine::Dictionary::create();
    sheets->setObject(sheet, "mobileDefaults");
    // This replaces the whole game data, so a later call in a test does away with the row set in
    // SetUp.
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
}

class ForceReloadPopupTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        // The layout does contain a CloseBtn, so its absence from the popup is the popup's own
        // doing. The centres given here are the points the tests tap: 240, 100 for the reload
        // button and 380, 260 for the place of the close button.
        zbrtest::Assets extra =
            zbrtest::ScreenLayout("ForceReloadPopup", {
                                                          {"Message", "Label", 240, 200, 300, 40},
                                                          {"MediumBtn", "Button", 240, 100},
                                                          {"CloseBtn", "Button", 380, 260},
                                                      });
        for (const auto& asset : zbrtest::ScreenLayout("ExtraLayout", {{"Banner", "bo", 100, 100}}))
            extra.push_back(asset);
        // The test font is packed under a second file name, while its picture keeps its own.
        extra.emplace_back("IBMPlexSansSemiBold_70.fnt", FixtureBytes("fonts/TestFont.fnt"));
        extra.emplace_back("TestFont.png", FixtureBytes("fonts/TestFont.png"));
        zbrtest::PackageSysPopupFixtures(folders, {"MediumBtn", "CloseBtn", "Banner"}, extra);
        // Set before any popup is made, so that the message is there when a popup loads its
        // content.
        SetMobileDefaults("Time for a fresh start");
    }
    // These managers are reached through GetInstance and outlive the fixture, so game data, HUD
    // and quest data are cleared here or they would carry over into the next test.
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        kestova::KSQuestManager::DistroyDataAfterFBSync();
        SysPopupTest::TearDown();
    }
    ForceReloadPopup* ShowNew(const std::string& first = "NA",
                              const std::string& second = "ForceReloadPopup") {
        // The reference from new goes to the popup stack with Show. The extra retain belongs to
        // the test and is given back by ReleaseKept.
        auto* popup = new ForceReloadPopup(first, second);
        popup->retain();  // kept for the checks after it has left the stack
        kept.push_back(popup);
        Show(popup);
        return popup;
    }
    // Looks at direct children only and goes by their class, so it also finds buttons that cannot
    // be looked up by name.
    static std::vector<zobrin::KSButton*> Buttons(ForceReloadPopup* popup) {
        std::vector<zobrin::KSButton*> buttons;
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (auto* button = dynamic_cast<zobrin::KSButton*>(child)) buttons.push_back(button);
        return buttons;
    }
    void ReleaseKept() {
        for (ForceReloadPopup* popup : kept) popup->release();
        // Emptied after the releases, so that a second call releases nothing twice.
        kept.clear();
    }

    std::vector<ForceReloadPopup*> kept;
};

TEST_F(ForceReloadPopupTest, OnlyTheNamedLayoutsWithAReloadButtonAndTheMessage) {
    ForceReloadPopup* popup = ShowNew();
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_TRUE(popup->getShowBlackBG());
    ASSERT_EQ(Buttons(popup).size(), 1u) << "no close button";
    // The one button found by class is also the one found by name, so no unnamed button hides
    // among the children.
    EXPECT_EQ(popup->GetLayoutObjectByName<zobrin::KSButton>("MediumBtn"), Buttons(popup)[0]);
    EXPECT_EQ(popup->GetLayoutObjectByName("CloseBtn"), nullptr);
    EXPECT_EQ(popup->GetLayoutObjectByName("Banner"), nullptr) << "\"NA\" loads nothing";
    auto* message = popup->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), "Time for a fresh start");
    EXPECT_FLOAT_EQ(message->GetScale(), 0.7f);

    // This popup is never put on the stack: its content is loaded and unloaded by hand. It needs
    // no extra retain, because the reference from new is still the test's own and ReleaseKept
    // gives it back.
    ForceReloadPopup* both = new ForceReloadPopup("ExtraLayout", "ForceReloadPopup");
    kept.push_back(both);
    both->LoadContent();
    EXPECT_NE(both->GetLayoutObjectByName("Banner"), nullptr);
    EXPECT_NE(both->GetLayoutObjectByName("MediumBtn"), nullptr);
    both->UnloadContent();
    ReleaseKept();
}

TEST_F(ForceReloadPopupTest, WithoutAMobileDefaultsRowTheMessageIsEmpty) {
    SetMobileDefaults(nullptr);
    ForceReloadPopup* popup = ShowNew();
    auto* message = popup->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Message");
    // The label must still be made when there is no row; only its text is empty.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), "");
    ReleaseKept();
}

TEST_F(ForceReloadPopupTest, NeitherTheCloseButtonsPlaceNorTheBackButtonCloseIt) {
    ForceReloadPopup* popup = ShowNew();
    engine::hosttest::LogCapture lines;
    // Both ways out are tried before the steps, so a closing tween started by either would show in
    // the checks below.
    Tap(380, 260);
    Back();
    Steps(10);
    EXPECT_TRUE(lines.contains("Back button disabled"));
    EXPECT_FALSE(popup->getExitingPopUp());
    EXPECT_TRUE(IsOpen(popup));
    ReleaseKept();
}

TEST_F(ForceReloadPopupTest, BeforeLoadingHasCompletedTheReloadTapIsIgnored) {
    ForceReloadPopup* popup = ShowNew();
    // Set after the popup is shown, so it is the state at the time of the tap that counts. The tap
    // hits the same point that starts the reload in the next test.
    hub->setGameLoadingCompleted(false);
    zbrtest::NotificationCatcher reloads(kestova::KSGameEvents::ReloadGame);
    Tap(240, 100);
    Steps(5);
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_EQ(reloads.Count(), 0u);
    ReleaseKept();
}

TEST_F(ForceReloadPopupTest, AfterLoadingTheTapClearsEverythingAndReloadsOnce) {
    ForceReloadPopup* popup = ShowNew();
    auto* waiting = new ForceReloadPopup("NA", "ForceReloadPopup");
    // A second popup waits behind the open one. The queue size of 2 counts both, and the reload
    // has to clear both, not just the popup that was tapped.
    zobrin::KSPopupManager::GetInstance()->AddPopup(waiting, false);
    ASSERT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 2);
    hub->setGameLoadingCompleted(true);
    auto* hud = new kestova::KSCasinoHUD();
    kestova::KSCasinoManager::GetInstance()->setHUD(hud);
    // The test gives up its own reference once the manager has the HUD.
    hud->release();
    auto* details = engine::Dictionary::create();
    // The progress sits in an inner dictionary that the test keeps a pointer to. This lets it tell
    // dropping the quest manager apart from emptying the player's record: the count must still be
    // 1 afterwards.
    details->setObject(engine::String::create("2"), "objective1");
    auto* quests = engine::Dictionary::create();
    quests->setObject(details, "objectiveDetails");
    kestova::KSQuestManager::GetInstance()->SetUserQuestData(quests);
    // The test does not save this value itself, so finding it in the file later proves that the
    // reload did.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("kept", "forceReloadProbe");

    // The catcher and the analytics are set up before the first tap, so the counts below cover
    // both taps.
    zbrtest::NotificationCatcher reloads(kestova::KSGameEvents::ReloadGame);
    zbrtest::RestartAnalytics();
    Tap(240, 100);
    Tap(240, 100);  // the popup is still the top screen until the stack's next update
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    EXPECT_TRUE(popup->getExited());
    EXPECT_EQ(details->count(), 1u) << "the record keeps its quest progress";
    EXPECT_EQ(kestova::KSQuestManager::GetInstance()->getUserObjectiveDetails(), nullptr)
        << "the quest manager was dropped";
    EXPECT_EQ(kestova::KSCasinoManager::GetInstance()->getHUD(), nullptr);
    EXPECT_NE(zbrtest::TempAppFolders::ReadDocument("standardUserDefaults.json").find("forceReloadProbe"),
              std::string::npos)
        << "the settings were saved before being dropped";
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("forceReloadProbe"), "kept")
        << "and are read again from the file";
    // Two taps, one record: the second tap must not report the reload again.
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("force_reload").size(), 1u);
    // The reload notification is queued, so it has to be delivered before the catcher can count
    // it.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(reloads.Count(), 1u) << "one reload however often it is tapped";
    ReleaseKept();
}

}  // namespace
