// The product popup factory's room entries: the room-unlock popup's map, next
// room, animation and marketing attributes, the parked request while an
// unlock popup is in progress, a request for a room that is no bingo machine,
// quest unlocks shown one at a time through the hub and the unlock popup's own
// events; and the room information, bonus-game and coming-soon entries with
// their arguments.
#include "product/LVBGameDelegate.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "bingo/bonusgame/BonusGamePopup.h"
#include "bingo/roominfo/MachineInfoPopup.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ComingSoonPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "lobby/MachineUnlockPopup.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::MachineUnlockPopup;

// Lumbra: L1, L2, L3. Wistera: W0, W1, W2 (listed, but no bingo machine), W3.
// "X" is a bingo room on neither map.
constexpr const char* kSheets = R"({
  "lumbraMap": [{"machineID": "L1"}, {"machineID": "L2"}, {"machineID": "L3"}],
  "wisteraMap": [{"machineID": "W0"}, {"machineID": "W1"}, {"machineID": "W2"}, {"machineID": "W3"}]
})";

constexpr const char* kRooms = R"({"casinoAssets": [], "BingoMachineConfig": {"machines": [
  {"machine_identifier": "L1", "machine_displayName": "Lagoon"},
  {"machine_identifier": "L2", "machine_displayName": "Lighthouse"},
  {"machine_identifier": "L3", "machine_displayName": "Lantern"},
  {"machine_identifier": "W0", "machine_displayName": "Willow"},
  {"machine_identifier": "W1", "machine_displayName": "Wharf"},
  {"machine_identifier": "W3", "machine_displayName": "Winter"},
  {"machine_identifier": "X", "machine_displayName": "Xanadu"}]}})";

constexpr const char* kLumbraAnimation = "MachineUnlockAnimSequencerV2.json";
constexpr const char* kWisteraAnimation = "MachineUnlockWisteraAnimSequencerV2.json";

class LVBGameDelegateRoomUnlockTest : public zbrtest::ProductFactoryTest {
protected:
    void SetUp() override {
        ProductFactoryTest::SetUp();
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kRooms)));
        ServeSheets(kSheets);
        zbrtest::StartMarketingAutomation();
        jni::hosttest::clearRecordedCalls();
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Steps(10);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        ProductFactoryTest::TearDown();
    }

    static void Step() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // A room unlocked by a quest is recorded and then asked for (not over
    // the popup shown, not queued), as the quest's completion does while a
    // room is loaded.
    void QuestUnlocks(const std::string& room) {
        product->setMachineUnlockName(room);
        product->RoomUnlockPopup(room);
    }
    // The unlock popup shown now, or null.
    static MachineUnlockPopup* Shown() {
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        return popups->GetPopupQueueSize() > 0 ? dynamic_cast<MachineUnlockPopup*>(popups->GetQueuedPopup(0))
                                               : nullptr;
    }
    // The marketing attributes sent so far as "method value".
    static std::vector<std::string> Attributes() {
        std::vector<std::string> sent;
        for (const char* method :
             {"SetLastRoomUnlocked", "SetNextLvlRoomToBeUnlocked", "SetNextQuestRoomToBeUnlocked"})
            for (const auto& call : zbrtest::MarketingCalls(method))
                sent.push_back(std::string(method) + " " + call.args[0].asString());
        return sent;
    }
    // The layouts a popup asked for that the app package does not have.
    static std::vector<std::string> MissingFiles() {
        std::vector<std::string> files;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == "File Unavailable") files.push_back(report.message);
        return files;
    }
    static bool Asked(const std::vector<std::string>& files, const std::string& fragment) {
        for (const std::string& file : files)
            if (file.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LVBGameDelegateRoomUnlockTest, TheRoomsMapNamesTheNextRoomTheAnimationAndTheAttributes) {
    struct Case {
        const char* room;
        const char* next;
        const char* animation;
        std::vector<std::string> attributes;
    } cases[] = {
        {"L1",
         "L2",
         kLumbraAnimation,
         {"SetLastRoomUnlocked Lagoon", "SetNextLvlRoomToBeUnlocked Lighthouse"}},
        // The last room of a map has no next room.
        {"L3", "", kLumbraAnimation, {"SetLastRoomUnlocked Lantern", "SetNextLvlRoomToBeUnlocked "}},
        {"W0", "W1", kWisteraAnimation, {"SetLastRoomUnlocked Willow", "SetNextQuestRoomToBeUnlocked Wharf"}},
        // The map lists W2, but the catalogue has no such bingo room: it is dropped.
        {"W1", "", kWisteraAnimation, {"SetLastRoomUnlocked Wharf", "SetNextQuestRoomToBeUnlocked "}},
        {"W3", "", kWisteraAnimation, {"SetLastRoomUnlocked Winter", "SetNextQuestRoomToBeUnlocked "}},
        // On neither map: a Wistera room without a next room.
        {"X", "", kWisteraAnimation, {"SetLastRoomUnlocked Xanadu", "SetNextQuestRoomToBeUnlocked "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        jni::hosttest::clearRecordedCalls();
        product->setIsRoomUnlockingInProgress(false);
        product->setMachineUnlockName(c.room);
        zobrin::KSPopupScreen* made =
            product->CreateWLPopupObject(std::string("RoomUnlockPopup:") + c.room, nullptr);
        auto* popup = dynamic_cast<MachineUnlockPopup*>(made);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetRoomId(), c.room);
        EXPECT_EQ(popup->GetNextRoomId(), c.next);
        EXPECT_EQ(popup->getAnimConfig(), c.animation);
        EXPECT_EQ(Attributes(), c.attributes);
        EXPECT_TRUE(product->getIsRoomUnlockingInProgress());
        EXPECT_EQ(product->getNextUnlockRoomData(), "");
        made->release();
    }
}

TEST_F(LVBGameDelegateRoomUnlockTest, ARequestWhileOneIsInProgressIsParkedWholeAndOnlyTheLastOneWaits) {
    product->setMachineUnlockName("L1");
    zobrin::KSPopupScreen* first = product->CreateWLPopupObject("RoomUnlockPopup:L1", nullptr);
    ASSERT_NE(first, nullptr);
    jni::hosttest::clearRecordedCalls();

    product->setMachineUnlockName("W0");
    EXPECT_EQ(product->CreateWLPopupObject("RoomUnlockPopup:W0", nullptr), nullptr);
    EXPECT_EQ(product->getNextUnlockRoomData(), "RoomUnlockPopup:W0");
    product->setMachineUnlockName("L2");
    EXPECT_EQ(product->CreateWLPopupObject("RoomUnlockPopup:L2", nullptr), nullptr);
    EXPECT_EQ(product->getNextUnlockRoomData(), "RoomUnlockPopup:L2");
    EXPECT_TRUE(product->getIsRoomUnlockingInProgress());
    // The attributes of a parked request are reported all the same.
    EXPECT_EQ(Attributes(), (std::vector<std::string>{
                                "SetLastRoomUnlocked Willow", "SetLastRoomUnlocked Lighthouse",
                                "SetNextLvlRoomToBeUnlocked Lantern", "SetNextQuestRoomToBeUnlocked Wharf"}));
    first->release();
}

TEST_F(LVBGameDelegateRoomUnlockTest,
       ARoomThatIsNoBingoMachineBuildsNothingAndIsReportedWhileTheUnlockStaysSaved) {
    struct Case {
        const char* unlocked;  // MachineUnlockName
        const char* id;
        bool inProgress;
    } cases[] = {
        {"GONE", "RoomUnlockPopup:GONE", false}, {"GONE", "RoomUnlockPopup:GONE", true},
        {"", "RoomUnlockPopup:L1", false},       {"L1", "RoomUnlockPopup:W2", false},
        {"L1", "RoomUnlockPopup:", false},
    };
    LoadRecord(R"({"bingo": {"machineList": {"GONE": {"enabled": true}}}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unlocked) + " / " + c.id);
        zbrtest::ClearErrorReports();
        jni::hosttest::clearRecordedCalls();
        product->setIsRoomUnlockingInProgress(c.inProgress);
        product->setNextUnlockRoomData("");
        product->setMachineUnlockName(c.unlocked);
        EXPECT_EQ(product->CreateWLPopupObject(c.id, nullptr), nullptr);
        EXPECT_EQ(zbrtest::ErrorReportsTagged("RoomUnlockWithoutMachine"), 1u);
        EXPECT_EQ(product->getIsRoomUnlockingInProgress(), c.inProgress) << "no unlock popup was started";
        EXPECT_EQ(product->getNextUnlockRoomData(), "") << "nothing to open later";
        EXPECT_TRUE(Attributes().empty());
    }
    // The player's record keeps the unlocked room.
    auto* bingo = dynamic_cast<engine::Dictionary*>(record->getParameters()->objectForKey("bingo"));
    ASSERT_NE(bingo, nullptr);
    auto* rooms = dynamic_cast<engine::Dictionary*>(bingo->objectForKey("machineList"));
    ASSERT_NE(rooms, nullptr);
    EXPECT_NE(rooms->objectForKey("GONE"), nullptr);
}

TEST_F(LVBGameDelegateRoomUnlockTest, QuestUnlocksShowOneUnlockPopupAtATimeAndTheLastParkedOneFollows) {
    QuestUnlocks("W0");
    Steps(32);
    MachineUnlockPopup* first = Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRoomId(), "W0");
    // Two more unlocks while it is up: only the last one waits.
    QuestUnlocks("W1");
    QuestUnlocks("W3");
    Steps(2);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 1);
    EXPECT_EQ(product->getNextUnlockRoomData(), "RoomUnlockPopup:W3");

    // Kept playing: once it has unloaded the parked unlock opens.
    first->KeepPlaying();
    Steps(32);
    MachineUnlockPopup* second = Shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetRoomId(), "W3");
    EXPECT_TRUE(product->getIsRoomUnlockingInProgress());
    EXPECT_EQ(product->getNextUnlockRoomData(), "");

    // Closed with nothing parked: the unlock is over and the next one shows at once.
    second->KeepPlaying();
    Steps(32);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(product->getIsRoomUnlockingInProgress());
    QuestUnlocks("L1");
    Steps(32);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetRoomId(), "L1");
}

TEST_F(LVBGameDelegateRoomUnlockTest, TappingAnIconDropsTheParkedUnlockSoNoFurtherPopupFollows) {
    QuestUnlocks("L1");
    Steps(32);
    MachineUnlockPopup* shown = Shown();
    ASSERT_NE(shown, nullptr);
    QuestUnlocks("L2");
    EXPECT_EQ(product->getNextUnlockRoomData(), "RoomUnlockPopup:L2");
    // What an icon view of the popup calls on a tap.
    shown->OnMachineIconTapped("L1");
    EXPECT_EQ(product->getNextUnlockRoomData(), "");
    EXPECT_FALSE(product->getIsRoomUnlockingInProgress());
    Steps(32);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
}

TEST_F(LVBGameDelegateRoomUnlockTest, RoomInfoBonusGameAndComingSoonEntriesTakeTheirArgument) {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    ASSERT_NE(tutorials, nullptr);
    struct Case {
        const char* id;
        const char* made;  // "info", "hidden", "tutorial", "puzzle" or "soon"
        const char* argument;
    } cases[] = {
        {"MachineInfo:L1", "info", "L1"},
        // Without the colon the id is passed unchanged.
        {"MachineInfo", "info", "MachineInfo"},
        {"RoomMachineInfoL1", "info", "RoomMachineInfoL1"},
        {"FG_HiddenObject:ha_set", "hidden", "ha_set"},
        {"BG_Tutorial:tut_set", "tutorial", "tut_set"},
        {"FG_Puzzle:pz_set", "puzzle", "pz_set"},
        {"NA", "soon", ""},
        {"RoomNA", "soon", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        zbrtest::ClearErrorReports();
        tutorials->setPulsateAnimation(false);
        zobrin::KSPopupScreen* popup = product->CreateWLPopupObject(c.id, nullptr);
        ASSERT_NE(popup, nullptr);
        const std::string made = c.made;
        if (made == "info") {
            auto* info = dynamic_cast<whitelabel::MachineInfoPopup*>(popup);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->GetRoomId(), c.argument);
        } else if (made == "soon") {
            EXPECT_NE(dynamic_cast<zobrin::ComingSoonPopup*>(popup), nullptr);
        } else {
            auto* game = dynamic_cast<lvb::BonusGamePopup*>(popup);
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->GetSetId(), c.argument);
            const std::vector<std::string> layouts = MissingFiles();
            const bool puzzle = made == "puzzle";
            EXPECT_EQ(Asked(layouts, "PuzzlePopup_layout"), puzzle);
            EXPECT_EQ(Asked(layouts, "CollectibleHiddenObjectPopup_layout"), !puzzle);
            EXPECT_EQ(product->GetTutorialBonusGamePopup() == popup, made == "tutorial");
            EXPECT_EQ(product->GetBonusGamePopup() == popup, puzzle);
            EXPECT_EQ(tutorials->getPulsateAnimation(), made == "tutorial");
        }
        popup->release();
    }
    EXPECT_EQ(product->GetTutorialBonusGamePopup(), nullptr) << "forgotten as it went";
    EXPECT_EQ(product->GetBonusGamePopup(), nullptr);
}

}  // namespace
