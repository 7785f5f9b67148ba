// The room-unlock popup shown through the popup queue over a bingo catalogue:
// the icons it builds (with and without a next room) and the models it asks
// for, the sequence it plays (and a file it cannot read), what it reports,
// hides and pauses, a tap on either icon (the event before the close, the
// unlocked room's launch), the close button with and without a quest action
// running, and the unload.
#include "lobby/MachineUnlockPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/WLCasinoInterface.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/MachineIconModels.h"
#include "java/JavaSideControl.h"
#include "quests/KSQuestManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/LobbyTestKit.h"
#include "support/PopupTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::MachineUnlockPopup;

constexpr const char* kIconLayout = "lobby/IconTest_layout_widget";
constexpr const char* kTransitionClass = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";

// The unlock sequences start with "Glow" shifted 100 to the right.
constexpr const char* kSequences = R"({
  "action": {"shift": {"x": 100, "v": true}, "fadeIn": {"a": 1, "v": true}},
  "init": {"Glow": ["shift"]},
  "oneMachineSequence": [{"Glow": {"fadeIn": 10}}],
  "twoMachineSequence": [{"Glow": {"fadeIn": 20}}]
})";

// The icon models the product gives, with the asks noted.
class UnlockModels : public kestova::MachineUnlockPopupDelegate {
public:
    // The ask is noted before the lookup, so a room that is not in the catalogue is still
    // recorded. The status is written as its number: "LVB_HA 0" for the unlocked room and "LVB_LO
    // 1" for the next one.
    zobrin::KSWidgetModel* GetMachineUnlockPopupModel(const std::string& roomId,
                                                      kestova::RoomUnlockStatus status) override {
        asked.push_back(roomId + " " + std::to_string(status));
        auto* room =
            dynamic_cast<kestova::BingoMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
                roomId, kestova::KSMachineCategoryBingo));
        // An unknown room gets no model. The popup has to cope with that, since the LVB_XX case
        // still expects an icon.
        if (!room) return nullptr;
        auto* model = new kestova::BingoIconModel(room, 0, false);
        model->AddLayout(kIconLayout, 1);
        return model;
    }
    std::vector<std::string> asked;
};

// What the popup asks of the casino.
class UnlockCasino : public whitelabel::WLCasinoInterface {
public:
    // These balances differ on purpose from the player's 500, 70 and 9, so a report shows where
    // its figures came from. The opening event must carry 1200, 800 and 35, and the player actions
    // the others.
    int64_t GetPrimaryCurrency() override { return 1200; }
    int64_t GetSecondaryCurrency() override { return 35; }
    int64_t GetXP() override { return 800; }
    // Machine events and music calls share one journal, which lets a test check their order
    // against each other.
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override {
        journal.push_back("event " + name + " " + std::to_string(value) + " " + std::to_string(extra));
    }
    void PauseHtmlBackgroundMusic() override { journal.push_back("music paused"); }
    void ResumeHtmlBackgroundMusic() override { journal.push_back("music resumed"); }
    std::vector<std::string> journal;
};

class MachineUnlockPopupTest : public zbrtest::PopupTest<zbrtest::LobbyTest> {
protected:
    // The base set-up comes first; the catalogue and the packaged files are built on it.
    void SetUp() override {
        LobbyTest::SetUp();
        // The unlock holder is centred on x 200 and is 200 wide. An icon of half that width, 100,
        // has its left edge at 200 - 100 / 2 = 150, which the first test checks.
        zbrtest::Assets extra = zbrtest::ScreenLayout(MachineUnlockPopup::kLayoutName,
                                                      {{"UnlockIconHolder", "Holder", 200, 160, 200, 180},
                                                       {"NextUnlockIconHolder", "Holder", 420, 160, 200, 180},
                                                       {"CloseBtn", "Button", 600, 40},
                                                       {"Glow", "bo", 300, 300}});
        extra.emplace_back("MachineUnlockAnimSequencerV2.json", kSequences);
        zbrtest::PackageSysPopupFixtures(folders, {"CloseBtn", "Glow"}, extra);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        zbrtest::RestartAnalytics();
        zbrtest::ClearErrorReports();
        // The shared manager is given the address of a fixture member, so TearDown has to take it
        // back before the fixture is destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        // The quest flag is shared between tests, so it is set to a known state here and again in
        // TearDown.
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(false);
        // The unlocked room plays without a download; the lodge needs level 50.
        Catalogue("",
                  R"([{"machine_identifier": "LVB_HA", "machine_jsGameType": 3, "analyticsName": "harbour"},
                      {"machine_identifier": "LVB_LO", "machine_levelRequired": 50, "analyticsName": "lodge"},
                      {"machine_identifier": "LVB_FE", "machine_featured": true}])");
        for (const char* method : {"HideTransitionView", "ShowTransitionView"})
            jni::hosttest::registerAnswer(kTransitionClass, method, "()V", jni::Value());
        // Cleared after the rest of the Java set-up, so the tests count the calls made from here
        // on.
        jni::hosttest::clearRecordedCalls();
        // The player's own balances, unlike the casino's.
        kestova::KSGame::GetUserData()->SetUserDataVariables(dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(R"({"coins": "500", "xp": "70", "energy": "9"})")));
    }
    // The popups are closed while the casino is still installed, because closing one makes it
    // resume the music there. The kept reference goes next, and the casino is removed after that.
    void TearDown() override {
        CloseQueuedPopups();
        // A looping test has already released its popup, so this second release needs the field to
        // have been cleared by the first.
        engine::safeRelease(popup);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(false);
        LobbyTest::TearDown();
    }

    // The popup is kept in the field so that it can still be examined after it has closed. The
    // field holds one popup, so a test that shows several has to release each before the next
    // call.
    MachineUnlockPopup* Show(const std::string& room, const std::string& next) {
        popup = QueueKept(new MachineUnlockPopup(&models, room, next), 32);
        return popup;
    }
    // Looks at the screen stack and not at the popup's own state, so it can be asked after the
    // popup has closed, as long as the reference is kept.
    bool IsOpen() const { return zbrtest::OnScreenStack(popup); }
    static bool DummyScreenPushed() { return !zbrtest::DummyScreens().empty(); }
    // The popup's in-house player actions as "action|label|value1|value2|coins|xp|other".
    static std::vector<std::string> PlayerActions() { return zbrtest::PlayerActionTexts("machine_unlock"); }
    // The result follows the order of the calls, not that of the names passed in, and other Java
    // calls are left out.
    static std::vector<std::string> JavaCallsNamed(const std::vector<std::string>& names) {
        std::vector<std::string> calls;
        for (const auto& call : jni::hosttest::recordedCalls())
            for (const std::string& name : names)
                if (call.methodName == name) calls.push_back(name);
        return calls;
    }
    // Gives a copy of the list, so a result stored by a test does not grow with later events.
    std::vector<std::string> Events() const { return delegate()->events; }
    zbrtest::RecordingDelegate* delegate() const {
        return dynamic_cast<zbrtest::RecordingDelegate*>(kestova::KSGame::GetKSGameDelegate());
    }

    // The popup gets a pointer to these models, so they have to outlive it. TearDown gives the
    // popup back while the members still exist.
    UnlockModels models;
    UnlockCasino casino;
    zobrin::ZBRScreenManager* manager = nullptr;
    MachineUnlockPopup* popup = nullptr;
};

TEST_F(MachineUnlockPopupTest, TheIconsAndTheSequenceFollowTheNextRoom) {
    // The sequence does not simply follow from the next icon being there: LVB_FE has its icon and
    // still plays the single one. A room without a row cannot be known as featured, so LVB_XX
    // plays the double one.
    struct Case {
        const char* next;
        bool nextIcon;
        const char* sequence;
        const char* why;
    } cases[] = {
        {"", false, "oneMachineSequence", "no next room: its holder builds nothing"},
        {"LVB_LO", true, "twoMachineSequence", "a locked next room beside the unlocked one"},
        {"LVB_FE", true, "oneMachineSequence", "a featured next room is built but not played"},
        {"LVB_XX", true, "twoMachineSequence", "a next room without a row still gets its icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The notes are emptied for each case, because the whole list is compared, down to the
        // number of asks.
        models.asked.clear();
        Show("LVB_HA", c.next);
        ASSERT_TRUE(IsOpen());
        ASSERT_NE(popup->GetUnlockIcon(), nullptr);
        EXPECT_EQ(popup->GetUnlockIcon()->GetWidgetId(), "UnlockIcon");
        EXPECT_EQ(popup->GetUnlockIcon()->GetFontConfigFileName(), MachineUnlockPopup::kFontConfig);
        // Placed on its holder: the entry's centre, half its size.
        EXPECT_EQ(popup->GetUnlockIcon()->GetOrigin().x, 150);
        EXPECT_EQ(static_cast<zobrin::KSWidgetView*>(popup->GetUnlockIcon())->GetWidth(), 100);
        // The unlocked room is asked for first, with status 0, in each case. A next room adds one
        // ask with status 1, and an empty one must add none.
        std::vector<std::string> asked{"LVB_HA 0"};
        if (c.nextIcon) {
            ASSERT_NE(popup->GetNextIcon(), nullptr);
            EXPECT_EQ(popup->GetNextIcon()->GetWidgetId(), "nextUnlockIcon");
            asked.push_back(std::string(c.next) + " 1");
        } else {
            EXPECT_EQ(popup->GetNextIcon(), nullptr);
        }
        EXPECT_EQ(models.asked, asked);
        EXPECT_EQ(popup->GetPlayedSequence(), c.sequence);
        ASSERT_NE(popup->GetSequencer(), nullptr);
        // The name the popup reports and the name its sequencer really runs are checked apart, so
        // they cannot drift from each other.
        EXPECT_EQ(popup->GetSequencer()->getAnimationName(), c.sequence);
        // Closed before it is released, and released before the next turn overwrites the field.
        CloseQueuedPopups();
        engine::safeRelease(popup);
    }
}

TEST_F(MachineUnlockPopupTest, TheSequenceStartsFromTheInitialStatesAndAnUnreadableFileLeavesTheLayout) {
    // The first file moves Glow by the 100 of its initial state. The second does not exist, so
    // Glow has to stay where the layout put it.
    struct Case {
        const char* file;
        float glowShift;
    } cases[] = {{MachineUnlockPopup::kDefaultAnimConfig, 100}, {"NoSuchSequences.json", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Built by hand instead of through Show, because the file name has to be set after
        // construction but before the popup is queued.
        popup = new MachineUnlockPopup(&models, "LVB_HA", "LVB_LO");
        popup->retain();
        EXPECT_EQ(popup->getAnimConfig(), MachineUnlockPopup::kDefaultAnimConfig);
        popup->setAnimConfig(c.file);
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Step();
        zobrin::ZBRBasicObject* glow = popup->GetLayoutObjectByName("Glow");
        ASSERT_NE(glow, nullptr);
        // With the readable file this is 300 + 100 = 400, without it the plain 300. Just one frame
        // has run, so this is the starting state and not the outcome of the sequence.
        EXPECT_FLOAT_EQ(glow->GetCenterX(), 300 + c.glowShift);
        CloseQueuedPopups();
        engine::safeRelease(popup);
    }
}

TEST_F(MachineUnlockPopupTest, OpeningReportsHidesTheGameAndPausesItsMusicAndClosingGivesThemBack) {
    Show("LVB_HA", "LVB_LO");
    EXPECT_EQ(JavaCallsNamed({"HideTransitionView", "ShowTransitionView"}),
              std::vector<std::string>{"HideTransitionView"});
    // Opening pauses the music once and must not touch it again while the popup is up.
    EXPECT_EQ(casino.journal, std::vector<std::string>{"music paused"});
    // The screen's analytics name: the active screen (none here).
    EXPECT_EQ(
        zbrtest::GuiEvents(),
        std::vector<std::string>{"gui|machine_unlock|trigger|open_from_bingo_lobby|1200|800|35||harbour"});

    // Closes the popup from code; the frames that follow let the closing finish before the stack
    // is checked.
    popup->KeepPlaying();
    Steps(20);
    EXPECT_FALSE(IsOpen());
    // The whole list is compared, so hiding or showing the game twice would fail as well.
    EXPECT_EQ(JavaCallsNamed({"HideTransitionView", "ShowTransitionView"}),
              (std::vector<std::string>{"HideTransitionView", "ShowTransitionView"}));
    EXPECT_EQ(casino.journal, (std::vector<std::string>{"music paused", "music resumed"}));
    EXPECT_EQ(popup->GetSequencer(), nullptr) << "released with the contents";
    const std::vector<std::string> events = Events();
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), MachineUnlockPopup::kUnloadedEvent);
    // A plain close must not look like a tap on an icon, so the tap event may not appear anywhere
    // in the list.
    EXPECT_EQ(std::count(events.begin(), events.end(), MachineUnlockPopup::kIconTappedEvent), 0);
}

TEST_F(MachineUnlockPopupTest, TheCloseButtonResumesPlayAndChecksTheMomentOnlyWhileAQuestActionRuns) {
    for (bool questAction : {false, true}) {
        SCOPED_TRACE(questAction ? "quest action running" : "no quest action");
        // The journal and the records are emptied for each turn, so the second turn is not
        // compared with traces of the first.
        casino.journal.clear();
        zbrtest::ClearAnalyticsRecords();
        // Set before the popup is shown, so the flag already holds when the button is tapped.
        kestova::KSQuestManager::GetInstance()->setQuestActionStatus(questAction);
        Show("LVB_HA", "");
        // The close button, tapped on the screen.
        manager->HandleTouchAtX(600, 40);
        // The tap goes through the screen manager at the layout position of CloseBtn, (600, 40),
        // so the way from the screen to the button is tested too.
        manager->HandleTouchEndAtX(600, 40);
        Steps(20);
        EXPECT_FALSE(IsOpen());
        // Closing names no room, so label and values stay empty. The balances are the player's own
        // 500, 70 and 9, the same with and without a quest action.
        EXPECT_EQ(PlayerActions(), std::vector<std::string>{"machine_unlock|resume_play|||500|70|9"});
        std::vector<std::string> journal{"music paused"};
        // The check has its place between the pause and the resume: it is triggered by the button,
        // before the unload gives the music back.
        if (questAction) journal.push_back("event CheckAndTriggerLOEMoment 0 0");
        journal.push_back("music resumed");
        EXPECT_EQ(casino.journal, journal);
        engine::safeRelease(popup);
    }
}

TEST_F(MachineUnlockPopupTest, TappingEitherIconEndsTheUnlockBeforeClosingAndNamesTheUnlockedRoom) {
    struct Case {
        bool next;
        bool launches;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? "the locked next room" : "the unlocked room");
        zbrtest::ClearAnalyticsRecords();
        // Emptied before the popup is shown, so that index 0 below is the first event of this
        // case.
        delegate()->events.clear();
        Show("LVB_HA", "LVB_LO");
        kestova::KSGenericIconView* icon = c.next ? popup->GetNextIcon() : popup->GetUnlockIcon();
        ASSERT_NE(icon, nullptr);
        // The tap is given straight to the icon, and the launch and the first event are checked
        // before another frame runs.
        icon->IconTouched();
        // The icon's own tap goes on: a playable room launches, a locked one does not.
        EXPECT_EQ(DummyScreenPushed(), c.launches);
        // The event comes first: the unload finds no unlock in progress and no parked request.
        ASSERT_GE(Events().size(), 1u);
        EXPECT_EQ(Events()[0], MachineUnlockPopup::kIconTappedEvent);
        // The label is "harbour", the unlocked room, even when the next room LVB_LO was tapped;
        // "lodge" must not appear.
        EXPECT_EQ(PlayerActions(), std::vector<std::string>{"machine_unlock|next_play|harbour||500|70|9"});
        Steps(20);
        EXPECT_FALSE(IsOpen());
        // The tap event is first and the unload event last, so the unlock has ended by the time
        // the popup goes away.
        EXPECT_EQ(Events().back(), MachineUnlockPopup::kUnloadedEvent);
        // The first case leaves a launch screen on the stack. It has to go, or the second case
        // would find it and take it for a launch of its own.
        manager->RemoveAllScreens();
        Steps(5);
        engine::safeRelease(popup);
    }
}

}  // namespace
