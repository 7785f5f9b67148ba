// The level-up machine-unlock popup over a slot catalogue and a level jump:
// which machines become cards and in which order, the title and panel for
// their number, what it reports, hides and turns down, the entry of the
// cards run frame by frame, the animation speeds drawn from a fixed clock,
// the buttons' touch areas, a dismiss and a play, and the unload.
#include "lobby/KSMachineUnlockPopup.h"

#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "casino/KSDummyScreen.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "lobby/MachineIcon.h"
#include "support/AnalyticsTestKit.h"
#include "support/MachineUnlockTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kestova::KSMachineUnlockPopup;
using kestova::MachineIcon;

// Some tests read the popup after it has closed, for example its cards once they are unloaded, so
// the fixture holds a reference of its own and gives it up only in Show or TearDown.
class MachineUnlockPopupTest : public zbrtest::MachineUnlockTest {
protected:
    void SetUp() override {
        MachineUnlockTest::SetUp();
        // The cases hinge on the levels. Two machines share level 6 and two share level 10, so a
        // jump can unlock several at once or find two candidates for the coming card. At level 7
        // the VIP machine stands beside S_c, yet it is never picked.
        Slots({{"S_a", 6, "a.png"},
               {"S_b", 6, "b.png"},
               {"S_c", 7, "c.png"},
               {"S_vip", 7, "v.png", false, 1},
               {"S_d", 8, "d.png"},
               {"S_e", 10, "e.png"},
               {"S_f", 10, "f.png"},
               {"S_g", 12, "g.png"}});
    }
    void TearDown() override {
        // The popup is closed before the fixture's reference goes, and both come before the base
        // class takes down its own set-up.
        CloseQueuedPopups();
        engine::safeRelease(popup);
        MachineUnlockTest::TearDown();
    }

    // An earlier popup is closed and released first, so a test can show one per case in a loop.
    // The default of 80 frames outlasts the entry, which has the cards on their panels by frame
    // 70. Pass fewer frames to stop in the middle of it.
    KSMachineUnlockPopup* Show(int64_t from, int64_t to, int frames = 80) {
        if (popup) {
            CloseQueuedPopups();
            engine::safeRelease(popup);
        }
        // Emptied after the old popup has closed, since closing one writes "views shown", and
        // before the new one opens. What a test then reads comes from the new popup alone.
        casino.journal.clear();
        popup = QueueKept(new KSMachineUnlockPopup(from, to, "MachineUnlockFontConfig.json"), frames);
        return popup;
    }
    bool IsOpen() const { return zbrtest::OnScreenStack(popup); }
    // The ids follow the panel order, with " (next)" marking the card of a machine that the jump
    // has not unlocked yet.
    std::vector<std::string> IconIds() const {
        std::vector<std::string> ids;
        for (MachineIcon* icon : popup->GetIcons())
            ids.push_back(icon->getMachine()->machine_identifier + (icon->GetIsNewUnlock() ? "" : " (next)"));
        return ids;
    }
    static std::vector<std::string> EffectsPlayed() {
        std::vector<std::string> played;
        // Calls with another action are left out, so a test can compare the whole list with the
        // one sound it expects.
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect") played.push_back(call.path);
        return played;
    }
    static float MusicVolume() { return engine::AudioEngine::getInstance().getBackgroundMusicVolume(); }
    static std::vector<std::string> PlayerActions() { return zbrtest::PlayerActionTexts("machine_unlock"); }
    static std::vector<kestova::KSDummyScreen*> Launches() { return zbrtest::DummyScreens(); }

    KSMachineUnlockPopup* popup = nullptr;
};

TEST_F(MachineUnlockPopupTest, TheLevelJumpPicksTheCardsAndTheirPanel) {
    // The jump leaves out its start level and takes in its end level: 10 to 12 gives S_g but not
    // S_e or S_f, both at 10. One card for the next machine follows, and of two at the same level
    // the first in the catalogue gets it, as S_e does after 5 to 8.
    const struct {
        int64_t from, to;
        std::vector<std::string> icons;
        // True from two unlocked machines on. The coming card does not count: 6 to 7 shows two
        // cards but unlocks one, so the title keeps its sheet frame.
        bool titleSwitched;
        // The reported list holds the unlocked machines that got a card, in catalogue order and so
        // the reverse of the cards, without the coming one.
        const char* ids;
    } cases[] = {
        // Four unlocked (the VIP machine never counts): the first three, last first.
        {5, 8, {"S_c", "S_b", "S_a", "S_e (next)"}, true, R"(["S_a","S_b","S_c"])"},
        {5, 6, {"S_b", "S_a", "S_c (next)"}, true, R"(["S_a","S_b"])"},
        {6, 7, {"S_c", "S_d (next)"}, false, R"(["S_c"])"},
        {10, 12, {"S_g"}, false, R"(["S_g"])"},
        {12, 20, {}, false, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // The records outlive a popup, so without this the second case would also find the first
        // one's trigger event.
        zbrtest::ClearAnalyticsRecords();
        Show(c.from, c.to);
        // The popup opens even when the jump unlocks nothing and no machine is left to come, as in
        // 12 to 20.
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(IconIds(), c.icons);
        zobrin::ZBRBasicObject* title = popup->GetLayoutObjectByName("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getCurrentFrame(), c.titleSwitched ? 1 : SheetFrameOf("Title"));
        // The panel layout of that number was loaded; its spare panels stay empty.
        EXPECT_EQ(popup->GetLayoutObjectCount(), 5 + static_cast<int>(c.icons.size()));
        // One entry only: the views are hidden once and stay hidden while the popup is open.
        EXPECT_EQ(casino.journal, std::vector<std::string>{"views hidden"});
        EXPECT_EQ(zbrtest::GuiEvents(),
                  std::vector<std::string>{"gui|machine_unlock|trigger||1200|800|35|" +
                                           kestova::KSGame::GetInstance()->getCurrentScreen() + "|" + c.ids});
        // Every card came to rest on its panel with its resting look.
        for (size_t i = 0; i < popup->GetIcons().size(); ++i) {
            MachineIcon* icon = popup->GetIcons()[i];
            SCOPED_TRACE(c.icons[i]);
            EXPECT_FLOAT_EQ(icon->GetCenterX(), PanelX(static_cast<int>(i)));
            EXPECT_FLOAT_EQ(icon->GetCenterY(), kPanelY);
            EXPECT_FLOAT_EQ(icon->GetScaleFromCenter(), 1.0f);
            // Only an unlocked machine can be played from its card, while the unlock text shows on
            // both kinds.
            EXPECT_EQ(icon->GetPlayButton()->IsVisible(), icon->GetIsNewUnlock());
            EXPECT_TRUE(icon->GetUnlockText()->IsVisible());
        }
    }
}

TEST_F(MachineUnlockPopupTest, TheCardsGrowFromTheMiddleThenSpread) {
    // A single frame, to catch the cards at the very start: stacked in the middle of the screen
    // and hardly grown.
    Show(5, 6, 1);
    ASSERT_EQ(popup->GetIcons().size(), 3u);
    for (MachineIcon* icon : popup->GetIcons()) {
        EXPECT_FLOAT_EQ(icon->GetCenterX(), 240);
        EXPECT_FLOAT_EQ(icon->getIconCentre().y, kPanelY);
        EXPECT_LT(icon->GetScaleFromCenter(), 0.1f);
    }
    // This makes 20 frames in all, the moment the growth peaks. The cards have not begun to
    // spread, and even the unlocked ones still hide their play buttons.
    Steps(19);
    for (MachineIcon* icon : popup->GetIcons()) {
        EXPECT_FLOAT_EQ(icon->GetCenterX(), 240);
        EXPECT_FLOAT_EQ(icon->GetScaleFromCenter(), MachineIcon::kZoomPeak);
        EXPECT_FALSE(icon->GetPlayButton()->IsVisible());
    }
    // At 70 frames each card has reached the panel of its own index.
    Steps(50);
    for (size_t i = 0; i < popup->GetIcons().size(); ++i)
        EXPECT_FLOAT_EQ(popup->GetIcons()[i]->GetCenterX(), PanelX(static_cast<int>(i)));
}

TEST_F(MachineUnlockPopupTest, AnimationsRunAtSpeedsDrawnFromTheClock) {
    // The popup has to draw its speeds before the test reseeds below, or the two would share one
    // random sequence.
    Show(6, 7, 2);
    // Seeding with the same fixed clock value replays the popup's draws. The names below must stay
    // in the order in which the popup draws, one number each, because the second speed depends on
    // the first draw having been made.
    std::srand(static_cast<unsigned int>(kClock));
    for (const char* name : {"Glow", "Sparkle"}) {
        SCOPED_TRACE(name);
        zobrin::ZBRBasicObject* object = popup->GetLayoutObjectByName(name);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(object->GetAnimSpeed(),
                        KSMachineUnlockPopup::kAnimationSpeeds[static_cast<size_t>(std::rand() % 10)]);
    }
    EXPECT_FALSE(popup->GetLayoutObjectByName("Title")->IsAnimated());
}

TEST_F(MachineUnlockPopupTest, OnlyTheKeepSpinningButtonKeepsItsTouchArea) {
    Show(6, 7);
    auto* keep = popup->GetLayoutObjectByName<zobrin::KSButton>("KeepSpinning");
    auto* close = popup->GetLayoutObjectByName<zobrin::KSButton>("Close");
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(keep->GetTouchExtraOffsetX(), 0);
    EXPECT_EQ(keep->GetTouchExtraOffsetY(), 0);
    // Guards the next two checks: with a width of 0 the offset would match it without having been
    // set.
    EXPECT_GT(close->GetWidth(), 0);
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetX(), close->GetWidth());
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetY(), close->GetHeight());
}

TEST_F(MachineUnlockPopupTest, EitherButtonDismissesAndTheUnloadPutsThingsBack) {
    const struct {
        const char* button;
        int x, y;
    } cases[] = {{"KeepSpinning", 240, 290}, {"Close", 450, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Read before Show, because opening the popup halves the music volume and the unload has
        // to bring back this value.
        const float volume = MusicVolume();
        Show(5, 6);
        EXPECT_FLOAT_EQ(MusicVolume(), volume / 2);
        zbrtest::ClearAnalyticsRecords();
        engine::hosttest::resetAudio();
        // Set again after the audio reset, so that closing starts from the halved volume and the
        // full volume found below is the popup's own doing.
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(volume / 2);
        casino.journal.clear();
        Tap(c.x, c.y);
        Steps(10);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{KSMachineUnlockPopup::kOutSound});
        // Both buttons report the same action, so the records do not tell which one was tapped.
        EXPECT_EQ(PlayerActions(),
                  std::vector<std::string>{"machine_unlock|resume_play|" +
                                           kestova::KSGame::GetInstance()->getCurrentScreen() + "||500|70|"});
        EXPECT_FLOAT_EQ(MusicVolume(), volume);
        EXPECT_EQ(casino.journal, std::vector<std::string>{"views shown"});
        // The cards are still listed after the unload, but their parts are gone. Code that keeps
        // the popup must expect null here.
        for (MachineIcon* icon : popup->GetIcons()) EXPECT_EQ(icon->GetParts(), nullptr);
        EXPECT_TRUE(Launches().empty());
    }
}

TEST_F(MachineUnlockPopupTest, APlayButtonLaunchesItsMachineAndCloses) {
    // Reset before Show, so that the opening sound is the only effect on record.
    engine::hosttest::resetAudio();
    Show(5, 6);
    EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{KSMachineUnlockPopup::kInSound});
    ASSERT_EQ(IconIds(), (std::vector<std::string>{"S_b", "S_a", "S_c (next)"}));
    zbrtest::ClearAnalyticsRecords();
    // The second card's play button: S_a.
    Tap(static_cast<int>(PanelX(1)), static_cast<int>(kPanelY + kPlayY - kFrameY));
    Steps(10);
    EXPECT_FALSE(IsOpen());
    const std::vector<kestova::KSDummyScreen*> launches = Launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches.front()->GetMachineId(), "S_a");
    // Here the third field names the machine, where a dismiss puts the current screen.
    EXPECT_EQ(PlayerActions(), std::vector<std::string>{"machine_unlock|next_play|S_a||500|70|"});
    // The coming card's hidden button takes no touch.
    EXPECT_FALSE(popup->GetIcons()[2]->HandleTouchAtX(static_cast<int>(PanelX(2)),
                                                      static_cast<int>(kPanelY + kPlayY - kFrameY)));
}

}  // namespace
