// Quests end to end against the local game server: the product loads the
// server's quest sheets and the player's "dailyChallengeDetails", rounds
// played through the web-game stand-in report their signed "quest_data",
// the bingo loader's action advances the active set at the round's end, the
// progress lands in the record and reaches "User.setData", the completions
// are announced; a level counts for level objectives; a quest completed
// through one of its two lists is announced once, also after a relaunch; a
// completion the game ended before delivering still unlocks its room; the
// quests loaded again while no listed set runs keep the progress on the server;
// after a reload in the same process the quests run on the record it loaded,
// also in a bingo room left open across the sign-in without the loading screen.
#include "bingo/loader/BingoMachineLoader.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "game/user/WLUserData.h"
#include "product/LVBGameDelegateObservers.h"
#include "quests/KSQuestManager.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/QuestTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSQuestManager;
using lvb::BingoMachineLoader;
using whitelabel::MachineLoader;
using zbrtest::NotificationCatcher;
using zbrtest::Page;

// The quest sheets and rewards the local game server serves.
std::string ServerQuestSheets() {
    std::ifstream in(std::filesystem::path(ZBR_FIXTURES_DIR) / ".." / ".." / "tools" / "server" / "fixtures" /
                     "game_data.json");
    std::stringstream text;
    text << in.rdbuf();
    Json::Value all;
    std::istringstream(text.str()) >> all;
    Json::Value sheets(Json::objectValue);
    for (const char* name :
         {"Conditions", "Objectives", "ObjectiveLists", "Quests", "QuestSets", "QuestRewards"})
        sheets[name] = all["content"][name];
    return Json::FastWriter().write(sheets);
}

class QuestRoundTest : public zbrtest::BingoRoomTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        Manager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
            {"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade","machine_type":"1",
             "machine_jsGameType":"6","machine_configPath":"config/LVB_HA.json","analyticsName":"harbour"}]}})"));
        Manager()->setGameConfig(
            Parsed(R"({"BingoHtmlBaseUrl":"https://bingo.test/index.html?machineName="})"));
        Manager()->setGameData(Parsed(R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000},)"
                                      R"({"id":3,"xp":100000},{"id":4,"xp":100000}]})"));
        zbrtest::AddQuestSheets(ServerQuestSheets());
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        // Only an initialised record is saved.
        if (!record->IsInitialised()) record->InitUserData();
        record->SetUserLevel(1);
        kestova::KSLevelManager::GetInstance()->Initialize(record);
        kestova::KSLevelManager::GetInstance()->setEnableAutoSave(false);
        record->UpdateAndSyncLocalEnergy(100 - record->GetSecondaryCurrency());
        QuestData()->setObject(zbrtest::QuestJson(R"({"a":[{"id":"set_1","st":false}]})")->objectForKey("a"),
                               "activeQuests");
        QuestData()->setObject(engine::Dictionary::create(), "objectiveDetails");
        QuestData()->setObject(zobrin::ZBRString::createWithString("0"), "lastSavedTime");
        ASSERT_TRUE(server.Reset());
    }
    void TearDown() override {
        if (screen) {
            if (!screen->getContentUnloaded()) screen->UnloadContent();
            screen->release();
        }
        MachineLoader::getInstance()->ResetMachine();
        KSQuestManager::DistroyDataAfterFBSync();
        kestova::KSLevelManager::GetInstance()->setEnableAutoSave(true);
        Manager()->setMachineData(nullptr);
        Manager()->setGameConfig(nullptr);
        Manager()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }
    engine::Dictionary* QuestData() { return record->GetDailyChallengeDetails(); }

    BingoMachineLoader* Open() {
        MachineLoader* machines = MachineLoader::getInstance();
        machines->LoadMachine(kestova::KSMachineCategoryBingo, "LVB_HA", true, false, "lobby_icon");
        auto* room = dynamic_cast<BingoMachineLoader*>(machines->GetCurrentLoader());
        if (room && room->GetScreen()) screen = room->GetScreen();
        Page().reportLoaded();
        PageSends(R"({"event":"machine_loaded"})");
        return room;
    }
    void PageSends(const std::string& json) { RoomPageSends("Harbour Arcade", json); }
    // One round's report and its end; `ranks` is the JSON list of its bingos' ranks.
    void PlayRound(const std::string& ranks) {
        Deliver();  // a save still in flight would drop the round's save of the same method
        PageSends(
            R"({"event":"machine_result","param":[{"category":"quest_data","machine_identifier":"LVB_HA",)"
            R"("value":{"QUEST_DATA":{"CARD_BUYIN":{"card_cost":"30","no_of_cards":"3"},"RANKS":{"ranks":)" +
            ranks + R"(},"TOTAL_WIN":{"primaryCurrency":"5","secondaryCurrency":"100","xp":"40"}}}}]})");
        PageSends(R"({"event":"machine_result","param":[{"category":"game_action","action":"game_play_end",)"
                  R"("machine_identifier":"LVB_HA"}]})");
    }
    std::string Detail(const std::string& id, const char* key) {
        auto* details = dynamic_cast<engine::Dictionary*>(QuestData()->objectForKey("objectiveDetails"));
        auto* entry = details ? dynamic_cast<engine::Dictionary*>(details->objectForKey(id)) : nullptr;
        auto* value = entry ? dynamic_cast<engine::String*>(entry->objectForKey(key)) : nullptr;
        return value ? value->getString() : "<none>";
    }
    // The "dailyChallengeDetails" of the last "User.setData", as JSON text.
    std::string LastSavedQuestData() {
        const std::vector<Json::Value> saves = ParamsOf("User.setData");
        for (auto save = saves.rbegin(); save != saves.rend(); ++save) {
            Json::Value form;
            const Json::Value& blob = (*save)[1];
            if (blob.isString())
                std::istringstream(blob.asString()) >> form;
            else
                form = blob;
            for (const std::string& name : form.getMemberNames())
                if (name.find("dailyChallengeDetails") != std::string::npos)
                    return form[name]["Value"]["S"].asString();
        }
        return "";
    }

    Json::Value ServerRecord() { return server.Kept("player")["records"][kBlob]; }
    // The quest data the server keeps in the record, parsed.
    Json::Value ServerQuestData() {
        return zbrtest::ParseJsonText(ServerRecord()["dailyChallengeDetails_"]["S"].asString());
    }
    // The room is enabled in the bingo data of the server's record.
    bool ServerRoomEnabled(const std::string& room) {
        Json::Value bingo = zbrtest::ParseJsonText(ServerRecord()["bingo_"]["S"].asString());
        return bingo.isObject() && bingo["machineList"][room]["enabled"].asBool();
    }
    // The server holds Ada's record with the given quest data.
    void StoreAdasRecord(const std::string& questData) {
        StoreOnServer(R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},)"
                      R"("dailyChallengeDetails_":{"Value":{"S":")" +
                      Escaped(questData) + R"("}}})");
    }
    // Quest data of one running set whose rounds objective stands at the count.
    static std::string RoundsQuestData(int rounds, const char* sink) {
        return std::string(R"({"activeQuests":[{"id":"set_1","st":false}],"lastSavedTime":"1700000000000",)"
                           R"("objectiveDetails":{"o_rounds":{"ct":")" +
                           std::to_string(rounds) + R"(","sink":")" + sink + R"(","status":"0"}}})");
    }
    // The same with the bingos objective beside the rounds one.
    static std::string RoundsAndBingosQuestData(int rounds, const char* sink, int bingos,
                                                const char* bingosStatus) {
        std::string text = RoundsQuestData(rounds, sink);
        text.erase(text.size() - 2);
        return text + R"(,"o_bingos":{"ct":")" + std::to_string(bingos) + R"(","sink":"0","status":")" +
               bingosStatus + R"("}}})";
    }
    // A fresh start on Ada's record holding the quest data (the last case's
    // record goes): the record loads and the lobby runs its quests.
    void StartOnRecordWith(const std::string& questData) {
        Deliver();
        ASSERT_TRUE(server.Reset());
        QuestData()->removeAllObjects();
        StoreAdasRecord(questData);
        KSQuestManager::Purge();
        Users()->GetUserDataFromServer();
        Deliver();
        delegate->InitAndUpdateQuests();
        ASSERT_TRUE(KSQuestManager::GetInstance()->IsActiveQuestAvailable());
    }
    // The server's record now holds the quest data (as merged from another
    // device); the reload loads it and the game installs the record it reads.
    void ReloadOntoServerQuestData(const std::string& questData, const std::function<void()>& reload) {
        StoreOnServer(R"({"dailyChallengeDetails_":{"Value":{"S":")" + Escaped(questData) + R"("}}})");
        reload();
        Deliver();
        record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
        ASSERT_NE(record, nullptr);
        Users()->GetUserDataFromServer();
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
    }
    static std::string Escaped(const std::string& text) {
        std::string escaped;
        for (char c : text) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        return escaped;
    }

    whitelabel::WLUserData* record = nullptr;
    fennics::FennicBaseScreen* screen = nullptr;
};

TEST_F(QuestRoundTest, RoundsAdvanceTheActiveSetAndTheirProgressReachesTheServer) {
    NotificationCatcher objective(KSQuestManager::KSQUEST_OBJECTIVE_COMPLETED);
    NotificationCatcher quest(KSQuestManager::KSQUEST_COMPLETED);
    NotificationCatcher set(KSQuestManager::KSQUEST_SET_COMPLETED);
    delegate->InitAndUpdateQuests();
    KSQuestManager* quests = KSQuestManager::GetInstance();
    ASSERT_TRUE(quests->IsActiveQuestAvailable());
    ASSERT_EQ(quests->getNotificationDelegate(), delegate);
    ASSERT_NE(Open(), nullptr);

    PlayRound(R"(["4"])");
    EXPECT_EQ(Detail("o_rounds", "ct"), "1");
    EXPECT_EQ(Detail("o_bingos", "ct"), "1");
    EXPECT_EQ(Detail("o_rounds", "sink"), "30") << "the card cost";
    EXPECT_NE(QuestData()->objectForKey("lastSavedTime"), nullptr);
    EXPECT_NE(static_cast<engine::String*>(QuestData()->objectForKey("lastSavedTime"))->getString(), "0");
    Deliver();
    const std::string saved = LastSavedQuestData();
    EXPECT_NE(saved.find("o_rounds"), std::string::npos) << saved;

    PlayRound("[]");  // no bingo: only the rounds count
    EXPECT_EQ(Detail("o_rounds", "ct"), "2");
    EXPECT_EQ(Detail("o_bingos", "ct"), "1");
    PlayRound(R"(["2","9"])");
    Deliver();
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(Detail("o_rounds", "status"), "1");
    EXPECT_EQ(Detail("o_bingos", "ct"), "3");
    EXPECT_GE(objective.Count(), 1u);
    ASSERT_EQ(quest.Count(), 1u);
    EXPECT_EQ(quest.ObjectAt(0), quests->GetQuest("quest_room_1"));
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_FALSE(quests->IsActiveQuestAvailable());
    // The set's "st" is in the record; it goes with the next save.
    auto* entry = static_cast<engine::Dictionary*>(
        static_cast<engine::Array*>(QuestData()->objectForKey("activeQuests"))->objectAtIndex(0));
    EXPECT_TRUE(static_cast<engine::String*>(entry->objectForKey("st"))->boolValue());
    const std::string last = LastSavedQuestData();
    EXPECT_NE(last.find(R"("o_rounds":{"ct":3)"), std::string::npos) << last;
}

TEST_F(QuestRoundTest, ALevelCompletesTheQuestThroughItsOtherListOnceAcrossARelaunch) {
    NotificationCatcher quest(KSQuestManager::KSQUEST_COMPLETED);
    delegate->InitAndUpdateQuests();
    KSQuestManager* quests = KSQuestManager::GetInstance();
    ASSERT_TRUE(quests->IsActiveQuestAvailable());
    // Below level 3 the lobby's level action counts nothing.
    delegate->InitAndUpdateQuests();
    EXPECT_EQ(Detail("o_level", "ct"), "<none>");

    record->SetUserLevel(3);
    kestova::KSLevelManager::GetInstance()->Initialize(record);
    delegate->InitAndUpdateQuests();
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(Detail("o_level", "ct"), "1");
    ASSERT_EQ(quest.Count(), 1u);

    // A relaunch: the record as the server keeps it, the set's "st" lost; the
    // quest loads complete from its one complete list.
    const std::string kept = zobrin::ZBRJSONParser::GetJsonString(QuestData());
    engine::Dictionary* relaunched = zbrtest::QuestJson(kept);
    auto* entry = static_cast<engine::Dictionary*>(
        static_cast<engine::Array*>(relaunched->objectForKey("activeQuests"))->objectAtIndex(0));
    entry->setObject(zobrin::ZBRString::createWithBool(false), "st");
    QuestData()->setObject(relaunched->objectForKey("activeQuests"), "activeQuests");
    QuestData()->setObject(relaunched->objectForKey("objectiveDetails"), "objectiveDetails");
    delegate->InitAndUpdateQuests();
    quests = KSQuestManager::GetInstance();
    ASSERT_NE(quests->GetQuest("quest_room_1"), nullptr);
    EXPECT_TRUE(quests->GetQuest("quest_room_1")->GetStatus());
    ASSERT_NE(Open(), nullptr);
    PlayRound(R"(["1"])");
    delegate->InitAndUpdateQuests();
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(quest.Count(), 1u) << "announced once";
    EXPECT_EQ(Detail("o_rounds", "ct"), "<none>") << "a complete quest counts nothing more";
}

TEST_F(QuestRoundTest, AQuestCompletedJustBeforeTheGameEndsUnlocksItsRoomUnannouncedOnTheNextLoad) {
    auto* observers = new lvb::LVBGameDelegateObservers();
    observers->AddAllObservers();
    NotificationCatcher quest(KSQuestManager::KSQUEST_COMPLETED);
    // The server holds the player's record, as the device loaded it (after
    // the fixture's own save: a call of a method in flight is dropped).
    Deliver();
    StoreAdasRecord(zobrin::ZBRJSONParser::GetJsonString(QuestData()));
    Users()->UserDataRefreshServer("");
    Deliver();
    delegate->InitAndUpdateQuests();
    ASSERT_TRUE(KSQuestManager::GetInstance()->IsActiveQuestAvailable());

    // Level 3 completes the quest; its completion is queued for the next
    // frame, and the game ends before it (the queue dropped undelivered, as
    // a kill or a reload drops it).
    record->SetUserLevel(3);
    kestova::KSLevelManager::GetInstance()->Initialize(record);
    delegate->InitAndUpdateQuests();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    Drain();
    EXPECT_NE(ServerRecord()["dailyChallengeDetails_"]["S"].asString().find(R"("o_level":{"status":1)"),
              std::string::npos)
        << "the completed objective is on the server";
    EXPECT_FALSE(ServerRoomEnabled("bingo_room_1"));

    // The game starts again: the record loads from the server, and the quests with it.
    KSQuestManager::Purge();
    Users()->GetUserDataFromServer();
    Deliver();
    delegate->InitAndUpdateQuests();
    Drain();
    ASSERT_TRUE(KSQuestManager::GetInstance()->GetQuest("quest_room_1")->GetStatus());
    auto* lvbRecord = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
    ASSERT_NE(lvbRecord, nullptr);
    EXPECT_TRUE(zobrin::FlagMember(
        zobrin::DictionaryMember(zobrin::DictionaryMember(lvbRecord->GetBingoData(), "machineList"),
                                 "bingo_room_1"),
        "enabled"));
    EXPECT_TRUE(ServerRoomEnabled("bingo_room_1")) << ServerRecord();
    // Nothing is announced again: no completion, no unlock popup.
    EXPECT_EQ(quest.Count(), 0u);
    EXPECT_EQ(delegate->getMachineUnlockName(), "");
    EXPECT_TRUE(delegate->popupsAsked.empty());
    // Started once more: the room is open already, and nothing is saved for it.
    const size_t saves = ParamsOf("User.setData").size();
    KSQuestManager::Purge();
    delegate->InitAndUpdateQuests();
    Drain();
    ASSERT_TRUE(KSQuestManager::GetInstance()->GetQuest("quest_room_1")->GetStatus());
    EXPECT_EQ(ParamsOf("User.setData").size(), saves);
    EXPECT_EQ(quest.Count(), 0u);

    observers->RemoveAllObserversInInstance();
    observers->release();
}

// With no listed set to run (all complete, or one the content does not
// hold yet) the quests load again at every lobby entry; the progress stays
// in the record and on the server.
TEST_F(QuestRoundTest, LoadingTheQuestsAgainWithNoSetToRunKeepsTheProgressOnTheServer) {
    const struct {
        const char* name;
        const char* questData;  // the server's "dailyChallengeDetails"
        const char* rounds;     // its count of o_rounds
    } cases[] = {
        {"the listed set complete",
         R"({"activeQuests":[{"id":"set_1","st":true}],"lastSavedTime":"1700000000000",)"
         R"("objectiveDetails":{"o_rounds":{"ct":"3","sink":"90","status":"1"},)"
         R"("o_bingos":{"ct":"2","sink":"0","status":"1"}}})",
         "3"},
        {"a listed set not in the content",
         R"({"activeQuests":[{"id":"set_2","st":false}],"lastSavedTime":"1700000000000",)"
         R"("objectiveDetails":{"o_rounds":{"ct":"2","sink":"60","status":"0"}}})",
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver();
        ASSERT_TRUE(server.Reset());
        QuestData()->removeAllObjects();  // the last case's record goes
        StoreAdasRecord(c.questData);

        // The game starts: the record loads, then the lobby shows, twice
        // (back from a room).
        KSQuestManager::Purge();
        Users()->GetUserDataFromServer();
        Deliver();
        delegate->InitAndUpdateQuests();
        ASSERT_FALSE(KSQuestManager::GetInstance()->IsActiveQuestAvailable());
        delegate->InitAndUpdateQuests();
        EXPECT_FALSE(KSQuestManager::GetInstance()->IsActiveQuestAvailable());
        EXPECT_EQ(Detail("o_rounds", "ct"), c.rounds);
        EXPECT_EQ(KSQuestManager::GetInstance()->GetUserObjectiveCount("o_rounds"), std::stoll(c.rounds));

        // The record's next save leaves the server's progress as it was.
        Users()->SaveModifiedUserData();
        Drain();
        const Json::Value kept = ServerQuestData();
        EXPECT_EQ(kept["objectiveDetails"], zbrtest::ParseJsonText(c.questData)["objectiveDetails"])
            << ServerRecord();
    }
}

// A reload in the same process loads the record again, here as the server
// merged it at a Facebook sign-in (a round played on another device); the
// lobby then runs the quests of that record, and the next round's progress
// reaches the server on top of the merged one.
TEST_F(QuestRoundTest, AfterAReloadTheRoundsAdvanceTheQuestsOfTheRecordItLoaded) {
    const struct {
        const char* name;
        std::function<void(kestova::KSGame*)> reload;
    } cases[] = {
        {"the Facebook sign-in without a loading screen",
         [](kestova::KSGame* hub) { hub->InitiateLoading(true, true); }},
        {"an account switch", [](kestova::KSGame* hub) { hub->InitiateLoading(true, false); }},
        {"the connection back", [](kestova::KSGame* hub) { hub->InitiateReLoading(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The game starts: the record loads, the lobby runs its quests.
        ASSERT_NO_FATAL_FAILURE(StartOnRecordWith(RoundsQuestData(1, "30")));
        ASSERT_EQ(KSQuestManager::GetInstance()->GetUserObjectiveCount("o_rounds"), 1);

        // The server's record now holds a second round; the reload loads it.
        ASSERT_NO_FATAL_FAILURE(ReloadOntoServerQuestData(RoundsQuestData(2, "30"), [&] { c.reload(hub); }));
        ASSERT_EQ(Detail("o_rounds", "ct"), "2");
        // The lobby shows, twice (back from a room), and a round ends.
        delegate->InitAndUpdateQuests();
        delegate->InitAndUpdateQuests();
        zbrtest::ScriptedQuestAction round;
        KSQuestManager::GetInstance()->TriggerAction(&round);
        Drain();

        EXPECT_EQ(Detail("o_rounds", "ct"), "3");
        const Json::Value kept = ServerQuestData();
        EXPECT_EQ(kept["objectiveDetails"]["o_rounds"]["ct"].asString(), "3") << ServerRecord();
        EXPECT_EQ(kept["objectiveDetails"]["o_rounds"]["status"].asString(), "1") << ServerRecord();
    }
}

// The Facebook sign-in without the loading screen leaves the bingo room open
// (or reopens it) while the game loads the merged record; the first round
// ended there after the sign-in counts for the quests of that record, each
// round once, also when the lobby shows afterwards or the record's refresh
// has loaded the quests already.
TEST_F(QuestRoundTest, ARoundInTheRoomAfterTheSignInWithoutTheLoadingScreenCountsForTheRecordItLoaded) {
    const struct {
        const char* name;
        bool refreshAnswers;  // the read of the record after the sign-in
        bool roomReopens;     // the end of the sign-in reopens the room
    } cases[] = {
        {"the room kept open, the refresh failing", false, false},
        {"the room reopened, the refresh failing", false, true},
        {"the room kept open, the refresh answered", true, false},
    };
    auto serverRounds = [this] {
        const Json::Value kept = ServerQuestData();
        return kept["objectiveDetails"]["o_rounds"]["ct"].asString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The game starts: the record loads, the lobby runs its quests, a room opens.
        ASSERT_NO_FATAL_FAILURE(StartOnRecordWith(RoundsQuestData(0, "0")));
        ASSERT_NE(Open(), nullptr);
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(delegate->getActiveMachine());

        // The player signs in from the room; the server merged a round played
        // on another device. The loading installs the record it reads and ends
        // as the loading flow ends this form of reload.
        ASSERT_NO_FATAL_FAILURE(
            ReloadOntoServerQuestData(RoundsQuestData(1, "0"), [&] { hub->InitiateLoading(true, true); }));
        ASSERT_EQ(Detail("o_rounds", "ct"), "1");
        if (!c.refreshAnswers) FailNext("User.getData", 1);
        delegate->events.clear();
        delegate->FacebookLoginWithoutReloadSuccess();
        Deliver();
        if (c.refreshAnswers) {
            // The product hears of the refreshed record, as the hub tells it in the game.
            ASSERT_NE(std::find(delegate->events.begin(), delegate->events.end(), "USERDATA_REFRESH_UPDATE"),
                      delegate->events.end());
            delegate->HandleWLGameEvent("USERDATA_REFRESH_UPDATE");
        }
        if (c.roomReopens) {
            zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
            center->postNotification(BingoMachineLoader::kFBSyncWithoutReload);
            center->ProcessFiredNotifications();
            Advance(3);
            ASSERT_NE(dynamic_cast<BingoMachineLoader*>(MachineLoader::getInstance()->GetCurrentLoader()),
                      nullptr);
            Page().reportLoaded();
            PageSends(R"({"event":"machine_loaded"})");
        }

        // A round ends in the room before any lobby visit.
        PlayRound("[]");
        Drain();
        EXPECT_EQ(Detail("o_rounds", "ct"), "2");
        EXPECT_EQ(serverRounds(), "2") << ServerRecord();

        // The lobby shows, twice (back from the room), and one more round ends.
        delegate->InitAndUpdateQuests();
        delegate->InitAndUpdateQuests();
        PlayRound("[]");
        Drain();
        EXPECT_EQ(serverRounds(), "3") << ServerRecord();

        // The room goes, as at the fixture's end.
        if (screen) {
            if (!screen->getContentUnloaded()) screen->UnloadContent();
            screen->release();
            screen = nullptr;
        }
        MachineLoader::getInstance()->ResetMachine();
    }
}

}  // namespace

// A refresh of the record while set_1 runs installs the server's copy of the
// active quests' list. Whether the set completes after the refresh, or before
// it with its save failing, its completion mark is in the next save the
// server gets, and the set and its quest complete once.
TEST_F(QuestRoundTest, ASetCompletedAroundARecordRefreshHasItsMarkInTheNextSave) {
    const struct {
        const char* name;
        bool completedFirst;  // the set completes before the refresh
    } cases[] = {
        {"completed after the refresh", false},
        {"completed before the refresh, its save failed", true},
    };
    // One round more completes the rounds objective, and with it the play list.
    const std::string oneRoundShort = RoundsAndBingosQuestData(2, "60", 2, "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartOnRecordWith(oneRoundShort));
        NotificationCatcher set(KSQuestManager::KSQUEST_SET_COMPLETED);
        NotificationCatcher quest(KSQuestManager::KSQUEST_COMPLETED);
        auto completeTheSet = [] {
            zbrtest::ScriptedQuestAction round;
            KSQuestManager::GetInstance()->TriggerAction(&round);
        };
        if (c.completedFirst) {
            FailNext("User.setData", 1);
            completeTheSet();
            Drain();
            ASSERT_FALSE(KSQuestManager::GetInstance()->IsActiveQuestAvailable());
        }
        Users()->UserDataRefreshServer("");
        Deliver();
        if (!c.completedFirst) completeTheSet();
        Drain();
        Users()->SaveModifiedUserData();
        Drain();
        NotificationCatcher::DeliverQueued();

        const Json::Value kept = ServerQuestData();
        // The objective's completion, whether its save failed or not.
        EXPECT_EQ(kept["objectiveDetails"]["o_rounds"]["status"].asString(), "1") << ServerRecord();
        EXPECT_EQ(kept["activeQuests"][0]["id"].asString(), "set_1") << ServerRecord();
        EXPECT_TRUE(kept["activeQuests"][0]["st"].asBool()) << "the set's completion mark" << ServerRecord();
        EXPECT_EQ(set.Count(), 1u);
        EXPECT_EQ(quest.Count(), 1u);
        // Another round counts for nothing: the set is complete.
        completeTheSet();
        NotificationCatcher::DeliverQueued();
        EXPECT_EQ(set.Count(), 1u);
        EXPECT_EQ(quest.Count(), 1u);
    }
}

// A round advances set_1's objectives and the save of that progress fails;
// then the record is read again and its server copy, without the round, is
// installed. The progress is the player's: the next save brings it to the
// server, a completed objective with its mark, and nothing counts twice.
TEST_F(QuestRoundTest, ProgressWhoseSaveFailedReachesTheServerAfterARecordRefresh) {
    const struct {
        const char* name;
        bool bingo;              // the round won a bingo
        int saves;               // the round's saves: one per objective it advances
        const char* bingos;      // o_bingos' count after it
        const char* bingosDone;  // and its status
    } rounds[] = {
        {"a round without a bingo", false, 1, "1", "0"},
        {"a round whose bingo completes o_bingos", true, 2, "2", "1"},
    };
    // Saved before the test's clock time, so a write after the read shows in the stamp.
    std::string before = RoundsAndBingosQuestData(1, "30", 1, "0");
    const std::string kEarlier = "1600000000000";
    before.replace(before.find("1700000000000"), kEarlier.size(), kEarlier);
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(StartOnRecordWith(before));
        zbrtest::ScriptedQuestAction round;
        if (r.bingo) round.equal["BCW:bcw_1"] = true;
        // The round's own saves of its progress fail.
        FailNext("User.setData", r.saves);
        KSQuestManager::GetInstance()->TriggerAction(&round);
        Drain();
        ASSERT_EQ(ServerQuestData()["objectiveDetails"]["o_rounds"]["ct"].asString(), "1")
            << "the save failed";

        Users()->UserDataRefreshServer("");
        Deliver();
        Users()->SaveModifiedUserData();
        Drain();
        const Json::Value details = ServerQuestData()["objectiveDetails"];
        EXPECT_EQ(details["o_rounds"]["ct"].asString(), "2") << ServerRecord();
        EXPECT_EQ(details["o_rounds"]["status"].asString(), "0");
        EXPECT_EQ(details["o_bingos"]["ct"].asString(), r.bingos) << ServerRecord();
        EXPECT_EQ(details["o_bingos"]["status"].asString(), r.bingosDone);
        EXPECT_EQ(Detail("o_rounds", "ct"), "2") << "shown as saved";
        // The progress written again after the read is stamped in the record
        // the read installed.
        EXPECT_EQ(ServerQuestData()["lastSavedTime"].asString(),
                  std::to_string(Users()->GetCurrentServerTimeInMilliSeconds()));

        // The next round counts once on top.
        KSQuestManager::GetInstance()->TriggerAction(&round);
        Users()->SaveModifiedUserData();
        Drain();
        EXPECT_EQ(ServerQuestData()["objectiveDetails"]["o_rounds"]["ct"].asString(), "3") << ServerRecord();
    }
}
