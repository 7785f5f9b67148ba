// The product around its bingo rooms: leaving a room for the screen it was
// entered from, a room unlocked by a completed quest (through the quest
// notification), the room type and its once-per-player intro, the
// room-unlock icon's model and the out-of-currency moment.
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "product/LVBGameDelegateObservers.h"
#include "quests/KSQuest.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the product delegate through the moments around a bingo room and checks what it asks for
// and what it writes down. The fixture loads two small catalogues and a player record into the
// shared data managers, and the delegate built by CreateDelegate keeps lists of the screens and
// popups requested. Each test triggers one moment, directly or by posting a quest notification,
// then reads those lists together with the analytics records, the sales offers, the record's
// dictionaries and the save lines in the log. Since the managers outlive a test, TearDown empties
// them again before the base fixture goes down.
constexpr const char* kGameData = R"({
    "LumbraMap": [{"machineID": "LVB_HA"}, {"machineID": "LVB_LMA"}],
    "bingoMachinesDetails": [
        {"id": "SC_HA", "machine_identifier": "LVB_HA", "roomType": "normal"},
        {"id": "SC_PZ", "machine_identifier": "LVB_PZ", "roomType": "puzzle"},
        {"id": "SC_PZ2", "machine_identifier": "LVB_PZ", "roomType": "normal"}],
    "QuestRewards": [
        {"id": "reward_pz", "coins": "LVB_PZ", "points": "10"},
        {"id": "reward_ha", "coins": "LVB_HA", "points": "10"},
        {"id": "reward_none", "coins": "", "points": "10"}]
})";

// LVB_PZ has no analyticsName and LVB_LMA is not listed at all; the leaving test expects both to
// be reported under their own id, while LVB_HA is reported as Haunted.
constexpr const char* kMachines = R"({"BingoMachineConfig": {"machines": [
    {"machine_identifier": "LVB_HA", "analyticsName": "Haunted"},
    {"machine_identifier": "LVB_PZ"}]}})";

// A room's loader that does nothing.
class NullLoader : public whitelabel::MachineEventDelegate {
public:
    void HandleMachineEvent(engine::Dictionary*) override {}
    std::string LoadMachine(const std::string& id, bool, bool, const std::string&) override { return id; }
    void ShowWebView() override {}
};

// The intro check as the product makes it.
class RoomsDelegate : public zbrtest::RecordingDelegate {
public:
    // The qualified call is not virtual, so it skips whatever RecordingDelegate does for this
    // method and runs the product's own check.
    bool ShowNewGameTutorialForMachine(const std::string& id) override {
        return LVBGameDelegate::ShowNewGameTutorialForMachine(id);
    }
};

class ProductRoomsTest : public zbrtest::CasinoTest {
protected:
    // The assignment keeps a typed pointer for the tests and hands the same object to the base
    // fixture; nothing in this class releases it.
    zbrtest::RecordingDelegate* CreateDelegate() override { return product = new RoomsDelegate(); }
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(Parse(kGameData));
        data->setMachineData(Parse(kMachines));
        // LVB_HA starts with two keys, enabled and level, so the quest test can tell a fresh entry
        // from an updated one. LVB_WH is a room whose intro was already shown.
        SetRecord(R"({"bingo": {"machineList": {"LVB_HA": {"enabled": "1", "level": "4"}}},
                      "newGameTutorialStatus": {"LVB_WH": {"IntroTutorialShown": "1"}}})");
        // Cleared last, so a test sees only the analytics and offers it causes itself and not
        // those left by the set-up.
        zbrtest::ClearAnalyticsRecords();
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
    }
    void TearDown() override {
        kestova::KSSalesManager::Purge();
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(nullptr);
        data->setMachineData(nullptr);
        CasinoTest::TearDown();
    }
    // Yields null when the text's top level is not an object. SetRecord uses the result unchecked,
    // so its argument must be a JSON object.
    static engine::Dictionary* Parse(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // A record past every migration step, so its values stand as given.
    static void SetRecord(const std::string& json) {
        // The two fields set here overwrite the same keys in the given JSON. InitUserData runs
        // only if the record does not yet report itself initialised, so a test may call this again
        // halfway through to swap the values.
        engine::Dictionary* blob = Parse(json);
        blob->setObject(engine::String::create("68"), "blobVersion");
        blob->setObject(engine::String::create("Ana"), "firstName");
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        record->InitWithDictionary(blob);
        if (!record->IsInitialised()) record->InitUserData();
    }
    static lvb::LVBUserData* Record() { return kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>(); }
    // Looked up afresh on each call, so it follows a replaced record, and it is null once the list
    // has been removed.
    static engine::Dictionary* MachineList() {
        return zobrin::DictionaryMember(Record()->GetBingoData(), "machineList");
    }
    // Counts by the exact log text, so rewording that log line would make the counts drop to zero.
    // The result is a running total for the whole capture: two saves in a row read as 1, then 2.
    static size_t Saves(const engine::hosttest::LogCapture& log) {
        size_t saves = 0;
        for (const std::string& line : log.lines())
            if (line.find("[KSUserDataManager] SaveModifiedUserData") != std::string::npos) ++saves;
        return saves;
    }
    RoomsDelegate* product = nullptr;
};

TEST_F(ProductRoomsTest, LeavingARoomGoesBackToWhereItWasEnteredFrom) {
    struct Case {
        const char* what;
        const char* room;
        const char* previous;
        const char* goesTo;  // empty: no screen is loaded
        const char* analyticsName;
    };
    // LVB_HA and LVB_LMA are in LumbraMap, so they go back to the map unless the remembered screen
    // is LobbyScreen: LVB_HA entered from Wistera still ends at LumbraMap. LVB_PZ is not on that
    // map and returns to whatever screen is remembered, or to LobbyScreen when that is empty.
    const Case cases[] = {
        {"a Lumbra room without a remembered screen", "LVB_LMA", "", "LumbraMap", "LVB_LMA"},
        {"a Lumbra room entered from the lobby", "LVB_HA", "LobbyScreen", "LobbyScreen", "Haunted"},
        {"a Lumbra room entered from elsewhere", "LVB_HA", "Wistera", "LumbraMap", "Haunted"},
        {"another room without a remembered screen", "LVB_PZ", "", "LobbyScreen", "LVB_PZ"},
        {"another room keeps the screen it was entered from", "LVB_PZ", "Wistera", "Wistera", "LVB_PZ"},
        {"the lobby itself loads nothing", "lobbyScreen", "", "", "lobbyScreen"},
    };
    whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
    for (const Case& c : cases) {
        // A room has to be loaded first, otherwise the later check that no current loader remains
        // would prove nothing.
        loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, [] { return new NullLoader(); });
        loader->LoadMachine(kestova::KSMachineCategoryTrivia, "room", true, false, "");
        product->setActiveScreenName(c.room);
        product->setPreviousScreen(c.previous);
        // The same delegate serves all cases, so both flags are lowered here; finding them true
        // afterwards shows that this very call raised them.
        product->setIsRevisitingMainLobby(false);
        product->setCheckLBOnLobbyReEnter(false);
        product->screensAsked.clear();
        zbrtest::ClearAnalyticsRecords();

        EXPECT_TRUE(product->OnBackButtonClickFromMachine()) << c.what;
        EXPECT_EQ(loader->GetCurrentLoader(), nullptr) << c.what;
        // An empty goesTo must become an empty list, not a list holding one empty string, hence
        // the test of its first character.
        EXPECT_EQ(product->screensAsked,
                  *c.goesTo ? std::vector<std::string>{c.goesTo} : std::vector<std::string>{})
            << c.what;
        EXPECT_TRUE(product->getIsRevisitingMainLobby()) << c.what;
        EXPECT_TRUE(product->getCheckLBOnLobbyReEnter()) << c.what;
        const auto stops = zbrtest::AnalyticsRecordsNamed("session_stop");
        // Has to stop the test on a mismatch, because the next line indexes the first record.
        ASSERT_EQ(stops.size(), 1u) << c.what;
        EXPECT_EQ(stops[0]["opt_value1"].asString(), c.analyticsName) << c.what;
        loader->SetLoaderFactory(kestova::KSMachineCategoryTrivia, nullptr);
    }
}

TEST_F(ProductRoomsTest, ACompletedQuestUnlocksTheRoomItsRewardNames) {
    auto* observers = new lvb::LVBGameDelegateObservers();
    observers->AddAllObservers();
    // Plays one quest completion from end to end. The quest carries only a reward id, and the room
    // comes from the coins field of the matching QuestRewards row: reward_pz leads to LVB_PZ. An
    // ASSERT in here leaves only the lambda, so the test body carries on after a failure.
    const auto complete = [](const std::string& rewardId) {
        auto* quest = new kestova::KSQuest();  // autoreleased
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(engine::String::create("q_" + rewardId), "id");
        row->setObject(engine::String::create(rewardId), "rewardId");
        quest->InitWithDictionary(row);
        zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        center->postNotification("KSQUEST_COMPLETED", quest);
        center->ProcessFiredNotifications();
        // The save's answer (a failure: no server) is taken before the next
        // quest, so a save asked for while one is out is never sent again on
        // that answer and counted as a second save of its own.
        ASSERT_TRUE(zbrtest::FrameUntilCallsSettle([center] { center->ProcessFiredNotifications(); }));
    };
    engine::hosttest::LogCapture log;

    // A new room, outside a game: unlocked and saved, no popup yet.
    complete("reward_pz");
    ASSERT_NE(MachineList(), nullptr);
    EXPECT_TRUE(zobrin::FlagMember(zobrin::DictionaryMember(MachineList(), "LVB_PZ"), "enabled"));
    EXPECT_EQ(product->getMachineUnlockName(), "LVB_PZ");
    EXPECT_TRUE(product->popupsAsked.empty());
    EXPECT_EQ(Saves(log), 1u);

    // A room already listed gets a fresh entry, and inside a game its popup opens.
    product->setMachineLoaded(true);
    complete("reward_ha");
    engine::Dictionary* room = zobrin::DictionaryMember(MachineList(), "LVB_HA");
    ASSERT_NE(room, nullptr);
    // The old entry held enabled and level; one remaining key shows that it was replaced rather
    // than merged, so the level is gone.
    EXPECT_EQ(room->count(), 1u);
    EXPECT_TRUE(zobrin::FlagMember(room, "enabled"));
    EXPECT_EQ(product->getMachineUnlockName(), "LVB_HA");
    EXPECT_EQ(product->popupsAsked, std::vector<std::string>{"RoomUnlockPopup:LVB_HA"});
    EXPECT_EQ(Saves(log), 2u);

    // Rewards that name no room, or no reward row, change nothing.
    product->popupsAsked.clear();
    const size_t rooms = MachineList()->count();
    // reward_none has a row with an empty room, while the other two match no row. LVB_HA is the
    // name left by the previous completion, so seeing it again means it was not overwritten.
    for (const char* reward : {"reward_none", "reward_missing", ""}) {
        complete(reward);
        EXPECT_EQ(product->getMachineUnlockName(), "LVB_HA") << reward;
        EXPECT_EQ(MachineList()->count(), rooms) << reward;
    }
    EXPECT_TRUE(product->popupsAsked.empty());
    EXPECT_EQ(Saves(log), 2u);

    // A record without a machine list gets none.
    Record()->GetBingoData()->removeObjectForKey("machineList");
    // The machine still counts as loaded, so the missing popup is due to the absent list and not
    // to being outside a game.
    complete("reward_pz");
    EXPECT_EQ(MachineList(), nullptr);
    EXPECT_EQ(product->getMachineUnlockName(), "LVB_HA");
    EXPECT_TRUE(product->popupsAsked.empty());

    // The observers are unregistered before the last reference held here is dropped, so that the
    // notification center is not left calling a released object.
    observers->RemoveAllObserversInInstance();
    observers->release();
}

// LVB_PZ has two rows, puzzle and then normal, and the first one wins. Rows are matched by
// machine_identifier, so SC_HA, which is only a row's id, finds nothing and gives an empty type.
TEST_F(ProductRoomsTest, TheRoomTypeIsTheFirstDetailsRowOfTheRoom) {
    EXPECT_EQ(product->GetRoomTypeForMachine("LVB_HA"), "normal");
    EXPECT_EQ(product->GetRoomTypeForMachine("LVB_PZ"), "puzzle");
    EXPECT_EQ(product->GetRoomTypeForMachine("SC_HA"), "");
    EXPECT_EQ(product->GetRoomTypeForMachine(""), "");
    kestova::KSGameDataManager::GetInstance()->setGameData(Parse("{}"));
    EXPECT_EQ(product->GetRoomTypeForMachine("LVB_PZ"), "");
}

// The first call for a room that is not normal answers true and sets IntroTutorialShown in the
// record; the second call finds the flag and answers false. A normal room gets neither an entry
// nor a save.
TEST_F(ProductRoomsTest, ARoomsIntroIsShownOncePerPlayerAndNeverForANormalRoom) {
    engine::hosttest::LogCapture log;
    EXPECT_FALSE(product->ShowNewGameTutorialForMachine("LVB_HA"));
    EXPECT_EQ(zobrin::DictionaryMember(Record()->GetNewGameTutorialStatus(), "LVB_HA"), nullptr);
    EXPECT_EQ(Saves(log), 0u);

    // A room without a type counts as not normal.
    for (const char* room : {"LVB_PZ", "LVB_XX"}) {
        // LVB_XX has no details row, so its type is empty, which is different from "normal" and
        // therefore gets an intro.
        EXPECT_TRUE(product->ShowNewGameTutorialForMachine(room)) << room;
        EXPECT_TRUE(zobrin::FlagMember(zobrin::DictionaryMember(Record()->GetNewGameTutorialStatus(), room),
                                       "IntroTutorialShown"))
            << room;
        EXPECT_FALSE(product->ShowNewGameTutorialForMachine(room)) << room;
    }
    // Four calls were made for the two rooms, but only the first for each saves.
    EXPECT_EQ(Saves(log), 2u);
    // Shown in an earlier session, as the record says.
    EXPECT_FALSE(product->ShowNewGameTutorialForMachine("LVB_WH"));
    // A record entry that says not shown yet.
    SetRecord(R"({"newGameTutorialStatus": {"LVB_WH": {"IntroTutorialShown": "0"}}})");
    // An entry alone does not count as shown; its flag must be set, and "0" reads as not set.
    EXPECT_TRUE(product->ShowNewGameTutorialForMachine("LVB_WH"));
}

TEST_F(ProductRoomsTest, TheUnlockIconModelShowsTheRoomLockedOrUnlocked) {
    const struct {
        kestova::RoomUnlockStatus status;
        const char* layout;
    } cases[] = {{kestova::kRoomNextLocked, "RoomLockedIcon"}, {kestova::kRoomUnlocked, "RoomUnlockIcon"}};
    for (const auto& c : cases) {
        // The caller owns the returned model, so the unique_ptr frees it at the end of each pass.
        std::unique_ptr<zobrin::KSWidgetModel> model(product->GetMachineUnlockPopupModel("LVB_PZ", c.status));
        auto* icon = dynamic_cast<kestova::BingoIconModel*>(model.get());
        ASSERT_NE(icon, nullptr) << c.layout;
        ASSERT_NE(icon->getRecord(), nullptr) << c.layout;
        EXPECT_EQ(icon->getRecord()->machine_identifier, "LVB_PZ") << c.layout;
        ASSERT_EQ(icon->GetLayouts().size(), 1u) << c.layout;
        EXPECT_EQ(icon->GetLayouts()[0].layoutName, c.layout) << c.layout;
    }
}

TEST_F(ProductRoomsTest, OutOfCurrencyOffersTheRunningSaleOrElseTheCartOfTheCurrency) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    product->setActiveScreenName("LVB_HA");
    // The active screen LVB_HA appears in the offer under its analytics name, Haunted. Energy
    // comes after powerup, so its expected moment 0 must replace the 3 set just before and cannot
    // be a leftover.
    const struct {
        const char* kind;
        int moment;
        const char* cart;
    } cases[] = {{"coin", 1, "cart coin Haunted 0"},
                 {"powerup", 3, "cart powerup Haunted 0"},
                 {"energy", 0, "cart energy Haunted 0"}};
    for (const auto& c : cases) {
        sales->ClearOffersAsked();
        product->TriggerOOC(c.kind);
        EXPECT_EQ(product->getOocMoment(), c.moment) << c.kind;
        EXPECT_EQ(sales->GetOffersAsked(), std::vector<std::string>{c.cart}) << c.kind;
    }

    // The sale is marked available and active, registered under its tag and named as the active
    // one before the request. The same coin request that gave a cart above now gives the sale
    // instead, with the moment still set to 1.
    auto* sale = new kestova::KSSalesVO();  // autoreleased; the manager holds it
    sale->setTag("sale");
    sale->setIsAvailable(true);
    sale->setIsActive(true);
    sales->SetTaggedSale("sale", sale);
    sales->setActiveSaleTag("sale");
    sales->ClearOffersAsked();
    product->TriggerOOC("coin");
    EXPECT_EQ(product->getOocMoment(), 1);
    EXPECT_EQ(sales->GetOffersAsked(), std::vector<std::string>{"sale sale Haunted 0"});
    EXPECT_EQ(sales->GetShownSaleMessage(), "");
}

}  // namespace
