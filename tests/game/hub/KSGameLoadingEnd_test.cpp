// The hub's end of loading: the first screen after the loading, the launch
// links and the start of the game systems.
#include "game/hub/KSGame.h"

#include "framework/ui/ZBRLoadingScreen.h"
#include "game/user/KSUserDataManager.h"
#include "support/HubTestKit.h"
#include "support/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGame;

// The recording delegate with a welcome bonus the test decides.
class WelcomeDelegate : public zbrtest::RecordingDelegate {
public:
    bool IsWelcomeBonusAwarded() override { return welcomeBonusAwarded; }
    bool welcomeBonusAwarded = false;
};

class FirstScreen : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = new WelcomeDelegate();
        KSGame::SetDelegate(delegate);
        delegate->screens = {"main_lobby", "DailyBonus"};
        delegate->screenJournal = &journal;
    }
    // The screens that went up (the previous loading's may go down meanwhile).
    std::vector<std::string> Loads() const {
        std::vector<std::string> loads;
        for (const std::string& entry : journal)
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, " load") == 0) loads.push_back(entry);
        return loads;
    }
    WelcomeDelegate* delegate = nullptr;
    std::vector<std::string> journal;
};

TEST_F(FirstScreen, DailyBonusWhenDueAndTheJoiningDayIsPastOrTheWelcomeBonusIsIn) {
    struct Case {
        bool due;
        int64_t days;
        bool welcome;
        const char* screen;
    };
    const Case cases[] = {
        {true, 3, false, "DailyBonus"}, {true, 0, true, "DailyBonus"},  {true, 0, false, "main_lobby"},
        {false, 3, true, "main_lobby"}, {false, 0, true, "main_lobby"}, {true, -1, false, "DailyBonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " due " + std::to_string(c.due) + " days " +
                     std::to_string(c.days) + " welcome " + std::to_string(c.welcome));
        hub->InitiateLoading(false, false);
        FinishTransition();
        journal.clear();
        delegate->events.clear();
        KSGame::GetUserDataManager()->setDailyBonusDue(c.due);
        KSGame::GetUserDataManager()->setDaysFromJoining(c.days);
        delegate->welcomeBonusAwarded = c.welcome;

        hub->LoadingAnimationCompleted();
        // Through the loading transition.
        EXPECT_TRUE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
        FinishTransition();
        EXPECT_EQ(hub->getCurrentScreen(), c.screen);
        EXPECT_EQ(Loads(), std::vector<std::string>{std::string(c.screen) + " load"});
        std::vector<std::string> events{"LOADING COMPLETED"};
        if (std::string(c.screen) == "main_lobby") events.push_back("INITIAL_LOBBY_LAUNCH");
        EXPECT_EQ(delegate->events, events);
    }
}

TEST_F(FirstScreen, WithoutADailyBonusScreenTheLobbyOpens) {
    delegate->screens = {"main_lobby"};
    KSGame::GetUserDataManager()->setDailyBonusDue(true);
    KSGame::GetUserDataManager()->setDaysFromJoining(5);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH"}));
}

TEST_F(FirstScreen, LaterCallsOnlyRaiseTheEventAndRestartTutorials) {
    hub->setFbSyncingSession(true);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    hub->setFbSyncingSession(true);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    EXPECT_FALSE(hub->getFbSyncingSession());
    EXPECT_EQ(KSGame::GetTutorialManager()->GetInitializationCount(), 2);
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH", "LOADING COMPLETED"}));
}

}  // namespace
