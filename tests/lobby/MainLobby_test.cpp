// The casino main lobby: the first visit after a game start (buttons and HUD
// off while "readyToReveal" and "entryAnim" play, then on with the HUD back
// button still off, the loop, the platform events and "GAME_LAUNCH_POPUPS" a
// frame later), a later visit and a lobby without animations entering at
// once, the music fade at the reveal, the layout's object kinds, an embedded
// widget's controller given back once, the single-machine launch from a
// kind button and the category it derives from a machine id.
#include "lobby/MainLobby.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/SysPopupFixtures.h"

#include "audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using kestova::MainLobby;
using kestova::MainLobbyModel;
using kestova::MainLobbyView;

// Each animation moves the button a little over a few frames.
constexpr const char* kAnimation = R"({
    "action": {"nudge": {"x": 1, "v": true}},
    "init": {},
    "readyToReveal": [{"SlotsButton": {"nudge": 3}}],
    "entryAnim": [{"SlotsButton": {"nudge": 3}}],
    "loopAnim": [{"SlotsButton": {"nudge": 3}}]
})";

class MainLobbyTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        zbrtest::Assets extra =
            zbrtest::ScreenLayout("MainLobby", {
                                                   {"SlotsButton", "Button", 100, 100},
                                                   {"Scroller", "TileScroller", 300, 200},
                                                   {"Ribbon", "HTileScroller", 300, 60},
                                                   {"GiftRect", "WidgetRect", 50, 50, 20, 20},
                                                   {"HourlyBonusWidget", "CustomWidget", 60, 260},
                                               });
        extra.emplace_back("MainLobbyAnimV2.json", kAnimation);
        zbrtest::PackageSysPopupFixtures(folders, {"SlotsButton"}, extra);
        hud = new kestova::KSGenericHud(delegate, "", true, 4);
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();
        kestova::KSGame::GetInstance()->setStatusMusic(true);
        engine::hosttest::resetAudio();
    }
    void TearDown() override {
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        SysPopupTest::TearDown();
    }
    // The lobby as the casino factory builds it, pushed on the stack.
    MainLobby* Enter(const std::string& animation = "MainLobbyAnimV2.json") {
        auto* view = new MainLobbyView(true);
        auto* model = new MainLobbyModel();
        model->setMainLobbyAnimJSON(animation);
        model->AddLayout("MainLobby", 1);
        view->initWithModel(model);
        auto* lobby = new MainLobby(view, model, "MainLobbyController");
        manager->AddScreen(lobby);
        return lobby;
    }
    size_t LaunchPopupEvents() const {
        return static_cast<size_t>(
            std::count(delegate->events.begin(), delegate->events.end(), MainLobbyView::kLaunchPopupsEvent));
    }
    // Steps until the launch popups were raised; the steps taken, or -1.
    int StepsToLaunchPopups(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (LaunchPopupEvents() > 0) return i;
        }
        return -1;
    }
    kestova::KSGenericHud* hud = nullptr;
};

TEST_F(MainLobbyTest, TheFirstVisitRevealsThenAsksForTheLaunchPopups) {
    delegate->setIsMainLobbyAnimationComplete(false);
    const int reveals = kestova::KSPlatformEventManager::GetInstance()->GetMainLobbyRevealCount();
    MainLobby* lobby = Enter();
    MainLobbyView* view = lobby->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(lobby->getRevealed());
    ASSERT_NE(view->getAnimationSequencer(), nullptr);
    // While "readyToReveal" and "entryAnim" play: no drawing, no buttons, no HUD.
    EXPECT_FALSE(view->getLobbySetupDone());
    EXPECT_FALSE(hud->getIsHUDEnabled());
    Step();
    EXPECT_FALSE(view->getMainLobbyFlowCompleted());
    EXPECT_EQ(LaunchPopupEvents(), 0u);

    ASSERT_GT(StepsToLaunchPopups(), 0);
    EXPECT_TRUE(view->getLobbySetupDone());
    EXPECT_TRUE(view->getMainLobbyFlowCompleted());
    EXPECT_TRUE(delegate->getIsMainLobbyAnimationComplete());
    EXPECT_TRUE(hud->getIsHUDEnabled());
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetMainLobbyRevealCount(), reveals + 1);
    // The loop keeps going and the popups are asked for once.
    Steps(20);
    EXPECT_EQ(LaunchPopupEvents(), 1u);
    EXPECT_NE(view->getAnimationSequencer(), nullptr);
    const auto& events = kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Event|EnterScreen|MainLobby"), events.end());
    // The lobby music, looping.
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "MainLobbyBgMusic.mp3");
    EXPECT_TRUE(engine::hosttest::backgroundMusic().loop);
}

TEST_F(MainLobbyTest, LaterVisitsAndLobbiesWithoutAnimationsEnterAtOnce) {
    struct Case {
        const char* name;
        bool animationDone;
        const char* animation;
    } cases[] = {
        {"second visit", true, "MainLobbyAnimV2.json"},
        {"no animation file", false, "Missing.json"},
        {"no animation named", false, ""},
    };
    for (const Case& c : cases) {
        delegate->events.clear();
        delegate->setIsMainLobbyAnimationComplete(c.animationDone);
        MainLobby* lobby = Enter(c.animation);
        EXPECT_TRUE(lobby->GetView()->getLobbySetupDone()) << c.name;
        EXPECT_TRUE(lobby->GetView()->getMainLobbyFlowCompleted()) << c.name;
        EXPECT_TRUE(delegate->getIsMainLobbyAnimationComplete()) << c.name;
        // The one-frame tween gives its value on the first step and ends on the next.
        EXPECT_EQ(StepsToLaunchPopups(5), 2) << c.name;
        manager->RemoveAllScreens();
        Step();
    }
}

TEST_F(MainLobbyTest, TheRevealFadesAHalfQuietMusicUp) {
    delegate->setIsMainLobbyAnimationComplete(true);
    MainLobby* lobby = Enter("");
    struct Case {
        float volume;
        bool fades;
    } cases[] = {{0.5f, true}, {0.0f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(c.volume);
        lobby->GetView()->PlayRevealAnimation();
        Steps(25);
        const float halfway = engine::AudioEngine::getInstance().getBackgroundMusicVolume();
        Steps(30);
        const float end = engine::AudioEngine::getInstance().getBackgroundMusicVolume();
        if (c.fades) {
            EXPECT_GT(halfway, c.volume) << c.volume;
            EXPECT_LT(halfway, 1.0f) << c.volume;
            EXPECT_FLOAT_EQ(end, 1.0f) << c.volume;
        } else {
            EXPECT_FLOAT_EQ(end, c.volume) << c.volume;
        }
    }
}

TEST_F(MainLobbyTest, TheLayoutGivesButtonsScrollersAndWidgetRectangles) {
    delegate->setIsMainLobbyAnimationComplete(true);
    MainLobby* lobby = Enter("");
    MainLobbyView* view = lobby->GetView();
    auto* vertical = view->GetLayoutObjectByName<zobrin::KSTileScroller>("Scroller");
    auto* horizontal = view->GetLayoutObjectByName<zobrin::KSTileScroller>("Ribbon");
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(vertical->GetScrollerType(), zobrin::kTileScrollerVertical);
    EXPECT_EQ(horizontal->GetScrollerType(), zobrin::kTileScrollerHorizontal);
    EXPECT_NE(view->GetLayoutObjectByName<zobrin::KSButton>("SlotsButton"), nullptr);
    ASSERT_EQ(view->GetWidgetRects().count("GiftRect"), 1u);
    EXPECT_EQ(view->GetWidgetRects().at("GiftRect").w, 20);
    // Locked buttons ignore taps; the lock lifts again.
    view->DisableLobbyButtonsTouch();
    EXPECT_TRUE(view->AreLobbyButtonsLocked());
    view->EnableLobbyButtonsTouch();
    EXPECT_FALSE(view->AreLobbyButtonsLocked());
}

TEST_F(MainLobbyTest, AnEmbeddedWidgetGivesItsControllerBackOnceWhenTheLobbyGoes) {
    delegate->setIsMainLobbyAnimationComplete(true);
    MainLobby* lobby = Enter("");
    ASSERT_EQ(lobby->GetView()->GetChildControllers().size(), 1u);
    ASSERT_NE(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
    // The lobby's unload releases the controller and the widget, destroyed
    // with the lobby afterwards, must not release it again.
    manager->RemoveAllScreens();
    Step();
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
}

TEST_F(MainLobbyTest, AKindButtonLaunchesTheOnlyMachineOfItsSubLobbyAtOnce) {
    delegate->setIsMainLobbyAnimationComplete(true);
    struct Case {
        const char* name;
        const char* rows;
        bool launched;
    } cases[] = {
        {"one machine", R"([{"id":"S_Only","category":"0","type":"0"}])", true},
        {"two machines",
         R"([{"id":"S_One","category":"0","type":"0"},{"id":"S_Two","category":"0","type":"0"}])", false},
        {"no sheet", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots sub-lobby's machine strip reads "slotsLobby".
        const std::string sheets = c.rows ? std::string(R"({"slotsLobby":)") + c.rows + "}" : "{}";
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(sheets)));
        MainLobby* lobby = Enter("");
        auto* button = lobby->GetView()->GetLayoutObjectByName<zobrin::KSButton>("SlotsButton");
        ASSERT_NE(button, nullptr);
        lobby->GetView()->ButtonCallbackAction(button);
        auto* dummy = dynamic_cast<kestova::KSDummyScreen*>(manager->GetTopScreen());
        EXPECT_EQ(dummy != nullptr, c.launched);
        manager->RemoveAllScreens();
        Step();
    }
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
}

TEST(MainLobbyCategories, TheFirstKnownPrefixNamesTheCategory) {
    struct Case {
        const char* id;
        int category;
    } cases[] = {
        {"S_Lucky", 0}, {"BJ_Classic", 3}, {"BJ_S_Both", 3}, {"K_Keno", 4},
        {"B_Bingo", 2}, {"R_Roulette", 6}, {"L_Lottery", 8}, {"Plain", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MainLobbyView::CategoryForMachineId(c.id), c.category) << c.id;
}

}  // namespace
