// A bingo round end to end: the room opened through the machine loader in the
// web view, then every event of one round signed by the page and taken in by
// the screen's intake, against the local game server (card select, quest
// data, a power-up, round rewards, round end, spin wheel), and reward
// messages replayed or mis-signed that save nothing.
#include "bingo/loader/BingoMachineLoader.h"

#include "bingo/loader/BingoRoundSaves.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSLevelManager.h"
#include "game/user/WLUserData.h"
#include "quests/KSBingoAction.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::BingoMachineLoader;
using whitelabel::MachineLoader;
using zbrtest::Page;

constexpr const char* kStats = "User.saveStatsInfo";
constexpr const char* kRewards = "User.saveBingoRewardsV1";
constexpr const char* kSpin = "User.saveSpinWheelRewards";

class BingoRoomRoundThreads : public zbrtest::BingoRoomOpenTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        SetUpRoom("https://bingo.test/index.html?machineName=");
    }

    // The room's page sends the JSON, signed and stamped as the page signs.
    void PageSends(const std::string& json) { RoomPageSends("Harbour Arcade", json); }
    void PageSendsItems(const std::string& items) {
        PageSends(R"({"event":"machine_result","param":[)" + items + "]}");
    }
    // The texts the page received of that event, then forgotten with the rest.
    std::vector<webview::ReceivedText> TakeReceived(const std::string& event) {
        std::vector<webview::ReceivedText> found;
        for (const webview::ReceivedText& text : Page().received())
            if (text.event == event) found.push_back(text);
        Page().clearReceived();
        return found;
    }
    std::string LevelFactor() const {
        return zobrin::ZBRJSONParser::GetEscapedJsonString(
            zobrin::ZBRString::createWithDouble(record->GetLevelFactor()));
    }
};

constexpr const char* kRoundRewards =
    R"({"category":"roundComplete","subCategory":"roundRewards","machine_identifier":"LVB_HA","value":{)"
    R"("rank":{"secondaryCurrency":"100","primaryCurrency":"5"},"extra":{"xp":"40","cardCount":"3","bingoWins":"1"}}})";

TEST_F(BingoRoomRoundThreads, ARoundPlayedThroughThePageIsSavedAndTheGameToldAtEachStep) {
    BingoMachineLoader* room = Open();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(screen, nullptr);
    const webview::LaunchCheck launch = Page().launch();
    EXPECT_EQ(launch.url.rfind("https://bingo.test/index.html?machineName=BINGO&", 0), 0u) << launch.url;
    EXPECT_TRUE(launch.signatureValid);
    ASSERT_TRUE(launch.machineDataIsObject);
    EXPECT_EQ(Page().machineName(), "BINGO");

    // Loaded.
    Page().reportLoaded();
    PageSends(R"({"event":"machine_loaded"})");
    EXPECT_TRUE(delegate->getMachineLoaded());

    // Level data: the bingo data, signed, with the energy as the game's primary currency.
    Page().clearReceived();
    PageSendsItems(R"({"category":"levelData_request"})");
    std::vector<webview::ReceivedText> data = TakeReceived("set_bingo_data");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_TRUE(data[0].signatureValid) << data[0].text;
    EXPECT_TRUE(data[0].timeStampRising);
    const Json::Value bingoData = zbrtest::ParseJsonText(data[0].text)["bingoData"];
    EXPECT_EQ(bingoData["primaryCurrency"].asInt64(), 100);
    EXPECT_EQ(bingoData["levelData"]["currentLevel"].asInt(), 1);

    // Card select: the energy taken, the stats saved, the record asked for again.
    PageSendsItems(R"({"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT success","cardCount":"3",)"
                   R"("machine_identifier":"LVB_HA","data":{"buyin":"30"}})");
    EXPECT_EQ(record->GetSecondaryCurrency(), 70);
    Deliver();
    EXPECT_EQ(SentBodies(kStats),
              std::vector<std::string>{R"({"cardCount":3,"roomId":"LVB_HA",)"
                                       R"("cardCostToDeductInTutorial":0,"enabled":"false"})"});
    EXPECT_EQ(KeptSaves(kStats), 1u);
    EXPECT_EQ(RefreshCount(), 1u);

    // Quest data and a power-up used.
    PageSendsItems(R"({"category":"quest_data","machine_identifier":"LVB_HA","value":{"QUEST_DATA":{
        "CARD_BUYIN":{"card_cost":"30","no_of_cards":"3"},"RANKS":{"ranks":["1"]},
        "TOTAL_WIN":{"primaryCurrency":"5","secondaryCurrency":"100","xp":"40"}}}})");
    ASSERT_NE(room->GetRoundQuestAction(), nullptr);
    EXPECT_EQ(room->GetRoundQuestAction()->cardCount, 3);
    hud->SetPowerupsCountInHUD(2);
    PageSendsItems(
        R"({"category":"gamePlay","currency":"powerups","subCategory":"powerItem1","machine_identifier":"LVB_HA"})");
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 1);

    // Round rewards: the exact body, the refresh, the game told.
    TakeGameMessages();
    const size_t refreshes = RefreshCount();
    PageSendsItems(kRoundRewards);
    Deliver();
    EXPECT_EQ(SentBodies(kRewards),
              std::vector<std::string>{
                  R"({"coinsOffset":100,"energyOffset":5,"XpOffset":40,"CollectiblesOffset":[],)"
                  R"("PowerupsOffset":{},"cardCount":3,"bingoWins":1,"roomId":"LVB_HA","level":1,)"
                  R"("levelXPOffset":40,"currentXP":40,"levelFactor":)" +
                  LevelFactor() + R"(,"levelBonus":0,"levelBonusPowerups":0})"});
    EXPECT_EQ(KeptSaves(kRewards), 1u);
    EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty());
    EXPECT_EQ(RefreshCount(), refreshes + 1);
    EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"round_over_result_updated result updated"});

    // Round end: the quest action handed on, the HUD free again.
    PageSendsItems(R"({"category":"game_action","action":"game_play_end","machine_identifier":"LVB_HA"})");
    EXPECT_FALSE(hud->getDisableUpdate());

    // Spin wheel: saved, then the wheel enabled again once the refresh is in.
    PageSendsItems(R"({"category":"SpinWheel","currency":"secondaryCurrency","value":"100"},)"
                   R"({"currency":"secondaryCurrency","value":"30","type":"sink"})");
    Deliver();
    EXPECT_EQ(
        SentBodies(kSpin),
        std::vector<std::string>{R"({"coinsOffset":70,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})"});
    EXPECT_EQ(KeptSaves(kSpin), 1u);
    std::vector<webview::ReceivedText> enable;
    for (const webview::ReceivedText& text : Page().received())
        if (text.event == "post_message" && text.text.find("ENABLE_SPIN_WHEEL") != std::string::npos)
            enable.push_back(text);
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_TRUE(enable[0].signatureValid) << enable[0].text;
    EXPECT_FALSE(BingoMachineLoader::GetSpinWheelEnablePending());
}

TEST_F(BingoRoomRoundThreads, AReplayedOrMisSignedRewardMessageThroughTheIntakeSavesNothing) {
    ASSERT_NE(Open(), nullptr);
    PageSends(R"({"event":"machine_loaded"})");
    PageSendsItems(kRoundRewards);
    Deliver();
    ASSERT_EQ(KeptSaves(kRewards), 1u) << "a fresh, signed round is saved";

    const std::string rewards = std::string(R"({"event":"machine_result","param":[)") + kRoundRewards + "]}";
    const struct {
        const char* what;
        void (*send)(const std::string&);
    } refused[] = {
        {"replayed", [](const std::string&) { Page().sendReplay(); }},
        {"mis-signed", [](const std::string& text) { Page().sendMisSigned(text); }},
        {"stamped below the last", [](const std::string& text) { Page().sendOutOfOrder(text); }},
        {"unsigned", [](const std::string& text) { Page().sendRaw(text); }},
    };
    for (const auto& c : refused) {
        // The replay repeats the last signed text: the accepted round.
        AsRoomPage("Harbour Arcade", [&] { c.send(rewards); });
        Deliver();
        EXPECT_EQ(SentBodies(kRewards).size(), 1u) << c.what;
        EXPECT_TRUE(lvb::BingoRoundSaves::GetInstance()->GetPendingRewardSaves().empty()) << c.what;
    }
    EXPECT_EQ(KeptSaves(kRewards), 1u);
}

}  // namespace
