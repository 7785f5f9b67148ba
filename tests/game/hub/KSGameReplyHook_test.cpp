// The hub's bookkeeping on game-server replies, installed as the JSON-RPC client's reply hook: the server's
// address, the reload counter and forced reloads, the game-data caches' raw replies and the ended session.
#include "game/hub/KSGameReplyHook.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zbrtest::NotificationCounter;
using zbrtest::RecordingTarget;

// The extra text is raw JSON spliced into the reply beside the result, so callers write it as
// complete members that end in a comma, such as "reloadCount":3, with the comma included.
std::string Verified(const std::string& resultText, const std::string& extra = "") {
    return zbrtest::VerifiedReply(resultText, extra);
}

class ReplyHookTest : public ::testing::Test {
protected:
    // The notification center, the reload counter and the reply hook are shared by the whole
    // process, so each test starts with no fired notifications, a counter of 0 and the hub's hook
    // installed.
    void SetUp() override {
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        zobrin::EngineUtils::GetInstance()->setReloadCounter(0);
        zobrin::JSONRPCClient::SetReplyHook(kestova::KSGameReplyHook::GetInstance());
    }
    // The hook comes out first, so nothing done later in the teardown can reach the hub's
    // bookkeeping. The counter goes back to 0 for whichever test runs next.
    void TearDown() override {
        zobrin::JSONRPCClient::SetReplyHook(nullptr);
        zbrtest::ClearErrorReports();
        target->release();
        zobrin::EngineUtils::GetInstance()->setReloadCounter(0);
    }

    // A reply of the method as its worker hands it over, then one frame.
    void Respond(const std::string& method, const std::string& text, const std::string& serverAddress = "",
                 bool blockedFirst = false) {
        zbrtest::HandReplyToCall(target, method, {text, "", serverAddress, blockedFirst});
    }

    // Created with new and owned by the fixture through that one reference, which TearDown
    // releases.
    RecordingTarget* target = new RecordingTarget();
};

// The order values of the counter and the target can be compared with each other: the smaller one
// happened first. A callback may therefore rely on the address having been announced already.
TEST_F(ReplyHookTest, TheServersAddressIsPostedBeforeTheCallback) {
    NotificationCounter* address = new NotificationCounter("ZBR_CURRENT_IP_GENERATED");
    Respond("User.getData", Verified("{}"), "127.0.0.1");
    ASSERT_EQ(address->count, 1);
    EXPECT_EQ(address->lastText, "127.0.0.1");
    ASSERT_EQ(target->count(), 1u);
    EXPECT_LT(address->order, target->last().order);
    // Failures without a body come without an address: nothing is posted.
    Respond("User.getData", "DC_SEND_ERROR");
    // Still 1: the second reply has the default empty address, which is not posted.
    EXPECT_EQ(address->count, 1);
    address->release();
}

TEST_F(ReplyHookTest, ReloadCountOfTheInitialConfigurationIsKeptAndLaterChangesForceAReload) {
    NotificationCounter* reload = new NotificationCounter("REFRESH_GAME_DATA_BY_FORCE_RELOADING");
    // The part after the bar does not stop the reply from counting as the initial configuration.
    // Its 3 is stored, and moving from 0 to 3 forces no reload.
    Respond("Game.getInitConfig|inloading", Verified("{}", "\"reloadCount\":3,"));
    EXPECT_EQ(zobrin::EngineUtils::GetInstance()->getReloadCounter(), 3);
    EXPECT_EQ(reload->count, 0);

    // 4 differs from the kept 3, so a reload is forced. The next reply without a count reads as 0,
    // which differs too, while the one with 3 matches and adds nothing.
    Respond("User.getData", Verified("{}", "\"reloadCount\":4,"));
    EXPECT_EQ(reload->count, 1);
    Respond("User.getData", Verified("{}"));  // no count reads as 0
    EXPECT_EQ(reload->count, 2);
    Respond("User.getData", Verified("{}", "\"reloadCount\":3,"));
    EXPECT_EQ(reload->count, 2);
    // Also error replies count, but replies that are not objects do not.
    Respond("User.getData", "{\"error\":1,\"reloadCount\":9}");
    EXPECT_EQ(reload->count, 3);
    Respond("User.getData", "[]");
    EXPECT_EQ(reload->count, 3);

    // A counter of 0 means there is no configuration count to compare with, so a reply carrying 4
    // forces nothing and the total stays at 3.
    zobrin::EngineUtils::GetInstance()->setReloadCounter(0);
    Respond("User.getData", Verified("{}", "\"reloadCount\":4,"));
    EXPECT_EQ(reload->count, 3);
    reload->release();
}

TEST_F(ReplyHookTest, GameDataRepliesAreHandedToTheirLocalSaveObservers) {
    NotificationCounter* gameData = new NotificationCounter("GameData.getGameDataLocalSave");
    NotificationCounter* machine = new NotificationCounter("machineConfig.getAllMachineConfigLocalSave");
    const std::string error = "{\"error\":{\"code\":5}}";
    // An error reply is handed on as well, and the observer gets the reply text unchanged rather
    // than a parsed result.
    Respond("GameData.getGameData", error);
    EXPECT_EQ(gameData->count, 1);
    EXPECT_EQ(gameData->lastText, error);
    // Here the suffix matters: the name with "|refresh" does not match, so the count stays at 1.
    Respond("GameData.getGameData|refresh", Verified("{}"));
    EXPECT_EQ(gameData->count, 1);
    Respond("machineConfig.getAllMachineConfig", Verified("{\"m\":1}"));
    EXPECT_EQ(machine->count, 1);
    EXPECT_EQ(machine->lastText, Verified("{\"m\":1}"));
    // This text is a failure marker and not a JSON reply, so the local save is not given it and
    // keeps what it had.
    Respond("machineConfig.getAllMachineConfig", "DC_SEND_ERROR");
    EXPECT_EQ(machine->count, 1);
    gameData->release();
    machine->release();
}

TEST_F(ReplyHookTest, EndedSessionIsAnnounced) {
    NotificationCounter* session = new NotificationCounter("REFRESH_GAME_NEW_ACTIVE_SESSION");
    // The flag reads the opposite way to what one may expect: true is silent, and false is what
    // announces the ended session.
    Respond("User.getData", Verified("{}", "\"isNewSession\":true,"));
    EXPECT_EQ(session->count, 0);
    Respond("User.getData", Verified("{}", "\"isNewSession\":false,"));
    EXPECT_EQ(session->count, 1);
    // The announcement does not turn the reply into a failure; the caller still gets its success
    // callback.
    EXPECT_TRUE(target->last().success);
    session->release();
}

TEST_F(ReplyHookTest, ABlockedCallsReplyPostsNoBookkeeping) {
    NotificationCounter* localSave = new NotificationCounter("GameData.getGameDataLocalSave");
    NotificationCounter* session = new NotificationCounter("REFRESH_GAME_NEW_ACTIVE_SESSION");
    // The reply carries a game-data result and an ended session together, so the blocked flag
    // alone accounts for both the silent observers and the missing callback.
    Respond("GameData.getGameData", Verified("{}", "\"isNewSession\":false,\"reloadCount\":4,"), "", true);
    EXPECT_EQ(target->count(), 0u);
    EXPECT_EQ(localSave->count, 0);
    EXPECT_EQ(session->count, 0);
    localSave->release();
    session->release();
}

}  // namespace
