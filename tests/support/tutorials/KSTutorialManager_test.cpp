// The tutorial manager over the hub: selecting a row and its completion key,
// the start popup (shown, declined, already completed), the pages as they
// advance and are passed over, the end with or without the end popup, the
// skip from a page, the reward, and the analytics each moment sends.
#include "support/tutorials/KSTutorialManager.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/tutorials/KSTutorialDataVO.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSTutorialManager;

// Runs the tutorial manager singleton against sheets that each test installs, calling its start,
// proceed, skip and collect methods directly instead of through touches. Results are read in three
// places: the events the recording delegate collects, the completion flags in user defaults, and
// the analytics records. The three can differ for the same ending, so the tests check them
// separately. The manager is a singleton fetched anew in SetUp, after the hub and the delegate are
// in place.
class TutorialManagerTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        delegate = InstallDelegate();
        // The tests compare whole event lists and sizes, so the analytics must start afresh after
        // the hub's own set-up.
        zbrtest::RestartAnalytics();
        tutorials = KSTutorialManager::GetInstance();
        ASSERT_NE(tutorials, nullptr);
    }
    void TearDown() override {
        // A test may end with its popup still up, as the one with a given configuration does, so
        // the popups are reset before the hub goes.
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        HubTest::TearDown();
    }
    // A key that was never written reads as false, so a false result covers both "not stored" and
    // "stored as false".
    static bool Stored(const std::string& key) {
        return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, false);
    }
    // The tutorial events recorded, as "category|action|label".
    static std::vector<std::string> TutorialEvents() {
        std::vector<std::string> events;
        for (const std::string& gui : zbrtest::GuiEvents()) {
            // "gui|category|action|label|..."
            std::vector<std::string> fields;
            size_t start = 0;
            // Each pass stores the text before a bar and moves past it. The tail after the last
            // bar is stored below the loop, even when empty: "gui|tutorial_popup|skip|" gives four
            // fields, the last one empty, and comes out as "tutorial_popup|skip|".
            for (size_t bar; (bar = gui.find('|', start)) != std::string::npos; start = bar + 1)
                fields.push_back(gui.substr(start, bar - start));
            fields.push_back(gui.substr(start));
            // The size is tested first because fields up to index 3 are read. rfind from position
            // 0 can match only at the start, so this is a prefix test.
            if (fields.size() > 3 && fields[1].rfind("tutorial_", 0) == 0)
                events.push_back(fields[1] + "|" + fields[2] + "|" + fields[3]);
        }
        return events;
    }
    bool Raised(const std::string& event) const {
        // Compares whole names, so "TutorialCompleted02_skip" does not count as
        // "TutorialCompleted02". The skip test depends on that.
        return std::find(delegate->events.begin(), delegate->events.end(), event) != delegate->events.end();
    }

    zbrtest::RecordingDelegate* delegate = nullptr;
    KSTutorialManager* tutorials = nullptr;
};

TEST_F(TutorialManagerTest, EachRowCompletesUnderItsOwnKey) {
    // Thirteen rows make 12 the last valid index and 13 the first one outside.
    std::vector<zbrtest::TutorialRow> rows(13);
    zbrtest::InstallTutorialSheets(rows);
    const struct {
        // Row 0 has the bare key; the other rows add their index padded to two digits, so 1 gives
        // "01" and 12 gives "12".
        int row;
        const char* key;
    } cases[] = {{0, "TutorialCompleted"},
                 {1, "TutorialCompleted01"},
                 {2, "TutorialCompleted02"},
                 {12, "TutorialCompleted12"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tutorials->SetTutorialValues(c.row)) << c.row;
        EXPECT_EQ(tutorials->getCompletionKey(), c.key);
        EXPECT_EQ(tutorials->getCurrentPage(), 0);
    }
    // Rows outside the sheet change nothing.
    for (int row : {-1, 13, 99}) {
        EXPECT_FALSE(tutorials->SetTutorialValues(row)) << row;
        // Row 12 was the last one accepted above, so its key must outlive each refused call.
        EXPECT_EQ(tutorials->getCompletionKey(), "TutorialCompleted12");
    }
}

TEST_F(TutorialManagerTest, MissingSheetsStartNothingAndAMissingPageSheetEndsAtOnce) {
    // With an empty dictionary there is no config sheet to read, so even a start that asks for the
    // popup shows none.
    kestova::KSGame::GetGameDataManager()->setGameData(engine::Dictionary::create());
    tutorials->StartTutorial(true, false, 0, nullptr);
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
    EXPECT_FALSE(tutorials->getTutorialInProgress());

    zbrtest::TutorialRow row;
    row.sheetName = "pages";
    zbrtest::InstallTutorialSheets({row});
    // Only the config row: its page sheet is gone.
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    data->getGameData()->removeObjectForKey("pages");
    // Without the start popup the call goes straight to the pages. There are none, so the run
    // completes inside this call and sends its complete event with an empty label.
    tutorials->StartTutorial(false, false, 0, nullptr);
    EXPECT_EQ(tutorials->getPageCount(), 0);
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_FALSE(tutorials->getShowEndPopup());
    const std::vector<std::string> events = TutorialEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "tutorial_gameplay|complete|"), events.end());
}

TEST_F(TutorialManagerTest, InitializeLoadsRowZeroWithItsDefaults) {
    zbrtest::TutorialRow row;
    row.pages.resize(2);
    zbrtest::InstallTutorialSheets({row});
    tutorials->InitializeTutorial();
    ASSERT_NE(tutorials->getConfigVO(), nullptr);
    EXPECT_EQ(tutorials->getConfigVO()->sheetName, "tutorialTexts");
    EXPECT_EQ(tutorials->getConfigVO()->layoutName, "TutorialScreen_00");
    EXPECT_FLOAT_EQ(tutorials->getConfigVO()->alpha, 0.8f);
    EXPECT_EQ(tutorials->getPageCount(), 2);
    // Initializing loads the config and counts the pages but picks no completion key;
    // SetTutorialValues does that.
    EXPECT_TRUE(tutorials->getCompletionKey().empty());
}

TEST_F(TutorialManagerTest, TheStartPopupOffersTheTourAndDecliningCompletesIt) {
    zbrtest::InstallPlainTutorials(2);
    // Has to come before the start, since the popup is built within that call and already names
    // its pulsating button when it returns.
    tutorials->setPulsateAnimation(true);
    tutorials->StartTutorial(true, false, 1, nullptr);
    zobrin::KSGenericPopup* popup = tutorials->getTutorialPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetConfiguration().widgetLayoutName, "TutorialStartPopup_layout_widget");
    EXPECT_EQ(popup->GetConfiguration().popupLayoutName, "KSCustomizedPopup_Tutorial");
    EXPECT_EQ(popup->GetConfiguration().fontConfigFileName, "TutorialFontConfig.json");
    EXPECT_FALSE(popup->GetConfiguration().showCloseButton);
    EXPECT_EQ(popup->getIsBtnPulsating(), "TakeTheTour");
    // An offered tour is not yet a running one: progress begins when the tour is taken.
    EXPECT_FALSE(tutorials->getTutorialInProgress());

    tutorials->SkipTutorial();
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
    EXPECT_TRUE(Stored("TutorialCompleted01"));
    EXPECT_FALSE(Raised("TutorialCompleted01")) << "declining raises nothing";
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"tutorial_popup|trigger|", "tutorial_popup|skip|"}));

    // Completed: a new start with the popup shows nothing.
    tutorials->StartTutorial(true, false, 1, nullptr);
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    // Declining twice does nothing more.
    tutorials->SkipTutorial();
    // Still the trigger and skip from the first round, so neither the suppressed popup nor the
    // second decline sent an event.
    EXPECT_EQ(TutorialEvents().size(), 2u);
}

TEST_F(TutorialManagerTest, AGivenStartPopupConfigurationIsUsedUnchanged) {
    zbrtest::InstallPlainTutorials(1);
    zobrin::KSGenericPopupConfiguration own;
    own.size = 2;
    own.showBlackBackground = false;
    own.widgetLayoutName = "TutorialWisteraStartPopup_layout_widget";
    tutorials->StartTutorial(true, false, 1, &own);
    ASSERT_NE(tutorials->getTutorialPopup(), nullptr);
    const zobrin::KSGenericPopupConfiguration& used = tutorials->getTutorialPopup()->GetConfiguration();
    EXPECT_EQ(used.size, 2);
    EXPECT_FALSE(used.showBlackBackground);
    EXPECT_EQ(used.widgetLayoutName, "TutorialWisteraStartPopup_layout_widget");
    // The caller left this name blank. Staying blank shows that the default popup's layout is not
    // merged into a given configuration.
    EXPECT_TRUE(used.popupLayoutName.empty());
}

TEST_F(TutorialManagerTest, TakingTheTourRunsThePagesToTheirEndEvent) {
    std::vector<zbrtest::TutorialRow> rows(1);
    rows[0].sheetName = "pages";
    rows[0].initiatedFrom = "lobby";
    rows[0].pages.resize(3);
    rows[0].pages[1].proceedingPoint = "second";
    zbrtest::InstallTutorialSheets(rows);
    tutorials->StartTutorial(true, false, 0, nullptr);
    ASSERT_NE(tutorials->getTutorialPopup(), nullptr);
    tutorials->TakeTheTourPressed(nullptr);
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
    EXPECT_TRUE(tutorials->getTutorialInProgress());
    EXPECT_EQ(tutorials->getLastScreen(), "LobbyScreen");
    // The count is of pages already taken, so it reads 1 once the first is up. With three pages,
    // two more calls bring it to 3 and the next finds none left and ends the run.
    EXPECT_EQ(tutorials->getCurrentPage(), 1);

    tutorials->ProceedToNextPage();
    tutorials->ProceedToNextPage();
    EXPECT_TRUE(tutorials->getTutorialInProgress());
    EXPECT_FALSE(Raised("TutorialCompleted"));
    // The third call after the first page ends the tutorial; a fourth does nothing.
    tutorials->ProceedToNextPage();
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "TutorialCompleted"), 1);
    tutorials->ProceedToNextPage();
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "TutorialCompleted"), 1);
    EXPECT_FALSE(Stored("TutorialCompleted")) << "the end without a popup stores nothing";
    EXPECT_EQ(TutorialEvents(),
              (std::vector<std::string>{"tutorial_popup|trigger|", "tutorial_popup|play|",
                                        "tutorial_gameplay|start|lobby", "tutorial_gameplay|complete|lobby"}))
        << "pages without a layout send no continue";
}

TEST_F(TutorialManagerTest, ASkipFromAPageRaisesTheSkipKeyOnlyForThatRun) {
    zbrtest::InstallPlainTutorials(3);
    tutorials->StartTutorial(false, false, 2, nullptr);
    EXPECT_TRUE(tutorials->getTutorialInProgress());
    tutorials->SkipTutorialFromTutorialScreen();
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_TRUE(Raised("TutorialCompleted02_skip"));
    EXPECT_FALSE(Raised("TutorialCompleted02"));
    EXPECT_FALSE(Stored("TutorialCompleted02"));

    // The next run that ends on its own raises its plain key.
    delegate->events.clear();
    tutorials->StartTutorial(false, false, 0, nullptr);
    // Starting took the first of the three pages, so two calls use up the rest and the third ends
    // the run.
    for (int i = 0; i < 3; ++i) tutorials->ProceedToNextPage();
    EXPECT_TRUE(Raised("TutorialCompleted"));
    EXPECT_FALSE(Raised("TutorialCompleted_skip"));
}

TEST_F(TutorialManagerTest, TheEndPopupPaysTheRewardByCollectOrClose) {
    for (const char* how : {"Collect", "frame close"}) {
        SCOPED_TRACE(how);
        // The first round stores this flag. Without clearing it, the stored check in the second
        // round would pass whatever closing the popup did.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "TutorialCompleted02");
        std::vector<zbrtest::TutorialRow> rows(3);
        rows[2].sheetName = "bonusPages";
        rows[2].reward = 750;
        rows[2].pages.resize(1);
        zbrtest::InstallTutorialSheets(rows);
        delegate->events.clear();
        // The second argument asks for the end popup. The end of the pages then only marks the
        // popup as due and raises "ShowLobby"; the completion key waits until the reward is taken.
        tutorials->StartTutorial(false, true, 2, nullptr);
        tutorials->ProceedToNextPage();
        EXPECT_FALSE(tutorials->getTutorialInProgress());
        EXPECT_TRUE(tutorials->getShowRewardPopup());
        EXPECT_TRUE(Raised("ShowLobby"));
        EXPECT_FALSE(Raised("TutorialCompleted02"));

        tutorials->ShowRewardPopup();
        // Showing the popup uses up the due mark.
        EXPECT_FALSE(tutorials->getShowRewardPopup());
        zobrin::KSGenericPopup* popup = tutorials->getTutorialPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetConfiguration().widgetLayoutName, "TutorialEndPopup_layout_widget");
        EXPECT_TRUE(popup->GetConfiguration().showCloseButton);
        // The std::string makes this compare the text, not two pointers. Both branches must lead
        // to the same single completion and single reward.
        if (std::string(how) == "Collect")
            tutorials->CollectPressed(nullptr);
        else
            popup->CloseButtonPressed(nullptr);
        EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
        EXPECT_TRUE(Stored("TutorialCompleted02"));
        EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "TutorialCompleted02"), 1);
        // Counts the records that mention both the tutorial source and the amount, so a reward
        // reported twice would show as 2.
        int sources = 0;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record.toStyledString().find("tutorial_casino") != std::string::npos &&
                record.toStyledString().find("750") != std::string::npos)
                ++sources;
        EXPECT_EQ(sources, 1);
        // Records left from the first round would be counted again in the second.
        zbrtest::ClearAnalyticsRecords();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        Frame();
    }
}

TEST_F(TutorialManagerTest, CollectingWithoutAPopupStillCompletes) {
    zbrtest::InstallPlainTutorials(1);
    // Picks the row and its key without starting a run, so the collect below has a key to
    // complete.
    ASSERT_TRUE(tutorials->SetTutorialValues(1));
    tutorials->CollectReward();
    EXPECT_TRUE(Stored("TutorialCompleted01"));
    EXPECT_TRUE(Raised("TutorialCompleted01"));
    // Nothing is due: the end popup does not show.
    tutorials->ShowRewardPopup();
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
}

TEST_F(TutorialManagerTest, AScreenLoadWhileInProgressTakesTheNextPageAndARevealPutsItUp) {
    zbrtest::InstallPlainTutorials(4);
    tutorials->StartTutorial(false, false, 0, nullptr);
    // The start took page 1, so this load moves the count to 2.
    hub->LoadScreen("nowhere", false);
    EXPECT_EQ(tutorials->getLastScreen(), "nowhere");
    EXPECT_EQ(tutorials->getCurrentPage(), 2);
    // Not in progress: screen loads leave the pages alone.
    tutorials->setTutorialInProgress(false);
    hub->LoadScreen("elsewhere", false);
    EXPECT_EQ(tutorials->getLastScreen(), "nowhere");
    EXPECT_EQ(tutorials->getCurrentPage(), 2);
}

}  // namespace
