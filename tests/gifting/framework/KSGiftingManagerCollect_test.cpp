// The framework gifting manager's collects against the local game server:
// one gift, several, and the daily (bot) gift, with the counts and flags they
// set, their notifications and the loading screen, and that each collect is
// credited and told once through every fault of its exchange, a kill and
// restart included, ending with the counts and flags the server's record gives.
#include "gifting/framework/KSGiftingManager.h"

#include "gifting/framework/KSGiftingLoadingScreen.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/FrameworkGiftingKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSFacebookEvents;
using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingManager;
using Strings = std::vector<std::string>;
// Each test calls a collect on the manager, lets the exchange run with Deliver, and compares three
// things: what the server credited, what was announced, and what the manager now counts. A collect
// that gets no clear answer stays in the outbox, and clock.Drain runs its resends until it is
// settled. The outbox sends only for a named player, so the player is set before the first collect
// and again after a switch or a restart. Scripted faults make the server slow or failing for
// chosen calls.
constexpr const char* kBlob = "Lorvane_1000001";

// The collect as the server received it: the transport sends JSON text that
// holds an object or array as that structure.
Json::Value Structure(const Json::Value& param) {
    // Text is parsed and a ready structure passes unchanged, so the checks need not care which
    // form arrived.
    return param.isString() ? zbrtest::ParseJsonText(param.asString()) : param;
}

// Makes a number and its text compare alike: 999999 and "999999" both come out as "999999". The
// writer ends its output with a newline, which is cut off.
std::string Text(const Json::Value& param) {
    if (param.isString()) return param.asString();
    std::string text = Json::FastWriter().write(param);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

class KSGiftingManagerCollectThreads : public zbrtest::GameConfigTest {
protected:
    // Names the player, puts three gifts in the world, and makes the manager before telling it
    // that the requests were loaded. Each test therefore starts with g1, g2 and g3 in the gift
    // list, in that order.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        world.Install();
        world.AddAppRequest("g1", "f1", "send", "Ann");
        world.AddAppRequest("g2", "f2", "send", "Bo");
        world.AddAppRequest("g3", "f3", "send", "Cy");
        // Called only to create the manager. It has to exist before the notification below is
        // posted, or nobody would hear it and the gift list would stay empty.
        M();
        FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        // Setting up makes calls of its own; they are forgotten here, so a test that counts
        // fetches starts from none.
        jni::hosttest::clearRecordedCalls();
    }
    // Replies still on their way are delivered first, while the manager is there to take them.
    // Then the outbox is emptied, so no collect is left for the next test.
    void TearDown() override {
        Deliver();
        zobrin::ServerOutbox::GetInstance()->ResetForTesting();
        FrameworkGiftingWorld::Finish();
        GameConfigTest::TearDown();
    }
    static KSGiftingManager* M() { return KSGiftingManager::GetInstance(); }
    // Counts from 0 in the order the gifts were added, so Gift(0) is g1 from f1. The cast gives
    // null if the entry is not a dictionary.
    engine::Dictionary* Gift(size_t i) {
        return dynamic_cast<engine::Dictionary*>(M()->getGiftArray()->objectAtIndex(i));
    }
    // Reads the balance from the server's stored record, not from the manager. The number is kept
    // as text under "N", and a player who was never credited has no coins entry, which counts as
    // 0.
    int64_t ServerCoins() {
        Json::Value record = server.Kept("player")["records"][kBlob];
        return record.isMember("coins") ? std::stoll(record["coins"]["N"].asString()) : 0;
    }
    // Scripts the server's handling of the next calls of one method, once unless told otherwise.
    // The action need not be an error: a delay alone makes the call slow but successful.
    void Fail(const char* method, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        ASSERT_TRUE(server.Script(rule));
    }
    FrameworkGiftingWorld world;
    zbrtest::OutboxFaultKit clock;
};

TEST_F(KSGiftingManagerCollectThreads, OneGiftIsCollectedOnceAtTheServersValue) {
    zbrtest::NotificationCatcher collected(KSGiftingManager::GIFTING_COLLECT_SUCCESS);
    // The value named here is far from the gift's worth of 250 on purpose: it is sent along, as
    // checked below, but must not decide what is credited.
    M()->CollectGift(Gift(0), 999999, false);
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    // The sender is listed as soon as the collect starts, before any reply.
    EXPECT_EQ(FrameworkGiftingWorld::Texts(M()->getCollectGiftUserList()), Strings{"f1"});
    Deliver();
    // The arguments go by place: player, platform, game version, the gift, the value named by the
    // client and the daily gift's flag, which is "0" here.
    std::vector<Json::Value> calls = ParamsOf("Gifting.collectGift");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), kBlob);
    EXPECT_EQ(calls[0][1].asString(), kPlatform);
    EXPECT_EQ(calls[0][2].asString(), kGameVersion);
    Json::Value request = Structure(calls[0][3]);
    // Two different ids travel: f1 is the friend who sent the gift, g1 the request that carries
    // it. The request is what tells one gift from another.
    EXPECT_EQ(request["id"].asString(), "f1");
    EXPECT_EQ(request["request_id"].asString(), "g1");
    EXPECT_EQ(request["data"]["action_type"].asString(), "send") << "the data goes parsed";
    EXPECT_EQ(Text(calls[0][4]), "999999");
    EXPECT_EQ(Text(calls[0][5]), "0");
    EXPECT_EQ(ServerCoins(), 250) << "the server's value, whatever the client names";
    EXPECT_EQ(collected.Count(), 1u);
    EXPECT_EQ(M()->getNumberOfGiftCollected(), 1);
    // One of five collects is used up, so four are left.
    EXPECT_EQ(M()->getCollectsLeftForUser(), 4);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
    EXPECT_EQ(world.facebook.RequestLoads(), 1u) << "the received gifts are fetched again";

    // The same gift again: the server credits nothing and says "failure".
    M()->CollectGift(Gift(0), 250, false);
    Deliver();
    EXPECT_EQ(ServerCoins(), 250);
    // The count is still the one from the first collect. The refusal takes the loading screen down
    // all the same.
    EXPECT_EQ(collected.Count(), 1u) << "a refused collect posts nothing";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
}

TEST_F(KSGiftingManagerCollectThreads, ACollectDroppedByASwitchOfAccountLetsTheNextPlayerCollect) {
    constexpr const char* kOther = "Lorvane_1000002";
    // The delay keeps the first collect unanswered while the account is switched.
    Fail("Gifting.collectGift", zbrtest::ParseJsonText(R"({"delay_ms": 150})"));
    M()->CollectGift(Gift(0), 250, false);
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    // The switch drops the collect's reply and signs the other player in; the
    // first player's collect waits in the outbox for that player's return.
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    // The manager's idea of the player and the outbox's are set separately and have to agree, or a
    // collect would be made for one player and sent for another.
    Users()->SetBlobID(kOther);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kOther);
    clock.Drain([this] { Deliver(); });
    // The reply that would have cleared the waiting mark was dropped. If the mark stayed, the next
    // player's collect would be taken for a repeat and turned away.
    EXPECT_FALSE(M()->IsCollectWaiting());

    M()->CollectGift(Gift(1), 250, false);
    clock.Drain([this] { Deliver(); });
    // The ledger is kept per player, so this counts only what the second player was given.
    EXPECT_EQ(server.LedgerTotal(kOther, "coins"), 250) << "the player now signed in collects";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr) << "nothing left to wait for";

    Users()->SetBlobID(kBlob);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    clock.Drain([this] { Deliver(); });
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    // The server may have applied the collect before its reply was dropped. The one sent on the
    // player's return must then add nothing, so the total is 250 and not 500.
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 250) << "the first player's collect was applied once";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
}

TEST_F(KSGiftingManagerCollectThreads, EveryFaultEndsWithTheGiftCreditedOnceAndToldOnce) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        // Made anew for each fault, so its count covers this round alone.
        zbrtest::NotificationCatcher collected(KSGiftingManager::GIFTING_COLLECT_SUCCESS);
        // The same gift is used in every round, so the server has to forget that it was collected,
        // along with the coins.
        ASSERT_TRUE(server.Reset());
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "Gifting.collectGift", fault));
        zbrtest::OutboxFaultKit::Send(fault, [this] { M()->CollectGift(Gift(1), 250, false); });
        Deliver();
        EXPECT_EQ(M()->GetLoadingScreen(), nullptr) << "the screen goes after the first try, settled or not";
        // Compared as a string, because two char pointers would compare addresses. Without a fault
        // the collect is already settled, so there is no waiting state to check.
        if (std::string(fault.what) != "no fault") {
            EXPECT_EQ(collected.Count(), 0u);
            // The restarted process has only what the outbox kept. The player is named as part of
            // the restart, so sending can go on.
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            }
            // Tapped again while the collect waits in the outbox: nothing is added.
            M()->CollectGift(Gift(1), 250, false);
            EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
        }
        // Runs the resends until the outbox is empty; the checks below describe the settled state.
        clock.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 250) << "credited once";
        // The ledger adds up the credits and the record holds the balance. Both must say 250, so a
        // credit written to one of them alone would be seen.
        EXPECT_EQ(ServerCoins(), 250);
        EXPECT_EQ(collected.Count(), 1u) << "told once, when confirmed";
        const std::vector<Json::Value> calls = ParamsOf("Gifting.collectGift");
        ASSERT_FALSE(calls.empty());
        // Equal arguments show that the second tap made no collect of its own.
        for (const Json::Value& call : calls) EXPECT_EQ(call, calls[0]) << "only resends of one collect";
        // Tapped after the confirmation: the server credits nothing.
        M()->CollectGift(Gift(1), 250, false);
        // This tap is a new collect, as nothing is waiting any more, so it does reach the server.
        // The total stays at 250 and the notification count at 1.
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 250);
        EXPECT_EQ(collected.Count(), 1u);
        // A delayed call may still be running at the server; it has to end before the next round
        // resets things.
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

// The other collects that pay, each through every fault: credited once, told
// once when confirmed, and the counts and the daily gift's flag the device
// ends with are those a fresh read of the server's record gives.
TEST_F(KSGiftingManagerCollectThreads, EveryFaultEndsWithEachOtherCollectCreditedOnceAndToldOnce) {
    const struct {
        const char* what;
        const char* method;
        const char* told;  // the notification of its confirmation
        // Kept as a function because each round calls it three times or so: to collect, to tap
        // again while it waits, and to tap after the confirmation.
        std::function<void()> collect;
        // What the server should credit in all, whatever value the call names.
        int64_t coins;
        std::vector<const char*> gifts;  // the requests it credits
    } collects[] = {
        {"two gifts and the daily gift at once",
         "Gifting.collectAllGift",
         KSGiftingManager::GIFTING_COLLECTALL_SUCCESS,
         [] {
             // Two gifts at 250 each and the daily gift at 500 make 1000, although the call names
             // 250. Both parts go in one request, so one resend has to cover them together.
             M()->AcceptAllGifts(FrameworkGiftingWorld::Ids({"g1", "g3"}), 250, true);
         },
         250 + 250 + 500,
         {"g1", "g3"}},
        {"the daily gift",
         "Gifting.collectBotGift",
         KSGiftingManager::COLLECT_BOT_SUCCESS,
         [] { M()->CollectBotGift(true); },
         500,
         {}},
        {"the daily gift through a single collect",
         "Gifting.collectGift",
         KSGiftingManager::GIFTING_COLLECT_SUCCESS,
         [] { M()->CollectGift(nullptr, 500, true); },
         500,
         {}},
    };
    for (const auto& c : collects) {
        for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
            SCOPED_TRACE(std::string(c.what) + ", " + fault.what);
            ASSERT_TRUE(server.Reset());
            // The manager lives on from the round before and still remembers its collects. Reading
            // the freshly reset server brings its counts and the daily flag back to the start.
            M()->GetGiftingDataFromServer(false);
            Deliver();
            // If the daily gift were not open here, the flag being false at the end would prove
            // nothing.
            ASSERT_TRUE(M()->getIsBotCollectible());
            zbrtest::NotificationCatcher told(c.told);
            // Watches for a false refusal: a fault on the way is not the server saying no, so this
            // has to stay at 0 in every round.
            zbrtest::NotificationCatcher botFailed(KSGiftingManager::COLLECT_BOT_FAILED);
            ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, c.method, fault));
            zbrtest::OutboxFaultKit::Send(fault, c.collect);
            Deliver();
            EXPECT_EQ(M()->GetLoadingScreen(), nullptr)
                << "the screen goes after the first try, settled or not";
            if (std::string(fault.what) != "no fault") {
                EXPECT_EQ(told.Count(), 0u) << "nothing is told before the server confirmed it";
                if (fault.restart) {
                    // A new process with a manager of its own; the player is named once it is made.
                    zbrtest::OutboxFaultKit::KillAndRestart();
                    // The old manager goes and a new one is made while no player is named, so
                    // nothing is sent in between. When SetPlayer lets the outbox go on, the new
                    // manager is there to hear the confirmation.
                    FrameworkGiftingWorld::Finish();
                    M();
                    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
                }
                c.collect();  // tapped again while it waits: nothing is added
                EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
                // The new start reads its gifting data, as the game's start-up does.
                if (fault.restart) M()->GetGiftingDataFromServer(false);
            }
            clock.Drain([this] { Deliver(); });
            zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
            EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), c.coins) << "credited once";
            EXPECT_EQ(ServerCoins(), c.coins);
            // Each of the three collects includes the daily gift, so it is checked in every round:
            // applied once, however many resends arrived.
            EXPECT_EQ(server.LedgerTotal(kBlob, "dailyGifts"), 1);
            for (const char* gift : c.gifts)
                EXPECT_EQ(server.LedgerTotal(kBlob, std::string("gifts.") + gift), 1);
            EXPECT_EQ(told.Count(), 1u) << "told once, when confirmed";
            EXPECT_EQ(botFailed.Count(), 0u);
            EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
            const std::vector<Json::Value> calls = ParamsOf(c.method);
            ASSERT_FALSE(calls.empty());
            for (const Json::Value& call : calls) EXPECT_EQ(call, calls[0]) << "only resends of one collect";

            // What the device shows is what the record says.
            const int collected = M()->getNumberOfGiftCollected();
            const int left = M()->getCollectsLeftForUser();
            EXPECT_FALSE(M()->getIsBotCollectible());
            // The daily gift does not count as a collected gift: the first collect gives 2, the
            // other two give 0.
            EXPECT_EQ(collected, static_cast<int>(c.gifts.size()));
            // The values were noted before this read. Equal values after it mean that the manager
            // had worked out the same result from the confirmation alone.
            M()->GetGiftingDataFromServer(false);
            Deliver();
            EXPECT_EQ(M()->getNumberOfGiftCollected(), collected);
            EXPECT_EQ(M()->getCollectsLeftForUser(), left);
            EXPECT_FALSE(M()->getIsBotCollectible());

            // Tapped after the confirmation: the server credits nothing.
            c.collect();
            // The tap after the confirmation is settled too, and the total must not have moved.
            clock.Drain([this] { Deliver(); });
            EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), c.coins);
        }
    }
}

TEST_F(KSGiftingManagerCollectThreads, ACollectStillWaitingIsNotSentOrShownTwice) {
    // A delay with no error: the first collect will succeed, but late enough for the second call
    // to find it still waiting.
    Json::Value slow;
    slow["delay_ms"] = 300;
    Fail("Gifting.collectGift", slow);
    M()->CollectGift(Gift(0), 250, false);
    M()->CollectGift(Gift(0), 250, false);
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    // The screen counts those waiting for it. Had the repeat added a second one, the single answer
    // would leave one behind and the screen would stay up.
    EXPECT_EQ(M()->GetLoadingScreen()->getLoaderCount(), 1);
    Deliver();
    EXPECT_EQ(ParamsOf("Gifting.collectGift").size(), 1u);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr) << "the one answer takes the screen down";
}

TEST_F(KSGiftingManagerCollectThreads, CollectAllSendsTheListedGiftsAndCreditsEachOnce) {
    zbrtest::NotificationCatcher all(KSGiftingManager::GIFTING_COLLECTALL_SUCCESS);
    // "nope" matches no gift in the list and is passed over; the two real ones still go, with
    // their senders f1 and f3.
    M()->AcceptAllGifts(FrameworkGiftingWorld::Ids({"g1", "g3", "nope"}), 500, false);
    EXPECT_EQ(FrameworkGiftingWorld::Texts(M()->getCollectGiftUserList()), (Strings{"f1", "f3"}));
    Deliver();
    std::vector<Json::Value> calls = ParamsOf("Gifting.collectAllGift");
    ASSERT_EQ(calls.size(), 1u);
    Json::Value request = Structure(calls[0][3]);
    // Each entry names only the request, without the sender's id that a single collect carries.
    ASSERT_EQ(request.size(), 2u);
    EXPECT_EQ(request[0]["request_id"].asString(), "g1");
    EXPECT_FALSE(request[0].isMember("id"));
    EXPECT_EQ(request[1]["request_id"].asString(), "g3");
    EXPECT_EQ(ServerCoins(), 500);
    EXPECT_EQ(all.Count(), 1u);
    EXPECT_EQ(M()->getNumberOfGiftCollected(), 2);
    // Two collects off the five leave three.
    EXPECT_EQ(M()->getCollectsLeftForUser(), 3);

    // All three now: only g2 is new.
    M()->AcceptAllGifts(FrameworkGiftingWorld::Ids({"g1", "g2", "g3"}), 750, false);
    Deliver();
    // g1 and g3 were credited before and add nothing, so only g2's 250 comes on top of the 500.
    // The number collected likewise goes up by one, not by three.
    EXPECT_EQ(ServerCoins(), 750);
    EXPECT_EQ(M()->getNumberOfGiftCollected(), 3);

    // No match sends an empty array; no list an empty text.
    M()->AcceptAllGifts(FrameworkGiftingWorld::Ids({"zzz"}), 0, false);
    EXPECT_EQ(M()->getCollectGiftUserList()->count(), 0u);
    Deliver();
    M()->AcceptAllGifts(nullptr, 0, false);
    Deliver();
    calls = ParamsOf("Gifting.collectAllGift");
    // The two normal calls are followed by the two empty ones at places 2 and 3.
    ASSERT_EQ(calls.size(), 4u);
    // Compared with an explicit empty array, since in JSON that is a different value from null or
    // the empty text of the call after it.
    EXPECT_EQ(Structure(calls[2][3]), Json::Value(Json::arrayValue));
    EXPECT_EQ(calls[3][3].asString(), "");
    EXPECT_EQ(ServerCoins(), 750);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);

    Json::Value rpcError;
    rpcError["rpc_error"]["code"] = -32000;
    rpcError["rpc_error"]["message"] = "down";
    Fail("Gifting.collectAllGift", rpcError);
    M()->AcceptAllGifts(FrameworkGiftingWorld::Ids({"g1"}), 0, false);
    Deliver();
    // The four answered calls each posted once, the two empty ones included, so the count stops at
    // 4.
    EXPECT_EQ(all.Count(), 4u) << "a failed collect-all posts nothing";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
}

TEST_F(KSGiftingManagerCollectThreads, TheDailyGiftIsCollectedOncePerDay) {
    zbrtest::NotificationCatcher bot(KSGiftingManager::COLLECT_BOT_SUCCESS);
    zbrtest::NotificationCatcher failed(KSGiftingManager::COLLECT_BOT_FAILED);
    // Whether the daily gift is open comes from the server, so it is read before anything is
    // collected.
    M()->GetGiftingDataFromServer(false);
    Deliver();
    ASSERT_TRUE(M()->getIsBotCollectible());
    M()->CollectBotGift(true);
    M()->CollectBotGift(true);  // the same call still waiting: nothing raised
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    // One waiting call, one count on the screen, even after the second tap.
    EXPECT_EQ(M()->GetLoadingScreen()->getLoaderCount(), 1);
    Deliver();
    EXPECT_EQ(ParamsOf("Gifting.collectBotGift").size(), 1u);
    EXPECT_EQ(ServerCoins(), 500);
    EXPECT_EQ(bot.Count(), 1u);
    EXPECT_FALSE(M()->getIsBotCollectible());
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);

    // Through a single collect with the daily flag, the same day: nothing.
    zbrtest::NotificationCatcher collected(KSGiftingManager::GIFTING_COLLECT_SUCCESS);
    M()->CollectGift(nullptr, 500, true);
    Deliver();
    // With no gift given, the fourth argument is an empty text and only the flag in the sixth,
    // "1", asks for the daily gift.
    EXPECT_EQ(ParamsOf("Gifting.collectGift").back()[3].asString(), "");
    EXPECT_EQ(Text(ParamsOf("Gifting.collectGift").back()[5]), "1");
    EXPECT_EQ(ServerCoins(), 500);
    // The refused daily gift is announced neither as a success here nor as a failure of the daily
    // collect.
    EXPECT_EQ(collected.Count(), 0u);
    EXPECT_EQ(failed.Count(), 0u);
}

TEST_F(KSGiftingManagerCollectThreads, TheDailyGiftThroughACollectIsAcceptedDespiteFailure) {
    zbrtest::NotificationCatcher collected(KSGiftingManager::GIFTING_COLLECT_SUCCESS);
    M()->GetGiftingDataFromServer(false);
    Deliver();
    // No gift is named, so the daily gift is all this collect can bring. The single collect's own
    // notification reports it, not the daily one's.
    M()->CollectGift(nullptr, 500, true);
    Deliver();
    EXPECT_EQ(ServerCoins(), 500);
    EXPECT_EQ(collected.Count(), 1u) << "the daily gift was collected";
    EXPECT_FALSE(M()->getIsBotCollectible());
}

TEST_F(KSGiftingManagerCollectThreads, ADailyGiftThatFailsIsSentAgainUntilTheServerAnswersWithOneScreen) {
    zbrtest::NotificationCatcher bot(KSGiftingManager::COLLECT_BOT_SUCCESS);
    zbrtest::NotificationCatcher failed(KSGiftingManager::COLLECT_BOT_FAILED);
    M()->GetGiftingDataFromServer(false);
    Deliver();
    Json::Value rpcError;
    rpcError["rpc_error"]["code"] = -32000;
    rpcError["rpc_error"]["message"] = "down";
    // The next three tries fail and the fourth gets through, which is why four calls are counted
    // at the end.
    Fail("Gifting.collectBotGift", rpcError, 3);
    M()->CollectBotGift(true);
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    EXPECT_EQ(M()->GetLoadingScreen()->getLoaderCount(), 1);
    // Only the first try runs here. It fails, and the collect moves to waiting in the outbox
    // without the player having to watch a loading screen.
    Deliver();
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr) << "the screen goes after the first try";
    M()->CollectBotGift(true);  // waiting in the outbox: nothing raised
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
    // The later tries happen in here, with no new screen raised for any of them.
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(ParamsOf("Gifting.collectBotGift").size(), 4u) << "sent until the server answered";
    EXPECT_EQ(failed.Count(), 0u) << "a failure that settles nothing is no refusal";
    EXPECT_EQ(bot.Count(), 1u);
    EXPECT_EQ(ServerCoins(), 500);
    // Four calls, one credit: the three failed ones left nothing in the ledger.
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 500);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
}

}  // namespace
