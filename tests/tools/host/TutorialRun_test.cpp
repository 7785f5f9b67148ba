// The desktop host's tutorial run after a whole start-up against the local game server, with the host's
// tutorial layouts: tutorial 0 from its start popup through its pages to its completion event and
// tutorial 2 to its end popup and reward, every tap sent through the engine's touch entry points; and a
// page's mask and skip button tapped the same way.
#include "host/TutorialRun.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/MainLobby.h"
#include "rewards/welcome/WelcomeBonus.h"
#include "support/StartUpTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "support/tutorials/KSTutorialWidgetView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using kestova::KSTutorialManager;

zobrin::ZBRScreenManager* Screens() {
    return zobrin::EngineUtils::GetInstance()->screenManager;
}

bool Stored(const std::string& key) {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, false);
}

// The class of the screen on top, for a failure message.
const char* TopScreenName() {
    zobrin::ZBRGameScreen* top = Screens()->GetTopScreen();
    return top ? typeid(*top).name() : "nothing";
}

class TutorialRunThreads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.server.IsRunning());
        rig.Prepare();
        ASSERT_TRUE(rig.StartUpToFirstScreen());
        // The new player's welcome bonus plays over the lobby and closes
        // itself; whatever the lobby shows next, the player closes, as the host does.
        ASSERT_TRUE(rig.RunFramesUntil(
            [] {
                zobrin::ZBRGameScreen* top = Screens()->GetTopScreen();
                auto* popup = dynamic_cast<zobrin::KSPopupScreen*>(top);
                if (popup && !dynamic_cast<whitelabel::WelcomeBonus*>(popup) && !popup->getExitingPopUp() &&
                    !popup->IsPopUpTweening())
                    popup->ClosePopUp();
                return dynamic_cast<kestova::MainLobby*>(top) != nullptr;
            },
            6000))
            << "on top: " << TopScreenName();
        rig.Settle();
        tutorials = KSTutorialManager::GetInstance();
        ASSERT_NE(tutorials, nullptr);
        hooks.framesUntil = [this](const std::function<bool()>& done, int limit) {
            return rig.RunFramesUntil(done, limit);
        };
        hooks.print = [this](const std::string& line) { lines.push_back(line); };
    }
    void TearDown() override { rig.Shutdown(); }

    size_t Count(const std::string& event) const {
        const std::vector<std::string> events = rig.HubEvents();
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    // Position of the first `event` among the hub's events, or their count.
    size_t Position(const std::string& event) const {
        const std::vector<std::string> events = rig.HubEvents();
        return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
    std::string Lines() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    zbrtest::StartUpRig rig;
    KSTutorialManager* tutorials = nullptr;
    hosttutorial::TutorialRunHooks hooks;
    std::vector<std::string> lines;
};

TEST_F(TutorialRunThreads, TutorialZeroEndsWithItsEventAndTutorialTwoPaysItsReward) {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    ASSERT_NE(record, nullptr);
    const long long coinsBefore = static_cast<long long>(record->GetPrimaryCurrency());

    ASSERT_TRUE(hosttutorial::RunTutorials(hooks)) << Lines();

    // Both page sheets have two pages, each shown and continued by a tap.
    for (const char* step : {"tutorial 0: page 1 of 2 up", "tutorial 0: page 2 of 2 up",
                             "tutorial 2: page 1 of 2 up", "tutorial 2: page 2 of 2 up"})
        EXPECT_NE(Lines().find(step), std::string::npos) << step << "\n" << Lines();
    // Tutorial 0 ends without an end popup: its key as a hub event, which the
    // product stores; tutorial 2 asks for the lobby, whose start-up shows the
    // end popup, and the collect raises its key.
    EXPECT_EQ(Count("TutorialCompleted"), 1u);
    EXPECT_EQ(Count("ShowLobby"), 1u);
    EXPECT_EQ(Count("TutorialCompleted02"), 1u);
    EXPECT_EQ(Count("TutorialCompleted_skip") + Count("TutorialCompleted02_skip"), 0u);
    EXPECT_LT(Position("TutorialCompleted"), Position("ShowLobby"));
    EXPECT_LT(Position("ShowLobby"), Position("TutorialCompleted02"));
    EXPECT_TRUE(Stored("TutorialCompleted"));
    EXPECT_TRUE(Stored("TutorialCompleted02"));
    // Row 2 of the server's "tutorialConfig" rewards 1500 coins.
    EXPECT_EQ(static_cast<long long>(record->GetPrimaryCurrency()) - coinsBefore, 1500);
    // No call of its own carries it: the record's regular save took it to the server.
    const std::string player = kestova::KSGame::GetUserDataManager()->GetBlobID();
    EXPECT_EQ(rig.server.Kept("player")["records"][player]["coins"]["N"].asString(),
              std::to_string(record->GetPrimaryCurrency()));
    EXPECT_EQ(kestova::KSGame::GetUserDataManager()->GetCreditsForNextSave(),
              std::make_pair(int64_t{0}, int64_t{0}));
    EXPECT_FALSE(tutorials->getTutorialInProgress());
    EXPECT_EQ(tutorials->getTutorialPopup(), nullptr);
    EXPECT_EQ(tutorials->getTutorialView(), nullptr);
}

TEST_F(TutorialRunThreads, AMaskKeepsItsTapAndTheSkipButtonEndsThePagesWithTheSkipEvent) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "TutorialCompleted");
    tutorials->StartTutorial(false, false, 0, nullptr);
    kestova::KSTutorialWidgetView* page = tutorials->getTutorialView();
    ASSERT_NE(page, nullptr);
    zobrin::ZBROverlayScreen* overlay = Screens()->GetOverlay();
    ASSERT_TRUE(rig.RunFramesUntil([&] { return overlay->GetZBRUpdatable("LobbyScreen") == page; }, 60));
    ASSERT_FALSE(page->GetMaskRectangles().empty());

    // A tap on the first mask is the page's: nothing moves on.
    const engine::Rect mask = page->GetMaskRectangles().front();
    hosttutorial::TapAtLayoutPoint(mask.origin.x + mask.size.width / 2, mask.origin.y + mask.size.height / 2);
    rig.RunFramesUntil([] { return false; }, 5);
    EXPECT_EQ(tutorials->getTutorialView(), page);
    EXPECT_EQ(tutorials->getCurrentPage(), 1);

    auto* skip = page->GetLayoutObjectByName<zobrin::KSButton>("SkipBtn");
    ASSERT_NE(skip, nullptr);
    hosttutorial::TapAtLayoutPoint(skip->GetCenterX(), skip->GetCenterY());
    ASSERT_TRUE(rig.RunFramesUntil([&] { return !tutorials->getTutorialInProgress(); }, 10));
    rig.RunFramesUntil([] { return false; }, 5);
    EXPECT_EQ(tutorials->getTutorialView(), nullptr);
    EXPECT_EQ(overlay->GetZBRUpdatable("LobbyScreen"), nullptr);
    EXPECT_EQ(Count("TutorialCompleted_skip"), 1u);
    EXPECT_EQ(Count("TutorialCompleted"), 0u);
    EXPECT_FALSE(Stored("TutorialCompleted")) << "a skip from a page stores nothing";
}

}  // namespace
