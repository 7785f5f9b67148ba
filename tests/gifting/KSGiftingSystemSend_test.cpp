// The gifting system's sends, sends to all, answers to friends' requests and
// requests for gifts: the Facebook dialogs, the send and request records,
// the handlers told, the analytics record and the push notice to receivers
// (against the local platform-event service); only outcomes of its own sends
// are acted on.
#include "gifting/KSGiftingSystem.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/GiftingTestKit.h"
#include "support/HourlyBonusTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGiftingSystem;
using zbrtest::GiftingWorld;

// SetUp gives it to the manager, and the last test searches the received headers and the log lines
// for this text.
constexpr const char* kToken = "token-abc-123";

// A test picks friends with Select or names one in the call, and SendGift or RequestGift opens a
// dialog that world.facebook records. Posting an outcome notification then stands for the player's
// answer. After it the test checks the counts and time stamps, the center and tile handlers, the
// analytics records and the notices that reached the local server. The server, Manager and Deliver
// come from the base fixture.
class KSGiftingSystemSendThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zbrtest::RestartAnalytics();
        // Two gift types have a row: coins, with a send limit of 3 and a cool-down of 3600
        // seconds, and collectibles. Tests use giftBox and energy as unconfigured gifts, so adding
        // a row for either would change what they check. The names in braces are filled in when a
        // dialog is opened.
        world.Install(
            R"([{"type": "coins", "name": "Coins", "isDefault": "true", "value": "500", "sLimit": "3",
                           "cLimit": "10", "sCoolDownTime": "3600", "sTitle": "Coins for you",
                           "rTitle": "Coins, please", "rMessage": "{name} asks for {value} coins",
                           "cMessage": "{name} sent you {value} coins"},
                          {"type": "collectibles", "sLimit": "3", "sTitle": "A souvenir",
                           "cMessage": "{name} sent you a {collectible_name}"}])");
        world.AddFriends(5);
        // The stamps read the server time: it stands still however slowly the run goes.
        zbrtest::HoldServerTime(GiftingWorld::kNow);
        // Notices now go to the local server, where Notices can find them.
        Manager()->setPlatformAPIURL(server.BaseURL());
        Manager()->setPlatformAPIToken(kToken);
        Gifting()->InitManagerFromKSGame();
        Gifting()->SetCurrentSentType("coins");
        Gifting()->SetUIRefreshHandler(&center);
        // Drops what the loading asked of Facebook, so Dialogs starts empty in each test.
        jni::hosttest::clearRecordedCalls();
    }
    void TearDown() override {
        // center is a member of this fixture, so the system must forget its address before the
        // fixture goes.
        Gifting()->UnSetUIRefreshHandler();
        Manager()->setPlatformAPIToken("");
        GameConfigTest::TearDown();
    }
    static KSGiftingSystem* Gifting() { return GiftingWorld::Gifting(); }
    static void Post(const char* name) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    // The bodies of the push notices the service received, once they all arrived.
    std::vector<Json::Value> Notices(size_t expected) {
        std::vector<Json::Value> notices;
        // The condition runs repeatedly and starts a fresh list each time, so a notice is not
        // collected twice. The result of the wait is ignored: the list may be shorter than
        // expected, and callers assert its size. It may also end before a surplus notice comes in.
        zbrtest::WaitFor([&] {
            notices.clear();
            for (const Json::Value& request : server.Requests())
                if (request["path"].asString() == "/giftingNotifierLp")
                    notices.push_back(zbrtest::ParseJsonText(request["body"].asString()));
            return notices.size() >= expected;
        });
        return notices;
    }
    // The retain is matched by the release in the destructor, so the gift stays valid for the
    // whole test whatever references the system takes or drops.
    kestova::KSGiftingDataVO* Gift(const std::string& type, const std::string& value,
                                   const std::string& name = "") {
        auto* gift = new kestova::KSGiftingDataVO();
        gift->retain();
        gift->type = type;
        gift->value = value;
        gift->name = name;
        kept.push_back(gift);
        return gift;
    }
    // Replaces the earlier selection instead of adding to it. The ids must be friends the system
    // already knows, because they are looked up by FriendNamed.
    void Select(std::initializer_list<const char*> ids) {
        Gifting()->ClearSelectedFriendList();
        for (const char* id : ids) Gifting()->AddToSelectedFriendList(GiftingWorld::FriendNamed(id));
    }
    // Keeps the analytics records that mention the gift center, in their recorded order, so back()
    // is the latest send.
    static std::vector<Json::Value> SendActions() {
        std::vector<Json::Value> sends;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record.toStyledString().find("giftcenter") != std::string::npos) sends.push_back(record);
        return sends;
    }
    GiftingWorld world;
    zbrtest::RecordingGiftCenter center;
    zbrtest::RecordingGiftTile tile;
    std::vector<kestova::KSGiftingDataVO*> kept;

public:
    // The test framework runs TearDown before it destroys the fixture, so the gifts outlive the
    // teardown of the system's handlers.
    ~KSGiftingSystemSendThreads() override {
        for (auto* gift : kept) gift->release();
    }
};

TEST_F(KSGiftingSystemSendThreads, ASendToTwoFriendsStampsBothReportsAndNotifiesThem) {
    Select({"f1", "f2"});
    Gifting()->SendGift(Gift("coins", "500"));
    auto dialogs = world.facebook.Dialogs();
    // Two receivers share a single dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].title, "Coins for you");
    // The configured text with both places filled: the sender's first name and the value 500. The
    // push notice further down carries the full name instead.
    EXPECT_EQ(dialogs[0].message, "Ann sent you 500 coins");
    EXPECT_EQ(dialogs[0].ids, (std::vector<std::string>{"f1", "f2"}));
    Json::Value block = zbrtest::ParseJsonText(dialogs[0].data);
    EXPECT_EQ(block["action_type"].asString(), "send");
    EXPECT_EQ(block["request_time"].asInt64(), GiftingWorld::kNow);
    // gift_type is JSON text held in a string inside the JSON block, so it has to be parsed a
    // second time.
    EXPECT_EQ(zbrtest::ParseJsonText(block["gift_type"].asString())["value"].asString(), "500");

    Post("FBSendGiftSuccessNotification");
    // Counted per receiver, not per dialog: one send to two friends makes 2.
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 2);
    kestova::KSGiftUserBlob* record = Gifting()->GetGiftBlobData("send", "coins");
    EXPECT_EQ(record->GetUserTime("f1"), GiftingWorld::kNow);
    EXPECT_EQ(record->GetUserTime("f2"), GiftingWorld::kNow);
    EXPECT_EQ(Gifting()->GetSelectedFriends()->count(), 0u);
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
    std::vector<Json::Value> sends = SendActions();
    ASSERT_EQ(sends.size(), 1u);
    const std::string text = sends[0].toStyledString();
    EXPECT_NE(text.find("send_coins"), std::string::npos) << text;
    // The amount reported covers all receivers: 500 coins for 2 friends is 1000.
    EXPECT_NE(text.find("\"1000\""), std::string::npos) << text;

    std::vector<Json::Value> notices = Notices(1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["senderName"].asString(), "Ann Lee");
    // Both receivers travel in one notice, their Facebook ids prefixed.
    EXPECT_EQ(notices[0]["recieverIds"], zbrtest::ParseJsonText(R"(["Lorvane_f1", "Lorvane_f2"])"));
}

TEST_F(KSGiftingSystemSendThreads, ATileSendReachesTheTileThenTheLimitRebuildsTheCenter) {
    // The tile handler serves one send: the outcome tells it and then clears it, so a tile has to
    // register again for its next send.
    Gifting()->SetDataRefreshHandler(&tile);
    Gifting()->SendGift(Gift("coins", "500"), GiftingWorld::FriendNamed("f1"));
    Post("FBSendGiftSuccessNotification");
    EXPECT_EQ(tile.calls, std::vector<std::string>{"sent"});
    EXPECT_EQ(Gifting()->GetDataRefreshHandler(), nullptr);
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
    // Two more use up the limit of 3.
    Select({"f2", "f3"});
    // One send is counted already, so these two bring it to 3 and 3 - 3 leaves 0. At the limit the
    // center is told sendAll in place of refresh.
    Gifting()->SendGift(Gift("coins", "500"));
    Post("FBSendGiftSuccessNotification");
    EXPECT_EQ(center.calls, (std::vector<std::string>{"refresh", "sendAll"}));
    EXPECT_EQ(Gifting()->GetRemainingSendCount("coins", "500"), 0);
}

TEST_F(KSGiftingSystemSendThreads, ACollectibleStampsItsOwnRecordAndCountsNoAmount) {
    Select({"f1"});
    // The record of a collectible is kept under its value, c7, and not under its type, so each
    // collectible has its own stamps and count. The third argument fills the collectible's name in
    // the message.
    Gifting()->SendGift(Gift("collectibles", "c7", "Lantern"));
    EXPECT_EQ(world.facebook.Dialogs().at(0).message, "Ann sent you a Lantern");
    Post("FBSendGiftSuccessNotification");
    EXPECT_EQ(Gifting()->GetGiftBlobData("send", "c7")->GetUserTime("f1"), GiftingWorld::kNow);
    EXPECT_EQ(Gifting()->GetGiftBlobData("send", "c7")->count, 1);
    const std::string text = SendActions().at(0).toStyledString();
    // A collectible has no amount to add up, so 0 is reported where coins give value times
    // receivers.
    EXPECT_NE(text.find("\"0\""), std::string::npos) << text;
}

TEST_F(KSGiftingSystemSendThreads, SendToAllPicksEligibleFriendsWithinTheLimit) {
    Gifting()->GetGiftBlobData("send", "coins")->UpdateData("f2");  // on cool-down; one send counted
    // With 1 of 3 sends used, 2 are left: f1 is taken, f2 is skipped for its cool-down, f3 is
    // taken, and f4 and f5 no longer fit. With 3 used, nothing is left and no dialog opens.
    const struct {
        int64_t countBefore;
        std::vector<std::string> expected;
    } cases[] = {{1, {"f1", "f3"}}, {3, {}}};
    for (const auto& c : cases) {
        // Sets just the count; the stamp that keeps f2 on cool-down stays. No outcome is posted
        // inside the loop, so f1 and f3 are not stamped and remain eligible.
        Gifting()->GetGiftBlobData("send", "coins")->count = c.countBefore;
        jni::hosttest::clearRecordedCalls();
        Gifting()->SendGiftToAllUsers(Gift("coins", "500"));
        auto dialogs = world.facebook.Dialogs();
        if (c.expected.empty()) {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_TRUE(Gifting()->IsSendAll()) << "until the next send starts";
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].ids, c.expected);
    }
    // The last row left the count at the limit, which would stop the send below from opening a
    // dialog.
    Gifting()->GetGiftBlobData("send", "coins")->count = 1;
    Gifting()->SendGiftToAllUsers(Gift("coins", "500"));
    center.calls.clear();
    // Registered to show that a send to all reports to the center and leaves the tile alone.
    Gifting()->SetDataRefreshHandler(&tile);
    Post("FBSendGiftSuccessNotification");
    EXPECT_EQ(center.calls, std::vector<std::string>{"sendAll"});
    EXPECT_TRUE(tile.calls.empty());
    // The outcome ends the send-to-all state, which a call that found no one to send to had left
    // on.
    EXPECT_FALSE(Gifting()->IsSendAll());
    EXPECT_NE(SendActions().back().toStyledString().find("send_all"), std::string::npos);
}

TEST_F(KSGiftingSystemSendThreads, AnAnsweredRequestIsDeletedAndNotCounted) {
    // Of the three requests just ask1 can be answered: ask2 comes from someone who is not a
    // friend, and ask3 asks for a gift without a row.
    world.AddAskedGift("ask1", "f3", "coins", "500");
    world.AddAskedGift("ask2", "stranger", "coins", "500");
    world.AddAskedGift("ask3", "f4", "giftBox", "1",
                       GiftingWorld::kNow + 3600);  // no row: claimable until then
    world.LoadRequests();
    center.calls.clear();
    for (const char* id : {"ask2", "ask3"}) {
        Gifting()->SendRequestedGift(Gifting()->GetAppRequests().at(id));
        EXPECT_TRUE(world.facebook.Dialogs().empty())
            << id << ": no answer to a stranger or an unconfigured gift";
    }
    Gifting()->SetDataRefreshHandler(&tile);
    // No friend is selected here: the receiver is taken from the request, whose sender was f3.
    Gifting()->SendRequestedGift(Gifting()->GetAppRequests().at("ask1"));
    auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].ids, std::vector<std::string>{"f3"});
    Post("FBSendGiftSuccessNotification");
    EXPECT_EQ(world.facebook.Deletions(), std::vector<std::string>{"ask1"});
    // Answering a friend does not use up the player's own send limit, so the count stays 0 even
    // after the success.
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 0);
    EXPECT_EQ(tile.calls, std::vector<std::string>{"sent"});
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
}

TEST_F(KSGiftingSystemSendThreads, FailuresAndCancelsCountNothing) {
    for (const char* outcome : {"FBSendGiftFailedNotification", "FBSendGiftCancelledNotification"}) {
        Select({"f1"});
        // Set again in each round, because the outcome of the round before cleared it.
        Gifting()->SetDataRefreshHandler(&tile);
        Gifting()->SendGift(Gift("coins", "500"));
        Post(outcome);
        EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 0) << outcome;
        EXPECT_EQ(Gifting()->GetDataRefreshHandler(), nullptr) << outcome;
        EXPECT_TRUE(tile.calls.empty());
    }
    // Neither type has a row, so no dialog opens. The 2 dialogs counted below are those of the two
    // rounds above, which were not cleared.
    Gifting()->SendGift(Gift("giftBox", "1"), GiftingWorld::FriendNamed("f1"));
    Gifting()->RequestGift(Gift("energy", "5"));
    EXPECT_EQ(world.facebook.Dialogs().size(), 2u) << "the unconfigured gifts were not sent";
}

TEST_F(KSGiftingSystemSendThreads, OnlyTheOutcomeOfItsOwnSendCountsAndEveryOutcomeEndsIt) {
    // Used further down to compare the saved send list as a whole.
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    ASSERT_NE(record, nullptr);
    // Every outcome ends the send: the gift and the selection go with it.
    for (const char* outcome : {"FBSendGiftCancelledNotification", "FBSendGiftFailedNotification",
                                "FBSendGiftSuccessNotification"}) {
        Select({"f1", "f2"});
        Gifting()->SendGift(Gift("coins", "500"));
        // The gift stays current from the send until its outcome; that is how an outcome can be
        // told to belong to this system.
        ASSERT_NE(Gifting()->GetCurrentGift(), nullptr);
        Post(outcome);
        EXPECT_EQ(Gifting()->GetCurrentGift(), nullptr) << outcome;
        EXPECT_EQ(Gifting()->GetSelectedFriends()->count(), 0u) << outcome;
        // Success comes last in the list, so the count must still be 0 after the cancel and the
        // failure, and then 2 for f1 and f2.
        if (std::string(outcome) != "FBSendGiftSuccessNotification") {
            EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 0) << outcome;
            continue;
        }
        EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 2);
        ASSERT_EQ(Notices(1).size(), 1u);
    }

    // Select, send, cancel; then another manager's dialog succeeds: nothing changes.
    Deliver();
    // Starting values, since the success in the loop already left a notice, an analytics record
    // and saved stamps.
    const size_t noticesBefore = Notices(1).size();
    const size_t actionsBefore = SendActions().size();
    const std::string savedBefore = zobrin::ZBRJSONParser::GetJsonString(record->GetGiftSendList());
    center.calls.clear();
    Gifting()->SetDataRefreshHandler(&tile);
    Select({"f3"});
    Gifting()->SendGift(Gift("coins", "500"));
    Post("FBSendGiftCancelledNotification");
    // The cancel cleared the handler and the current gift. With a new tile and f4 selected but
    // nothing sent, the success posted next has no send of this system to belong to.
    Gifting()->SetDataRefreshHandler(&tile);  // the tile of the next send
    Select({"f4"});
    Post("FBSendGiftSuccessNotification");
    // Still the 2 from the loop. A friend without a stamp reads as time 0, which shows that
    // neither the cancelled f3 nor the merely selected f4 was recorded.
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 2);
    EXPECT_EQ(Gifting()->GetGiftBlobData("send", "coins")->GetUserTime("f3"), 0);
    EXPECT_EQ(Gifting()->GetGiftBlobData("send", "coins")->GetUserTime("f4"), 0);
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->GetGiftSendList()), savedBefore);
    EXPECT_EQ(SendActions().size(), actionsBefore);
    EXPECT_TRUE(center.calls.empty());
    EXPECT_TRUE(tile.calls.empty());
    EXPECT_EQ(Gifting()->GetDataRefreshHandler(), &tile) << "another's outcome leaves this system's state";
    // f4 is still selected: an outcome that is not this system's must not empty a choice the
    // player is making.
    EXPECT_EQ(Gifting()->GetSelectedFriends()->count(), 1u);

    // The next send of its own counts as before, and no notice went to f3 or f4.
    Select({"f5"});
    Gifting()->SendGift(Gift("coins", "500"));
    Post("FBSendGiftSuccessNotification");
    // The earlier 2 plus f5 make 3.
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 3);
    std::vector<Json::Value> notices = Notices(noticesBefore + 1);
    // An exact size, so a notice for f3 or f4 that had arrived by now would show as a surplus.
    ASSERT_EQ(notices.size(), noticesBefore + 1);
    EXPECT_EQ(notices.back()["recieverIds"], zbrtest::ParseJsonText(R"(["Lorvane_f5"])"));
}

TEST_F(KSGiftingSystemSendThreads, ARequestCountsOncePerFriend) {
    Select({"f1", "f2"});
    Gifting()->RequestGift(Gift("coins", "500"));
    auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "request");
    EXPECT_EQ(dialogs[0].title, "Coins, please");
    EXPECT_EQ(dialogs[0].message, "Ann asks for 500 coins");
    // Unlike a send, a request is not ended by a failure or a cancel here: the gift and both
    // friends stay, so the success posted afterwards still counts 2. Neither of the first two
    // outcomes adds to the count.
    Post("FBRequestGiftFailedNotification");
    Post("FBRequestGiftCancelledNotification");
    EXPECT_EQ(Gifting()->GetRequestCountForGift("coins", "500"), 0);
    Post("FBRequestGiftSuccessNotification");
    EXPECT_EQ(Gifting()->GetRequestCountForGift("coins", "500"), 2);
    EXPECT_EQ(Gifting()->GetSelectedFriends()->count(), 0u);
    // Asking for a collectible stamps the friend in its send record.
    Select({"f3"});
    Gifting()->RequestGift(Gift("collectibles", "c8"));
    Post("FBRequestGiftSuccessNotification");
    // As with a sent collectible, the record is found under the value, c8.
    EXPECT_EQ(Gifting()->GetGiftBlobData("send", "c8")->GetUserTime("f3"), GiftingWorld::kNow);
}

TEST_F(KSGiftingSystemSendThreads, WithoutATokenTheSendCountsButNoNoticeGoes) {
    Manager()->setPlatformAPIToken("");
    Select({"f1"});
    Gifting()->SendGift(Gift("coins", "500"));
    Post("FBSendGiftSuccessNotification");
    // The count and the center's refresh do not depend on the notice, so the player's send is
    // complete without it.
    EXPECT_EQ(Gifting()->GetSendCountForGift("coins", "500"), 1);
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
    // Comes before the search for notices, so that work still waiting has its chance to show up
    // there.
    Deliver();
    for (const Json::Value& request : server.Requests())
        EXPECT_NE(request["path"].asString(), "/giftingNotifierLp");
}

TEST_F(KSGiftingSystemSendThreads, TheNoticeCarriesTheCurrentTokenWhichNoLogShows) {
    // Registered at start-up without a token, sent after it arrived.
    Manager()->setPlatformAPIToken("");
    // Initialising before the token is set makes the test fail if the token were remembered from
    // start-up instead of being read when the notice is sent.
    Gifting()->InitManager();
    Manager()->setPlatformAPIToken(kToken);
    // Must exist before the send, so that the lines logged while the notice is built and sent are
    // captured too.
    engine::hosttest::LogCapture log;
    // Quotes, a percent sign and slashes would damage a body or path put together as plain text;
    // the name has to come back unchanged after parsing.
    world.facebook.state().userName = "Al \"50%\" /../x";
    Select({"f1"});
    Gifting()->SendGift(Gift("coins", "500"));
    Post("FBSendGiftSuccessNotification");
    std::vector<Json::Value> notices = Notices(1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["senderName"].asString(), "Al \"50%\" /../x") << "outside text arrives verbatim";
    // Headers are searched as text, so the check does not depend on how the server stores a
    // header's name and value.
    bool bearer = false;
    for (const Json::Value& request : server.Requests())
        if (request["path"].asString() == "/giftingNotifierLp")
            for (const Json::Value& header : request["headers"])
                if (header.toStyledString().find(std::string("Bearer ") + kToken) != std::string::npos)
                    bearer = true;
    EXPECT_TRUE(bearer);
    // Done before the log is read, so lines written by work still waiting are searched as well.
    Deliver();
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

}  // namespace
