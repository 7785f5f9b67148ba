// The rewards club against the local club endpoint: the start-up chain, the
// member read and write, points and tiers, purchases, the notifications, the
// signatures and what the log shows; the writes sent again through the
// outbox, to the club, under every fault; and the club before it is
// initialised.
#include "rewards/club/KestoRewardsClubManager.h"

#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "rewards/club/KRCEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/OutboxFaultKit.h"
#include "support/RewardsClubTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KestoRewardsClubManager;
using kestova::KRCEvents;

// The member's address doubles as the key of the member in the server's kept club, and it is also
// the first field of each signature checked here, so the tests look up and sign with this one
// constant.
const char kEmail[] = "ada@example.com";
// SetUp signs the outbox in with this player, and the restart faults sign in again with the same
// one, so the entries left from before the restart are sent on for the same player.
const char kBlob[] = "Lorvane_1000001";
// The club shares the local server with the game's own JSON-RPC endpoint, and this path tells them
// apart: the scripted rules match on it and ClubCalls skips requests to any other path.
const char kClubPath[] = "/jsonrpc/v1/";
// The uninitialised test compares this with whole log lines, so a change to the message, even in
// its spacing, changes the count there.
const char kNotInitialized[] = "[KRC] : ERROR - KRCManager not initialized!";

// Runs the real manager, JSON-RPC client and outbox against a server in the test process. A test
// acts on the manager, calls Deliver to let the exchange finish, and then checks three sides: the
// client's getters, the notifications logged, and what the server received and kept.
class KestoRewardsClubManagerThreads : public ::testing::Test {
protected:
    // The order matters: the folders are emptied before the certificate bundle is written into
    // them, and the server has to be running before its addresses go into the settings. The old
    // manager is purged before the write kinds are registered, and the notification log is made
    // last, so it starts empty.
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseLocalRewardsClub(server);
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
        zbrtest::ClearErrorReports();
        KestoRewardsClubManager::Purge();
        // As at the game's start and sign-in: the writes' kinds are known and
        // the outbox sends for the player.
        KestoRewardsClubManager::RegisterWithOutbox();
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        ClearNotices();
    }
    // Calls still under way are answered before the manager is purged, so a test that ends early
    // does not leave its replies to the next one.
    void TearDown() override {
        Deliver();
        KestoRewardsClubManager::Purge();
        zbrtest::ClearErrorReports();
    }

    // Forgets the club notifications delivered so far and keeps listening.
    void ClearNotices() {
        // The new log replaces the old one together with its counts. Notifications that arrived
        // earlier are gone from Notices, so a test calls this after its preparations and then
        // compares the complete list of what follows.
        log = std::make_unique<zbrtest::NotificationLog>();
        for (const char* name :
             {KRCEvents::OnInitialize(), KRCEvents::OnInitializeFailed(), KRCEvents::OnTierUpgrade(),
              KRCEvents::OnPointUpdateSuccess(), KRCEvents::OnPointUpdateFailed(),
              KRCEvents::OnPurchaseUpdateSuccess(), KRCEvents::OnPurchaseUpdateFailed()})
            log->Listen(name);
    }
    // Gives the names in the order they arrived. Comparing the whole list checks the order and
    // also that nothing else among the seven names was posted, which a count of one name would not
    // show.
    std::vector<std::string> Notices() const { return log->names(); }
    size_t NoticeCount(const char* name) const { return log->Count(name); }

    // Asks for the instance each time instead of keeping a pointer, because several tests purge
    // the manager halfway and a kept pointer would then be stale.
    static KestoRewardsClubManager* Club() { return KestoRewardsClubManager::GetInstance(); }

    // Runs frames until every club call, and each call its callback made, has
    // answered and been delivered: a call a frame sends may be answered before
    // that frame ends, and its reply then waits for the next.
    void Deliver() { ASSERT_TRUE(zbrtest::FrameUntilCallsSettle(&zbrtest::RunFrame, 3)); }
    void Start(double pendingPoints, kestova::KRCMode mode = kestova::KRCModeProduction) {
        Club()->Initialize(mode, kEmail, "second", "Ada", "Lovelace", "female", pendingPoints);
        Deliver();
    }
    // A running club whose new member has the points.
    void StartMember(double points) {
        Start(points);
        ASSERT_TRUE(Club()->IsKRCInitialized());
        ClearNotices();
    }
    // The rule holds for one method at the club's path and by default for one request. The next
    // call of the same method gets the server's usual answer, which the tests need when a later
    // write is to succeed after a refused one.
    void Script(const std::string& method, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["path"] = kClubPath;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
    // The club calls the server received: method and params, oldest first.
    struct Sent {
        std::string method;
        Json::Value params;
        std::string host;
    };
    // Rebuilds the list from all requests since the server was last reset, so the counts grow
    // through a test. A test that loops over cases either resets the server for each case or takes
    // the count beforehand and compares the difference.
    std::vector<Sent> ClubCalls() {
        std::vector<Sent> calls;
        for (const Json::Value& request : server.Requests()) {
            if (request["path"].asString() != kClubPath) continue;
            // The body is the JSON-RPC envelope. For a write, params[0] is the object with the
            // fields and params[1] the signature over them.
            Json::Value body = zbrtest::ParseJsonText(request["body"].asString());
            calls.push_back(
                {body["method"].asString(), body["params"], request["headers"]["Host"].asString()});
        }
        return calls;
    }
    // Names only, so a test can compare the complete sequence of a start-up in one check, order
    // included.
    std::vector<std::string> ClubMethods() {
        std::vector<std::string> methods;
        for (const Sent& call : ClubCalls()) methods.push_back(call.method);
        return methods;
    }
    std::vector<Sent> CallsOf(const std::string& method) {
        std::vector<Sent> found;
        for (const Sent& call : ClubCalls())
            if (call.method == method) found.push_back(call);
        return found;
    }
    // The signature the club server expects of the fields.
    static std::string Sign(const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& field : fields) text += field + "|";
        return zbrtest::Md5Hex(text + zbrtest::ClubRequestKey());
    }
    static Json::Value Action(const char* json) { return zbrtest::ParseJsonText(json); }

    // Members are destroyed in reverse order: the notification log stops first, then the server,
    // and the folders they may rely on go last.
    zbrtest::TempAppFolders folders;
    zbrtest::LocalGameServer server;
    std::unique_ptr<zbrtest::NotificationLog> log;
};

// ---- Start-up ---------------------------------------------------------------------------------

TEST_F(KestoRewardsClubManagerThreads, ANewMemberIsWrittenSignedAndInitialisesTheClub) {
    // A fixed server time makes the seed known, and with it the whole signature, so both can be
    // compared with exact values below.
    Script("KestoRewardClub.getServerTime", Action(R"({"server_time":1700000123})"));
    Start(250);

    // Four calls in this order make up the start-up of a new member: the tier table, the member
    // read, the time that serves as the seed, and the write signed with it. The whole list is
    // compared, so an extra or repeated call fails as well.
    EXPECT_EQ(ClubMethods(),
              (std::vector<std::string>{"GameData.getKRCGameData", "KestoRewardClub.getKestoRewards",
                                        "KestoRewardClub.getServerTime", "KestoRewardClub.setKestoRewards"}));
    EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitialize()});
    EXPECT_TRUE(Club()->IsKRCInitialized());
    EXPECT_DOUBLE_EQ(Club()->GetPoints(), 250);
    EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), 250);  // a member write leaves it
    // The first ask returns true and clears the flag, so the second returns false: the popup is
    // offered once per start.
    EXPECT_TRUE(Club()->IsWelcomePopupActive());
    EXPECT_FALSE(Club()->IsWelcomePopupActive());

    const std::vector<Sent> reads = CallsOf("KestoRewardClub.getKestoRewards");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].params[0].asString(), kEmail);
    const std::vector<Sent> writes = CallsOf("KestoRewardClub.setKestoRewards");
    ASSERT_EQ(writes.size(), 1u);
    const Json::Value member = writes[0].params[0];
    // JsonCpp returns the names sorted, hence the alphabetical list. Comparing all of them shows
    // that nothing beyond the signed fields is sent with the member.
    EXPECT_EQ(member.getMemberNames(),
              (std::vector<std::string>{"email", "firstName", "gender", "kestoPoints", "lastName", "seed"}));
    EXPECT_EQ(member["email"].asString(), kEmail);
    // The points travel as text with six decimals, and comparing with a Json::Value checks the
    // type too. The signature covers exactly this text, so a number or another precision would no
    // longer match it.
    EXPECT_EQ(member["kestoPoints"], Json::Value("250.000000"));
    // The member write passes the seed on as the integer the server gave, while the point update
    // sends it as a string; the point test checks that other form.
    EXPECT_TRUE(member["seed"].isIntegral());
    EXPECT_EQ(member["seed"].asInt64(), 1700000123);
    EXPECT_EQ(writes[0].params[1].asString(),
              Sign({kEmail, "Ada", "Lovelace", "female", "250.000000", "1700000123"}));

    // This is the state on the server's side, so it shows that the write was accepted and stored
    // and not merely that the client believes so.
    const Json::Value kept = zbrtest::KeptClub(server)["members"][kEmail];
    EXPECT_DOUBLE_EQ(kept["kestoPoints"].asDouble(), 250);
    EXPECT_EQ(kept["firstName"].asString(), "Ada");
    EXPECT_TRUE(zbrtest::KeptClub(server)["refused"].empty());

    // The tier table came with the chain.
    EXPECT_DOUBLE_EQ(Club()->GetTierMaxPoints(0), 1000);
    // The table has five tiers, index 0 to 4. An index past the end gives 0 instead of failing.
    EXPECT_DOUBLE_EQ(Club()->GetTierMaxPoints(4), 100000);
    EXPECT_DOUBLE_EQ(Club()->GetTierMaxPoints(5), 0);
    ASSERT_NE(Club()->GetTierMaxPoints(), nullptr);
    EXPECT_EQ(Club()->GetTierMaxPoints()->count(), 5u);
}

// Names the Java side gives with bytes that are no UTF-8: the JSON writer
// sends its own escapes of them, so a signature over the raw bytes never
// matched what the club decodes and the write was refused every time.
TEST_F(KestoRewardsClubManagerThreads, AMemberWithNamesThatAreNoUtf8IsSignedOverTheTextSent) {
    Script("KestoRewardClub.getServerTime", Action(R"({"server_time":1700000123})"));
    // The literals are split because a hex escape in C++ takes in every hex digit that follows:
    // written in one piece, the "a" after \xff would become part of the escape. The three values
    // cover a byte that is never valid, a lead byte without its continuation, and a three-byte
    // sequence cut after two.
    Club()->Initialize(kestova::KRCModeProduction, kEmail, "second",
                       "Ad\xff"
                       "a",
                       "Lovel\xc3"
                       "ace",
                       "f\xe2\x82", 250);
    Deliver();

    EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitialize()});
    const Json::Value club = zbrtest::KeptClub(server);
    // An empty list means that the club computed the same signature from the decoded text; a
    // signature over other bytes would be listed here as refused.
    EXPECT_TRUE(club["refused"].empty()) << club["refused"];
    const Json::Value kept = club["members"][kEmail];
    EXPECT_EQ(kept["firstName"].asString(),
              "Ad\xef\xbf\xbd"
              "a");
    EXPECT_EQ(kept["lastName"].asString(),
              "Lovel\xef\xbf\xbd"
              "ace");
    // The two bytes of the cut sequence become one replacement character, not two.
    EXPECT_EQ(kept["gender"].asString(), "f\xef\xbf\xbd");
    EXPECT_DOUBLE_EQ(kept["kestoPoints"].asDouble(), 250);
}

// Each case first creates the member with 300 points, then starts a fresh client for the same
// address. With nothing pending the client only reads and shows 300. With 40 pending it reads,
// writes 40 back, and both sides end at 340.
TEST_F(KestoRewardsClubManagerThreads, AKnownMemberIsReadAndWrittenBackOnlyWithPendingPoints) {
    struct Case {
        const char* name;
        double pending;
        bool written;
        double points;  // afterwards, on the client and the server
        bool welcome;
    };
    const Case cases[] = {
        {"no pending points: read only", 0, false, 300, false},
        {"pending points: written back first", 40, true, 340, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        KestoRewardsClubManager::Purge();
        // The member exists on the server with other details.
        Club()->Initialize(kestova::KRCModeProduction, kEmail, "", "Grace", "Hopper", "f", 300);
        Deliver();
        ASSERT_TRUE(Club()->IsKRCInitialized());
        // Drops the client's state while the server keeps its own, so the next start meets a
        // member that already exists.
        KestoRewardsClubManager::Purge();
        ClearNotices();
        // Creating the member was itself a write, so only the writes beyond this count belong to
        // the start under test.
        const size_t before = CallsOf("KestoRewardClub.setKestoRewards").size();

        Start(c.pending);
        EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitialize()});
        EXPECT_TRUE(Club()->IsKRCInitialized());
        EXPECT_EQ(CallsOf("KestoRewardClub.setKestoRewards").size() - before, c.written ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Club()->GetPoints(), c.points);
        EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble(), c.points);
        // The server's details replace the ones given.
        EXPECT_EQ(Club()->getFirstName(), "Grace");
        EXPECT_EQ(Club()->getLastName(), "Hopper");
        EXPECT_EQ(Club()->getGender(), "f");
        EXPECT_GT(Club()->getJoiningDate(), 0);
        // A known member sees the welcome popup only when the start wrote pending points; a start
        // that merely reads leaves it off.
        EXPECT_EQ(Club()->IsWelcomePopupActive(), c.welcome);
        EXPECT_FALSE(Club()->IsWelcomePopupActive());
        if (c.written) {
            const Json::Value member = CallsOf("KestoRewardClub.setKestoRewards").back().params[0];
            EXPECT_EQ(member["firstName"].asString(), "Grace");
            EXPECT_EQ(member["kestoPoints"].asString(), "40.000000");  // the pending points, not the total
        }
    }
}

// Only the value 1 selects production. Every other value tried, including 2 and -1, which stand
// for an unexpected mode, falls back to staging.
TEST_F(KestoRewardsClubManagerThreads, TheModePicksTheServer) {
    struct Case {
        int mode;
        bool production;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(server.Reset());
        KestoRewardsClubManager::Purge();
        Start(0, static_cast<kestova::KRCMode>(c.mode));
        EXPECT_TRUE(Club()->IsKRCInitialized());
        EXPECT_EQ(Club()->getServerURL(),
                  c.production ? zbrtest::ClubProductionURL(server) : zbrtest::ClubStagingURL(server));
        // Both addresses lead to the same local server and port and differ only in the host name,
        // so the Host header of each request tells which of the two the client chose.
        const std::string host = (c.production ? "127.0.0.1:" : "localhost:") + std::to_string(server.Port());
        for (const Sent& call : ClubCalls()) EXPECT_EQ(call.host, host) << call.method;
    }
}

// Each case breaks one link of the start-up chain. The number of calls is the position of the
// broken link, because nothing is sent after it: 1 for the tier table, 2 for the member read, 3
// for the server time, 4 for the member write. A failed server time is logged but posts no
// notification, unlike the other three.
TEST_F(KestoRewardsClubManagerThreads, AFailedStepEndsTheStartUp) {
    struct Case {
        const char* name;
        const char* method;  // scripted
        const char* action;
        size_t calls;       // club calls made
        bool failedNotice;  // "KRCEvents::OnInitializeFailed" (else no notification at all)
        const char* log;
    };
    const Case cases[] = {
        {"tier table error", "GameData.getKRCGameData", R"({"rpc_error":{"code":-32000,"message":"down"}})",
         1, true, "[KRC] : Failed - GameData.getKRCGameData"},
        {"tier table cut", "GameData.getKRCGameData", R"({"drop":true})", 1, true,
         "[KRC] : Failed - GameData.getKRCGameData"},
        {"member read error", "KestoRewardClub.getKestoRewards",
         R"({"rpc_error":{"code":-32000,"message":"x"}})", 2, true,
         "[KRC] : Failed - KestoRewardClub.getKestoRewards"},
        {"member read with a wrong envelope hash", "KestoRewardClub.getKestoRewards", R"({"bad_hash":true})",
         2, true, "[KRC] : Failed - KestoRewardClub.getKestoRewards"},
        {"server time error", "KestoRewardClub.getServerTime",
         R"({"rpc_error":{"code":-32000,"message":"x"}})", 3, false,
         "[KRC] : Failed - KestoRewardClub.getServerTime"},
        {"server time without a time", "KestoRewardClub.getServerTime", R"({"no_data":true})", 3, false,
         "[KRC] : Failed - KestoRewardClub.getServerTime"},
        {"member write refused", "KestoRewardClub.setKestoRewards", R"({"club_status":"500"})", 4, true,
         "[KRC] : Failed - KestoRewardClub.setKestoRewards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        KestoRewardsClubManager::Purge();
        ClearNotices();
        Script(c.method, Action(c.action));
        // Made anew for each case and before the start, so a line from an earlier case cannot
        // satisfy the check below.
        engine::hosttest::LogCapture lines;
        Start(10);
        EXPECT_FALSE(Club()->IsKRCInitialized());
        EXPECT_FALSE(Club()->IsWelcomePopupActive());
        EXPECT_EQ(ClubCalls().size(), c.calls);
        EXPECT_EQ(Notices(), c.failedNotice ? std::vector<std::string>{KRCEvents::OnInitializeFailed()}
                                            : std::vector<std::string>{});
        EXPECT_TRUE(lines.contains(c.log));
        // The 10 points passed to the start do not show as the member's points while the club is
        // not running.
        EXPECT_DOUBLE_EQ(Club()->GetPoints(), 0);
    }
}

// A key of the right form but the wrong value is caught by the server, which receives the write
// and refuses its signature. A key that is empty or not in lower-case hex is caught by the client,
// which sends no write at all. In each case the start-up ends with the failure notification.
TEST_F(KestoRewardsClubManagerThreads, TheEndpointRefusesAWriteThatIsNotSignedWithTheClubKey) {
    struct Case {
        const char* name;
        const char* key;  // the client's setting
        bool sent;        // the write reaches the server
    };
    const Case cases[] = {
        {"another key", "0123456789abcdef0123456789abcdef", true},
        {"no key", "", false},
        {"a key of the wrong form", "0123456789ABCDEF0123456789ABCDEF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        KestoRewardsClubManager::Purge();
        ClearNotices();
        zbrtest::UseLocalRewardsClubWithKey(server, c.key);
        engine::hosttest::LogCapture lines;
        Start(5);
        EXPECT_FALSE(Club()->IsKRCInitialized());
        EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitializeFailed()});
        EXPECT_EQ(CallsOf("KestoRewardClub.setKestoRewards").size(), c.sent ? 1u : 0u);
        const Json::Value club = zbrtest::KeptClub(server);
        // The refusal comes before anything is stored, so the member must not exist afterwards.
        EXPECT_FALSE(club["members"].isMember(kEmail));
        if (c.sent) {
            ASSERT_EQ(club["refused"].size(), 1u);
            EXPECT_EQ(club["refused"][0]["reason"].asString(), "signature");
        }
        if (*c.key) {
            // A key stays out of the log even when it is not the right one or cannot be used.
            EXPECT_FALSE(lines.contains(c.key));
        }
        // Puts the accepted key back, since the setting is shared and would otherwise outlast the
        // case.
        zbrtest::UseLocalRewardsClub(server);
    }
}

// Sends point updates through the JSON-RPC client directly, past the manager, so that the seed and
// the address can be chosen freely while the signature stays right.
TEST_F(KestoRewardsClubManagerThreads, TheEndpointTakesOnlySeedsItHandedOutAndOnlyItsOwnMethods) {
    StartMember(0);
    struct Case {
        const char* name;
        std::string seed;  // of a point update signed with the right key
        bool clubEndpoint;
        const char* outcome;  // the answer's "status", or "failure" for a JSON-RPC error
    };
    // The start-up's member write carried a seed the server had just handed out. It is accepted
    // once more here for another kind of write.
    const std::string handedOut = CallsOf("KestoRewardClub.setKestoRewards")[0].params[0]["seed"].asString();
    const Case cases[] = {
        {"a seed it handed out", handedOut, true, "200"},
        {"a seed it never handed out", "1000", true, "400"},
        {"the game server's endpoint", handedOut, false, "failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string update =
            std::string(R"({"email":")") + kEmail + R"(","kestoPoints":"5.000000","seed":")" + c.seed + "\"}";
        // Declared inside the loop, so Deliver has to run before the end of the pass: the
        // callbacks need the target while it still exists.
        zbrtest::RecordingTarget target;
        const engine::SEL_CallFuncO success =
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess);
        const engine::SEL_CallFuncO failure =
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure);
        // The parameters form an open-ended list that kParamsEnd closes: first the update as JSON
        // text, then its signature.
        zobrin::JSONRPCClient::CallServerURLWithParams(
            c.clubEndpoint ? zbrtest::ClubProductionURL(server) : server.JsonRpcURL(), &target, success,
            &target, failure, "KestoRewardClub.updateKestoRewards", update,
            Sign({kEmail, "5.000000", c.seed}), zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        ASSERT_EQ(target.count(), 1u);
        // The two kinds of refusal reach different callbacks. The club answers a bad seed with a
        // successful JSON-RPC reply whose status is "400", so it arrives at OnSuccess; the game
        // server's endpoint does not know the method and gives an error, which arrives at
        // OnFailure.
        if (std::string(c.outcome) == "failure") {
            EXPECT_FALSE(target.last().success);
        } else {
            ASSERT_TRUE(target.last().success);
            EXPECT_EQ(zbrtest::ParseJsonText(target.lastJson())["status"].asString(), c.outcome);
        }
    }
    // Three updates of 5 points were sent and only the first counted, so the member holds 5 and
    // not 10 or 15.
    EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble(), 5);
    EXPECT_EQ(zbrtest::KeptClub(server)["refused"][0]["reason"].asString(), "seed");
}

// ---- Points and tiers -------------------------------------------------------------------------

TEST_F(KestoRewardsClubManagerThreads, PointsClimbTheTiersOneCachedStepAtATime) {
    StartMember(0);
    // The cached tier moves during AddPoints, by at most one step, while GetTier is read after the
    // exchange and gives the tier that the total really has. At 21000 points the cached tier goes
    // from 1 to 2, although 1000, 5000 and 15000 are all passed and GetTier gives 3.
    struct Step {
        double add;
        double points;
        int cachedTier;  // right after the addition
        bool upgrade;    // "KRCEvents::OnTierUpgrade" posted
        int tier;        // GetTier afterwards
    };
    // Thresholds 1000, 5000, 15000, 40000, 100000.
    const Step steps[] = {
        {999, 999, 0, false, 0},      {1, 1000, 1, true, 1},  // a threshold reached counts as completed
        {20000, 21000, 2, true, 3},                           // two thresholds passed: one step, one notice
        {20000, 41000, 4, true, 4},                           // from the recomputed 3 to the top tier
        {60000, 101000, 5, false, 4},                         // past the top: no notice, never tier 5
        {5, 101005, 5, false, 4},                             // nothing left to pass
    };
    // The server adds up the amounts it receives. Comparing this sum after every step shows that
    // each update carried its own amount and not the running total.
    double sent = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.points);
        ClearNotices();
        Club()->AddPoints(s.add);
        EXPECT_EQ(Club()->getCachedTier(), s.cachedTier);
        // Before the reply the amount is still pending. It falls to 0 once the club has confirmed
        // the update, which is checked after Deliver.
        EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), s.add);
        Deliver();
        // The tier notice belongs to the addition itself and comes before the outcome of the
        // update, so the order in the list is fixed.
        std::vector<std::string> expected;
        if (s.upgrade) expected.push_back(KRCEvents::OnTierUpgrade());
        expected.push_back(KRCEvents::OnPointUpdateSuccess());
        EXPECT_EQ(Notices(), expected);
        EXPECT_DOUBLE_EQ(Club()->GetPoints(), s.points);
        EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), 0);
        EXPECT_EQ(Club()->GetTier(), s.tier);
        sent += s.add;
        EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble(), sent);
    }

    // Each update carries the amount, signed with the time the server gave.
    const std::vector<Sent> times = CallsOf("KestoRewardClub.getServerTime");
    const std::vector<Sent> updates = CallsOf("KestoRewardClub.updateKestoRewards");
    ASSERT_EQ(updates.size(), 6u);
    // Only the first update is looked at in detail: its exact set of fields, the amount as text,
    // the seed as a string, and a signature over email, amount and seed in that order.
    const Json::Value first = updates[0].params[0];
    EXPECT_EQ(first.getMemberNames(), (std::vector<std::string>{"email", "kestoPoints", "seed"}));
    EXPECT_EQ(first["email"].asString(), kEmail);
    EXPECT_EQ(first["kestoPoints"], Json::Value("999.000000"));
    ASSERT_TRUE(first["seed"].isString());
    EXPECT_EQ(updates[0].params[1].asString(), Sign({kEmail, "999.000000", first["seed"].asString()}));
    EXPECT_EQ(times.back().params[0].asString(), kEmail);
    EXPECT_TRUE(zbrtest::KeptClub(server)["refused"].empty());
}

// A member who joins with 20000 points is already in tier 3. One more point crosses no threshold
// and must not be reported as a climb. Adding 20000 then gives 40001, which passes 40000 and leads
// to tier 4 with a single notice. The log is not cleared in between, so the second count covers
// both additions.
TEST_F(KestoRewardsClubManagerThreads, AMemberStartsAtItsTierSoOnlyARealClimbIsReported) {
    StartMember(20000);  // tier 3 already
    EXPECT_EQ(Club()->GetTier(), 3);
    Club()->AddPoints(1);
    Deliver();
    EXPECT_EQ(NoticeCount(KRCEvents::OnTierUpgrade()), 0u);
    Club()->AddPoints(20000);
    Deliver();
    EXPECT_EQ(NoticeCount(KRCEvents::OnTierUpgrade()), 1u);
    EXPECT_EQ(Club()->GetTier(), 4);
}

// The two cases fail at different stages. A refused update has been answered, so it is finished
// and its 7 points are not sent again. When the server time fails, no update was ever made, and
// those 7 points stay to be sent with the next addition.
TEST_F(KestoRewardsClubManagerThreads, ARefusedPointUpdateKeepsThePointsAndTheLastPendingAmount) {
    StartMember(0);
    struct Case {
        const char* name;
        const char* method;
        const char* action;
        const char* notice;  // "" none
        bool updateSent;
    };
    const Case cases[] = {
        {"update refused", "KestoRewardClub.updateKestoRewards", R"({"club_status":"503"})",
         KRCEvents::OnPointUpdateFailed(), true},
        {"server time error", "KestoRewardClub.getServerTime",
         R"({"rpc_error":{"code":-32000,"message":"x"}})", "", false},
    };
    // Runs on over both cases, because the member and the manager are kept: 7 after the first and
    // 14 after the second, though the server has accepted nothing so far.
    double points = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearNotices();
        Script(c.method, Action(c.action));
        const size_t before = CallsOf("KestoRewardClub.updateKestoRewards").size();
        Club()->AddPoints(7);
        points += 7;
        Deliver();
        EXPECT_EQ(Notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(CallsOf("KestoRewardClub.updateKestoRewards").size() - before, c.updateSent ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Club()->GetPoints(), points);
        // Holds the amount of the latest addition only, so it reads 7 in the second case as well
        // and not 14.
        EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), 7);
        EXPECT_TRUE(Club()->IsKRCInitialized());
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "a club answer is final";
    }
    // A later success clears the pending amount; the refused write was not
    // sent again, and the points whose time ask failed go with this one.
    ClearNotices();
    Club()->AddPoints(3);
    Deliver();
    EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnPointUpdateSuccess()});
    EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), 0);
    // One refused update and this one make two; the case with the failed server time added none.
    EXPECT_EQ(CallsOf("KestoRewardClub.updateKestoRewards").size(), 2u);
    EXPECT_EQ(CallsOf("KestoRewardClub.updateKestoRewards").back().params[0]["kestoPoints"].asString(),
              "10.000000");
    // The amount is 10: the new 3 and the 7 whose time ask failed. The 7 of the refused update are
    // missing from the server's total.
    EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble(), 10);
}

// An addition and a purchase both need a server time before they can be signed, so here four
// writes wait at the same moment. The additions merge into one update of 7 + 3 = 10 points, while
// each purchase stays a write of its own and keeps its place in the order.
TEST_F(KestoRewardsClubManagerThreads, WritesMadeInOneRoundTripAreNoneOfThemLost) {
    StartMember(0);
    // Two additions and two purchases before any server time has come back.
    Club()->AddPoints(7);
    Club()->AddPurchaseData("com.zobrin.bingo", "coins_pack_1", "1.99", "android");
    Club()->AddPoints(3);
    Club()->AddPurchaseData("com.zobrin.bingo", "energy_2", "0.99", "android");
    Deliver();
    EXPECT_DOUBLE_EQ(Club()->GetPoints(), 10);
    EXPECT_DOUBLE_EQ(zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble(), 10);
    EXPECT_EQ(server.LedgerTotal(kEmail, "kestoPoints"), 10);
    const Json::Value purchases = zbrtest::KeptClub(server)["purchases"];
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0]["item"].asString(), "coins_pack_1");
    EXPECT_EQ(purchases[1]["item"].asString(), "energy_2");
    EXPECT_EQ(NoticeCount(KRCEvents::OnPointUpdateSuccess()), 1u) << "one write for both additions";
    EXPECT_EQ(NoticeCount(KRCEvents::OnPurchaseUpdateSuccess()), 2u);
    EXPECT_TRUE(zbrtest::KeptClub(server)["refused"].empty());
}

// Each write waits in the outbox until the club answers it: every fault of
// the exchange ends with the write applied once, at the club's address, and
// one notice of its outcome.
TEST_F(KestoRewardsClubManagerThreads, AnUnsettledWriteIsSentAgainToTheClubAndAppliedOnce) {
    zbrtest::OutboxFaultKit clock;
    // Lets one loop treat both kinds of write alike: how to make it, which notification reports
    // its success, and how much of it the server holds.
    struct Write {
        const char* method;
        const char* notice;
        std::function<void()> make;
        std::function<double()> applied;  // what the club holds of it
    };
    const Write writes[] = {
        {"KestoRewardClub.updateKestoRewards", KRCEvents::OnPointUpdateSuccess(),
         [] { Club()->AddPoints(7); }, [this] { return server.LedgerTotal(kEmail, "kestoPoints"); }},
        {"KestoPurchases.updatePurchase", KRCEvents::OnPurchaseUpdateSuccess(),
         [] { Club()->AddPurchaseData("com.zobrin.bingo", "coins_pack_2", "2.99", "android"); },
         [this] { return static_cast<double>(zbrtest::KeptClub(server)["purchases"].size()); }},
    };
    // What one application adds to the server's measure, by index into the writes: 7 points for
    // the update, one stored record for the purchase. A write applied twice would show as 14 or 2.
    const double once[] = {7, 1};
    // One member serves for all faults, so each pass compares with the values taken just before
    // its own write.
    StartMember(0);
    for (size_t w = 0; w < 2; ++w) {
        const Write& write = writes[w];
        // The fault is taken by value because its action may be filled in below, which must not
        // alter the kit's list.
        for (zbrtest::OutboxFaultKit::Fault fault : zbrtest::OutboxFaultKit::Faults()) {
            SCOPED_TRACE(std::string(write.method) + ", " + fault.what);
            // The club's address is the entry's own: a request lost on its way in stands for the dropped one.
            if (!fault.action) fault.action = R"({"drop_request":true})";
            ClearNotices();
            const double before = write.applied();
            const size_t sentBefore = CallsOf(write.method).size();
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, write.method, fault));
            write.make();
            Deliver();
            // Without a fault the first exchange already settles the write and its notice has
            // arrived, so only the other cases can expect silence at this point.
            if (std::string(fault.what) != "no fault") {
                EXPECT_TRUE(Notices().empty()) << "a try that did not settle tells nobody";
                if (fault.restart) {
                    zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
                }
            }
            clock.Drain([this] { Deliver(); });
            // A delayed call may still be open on the server after the outbox has drained. It has
            // to end here, so that it does not reach into the next pass's counts.
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
            EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
            EXPECT_EQ(write.applied() - before, once[w]) << "applied once";
            EXPECT_DOUBLE_EQ(Club()->GetPoints(),
                             zbrtest::KeptClub(server)["members"][kEmail]["kestoPoints"].asDouble())
                << "the club's points shown";
            // Several tries still give one notice, and it is the one for success: the lost tries
            // in between report no failure.
            EXPECT_EQ(Notices(), std::vector<std::string>{write.notice});
            const std::vector<Sent> sent = CallsOf(write.method);
            ASSERT_GT(sent.size(), sentBefore);
            for (size_t i = sentBefore; i < sent.size(); ++i) {
                // The complete parameters are compared, seed and signature included. A resend
                // repeats the stored write as it was and does not ask for a new time and sign
                // again.
                EXPECT_EQ(sent[i].params, sent[sentBefore].params) << "only resends of one write";
                EXPECT_EQ(sent[i].host, "127.0.0.1:" + std::to_string(server.Port())) << "the club's address";
            }
        }
    }
    EXPECT_TRUE(zbrtest::KeptClub(server)["refused"].empty());
}

// The same faults, applied to the write that ends the start-up of a new member. Until the club
// answers, the start is neither done nor failed; once the resend gets through, the club starts as
// if nothing had happened in between.
TEST_F(KestoRewardsClubManagerThreads, AnUnsettledMemberWriteIsSentAgainAndTheClubStartsOnce) {
    zbrtest::OutboxFaultKit clock;
    for (zbrtest::OutboxFaultKit::Fault fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        if (!fault.action) fault.action = R"({"drop_request":true})";
        // Each fault needs a server without the member. If the member were still there, the start
        // would find it and take the path of a known member instead.
        ASSERT_TRUE(server.Reset());
        KestoRewardsClubManager::Purge();
        ClearNotices();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "KestoRewardClub.setKestoRewards", fault));
        Start(250);
        if (std::string(fault.what) != "no fault") {
            EXPECT_FALSE(Club()->IsKRCInitialized());
            EXPECT_TRUE(Notices().empty()) << "the start-up waits for the club's answer";
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            }
        }
        clock.Drain([this] { Deliver(); });
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        EXPECT_TRUE(Club()->IsKRCInitialized());
        EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitialize()});
        // The ledger shows what was actually credited. A resend counted as a second write would
        // bring it to 500.
        EXPECT_EQ(server.LedgerTotal(kEmail, "kestoPoints"), 250) << "the member's points counted once";
        EXPECT_DOUBLE_EQ(Club()->GetPoints(), 250) << "the club's points shown";
        const std::vector<Sent> writes = CallsOf("KestoRewardClub.setKestoRewards");
        ASSERT_FALSE(writes.empty());
        for (const Sent& write : writes) EXPECT_EQ(write.params, writes[0].params);
    }
}

// ---- Purchases --------------------------------------------------------------------------------

TEST_F(KestoRewardsClubManagerThreads, APurchaseIsSentSignedAndKept) {
    StartMember(0);
    // Scripted after the member has started, because the rule serves one request and the
    // start-up's own time ask would otherwise use it up.
    Script("KestoRewardClub.getServerTime", Action(R"({"server_time":1700000456})"));
    Club()->AddPurchaseData("com.zobrin.bingo", "coins_pack_3", "4.99", "android");
    // The item can be read back at once, before any reply has come.
    EXPECT_EQ(Club()->getPurchaseItem(), "coins_pack_3");
    Deliver();
    EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnPurchaseUpdateSuccess()});

    const std::vector<Sent> sent = CallsOf("KestoPurchases.updatePurchase");
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value purchase = sent[0].params[0];
    EXPECT_EQ(purchase.getMemberNames(),
              (std::vector<std::string>{"amount", "appid", "email", "item", "platform", "seed"}));
    EXPECT_EQ(purchase["amount"], Json::Value("4.99"));
    EXPECT_TRUE(purchase["seed"].isIntegral());  // as the server sent it
    EXPECT_EQ(purchase["seed"].asInt64(), 1700000456);
    // The signature takes the fields as email, app, item, amount, platform and seed, which is not
    // the alphabetical order in which the names are listed above.
    EXPECT_EQ(sent[0].params[1].asString(),
              Sign({kEmail, "com.zobrin.bingo", "coins_pack_3", "4.99", "android", "1700000456"}));
    const Json::Value kept = zbrtest::KeptClub(server)["purchases"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["item"].asString(), "coins_pack_3");
    EXPECT_EQ(kept[0]["email"].asString(), kEmail);
}

// Mirrors the point update: a purchase the club refuses posts the failure notification, while one
// whose time ask is cut off posts nothing. Neither stops the club.
TEST_F(KestoRewardsClubManagerThreads, ARefusedPurchaseUpdateIsReportedOnlyByItsNotice) {
    StartMember(0);
    struct Case {
        const char* name;
        const char* method;
        const char* action;
        const char* notice;  // "" none
    };
    const Case cases[] = {
        {"update refused", "KestoPurchases.updatePurchase", R"({"club_status":"400"})",
         KRCEvents::OnPurchaseUpdateFailed()},
        {"server time error", "KestoRewardClub.getServerTime", R"({"drop":true})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearNotices();
        Script(c.method, Action(c.action));
        Club()->AddPurchaseData("com.zobrin.bingo", "energy_1", "0.99", "android");
        Deliver();
        EXPECT_EQ(Notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_TRUE(Club()->IsKRCInitialized());
    }
}

// ---- The log ----------------------------------------------------------------------------------

TEST_F(KestoRewardsClubManagerThreads, TheLogShowsNeitherTheMemberNorTheKey) {
    // Capturing begins before the start-up, so the lines of the member write are covered along
    // with those of the later update and purchase.
    engine::hosttest::LogCapture lines;
    StartMember(12);
    Club()->AddPoints(3);
    Deliver();
    Club()->AddPurchaseData("com.zobrin.bingo", "coins_pack_1", "1.99", "android");
    Deliver();

    int blobs = 0;
    int dataLines = 0;
    int hashes = 0;
    for (const std::string& line : lines.lines()) {
        // Only the club's own lines are judged; what other parts of the program log is not the
        // subject here.
        if (line.find("[KRC]") == std::string::npos) continue;
        for (const char* secret : {"ada@example.com", "Ada", "Lovelace", "female"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find(zbrtest::ClubRequestKey()), std::string::npos) << line;
        if (line.find("[KRC] : User Blob ") == 0) {
            ++blobs;
            // The rest of the line must still parse as JSON, so masking replaces the values and
            // leaves the structure intact.
            const Json::Value blob =
                zbrtest::ParseJsonText(line.substr(std::string("[KRC] : User Blob ").size()));
            EXPECT_EQ(blob["email"].asString(), "***");
            EXPECT_EQ(blob["gender"].asString(), "***");
            EXPECT_EQ(blob["kestoPoints"].asString(), "12.000000");  // the rest stays readable
        }
        if (line.find("[KRC] : Data to Server : ") == 0) {
            ++dataLines;
            EXPECT_NE(line.find("\"email\":\"***\""), std::string::npos) << line;
        }
        if (line.find("[KRC] : Hash Value : ") == 0) ++hashes;
    }
    // One member write, one point update and one purchase were made. The member write is logged as
    // the user blob and the other two as data lines, which gives 1 and 2. All three are signed,
    // hence 3 hashes. Exact counts also keep the checks in the loop from passing merely because no
    // such line was logged.
    EXPECT_EQ(blobs, 1);
    EXPECT_EQ(dataLines, 2);
    EXPECT_EQ(hashes, 3);
    EXPECT_TRUE(lines.contains("[KRC] : Success - KestoRewardClub.setKestoRewards"));
    EXPECT_TRUE(lines.contains("[KRC] : Success - KestoRewardClub.updateKestoRewards"));
    EXPECT_TRUE(lines.contains("[KRC] : Success - KestoPurchases.updatePurchase"));

    // Nor does anything sent carry the key.
    for (const Json::Value& request : server.Requests()) {
        // The key only ever enters the hash, so it must not appear in the body or the query of any
        // request, whether to the club or to the game server.
        EXPECT_EQ(request["body"].asString().find(zbrtest::ClubRequestKey()), std::string::npos);
        EXPECT_EQ(request["query"].asString().find(zbrtest::ClubRequestKey()), std::string::npos);
    }
}

// ---- Before and after initialisation -------------------------------------------------------

TEST_F(KestoRewardsClubManagerThreads, UninitialisedTheClubAnswersNeutrallyAndCallsNoServer) {
    // A purged manager is in the same state as one never started, and SetUp leaves it so. Its
    // getters give zero, null or empty values, and its writes are dropped with a log line.
    engine::hosttest::LogCapture lines;
    EXPECT_FALSE(Club()->IsKRCInitialized());
    EXPECT_DOUBLE_EQ(Club()->GetPoints(), 0);
    EXPECT_EQ(Club()->GetTier(), 0);
    EXPECT_DOUBLE_EQ(Club()->GetTierMaxPoints(0), 0);
    EXPECT_EQ(Club()->GetTierMaxPoints(), nullptr);
    Club()->AddPoints(50);
    Club()->AddPurchaseData("com.zobrin.bingo", "coins_pack_1", "1.99", "android");
    Club()->EnableReInit();
    Deliver();
    EXPECT_DOUBLE_EQ(Club()->GetPoints(), 0);
    // Points given before the start are not saved up for later: the pending amount stays 0, just
    // as the purchase item stays empty.
    EXPECT_DOUBLE_EQ(Club()->getPendingPoints(), 0);
    EXPECT_EQ(Club()->getPurchaseItem(), "");
    EXPECT_FALSE(Club()->IsWelcomePopupActive());
    // Covers every path on the server and not just the club's, so a time ask or an outbox send
    // would show as well.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(Notices().empty());
    size_t refusals = 0;
    // Compares the entire line, so a message that merely contains this text is not counted.
    for (const std::string& line : lines.lines()) refusals += line == kNotInitialized ? 1 : 0;
    EXPECT_EQ(refusals, 7u);  // every ask above, the second GetPoints included
}

// A second start with other details is refused as a whole: nothing is sent, and the email and the
// address remain those of the first. EnableReInit then takes the club back to the uninitialised
// state, after which a start works again.
TEST_F(KestoRewardsClubManagerThreads, ARunningClubRefusesASecondStartUntilReInitIsAllowed) {
    StartMember(0);
    // Both later comparisons rest on this count: no further call for the refused start, and two
    // for the permitted one.
    const size_t calls = ClubCalls().size();
    {
        engine::hosttest::LogCapture lines;
        // Mode and email both differ from the running club's, so the checks after this would
        // reveal even a partial takeover of the new arguments.
        Club()->Initialize(kestova::KRCModeStaging, "other@example.com", "", "B", "C", "m", 9);
        Deliver();
        EXPECT_TRUE(lines.contains("[KRC] : ERROR - KRCManager cannot be re-initialized!"));
    }
    EXPECT_EQ(ClubCalls().size(), calls);
    EXPECT_EQ(Club()->getEmail(), kEmail);
    EXPECT_EQ(Club()->getServerURL(), zbrtest::ClubProductionURL(server));

    Club()->EnableReInit();
    EXPECT_FALSE(Club()->IsKRCInitialized());
    EXPECT_DOUBLE_EQ(Club()->GetPoints(), 0);
    Club()->Initialize(kestova::KRCModeProduction, kEmail, "", "Ada", "Lovelace", "female", 0);
    Deliver();
    EXPECT_TRUE(Club()->IsKRCInitialized());
    // The log was last cleared when the member had started, so this list also shows that the
    // refused start posted nothing, not even a failure.
    EXPECT_EQ(Notices(), std::vector<std::string>{KRCEvents::OnInitialize()});
    EXPECT_EQ(ClubCalls().size(), calls + 2);  // tier table and member read: nothing pending to write
}

}  // namespace
