// The room info popup opened by its id through the hub: its three views with
// their names, pictures and texts (card cost, payout, collectible reward and
// its power-up total, unlock progress and criteria), the web views hidden,
// the close button, the room started from its picture or the bonus game
// opened from the collectible's, and the popup shown with empty areas when
// the room's machine, picture pack or information row is missing.
#include "bingo/roominfo/MachineInfoPopup.h"

#include "bingo/data/MachineInfoVO.h"
#include "bingo/roominfo/AchievementInfoView.h"
#include "bingo/roominfo/CollectibleRewardView.h"
#include "bingo/roominfo/RoomInfoView.h"
#include "casino/KSCasinoManager.h"
#include "casino/KSDummyScreen.h"
#include "casino/WLCasinoInterface.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "net/assets/RemoteImageWidget.h"
#include "quests/KSQuestManager.h"
#include "support/QuestTestKit.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::AchievementInfoView;
using whitelabel::CollectibleRewardView;
using whitelabel::MachineInfoPopup;
using whitelabel::RoomInfoView;

// The rows are tied together by id: Room7's "payout" names the reward pay7 and its
// "collectibleReward" names col7. Amounts are written as strings, as they are in the player record
// below. Changing a number here changes the texts expected in several tests, for example 2 + 3
// power items give the "5" of the collectible area.
constexpr const char* kRoomSheets = R"({
  "machineInfo":[{"machineID":"Room7","machineName":"Harbour","cardCost":"25","payout":"pay7",
                  "collectibleReward":"col7","unlockCriteria":"Win 3 bingos","unlockQuest":"q7","mapName":"lumbra"}],
  "rewards":[{"id":"pay7","name":"HarbourPayout","coins":"12500","energy":"20"},
             {"id":"col7","coins":"1500000","energy":"1234","powerup":{"powerItem1":"2","powerItem2":"3"}}]})";

// Records what the popup asks of the casino.
class InfoCasino : public whitelabel::WLCasinoInterface {
public:
    // One entry per call, so comparing the whole journal also proves how often the popup asked and
    // that it did not show the web views again.
    void SetVisibleHTMLViews(bool visible) override { journal.push_back(visible ? "shown" : "hidden"); }
    std::vector<std::string> journal;
};

// The helpers split the work: Room7() serves the data, Open() brings up the popup, ViewOf() and
// PictureOf() reach its parts, and CloseAll() clears up between the cases of a loop. The data has
// to be served before Open(), because the tests read the areas straight after it without running a
// frame.
class MachineInfoPopupTest : public zbrtest::RoomInfoTest {
protected:
    void SetUp() override {
        RoomInfoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
    }
    // The casino is a member of the fixture and dies with it after each test, while the manager is
    // reached through a global instance. Taking the pointer out here keeps the manager from
    // holding a destroyed object. It goes last, so the base class still tears down with the
    // recorder in place.
    void TearDown() override {
        RoomInfoTest::TearDown();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    }

    // Room7 in the catalogue with its pack and pictures, locked for the
    // player, its sheets served and its unlock quest known.
    void Room7(const std::string& extra = R"("bonusGameType":"puzzle")") {
        // The extra text is pasted behind a comma into the catalogue row, so it must be one or
        // more complete JSON members without a comma at either end. An empty string would leave a
        // trailing comma and break the row.
        Rooms(
            R"([{"machine_identifier":"Room7","machine_iconAssets":["Room7_pack"],"collectibleID":"R7_Set",)" +
                extra + "}]",
            {"Room7"});
        Pictures("Room7");
        Sheets(kRoomSheets);
        // Objective o1 is done twice and o2 has no entry. With the targets 3 and 5 served below,
        // the unlock progress becomes 2 of 3 + 5, shown as "2/8".
        Record(
            R"({"bingo":{"machineList":{"Room7":{"enabled":false}}},"objectiveDetails":{"o1":{"ct":"2"}}})");
        // The progress is found by following ids: the room row's unlockQuest q7 leads to the list
        // l1, which leads to o1 and o2. A broken link in this chain would change the progress
        // text.
        zbrtest::AddQuestSheets(R"({"Objectives":[{"id":"o1","count":"3"},{"id":"o2","count":"5"}],
            "ObjectiveLists":[{"id":"l1","objectives":["o1","o2"]}],
            "Quests":[{"id":"q7","objectiveLists":["l1"]}]})");
        zbrtest::LoadQuests(zbrtest::QuestJson("{}"));
    }

    // Opens the popup the way the room maps do and answers it.
    MachineInfoPopup* Open(const std::string& roomId) {
        hub->LoadPopup(std::string("MachineInfo:") + roomId, false, false, nullptr);
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        // Gives null when nothing was queued or when the first popup is of another type, so tests
        // assert on the result before using it. Position 0 is the popup just opened only if the
        // queue was empty before, which is one reason looping tests end each case with CloseAll().
        return popups->GetPopupQueueSize() > 0 ? dynamic_cast<MachineInfoPopup*>(popups->GetQueuedPopup(0))
                                               : nullptr;
    }
    template <class View>
    static View* ViewOf(MachineInfoPopup* popup, const std::string& name) {
        // Looks at direct children only and needs both the type and the widget id to match. The
        // cast gives null for other children, such as the close button, so it is tested before the
        // id is read.
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (auto* view = dynamic_cast<View*>(child); view && view->GetWidgetId() == name) return view;
        return nullptr;
    }
    static zobrin::RemoteImageWidget* PictureOf(zobrin::KSWidgetView* view) {
        // The picture is registered in its view under the view's own id, for example
        // "RemoteImage:RoomInfoViewRoom7". A null view gives a null picture, so an assertion on
        // the picture also catches a view that was not found.
        return view ? dynamic_cast<zobrin::RemoteImageWidget*>(
                          view->GetWidget("RemoteImage:" + view->GetWidgetId()))
                    : nullptr;
    }
    static std::string Documents(const std::string& name) {
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(name);
    }
    static zobrin::ZBRGameScreen* TopScreen() {
        zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
        // The last screen in the stack is the one on top. Callers need at least one screen, since
        // an empty stack would ask for index -1.
        return stack->GetScreenAt(stack->GetScreenCount() - 1);
    }

    // Every screen and popup gone, and the catalogue's records forgotten, for the next case.
    static void CloseAll() {
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        // Cases of one test serve different rows for the same Room7. Without forgetting the old
        // records, a later case could be answered from the row of an earlier one.
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
    }

    // Google Test builds a new fixture for each test, so the journal starts empty there. It is not
    // cleared between the cases of a loop.
    InfoCasino casino;
};

TEST_F(MachineInfoPopupTest, TheIdOpensThePopupWithItsThreeAreasFilledFromTheRoomsRecords) {
    Room7();
    MachineInfoPopup* popup = Open("Room7");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRoomId(), "Room7");
    // The list holds the full id with its prefix, and comparing the whole list shows that opening
    // the popup asked for nothing else.
    EXPECT_EQ(product->popupsAsked, std::vector<std::string>{"MachineInfo:Room7"});
    EXPECT_EQ(casino.journal, std::vector<std::string>{"hidden"});
    ASSERT_NE(popup->GetRoomInfo(), nullptr);
    EXPECT_EQ(popup->GetRoomInfo()->machineName, "Harbour");

    // A view's id is a fixed prefix followed by the room id. The spelling "Achievment" is part of
    // the id and of the label names, so it has to match the code under test letter for letter.
    auto* room = ViewOf<RoomInfoView>(popup, "RoomInfoViewRoom7");
    auto* collectible = ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom7");
    auto* achievement = ViewOf<AchievementInfoView>(popup, "AchievmentInfoRoom7");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(collectible, nullptr);
    ASSERT_NE(achievement, nullptr);
    EXPECT_TRUE(HasChild(popup, "CloseBtn"));

    // The room picture has the "-hd" ending, the collectible's has none.
    EXPECT_EQ(popup->GetRoomPicturePath(), Documents("Assets/Room7") + "/Room7_RI-hd.png");
    EXPECT_EQ(popup->GetCollectiblePicturePath(), Documents("Assets/Room7") + "/Room7_CI.png");
    ASSERT_NE(PictureOf(room), nullptr);
    ASSERT_NE(PictureOf(collectible), nullptr);
    EXPECT_EQ(PictureOf(room)->GetImageName(), "RoomInfoViewRoom7");
    EXPECT_EQ(PictureOf(room)->GetWidgetDelegate(), room);
    EXPECT_EQ(PictureOf(collectible)->GetWidgetDelegate(), collectible);
    // The path alone would not prove that the file was usable; the image object shows that a
    // picture is really there.
    EXPECT_NE(PictureOf(room)->GetImageObject(), nullptr);

    // The two areas write coins differently: the payout keeps its digits with separators, 12500 as
    // "12,500", while the collectible reward shortens large amounts, 1500000 as "1.5M". Energy is
    // only grouped, 1234 as "1,234".
    const struct {
        zobrin::KSWidgetView* view;
        const char* label;
        const char* text;
    } labels[] = {
        {room, "CardCost", "25"},
        {room, "CoinPayOut", "12,500"},
        {room, "EnergyPayOut", "20"},
        {collectible, "CoinTxt", "1.5M"},
        {collectible, "EnergyTxt", "1,234"},
        {collectible, "PowerUpTxt", "5"},
        {achievement, "ProgressTxt", "2/8"},
        {achievement, "AchievmentTxt", "Win 3 bingos"},
    };
    for (const auto& l : labels) {
        EXPECT_TRUE(HasChild(l.view, l.label)) << l.label;
        EXPECT_EQ(LabelText(l.view, l.label), l.text) << l.label;
    }
    // Labels the views do not list are not built, even with a font for them.
    EXPECT_FALSE(HasChild(room, "RoomName"));
    EXPECT_FALSE(HasChild(collectible, "RewardTitle"));
    EXPECT_FALSE(HasChild(achievement, "AchievmentTitle"));
    // Plain pictures: the collectible view's, not the room view's.
    EXPECT_TRUE(HasChild(collectible, "CoinIcon"));
    EXPECT_FALSE(HasChild(room, "RoomFrame"));
    // A locked room with an unlock achievement: the lock, no unlock mark.
    EXPECT_TRUE(HasChild(achievement, "Lock"));
    EXPECT_FALSE(HasChild(achievement, "Unlock"));
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("ProgressStringRoom7"), "2/8");
}

TEST_F(MachineInfoPopupTest, TheCloseButtonClosesThePopupAndTheLockPulseEndsWithIt) {
    Room7();
    MachineInfoPopup* popup = Open("Room7");
    ASSERT_NE(popup, nullptr);
    Frames(40);  // tweened in; the lock pulses
    // This has to be an assertion on a running tween: without it, the check after closing could
    // pass simply because the lock had never pulsed.
    ASSERT_TRUE(zobrin::Tweener::IsTweenerActive());
    // The button's centre, in design points.
    popup->HandleTouchAtX(500, 290);
    // The press and the release are at the same point, which makes them a tap on the button. The
    // popup is marked as leaving at once, and the frames that follow let it finish and drop out of
    // the queue.
    popup->HandleTouchEndAtX(500, 290);
    EXPECT_TRUE(popup->getExitingPopUp());
    Frames(20);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    EXPECT_FALSE(zobrin::Tweener::IsTweenerActive()) << "no tween left on a freed view";
    // Runs on well after the popup has gone, so that a tween or callback still holding one of its
    // views would show up here.
    Frames(60);
}

// The tap and the achievement area are checked against one expected flag, so the two cannot
// disagree about whether the room is open. A missing player entry counts as not enabled: it starts
// the room only when the room is featured.
TEST_F(MachineInfoPopupTest, TheRoomPictureStartsAnOpenRoomAndClosesThePopup) {
    const struct {
        const char* extra;
        const char* enabled;  // the player's room entry, or null for none
        bool started;
    } cases[] = {
        {R"("machine_featured":false)", "true", true},
        // Featured rooms count as unlocked whatever the player's list says.
        {R"("machine_featured":true)", "false", true},
        {R"("machine_featured":true)", nullptr, true},
        {R"("machine_featured":false)", "false", false},
        {R"("machine_featured":false)", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extra) + " enabled " + (c.enabled ? c.enabled : "none"));
        Room7(c.extra);
        // Has to follow Room7(), which records the room as not enabled; this puts the case's own
        // entry, or none, in its place.
        Record(c.enabled ? std::string(R"({"bingo":{"machineList":{"Room7":{"enabled":)") + c.enabled + "}}}}"
                         : std::string(R"({"bingo":{"machineList":{}}})"));
        MachineInfoPopup* popup = Open("Room7");
        ASSERT_NE(popup, nullptr);
        auto* room = ViewOf<RoomInfoView>(popup, "RoomInfoViewRoom7");
        ASSERT_NE(PictureOf(room), nullptr);
        PictureOf(room)->OnImageTapped();
        // The cast gives null when the top screen is something else, which is how a tap on a
        // locked room shows that no room was started.
        auto* dummy = dynamic_cast<kestova::KSDummyScreen*>(TopScreen());
        EXPECT_EQ(dummy != nullptr, c.started);
        // No frame has run since the tap, so the closing popup still exists and can be asked. A
        // locked room leaves it open.
        EXPECT_EQ(popup->getExitingPopUp(), c.started);
        if (dummy) {
            EXPECT_EQ(dummy->GetMachineId(), "Room7");
            EXPECT_EQ(dummy->GetCategory(), kestova::KSMachineCategoryBingo);
            EXPECT_EQ(dummy->GetSource(), "");
        }
        // The featured flag of the achievement area follows the same rule.
        auto* achievement = ViewOf<AchievementInfoView>(popup, "AchievmentInfoRoom7");
        ASSERT_NE(achievement, nullptr);
        EXPECT_EQ(achievement->GetUnlocked(), c.started);
        EXPECT_EQ(LabelText(achievement, "AchievmentTxt"), c.started ? "Unlocked" : "Win 3 bingos");
        EXPECT_EQ(HasChild(achievement, "Unlock"), c.started);
        EXPECT_EQ(HasChild(achievement, "Lock"), !c.started);
        // The popup and its views must not be used after this, so all checks of the case come
        // before it.
        CloseAll();
        LetStartedRoomGo();
    }
}

// The type is searched for inside the fixed words, not the other way round: "puz" is found in
// "puzzle", but "puzzles" is not. An empty type is found in both words, and its expected popup
// shows that "collectible" wins over "puzzle". The part behind the colon is the room's
// collectibleID.
TEST_F(MachineInfoPopupTest, TheCollectiblePictureOpensTheRoomsBonusGameByItsKind) {
    const struct {
        const char* type;
        const char* popup;  // null: none
    } cases[] = {
        {"puzzle", "FG_Puzzle:R7_Set"},
        {"collectible", "FG_HiddenObject:R7_Set"},
        // The word holds the type: an empty one and a part of a word pass too.
        {"", "FG_HiddenObject:R7_Set"},
        {"puz", "FG_Puzzle:R7_Set"},
        {"wheel", nullptr},
        {"puzzles", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type \"") + c.type + "\"");
        Room7(std::string(R"("bonusGameType":")") + c.type + "\"");
        MachineInfoPopup* popup = Open("Room7");
        ASSERT_NE(popup, nullptr);
        // Opening the info popup has already put "MachineInfo:Room7" on the list; clearing it
        // leaves only what the tap asks for.
        product->popupsAsked.clear();
        ASSERT_NE(PictureOf(ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom7")), nullptr);
        PictureOf(ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom7"))->OnImageTapped();
        if (c.popup) {
            EXPECT_EQ(product->popupsAsked, std::vector<std::string>{c.popup});
            // Shown at once over the info popup.
            auto* bonus = dynamic_cast<zbrtest::TestPopup*>(TopScreen());
            ASSERT_NE(bonus, nullptr);
            EXPECT_EQ(bonus->name, c.popup);
        } else {
            EXPECT_TRUE(product->popupsAsked.empty());
        }
        // Unlike the room picture, this one does not close the info popup, whether or not a bonus
        // game opened.
        EXPECT_FALSE(popup->getExitingPopUp());
        CloseAll();
    }
}

// The power-up total adds powerItem1, powerItem2 and so on, up to the number of entries in the
// dictionary. With powerItem1 and powerItem3 there are two entries, so powerItem2 is looked for,
// adds nothing, and powerItem3 is not reached: the total is 2. Three entries in any order are all
// reached, 1 + 4 + 9 = 14. Other key names count as entries but add nothing. Coins of 2500 stay
// "2,500", while 10000 becomes "10K".
TEST_F(MachineInfoPopupTest, TheCollectibleRewardShowsItsCoinsEnergyAndPowerUpTotal) {
    const struct {
        const char* reward;  // the reward row's members after its id
        const char* coins;
        const char* energy;
        const char* powerups;
    } cases[] = {
        {R"("coins":"10000","energy":"5","powerup":{"powerItem1":"2","powerItem2":"3"})", "10K", "5", "5"},
        {R"("coins":"2500","energy":"12345","powerup":{"boost":"2","daub":"3"})", "2,500", "12,345", "0"},
        // Only as many keys of the series as the dictionary has entries.
        {R"("coins":"7","powerup":{"powerItem1":"2","powerItem3":"7"})", "7", "0", "2"},
        {R"("coins":"7","powerup":{"powerItem2":"4","powerItem1":"1","powerItem3":"9"})", "7", "0", "14"},
        {R"("powerup":{})", "0", "0", "0"},
        {R"("coins":"1500000")", "1.5M", "0", "0"},
    };
    // The rewards are read once: every room's row is served before the first popup.
    std::string rooms, infoRows, rewardRows;
    // Gives every case its own room and reward, paired by index: Room0 refers to col0, Room1 to
    // col1. The case's text is pasted behind the reward's id and a comma, so it must hold at least
    // one member.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "Room" + std::to_string(i);
        const std::string separator = i == 0 ? "" : ",";
        rooms += separator + R"({"machine_identifier":")" + id + R"("})";
        infoRows += separator + R"({"machineID":")" + id + R"(","collectibleReward":"col)" +
                    std::to_string(i) + R"("})";
        rewardRows += separator + R"({"id":"col)" + std::to_string(i) + "\"," + cases[i].reward + "}";
    }
    Rooms("[" + rooms + "]", {});
    Sheets(R"({"machineInfo":[)" + infoRows + R"(],"rewards":[)" + rewardRows + "]}");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reward);
        MachineInfoPopup* popup = Open("Room" + std::to_string(i));
        ASSERT_NE(popup, nullptr);
        auto* collectible = ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom" + std::to_string(i));
        EXPECT_EQ(LabelText(collectible, "CoinTxt"), cases[i].coins);
        EXPECT_EQ(LabelText(collectible, "EnergyTxt"), cases[i].energy);
        EXPECT_EQ(LabelText(collectible, "PowerUpTxt"), cases[i].powerups);
        CloseAll();
    }
}

// Four different breaks in the way from room to picture: the room is not in the catalogue, its
// asset list is empty, the value is a string instead of a list, or the pack it names is unknown.
// The outcome must be the same for all of them, and the popup must still open.
TEST_F(MachineInfoPopupTest, WithoutTheRoomsMachineOrPicturePackTheAreasHaveNoPictures) {
    const struct {
        const char* name;
        const char* rooms;  // the catalogue's bingo rows
        bool pack;          // Room7's pack is known to the download manager
    } cases[] = {
        {"no bingo machine", R"([{"machine_identifier":"Room8","machine_iconAssets":["Room7_pack"]}])", true},
        {"no icon assets", R"([{"machine_identifier":"Room7","machine_iconAssets":[]}])", true},
        {"icon assets not a list", R"([{"machine_identifier":"Room7","machine_iconAssets":"Room7_pack"}])",
         true},
        {"a pack not in the asset list",
         R"([{"machine_identifier":"Room7","machine_iconAssets":["Room7_pack"]}])", false},
    };
    // Served once for all cases, because the texts come from these sheets and do not depend on the
    // catalogue row that varies.
    Sheets(kRoomSheets);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rooms(c.rooms, c.pack ? std::vector<std::string>{"Room7"} : std::vector<std::string>{});
        // The picture files are written in every case, so an empty path below comes from the
        // failed lookup and not from a missing file.
        Pictures("Room7");
        MachineInfoPopup* popup = Open("Room7");
        ASSERT_NE(popup, nullptr);
        auto* room = ViewOf<RoomInfoView>(popup, "RoomInfoViewRoom7");
        auto* collectible = ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom7");
        ASSERT_NE(room, nullptr);
        ASSERT_NE(collectible, nullptr);
        ASSERT_NE(ViewOf<AchievementInfoView>(popup, "AchievmentInfoRoom7"), nullptr);
        EXPECT_EQ(popup->GetRoomPicturePath(), "");
        EXPECT_EQ(popup->GetCollectiblePicturePath(), "");
        EXPECT_EQ(PictureOf(room), nullptr);
        EXPECT_EQ(PictureOf(collectible), nullptr);
        // The rest of each area is shown.
        EXPECT_EQ(LabelText(room, "CardCost"), "25");
        EXPECT_EQ(LabelText(room, "CoinPayOut"), "12,500");
        EXPECT_EQ(LabelText(collectible, "PowerUpTxt"), "5");
        EXPECT_TRUE(HasChild(popup, "CloseBtn"));
        CloseAll();
    }
}

// The reverse of the test before: here the catalogue knows the room and its pack, but the sheet
// has a row for Room7 only.
TEST_F(MachineInfoPopupTest, WithoutTheRoomsInformationRowTheAreasShowNoTexts) {
    Rooms(R"([{"machine_identifier":"Room8","machine_iconAssets":["Room8_pack"],"bonusGameType":"puzzle",
               "collectibleID":"R8_Set"}])",
          {"Room8"});
    Pictures("Room8");
    // The reward row offers 3 coins although Room8 has no information row. The coin labels are
    // expected to stay empty, so that amount must not reach them.
    Sheets(R"({"machineInfo":[{"machineID":"Room7"}],"rewards":[{"id":"","coins":"3"}]})");
    MachineInfoPopup* popup = Open("Room8");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRoomInfo(), nullptr);
    auto* room = ViewOf<RoomInfoView>(popup, "RoomInfoViewRoom8");
    auto* collectible = ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom8");
    auto* achievement = ViewOf<AchievementInfoView>(popup, "AchievmentInfoRoom8");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(collectible, nullptr);
    ASSERT_NE(achievement, nullptr);
    for (const auto& [view, label] :
         std::vector<std::pair<zobrin::KSWidgetView*, const char*>>{{room, "CardCost"},
                                                                    {room, "CoinPayOut"},
                                                                    {room, "EnergyPayOut"},
                                                                    {collectible, "CoinTxt"},
                                                                    {collectible, "EnergyTxt"},
                                                                    {collectible, "PowerUpTxt"},
                                                                    {achievement, "ProgressTxt"},
                                                                    {achievement, "AchievmentTxt"}}) {
        // The label has to exist as well as be empty: the layout is still built, only its texts
        // are missing.
        EXPECT_TRUE(HasChild(view, label)) << label;
        EXPECT_EQ(LabelText(view, label), "") << label;
    }
    // Neither mark is shown when the row is missing. That differs from a row with empty criteria,
    // which counts as having no achievement and shows the unlock mark.
    EXPECT_FALSE(HasChild(achievement, "Lock"));
    EXPECT_FALSE(HasChild(achievement, "Unlock"));
    // No progress is stored either, not even an empty string, so the key itself must be absent.
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->haveString("ProgressStringRoom8"));
    // The pictures come from the catalogue and still work.
    ASSERT_NE(PictureOf(collectible), nullptr);
    PictureOf(collectible)->OnImageTapped();
    // Only the last entry is compared, since the list still begins with the request for the info
    // popup.
    EXPECT_EQ(product->popupsAsked.back(), "FG_Puzzle:R8_Set");
}

TEST_F(MachineInfoPopupTest, AnUnknownPayoutShowsNoCoinsOrEnergyButTheCardCost) {
    Room7();
    // Replaces the sheets that Room7() served. This works because no popup has been opened yet;
    // the rewards are read once, so later rows would come too late.
    Sheets(
        R"({"machineInfo":[{"machineID":"Room7","cardCost":"40","payout":"gone","collectibleReward":"gone"}],
               "rewards":[{"id":"pay7","coins":"5"}]})");
    MachineInfoPopup* popup = Open("Room7");
    ASSERT_NE(popup, nullptr);
    auto* room = ViewOf<RoomInfoView>(popup, "RoomInfoViewRoom7");
    EXPECT_EQ(LabelText(room, "CardCost"), "40");
    // A row whose reward id is unknown gives "0", while a room without a row gives an empty text.
    // The 5 coins of pay7 must not appear, because the row no longer refers to it.
    EXPECT_EQ(LabelText(room, "CoinPayOut"), "0");
    EXPECT_EQ(LabelText(room, "EnergyPayOut"), "0");
    auto* collectible = ViewOf<CollectibleRewardView>(popup, "CollectibleInfoRoom7");
    EXPECT_EQ(LabelText(collectible, "CoinTxt"), "0");
    EXPECT_EQ(LabelText(collectible, "EnergyTxt"), "0");
    EXPECT_EQ(LabelText(collectible, "PowerUpTxt"), "0");
}

}  // namespace
