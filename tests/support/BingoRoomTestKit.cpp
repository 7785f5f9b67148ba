/*
 * Gives bingo tests a launched web game page, a player known to the local server and a clock they
 * move by hand. BingoRoomTest builds that world; its helpers store state on the server, script
 * answers, send page messages and read back requests, kept saves and game messages. Requests are
 * answered when Deliver runs, so the helpers that need an answer call it before they return.
 * BingoRoomOpenTest adds machine, level and energy data, and opens a room through the machine
 * loader. SetUpRoom must run before Open, which loads the machine registered there.
 */
#include "support/BingoRoomTestKit.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSLevelManager.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/WebGamePageKit.h"
#include "support/WebViewTestKit.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <ctime>

namespace zbrtest {

namespace {

// Kept outside the fixture because the clock source is a plain function, which has no fixture to
// read from. SetUp gives it a fixed start, so one test's advances do not carry into the next.
time_t g_now = 0;
time_t Now() {
    return g_now;
}

}  // namespace

void BingoRoomTest::SetUp() {
    GameConfigTest::SetUp();
    g_now = 1700000000;
    zobrin::ZBRClock::SetSource(&Now);
    Users()->SetBlobID(kBlob);
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    casino->SetCasinoInterface(&bingo);
    hud = new kestova::KSGenericHud(delegate, "Hud", true, 0);
    casino->setHUD(hud);
    InstallWebGamePage();
    WebViewLoad load;
    load.playerId = kBlob;
    load.Run();
    // Drops what the page received during the launch, so TakeGameMessages starts with the test's
    // own messages.
    Page().clearReceived();
    lvb::BingoRoundSaves::GetInstance()->ResetForTesting();
    lvb::BingoMachineLoader::SetSpinWheelEnablePending(false);
    // The player is known, as after the game's configuration: the outbox sends.
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
}

void BingoRoomTest::TearDown() {
    // The round saves are reset before the last delivery, and the outbox after it, so requests
    // still under way are answered while the outbox has its player.
    lvb::BingoRoundSaves::GetInstance()->ResetForTesting();
    Deliver();
    zobrin::ServerOutbox::GetInstance()->ResetForTesting();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    casino->SetCasinoInterface(nullptr);
    // The manager gives up its HUD pointer before the fixture releases the HUD.
    casino->setHUD(nullptr);
    engine::safeRelease(hud);
    Page().flush();
    zobrin::ZBRClock::SetSource(nullptr);
    GameConfigTest::TearDown();
}

// Moves the clock in one jump, then updates the timers once and runs one frame. Advance(5) is
// therefore not the same as five calls of Advance(1) for code that acts once per update.
void BingoRoomTest::Advance(int seconds) {
    g_now += seconds;
    zobrin::ZBRTimer::UpdateTimer();
    Frame();
}

void BingoRoomTest::Drain() {
    OutboxFaultKit::Drain([this](int seconds) { Advance(seconds); }, [this] { Deliver(); });
}

void BingoRoomTest::StoreOnServer(const std::string& updateForm) {
    // The target lives on the stack, so the delivery below must bring the answer before this
    // method returns. A failed ASSERT leaves only this method; the calling test goes on unless it
    // checks for the failure.
    RecordingTarget target;
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        &target, engine::callfuncO_selector(&RecordingTarget::OnSuccess), &target,
        engine::callfuncO_selector(&RecordingTarget::OnFailure), "User.setData", kBlob, updateForm,
        zobrin::JSONRPCClient::kParamsEnd);
    Deliver();
    ASSERT_EQ(target.count(), 1u);
    ASSERT_TRUE(target.last().success);
}

void BingoRoomTest::StoreEnergyOnServer(int64_t energy) {
    // The number travels as text inside "N": 100 gives {"energy":{"Value":{"N":"100"}}}.
    StoreOnServer(R"({"energy":{"Value":{"N":")" + std::to_string(energy) + R"("}}})");
}

std::vector<std::string> BingoRoomTest::SentBodies(const std::string& method) {
    std::vector<std::string> bodies;
    for (const Json::Value& params : ParamsOf(method)) {
        // "json|time|digest"
        std::string signed_ = params[1].asString();
        // Cutting twice from the end removes the digest and then the time, so bars inside the JSON
        // survive: {"a":"x|y"}|17|ab gives {"a":"x|y"}. With fewer than two bars the result is
        // empty.
        for (int cut = 0; cut < 2; ++cut) {
            const size_t bar = signed_.rfind('|');
            signed_ = bar == std::string::npos ? std::string() : signed_.substr(0, bar);
        }
        bodies.push_back(signed_);
    }
    return bodies;
}

size_t BingoRoomTest::KeptSaves(const std::string& method) {
    size_t count = 0;
    const Json::Value kept = server.Kept("bingo_saves");
    if (!kept.isObject()) return 0;
    // The value is const, so looking up a blob with no saves gives null and the loop adds nothing.
    // Each matching save adds one.
    for (const Json::Value& save : kept[kBlob]) count += save["method"].asString() == method;
    return count;
}

void BingoRoomTest::FailNext(const std::string& method, int times) {
    Json::Value rule;
    rule["match"]["kvcall"] = method;
    rule["action"]["rpc_error"]["code"] = -32000;
    rule["action"]["rpc_error"]["message"] = "Server unavailable.";
    rule["times"] = times;
    ASSERT_TRUE(server.Script(rule));
}

// Reading also empties the page's list, including texts of other events that are not returned. A
// second call therefore gives only what came after the first.
std::vector<std::string> BingoRoomTest::TakeGameMessages() {
    std::vector<std::string> messages;
    for (const auto& text : Page().received()) {
        const Json::Value message = ParseJsonText(text.text);
        if (message["event"].asString() != "post_message") continue;
        messages.push_back(message["name"].asString() + " " + message["message"].asString());
    }
    Page().clearReceived();
    return messages;
}

// Counts over every request the server lists, so a test that wants the refreshes of one step
// compares the count before and after it.
size_t BingoRoomTest::RefreshCount() {
    size_t count = 0;
    for (const Json::Value& request : server.Requests()) {
        const Json::Value body = ParseJsonText(request["body"].asString());
        if (body.isObject() && body["method"].asString() == "User.getData") ++count;
    }
    return count;
}

// Null when the text's top level is not an object, such as an array.
engine::Dictionary* BingoRoomTest::Parsed(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// The page takes the room's name only while `send` runs, and the launch name is back before the
// flush. Processing the notifications at the end means that what the messages posted has been
// delivered when this returns.
void BingoRoomTest::AsRoomPage(const std::string& roomName, const std::function<void()>& send) {
    const std::string launchedAs = Page().machineName();
    Page().setIdentity(roomName, Page().launch().userId);
    send();
    Page().setIdentity(launchedAs, Page().launch().userId);
    Page().flush();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

void BingoRoomTest::RoomPageSends(const std::string& roomName, const std::string& json) {
    AsRoomPage(roomName, [&json] {
        Page().sendSignedWithStamp(json,
                                   Page().nextTimeStamp(fennics::FennicManager::GetLastEventTimeStamp() + 1));
    });
}

void BingoRoomTest::ScriptPlayerRecord(const Json::Value& extra) {
    Json::Value known;
    known["player_record"]["firstName"] = "Ann";
    known["player_record"]["blobVersion"] = 1;
    known["player_record"]["coins"] = 1000;
    // Members of `extra` win over the defaults: {"coins":5} gives 5 coins and keeps the name
    // "Ann". `extra` must be an object or null, as other values have no member names.
    for (const std::string& name : extra.getMemberNames()) known["player_record"][name] = extra[name];
    ScriptNext("User.getData", known);
}

void BingoRoomTest::StartAtLevelOne(whitelabel::WLUserData* record, kestova::KSLevelManager* levels) {
    // Adding the negative of the current XP brings it to zero: 60 plus -60. The record is put
    // right before Initialize, which takes it as its starting point.
    record->AddXp(-record->GetXp());
    record->SetUserLevel(1);
    record->SetLevelXpOffset(0);
    levels->Initialize(record);
    levels->GetLevelUpRewardMultiple(true);
    // Taking the queue keeps what no save carried for a later save: nothing
    // of an earlier case is left to carry.
    levels->MarkLevelUpRewardSent(levels->GetUnsentLevelUpReward());
}

// Both pointers are passed by reference because the restart replaces the objects behind them;
// copies a test took earlier must not be used afterwards. If no user data comes back, `record` is
// null and the new level manager stays without a record.
void BingoRoomTest::KillAndReadAgain(whitelabel::WLUserData*& record, kestova::KSLevelManager*& levels) {
    OutboxFaultKit::KillAndRestartAs(kBlob);
    lvb::BingoRoundSaves::GetInstance()->ResetForTesting();
    kestova::KSLevelManager::Purge();
    Users()->GetUserDataFromServer();
    Deliver();
    record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    levels = kestova::KSLevelManager::GetInstance();
    if (record) levels->Initialize(record);
}

void BingoRoomTest::ReachLevelTwoByAVideo(whitelabel::WLUserData* record, kestova::KSLevelManager* levels) {
    // Clears all stored defaults, so a setting a test needs must be stored after this call.
    zobrin::ZBRUserDefaults::standardUserDefaults()->resetDefaults();
    StartAtLevelOne(record, levels);
    levels->setAutoFireLevelUpEvent(false);
    // Reaching level two depends on level data that asks no more than 60 XP for the first step.
    // Automatic firing of the level-up event stays off after this returns.
    kestova::KSCasinoManager::GetInstance()->AddXP(60);
    Users()->SaveOffsetUserData();
    Deliver();
}

// The closing brace is part of the text, so the caller supplies the opening part of the object.
// For 250 and 2 it gives "levelBonus":250,"levelBonusPowerups":2}.
std::string BingoRoomTest::LevelBonusMembers(int64_t coins, int64_t powerups) {
    return "\"levelBonus\":" + std::to_string(coins) + ",\"levelBonusPowerups\":" + std::to_string(powerups) +
           "}";
}

void BingoRoomOpenTest::SetUpRoom(const std::string& pageBaseURL) {
    Manager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
        {"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade","machine_type":"1",
         "machine_jsGameType":"6","machine_configPath":"config/LVB_HA.json","analyticsName":"harbour"}]}})"));
    Manager()->setGameConfig(Parsed(R"({"BingoHtmlBaseUrl":")" + pageBaseURL + R"("})"));
    SetUpLevels();
    // Adds the difference to 100: a record holding 30 gets 70, and one holding 130 gets -30. The
    // server is then reset before 100 is stored there, so both sides start with the same energy.
    record->UpdateAndSyncLocalEnergy(100 - record->GetSecondaryCurrency());
    ASSERT_TRUE(server.Reset());
    StoreEnergyOnServer(100);
}

void BingoRoomOpenTest::SetUpLevels() {
    Manager()->setGameData(Parsed(R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000}],)"
                                  R"("powerups":[{"id":"powerItem1","analyticsID":"instant_daub"}]})"));
    record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    record->SetUserLevel(1);
    levels = kestova::KSLevelManager::GetInstance();
    levels->Initialize(record);
    // With automatic saving off, saves happen when the test asks for them. TearDownRoom turns it
    // on again, as the level manager is shared.
    levels->setEnableAutoSave(false);
}

// The null checks let this run after a setup that stopped early or a test that opened no room. A
// screen the test already unloaded is not unloaded twice.
void BingoRoomOpenTest::TearDownRoom() {
    if (screen) {
        if (!screen->getContentUnloaded()) screen->UnloadContent();
        screen->release();
    }
    whitelabel::MachineLoader::getInstance()->ResetMachine();
    if (levels) levels->setEnableAutoSave(true);
    Manager()->setMachineData(nullptr);
    Manager()->setGameConfig(nullptr);
    Manager()->setGameData(nullptr);
}

void BingoRoomOpenTest::TearDown() {
    // The room goes first, while the casino interface and the HUD it may use are still in place.
    TearDownRoom();
    BingoRoomTest::TearDown();
}

// Null when the current loader is not a bingo one. The screen is noted only if the room has one,
// and TearDownRoom later unloads it.
lvb::BingoMachineLoader* BingoRoomOpenTest::Open() {
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    machines->LoadMachine(kestova::KSMachineCategoryBingo, "LVB_HA", true, false, "lobby_icon");
    auto* room = dynamic_cast<lvb::BingoMachineLoader*>(machines->GetCurrentLoader());
    if (room && room->GetScreen()) screen = room->GetScreen();
    return room;
}

}  // namespace zbrtest
