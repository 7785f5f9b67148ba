// The daub-alert success popup opened by its id through the hub: the remaining time as the label reads it
// (table), the live countdown that stops once the daub alert has ended, the web views hidden while it is
// open, and the OK button that closes it.
#include "bingo/widgets/DaubAlertSuccessPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/RoomInfoTestKit.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using whitelabel::DaubAlertSuccessPopup;

class JournalCasino : public whitelabel::WLCasinoInterface {
public:
    void SetVisibleHTMLViews(bool visible) override { journal.push_back(visible ? "shown" : "hidden"); }
    std::vector<std::string> journal;
};

using zbrtest::ReadFile;

int64_t ServerNow() {
    return kestova::KSGame::GetUserDataManager()->GetCurrentServerTime();
}

class DaubAlertSuccessPopupTest : public zbrtest::RoomInfoTest {
protected:
    void SetUp() override {
        RoomInfoTest::SetUp();
        const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
        std::vector<std::pair<std::string, std::string>> assets;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "bingo" / "widgets"))
            assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "ui" / "fonts"))
            assets.emplace_back("fonts/" + entry.path().filename().string(), ReadFile(entry.path()));
        folders.SetPackagedAssets(assets);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    }
    void TearDown() override {
        CloseAll();
        RoomInfoTest::TearDown();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    }

    // The player's daub alert ends `remaining` seconds from now.
    void DaubAlertEndsIn(int64_t remaining) {
        Record(R"({"daubAlertTime":")" + std::to_string(ServerNow() + remaining) + R"("})");
    }
    // Runs `step` again until the server clock did not turn a second during it.
    static void WithinOneSecond(const std::function<void()>& step) {
        for (;;) {
            const int64_t before = ServerNow();
            step();
            if (ServerNow() == before) return;
        }
    }
    DaubAlertSuccessPopup* Open() {
        hub->LoadPopup(DaubAlertSuccessPopup::kPopupId, false, false, nullptr);
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        return popups->GetPopupQueueSize() > 0
                   ? dynamic_cast<DaubAlertSuccessPopup*>(popups->GetQueuedPopup(0))
                   : nullptr;
    }
    static std::string TimeText(DaubAlertSuccessPopup* popup) {
        zobrin::KSBMFontLabel* label = popup ? popup->GetTimeLabel() : nullptr;
        return label && label->getLabel() ? label->getLabel()->getString() : "(no label)";
    }
    static void CloseAll() {
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    }

    JournalCasino casino;
};

TEST_F(DaubAlertSuccessPopupTest, TheLabelShowsTheRemainingDaubAlertTime) {
    const struct {
        int64_t remaining;
        const char* text;
    } cases[] = {
        {3 * 3600 + 5 * 60 + 9, "03:05:09"},
        {59, "00:00:59"},
        {86399, "23:59:59"},
        {24 * 3600, "2 Days"},
        {25 * 3600, "2 Days"},
        {49 * 3600, "3 Days"},
        {0, "00:00:00"},
        {-3600, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string atLoad, afterUpdate;
        WithinOneSecond([&] {
            CloseAll();
            DaubAlertEndsIn(c.remaining);
            DaubAlertSuccessPopup* popup = Open();
            ASSERT_NE(popup, nullptr);
            atLoad = TimeText(popup);
            Frames(1);
            afterUpdate = TimeText(popup);
        });
        EXPECT_EQ(atLoad, c.text);
        EXPECT_EQ(afterUpdate, c.text);
    }
}

TEST_F(DaubAlertSuccessPopupTest, TheCountdownRunsLiveAndStopsOnceTheDaubAlertHasEnded) {
    const int64_t start = ServerNow();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // The device clock stands still: the countdown shows exactly the times set.
    zobrin::ZBRClock::SetSource([] { return int64_t{0}; });
    users->SetServerTime(start);
    Record(R"({"daubAlertTime":")" + std::to_string(start + 3 * 3600) + R"("})");
    DaubAlertSuccessPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetTimeLabel(), nullptr);
    popup->GetTimeLabel()->SetVisible(false);

    users->SetServerTime(start + 3 * 3600 - 61);
    Frames(1);
    EXPECT_EQ(TimeText(popup), "00:01:01");
    EXPECT_TRUE(popup->GetTimeLabel()->IsVisible());

    // Ended: the last text stays, and the label is left as it is.
    users->SetServerTime(start + 3 * 3600 + 10);
    popup->GetTimeLabel()->SetVisible(false);
    Frames(3);
    EXPECT_EQ(TimeText(popup), "00:01:01");
    EXPECT_FALSE(popup->GetTimeLabel()->IsVisible());
}

TEST_F(DaubAlertSuccessPopupTest, ItHidesTheWebGamesWhileOpenAndItsOkButtonClosesIt) {
    DaubAlertEndsIn(3600);
    DaubAlertSuccessPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(product->popupsAsked, std::vector<std::string>{"DaubPurchaseSuccessPopup"});
    EXPECT_EQ(casino.journal, std::vector<std::string>{"hidden"});
    // Only the two objects it knows are built; the other entries of those types are left out.
    EXPECT_TRUE(HasChild(popup, "btnOk"));
    EXPECT_TRUE(HasChild(popup, "Hours"));
    EXPECT_FALSE(HasChild(popup, "Minutes"));
    EXPECT_FALSE(HasChild(popup, "btnClose"));

    Frames(40);  // tweened in
    popup->HandleTouchAtX(240, 80);
    popup->HandleTouchEndAtX(240, 80);
    EXPECT_TRUE(popup->getExitingPopUp());
    Frames(20);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    EXPECT_EQ(casino.journal, (std::vector<std::string>{"hidden", "shown"}));
}

}  // namespace
