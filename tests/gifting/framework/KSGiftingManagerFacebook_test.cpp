// The framework gifting manager's Facebook side through the Java stand-in:
// received gifts and requests one per sender, sends, gift-backs, requests and
// invitations with the lists and notifications they leave, the friend lists
// and their containment rule, and an account change dropping what was
// received or pending for the last account.
#include "gifting/framework/KSGiftingManager.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "gifting/framework/KSGiftingLoadingScreen.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using kestova::KSFacebookEvents;
using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingManager;
using Strings = std::vector<std::string>;
// Taken from the world, so the stamps the tests expect and the server time they run under come
// from one constant.
constexpr int64_t kNow = FrameworkGiftingWorld::kNow;

// The manager is a singleton made by the first GetInstance() of a test, not by SetUp(). Whatever a
// test adds to the world before that call is already there when the manager looks for it during
// creation.
class KSGiftingManagerFacebookTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The device clock held still: a second passing between a send and
        // its check would move the stamps the sent lists carry.
        zobrin::ZBRClock::SetSource([] { return int64_t{1'000'000}; });
        InstallDelegate();
        world.Install();
    }
    // The world is finished while the base fixture is still up, the reverse of the order in
    // SetUp().
    void TearDown() override {
        FrameworkGiftingWorld::Finish();
        HubTest::TearDown();
    }
    static KSGiftingManager* M() { return KSGiftingManager::GetInstance(); }
    static std::string Sent(const std::string& id) { return id + "_" + std::to_string(kNow); }
    // Takes over the caller's reference: the texts are copied out and then the list is released.
    // Use it only for lists that the manager builds for the caller, such as the friend lists.
    // Lists the manager keeps, such as getGiftArray(), are read with Texts() alone, since a
    // release here would take away the manager's own reference.
    static Strings Ids(engine::Array* list, const char* key) {
        Strings ids = FrameworkGiftingWorld::Texts(list, key);
        list->release();
        return ids;
    }
    // The manager made, its first app-request load answered.
    void Start() {
        M();
        FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        // Forgets the load made at creation, so that later counts of loads, dialogs and deletions
        // start from zero.
        jni::hosttest::clearRecordedCalls();
    }
    FrameworkGiftingWorld world;
};

// Duplicates are judged by sender within one list. Of f1's two gifts, g1 is listed and g2 is
// deleted, while f1's request q1 stays because it belongs to the other list. The "recommend" entry
// x1 appears in neither list and is not deleted.
TEST_F(KSGiftingManagerFacebookTest, ReceivedRequestsAndGiftsAreListedOncePerSender) {
    world.AddAppRequest("g1", "f1", "send");
    world.AddAppRequest("g2", "f1", "send");     // a second gift of the same sender
    world.AddAppRequest("q1", "f1", "request");  // its request is another list
    world.AddAppRequest("q2", "f2", "request");
    world.AddAppRequest("x1", "f3", "recommend");
    // Pushed by hand because its data must fail to parse. The entries after and before it still
    // have to be handled as usual.
    world.facebook.state().requests.push_back(
        zbrtest::FacebookGiftingKit::FromFriend("bad", "f4", "not json"));
    // Caught from before creation, so the count of 1 further down also shows that creation alone
    // announces no update.
    zbrtest::NotificationCatcher updated(KSGiftingManager::GIFTING_DATA_UPDATED);
    M();
    EXPECT_EQ(world.facebook.RequestLoads(), 1u) << "a Facebook session fetches the app requests at creation";
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
    EXPECT_EQ(FrameworkGiftingWorld::Texts(M()->getGiftArray(), "request_id"), Strings{"g1"});
    EXPECT_EQ(FrameworkGiftingWorld::Texts(M()->getRequestsArray(), "request_id"), (Strings{"q1", "q2"}));
    EXPECT_EQ(world.facebook.Deletions(), Strings{"g2"}) << "only the later duplicate goes; bad data stays";
    EXPECT_EQ(updated.Count(), 1u);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsFailedNotification());
    EXPECT_EQ(updated.Count(), 2u) << "a failed load rebuilds the lists too";
}

// Follows one gift-back through its whole life: dialog, recorded entries, deletion of the answered
// request, and the fetch that comes only after the deletion is confirmed.
TEST_F(KSGiftingManagerFacebookTest, SendRecordsTheFriendsAndDeletesTheAnsweredRequest) {
    world.AddAppRequest("q1", "f9", "request", "Requester");
    Start();
    zbrtest::NotificationCatcher sent(KSGiftingManager::GIFT_SEND_SUCCESS);
    zbrtest::NotificationCatcher status(KSGiftingManager::GB_REQUEST_STATUS_UPDATED);
    // Kept in a variable because SendGift() changes the array it is given: two ids go in, and f9,
    // the sender of q1, makes it three.
    engine::Array* friends = FrameworkGiftingWorld::Ids({"f1", "f2"});
    M()->SendGift(friends, dynamic_cast<engine::Dictionary*>(M()->getRequestsArray()->objectAtIndex(0)));
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].title, "sendTitle");
    EXPECT_EQ(dialogs[0].message, "sendMessage");
    EXPECT_EQ(dialogs[0].ids, (Strings{"f1", "f2", "f9"})) << "the requester is added to the caller's array";
    EXPECT_EQ(friends->count(), 3u);

    // This answer turns the pending ids into stamped entries of the sent list; a failed or
    // cancelled dialog writes none.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_EQ(world.UserList("sent"), (Strings{Sent("f1"), Sent("f2"), Sent("f9")}));
    // Three entries against a limit of 10 leave 7, so the requester counts like any chosen friend.
    EXPECT_EQ(M()->getGiftsLeftForUser(), 7);
    EXPECT_EQ(world.facebook.Deletions(), Strings{"q1"});
    // One deletion is still unanswered. The manager holds the fetch back until its answer arrives.
    EXPECT_EQ(M()->GetPendingDeleteCount(), 1);
    EXPECT_EQ(world.facebook.RequestLoads(), 0u) << "the deletion's answer fetches the requests";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBDeleteAppRequestSuccessNotification());
    EXPECT_EQ(world.facebook.RequestLoads(), 1u);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
    EXPECT_EQ(M()->getRequestsArray()->count(), 0u);
    // One notification of each kind for the whole send, although it went to three friends and was
    // followed by a deletion and a reload.
    EXPECT_EQ(sent.Count(), 1u);
    EXPECT_EQ(status.Count(), 1u);
}

// The count left is the limit minus the entries in the list, whether or not the send was recorded.
// With one old entry, "0" records nothing and gives 0 - 1 = -1; "-1" means no limit, records both
// and gives -1 - 3 = -4; "-2" records nothing and gives -2 - 1 = -3; "3" records both and gives 3
// - 3 = 0.
TEST_F(KSGiftingManagerFacebookTest, SendLimitDecidesWhatIsRecorded) {
    struct Case {
        const char* limit;
        size_t recorded;
        int left;
    };
    const Case cases[] = {{"0", 0, -1}, {"-1", 2, -4}, {"-2", 0, -3}, {"3", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The manager is not finished between the rounds, so a changed limit has to reach it
        // without a new creation.
        world.SetDefaults(std::string(R"({"giftSendLimit": ")") + c.limit + R"("})");
        // Puts the list back to a single entry, since the round before may have added two. Its
        // stamp is the current time, so no cool-down can remove it.
        world.SetUserList("sent", {Sent("old")});
        M()->SendGift(FrameworkGiftingWorld::Ids({"a", "b"}), nullptr);
        FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
        EXPECT_EQ(world.UserList("sent").size(), 1 + c.recorded);
        EXPECT_EQ(M()->getGiftsLeftForUser(), c.left);
    }
}

// Cancelling and failing differ in one point: a cancelled gift-back leaves its request id in the
// deletion queue, a failed one empties the queue. Neither adds a friend to the saved lists.
TEST_F(KSGiftingManagerFacebookTest, FailedAndCancelledDialogsRecordNothing) {
    world.AddAppRequest("q1", "f9", "request");
    Start();
    zbrtest::NotificationCatcher status(KSGiftingManager::GB_REQUEST_STATUS_UPDATED);
    // Borrowed from the manager's list and used for two sends below. The test posts no further
    // load answer in between, as that would rebuild the list.
    engine::Dictionary* request =
        dynamic_cast<engine::Dictionary*>(M()->getRequestsArray()->objectAtIndex(0));

    // A cancelled gift-back keeps its request queued for the next good send.
    M()->SendGift(nullptr, request);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftCancelledNotification());
    EXPECT_EQ(M()->GetRequestIdsToDelete(), Strings{"q1"});
    // The receivers are dropped although the request id is kept, so f9 cannot slip into the record
    // of the next send.
    EXPECT_EQ(M()->GetPendingGiftUserList()->count(), 0u);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
    // This send names no request, so the deletion of q1 that follows can only come from the queue.
    // The sent list gets f1 alone, because f9 was not part of this dialog.
    M()->SendGift(FrameworkGiftingWorld::Ids({"f1"}), nullptr);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_EQ(world.facebook.Deletions(), Strings{"q1"});
    EXPECT_EQ(world.UserList("sent"), Strings{Sent("f1")});

    // A failed send drops the queue.
    M()->SendGift(nullptr, request);
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftFailedNotification());
    EXPECT_TRUE(M()->GetRequestIdsToDelete().empty());

    // A request dialog is tried with both bad endings; after either one the saved request list
    // must still be empty.
    M()->RequestGift(FrameworkGiftingWorld::Ids({"f2"}));
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBRequestGiftFailedNotification());
    M()->RequestGift(FrameworkGiftingWorld::Ids({"f2"}));
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBRequestGiftCancelledNotification());
    EXPECT_TRUE(world.UserList("request").empty());
    EXPECT_EQ(world.UserList("sent"), Strings{Sent("f1")});
    // One status update for each of the five answers posted above, whether the dialog succeeded,
    // failed or was cancelled.
    EXPECT_EQ(status.Count(), 5u);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);
}

TEST_F(KSGiftingManagerFacebookTest, RequestsAndGiftBacksToEveryRequester) {
    Start();
    M()->RequestGift(FrameworkGiftingWorld::Ids({"f1", "f2"}));
    auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "request");
    EXPECT_EQ(dialogs[0].title, "requestTitle");
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBRequestGiftSuccessNotification());
    EXPECT_EQ(world.UserList("request"), (Strings{Sent("f1"), Sent("f2")}));
    // Two entries in the request list against a limit of 10. Requests are counted apart from
    // gifts.
    EXPECT_EQ(M()->getRequestLeftForUser(), 8);
    // Here no deletion is pending, so the fetch follows the success at once, unlike after a
    // gift-back.
    EXPECT_EQ(world.facebook.RequestLoads(), 1u);
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);

    // Dialogs() reads the recorded calls, so without this the earlier request dialog would still
    // be found below.
    jni::hosttest::clearRecordedCalls();
    M()->FulfillAllRequests();
    EXPECT_TRUE(world.facebook.Dialogs().empty()) << "no received request, nothing sent";
    EXPECT_EQ(M()->GetLoadingScreen(), nullptr);

    world.AddAppRequest("q1", "f5", "request");
    world.AddAppRequest("q2", "f6", "request");
    // The manager sees the two new requests only through a load answer; adding them to the world
    // does not touch its lists.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
    M()->FulfillAllRequests();
    dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    // Both requesters share one dialog, so one success answer records both friends and deletes
    // both requests.
    EXPECT_EQ(dialogs[0].ids, (Strings{"f5", "f6"}));
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_EQ(world.facebook.Deletions(), (Strings{"q1", "q2"}));
    EXPECT_EQ(world.UserList("sent"), (Strings{Sent("f5"), Sent("f6")}));
}

TEST_F(KSGiftingManagerFacebookTest, InvitationsAreKeptForTheSessionOnly) {
    world.AddNonPlayingFriend("n1", "Nia");
    world.AddNonPlayingFriend("n2", "Noor");
    world.AddNonPlayingFriend("n3", "Ned");
    Start();
    // The index is the friend's position among the non-playing friends, given as text.
    EXPECT_EQ(Ids(M()->GetInvitableFriendList(), "index"), (Strings{"0", "1", "2"}));
    // Two dialogs are opened before any answer, so the shared loading screen now has two users.
    M()->InviteUser(FrameworkGiftingWorld::Ids({"n1"}));
    M()->InviteUser(FrameworkGiftingWorld::Ids({"n2"}));
    auto invitations = world.Invitations();
    ASSERT_EQ(invitations.size(), 2u);
    EXPECT_EQ(invitations[0].title, "inviteTitle");
    EXPECT_EQ(invitations[0].message, "inviteMessage");
    EXPECT_EQ(invitations[0].ids, Strings{"n1"});
    Json::Value data = zbrtest::ParseJsonText(invitations[0].data);
    EXPECT_EQ(data["action_type"].asString(), "recommend");
    EXPECT_EQ(data["request_time"].asInt64(), kNow);
    // One answer covers both dialogs.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBInviteSuccessNotification());
    EXPECT_EQ(FrameworkGiftingWorld::Texts(M()->GetInvitedUserList()), (Strings{"n1", "n2"}));
    ASSERT_NE(M()->GetLoadingScreen(), nullptr);
    EXPECT_EQ(M()->GetLoadingScreen()->getLoaderCount(), 1) << "...and takes one user off the screen";
    EXPECT_TRUE(world.UserList("invite").empty()) << "invitations are not saved";
    // The count comes from the saved invite list, which stays empty. The two invitations of this
    // session therefore do not lower it.
    EXPECT_EQ(M()->getInvitesLeftForUser(), 10);
    // n1 and n2 are already left out as invited; putting n3 on the deleted list leaves no friend
    // to invite.
    M()->getDeletedInviteUserList()->addObject(zobrin::ZBRString::createWithString("n3"));
    EXPECT_TRUE(Ids(M()->GetInvitableFriendList(), "index").empty());
    // The second dialog never gets an answer of its own, so its hold on the screen is dropped by
    // force.
    M()->RemoveLoadingPopup(true);
}

// An entry of a saved list matches when it contains the id followed by an underscore, wherever
// that occurs. Friend 12 is therefore blocked by an entry for 312, while the digits of a stamp
// cannot match, as no underscore follows them. The gift list leaves out 12 and 78; the request
// list leaves out only 56.
TEST_F(KSGiftingManagerFacebookTest, FriendListsMatchIdsByContainment) {
    for (const char* id : {"12", "34", "56", "78"}) world.AddFriend(id, std::string("name") + id);
    Start();
    world.SetUserList("sent", {Sent("312")});  // "12_" occurs in it
    world.SetUserList("request", {Sent("56")});
    // The deleted list is matched without the underscore, so "78" is found inside "x78x".
    M()->getDeletedRequestUserList()->addObject(zobrin::ZBRString::createWithString("x78x"));
    EXPECT_EQ(Ids(M()->GetGiftEligibleFriendList(), "userID"), (Strings{"34", "56"}));
    engine::Array* eligible = M()->GetGiftEligibleFriendList();
    EXPECT_EQ(FrameworkGiftingWorld::Texts(eligible, "name"), (Strings{"name34", "name56"}));
    eligible->release();
    EXPECT_EQ(Ids(M()->GetRequestableFriendList(), "userID"), (Strings{"12", "34", "78"}))
        << "requests ignore the deleted list";
    EXPECT_FALSE(M()->CanSentGiftToFriend("12", true));
    EXPECT_TRUE(M()->CanSentGiftToFriend("31", true)) << "31 is followed by 2, not by _";
    // With false the answer does not hang on the id given. It is refused first for the sent list,
    // then for the deleted list, and granted only once both are empty.
    EXPECT_FALSE(M()->CanSentGiftToFriend("anyone", false)) << "some friend was sent to";
    world.SetUserList("sent", {});
    EXPECT_FALSE(M()->CanSentGiftToFriend("anyone", false)) << "78 is on the deleted list";
    M()->getDeletedRequestUserList()->removeAllObjects();
    EXPECT_TRUE(M()->CanSentGiftToFriend("anyone", false));
}

// The Java calls behind each friend list, counted on the stand-in: the
// playing friends come over in one call per list whatever their number, and
// each method is looked up once however often the lists are read. The
// non-playing friends' ids have no list call on the Java side: one call each.
TEST_F(KSGiftingManagerFacebookTest, FriendListsCostTheJavaSideOneCallPerListAndOneLookupPerMethod) {
    const char* kClass = zbrtest::FacebookGiftingKit::kClass;
    // Large enough that one call per friend could not be mistaken for one call per list: 6 against
    // 1800.
    constexpr int kFriends = 300;
    for (int i = 0; i < kFriends; ++i) {
        world.AddFriend("p" + std::to_string(i), "Player " + std::to_string(i));
        world.AddNonPlayingFriend("n" + std::to_string(i), "Other " + std::to_string(i));
    }
    Start();
    jni::hosttest::clearRecordedCalls();
    auto calls = [kClass](const char* method) {
        return jni::hosttest::recordedCallsTo(kClass, method).size();
    };
    // Each round reads the playing friends twice, for gifts and for requests, hence 2 x 3 = 6
    // calls. The invitable list is read once a round, hence 3 calls and 3 x 300 = 900 single id
    // calls.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Ids(M()->GetGiftEligibleFriendList(), "userID").size(), static_cast<size_t>(kFriends));
        EXPECT_EQ(Ids(M()->GetRequestableFriendList(), "userID").size(), static_cast<size_t>(kFriends));
        EXPECT_EQ(Ids(M()->GetInvitableFriendList(), "index").size(), static_cast<size_t>(kFriends));
    }
    EXPECT_EQ(calls("GetFriendsData"), 6u);
    EXPECT_EQ(calls("GetFriendsName"), 6u);
    EXPECT_EQ(calls("GetFriendsCount"), 6u);
    EXPECT_EQ(calls("GetInvitableFriends"), 3u);
    EXPECT_EQ(calls("GetNonPlayingFriendsID"), 3u * kFriends);
    for (const char* method : {"GetFriendsData", "GetFriendsName", "GetFriendsCount", "GetInvitableFriends",
                               "GetNonPlayingFriendsID"})
        EXPECT_EQ(jni::hosttest::methodLookups(kClass, method), 1u) << method;
}

TEST_F(KSGiftingManagerFacebookTest, ShortFriendListsAreWalkedNoFurtherThanTheyReach) {
    // Makes the count disagree with the data: it claims five friends while the lists hold two. The
    // walk has to stop at the shorter length instead of reading past the end.
    jni::hosttest::registerStaticMethod(zbrtest::FacebookGiftingKit::kClass, "GetFriendsCount", "()I",
                                        [](const std::vector<jni::Value>&) { return jni::Value(5); });
    world.AddFriend("a", "A");
    world.AddFriend("b", "B");
    Start();
    EXPECT_EQ(Ids(M()->GetGiftEligibleFriendList(), "userID"), (Strings{"a", "b"}));
}

// Checks the batch search against a plain find() over every pair of id and entry. Both ways of
// matching are tried on the same words.
TEST_F(KSGiftingManagerFacebookTest, ContainmentAgreesWithTheWalkOverEveryEntry) {
    // The fixed seed gives the same words on each run, so a failure can be repeated. Plain modulo
    // is used because the standard distributions may differ between libraries.
    std::mt19937 random(42);
    // The length runs from 0 to maxLength, so empty words occur too. An empty id without the
    // underscore is contained in every entry, even an empty one, and with it matches any entry
    // that has an underscore.
    auto word = [&](int maxLength, const char* alphabet) {
        std::string text;
        const int length = static_cast<int>(random() % (maxLength + 1));
        for (int i = 0; i < length; ++i) text += alphabet[random() % strlen(alphabet)];
        return text;
    };
    for (int round = 0; round < 50; ++round) {
        Strings ids, entries;
        // Three digits and short lengths make repeated ids, shared beginnings and overlapping
        // matches frequent. Entries may hold several underscores or none.
        for (int i = 0; i < 30; ++i) ids.push_back(word(4, "123"));
        for (int i = 0; i < 20; ++i) entries.push_back(word(9, "123_"));
        for (bool underscore : {true, false}) {
            std::vector<bool> found = KSGiftingManager::IdsContainedInEntries(ids, entries, underscore);
            for (size_t i = 0; i < ids.size(); ++i) {
                // For id "12", the entry "312_1" matches both ways, but "3121" matches only
                // without the underscore.
                const std::string needle = underscore ? ids[i] + "_" : ids[i];
                bool expected = false;
                for (const std::string& entry : entries)
                    expected = expected || entry.find(needle) != std::string::npos;
                ASSERT_EQ(found[i], expected) << "id '" << ids[i] << "' underscore " << underscore;
            }
        }
    }
}

TEST_F(KSGiftingManagerFacebookTest, AnotherAccountDropsWhatWasReceivedAndPending) {
    world.AddAppRequest("g1", "f1", "send");
    world.AddAppRequest("q1", "f2", "request");
    Start();
    ASSERT_EQ(M()->getGiftArray()->count(), 1u);
    // Leaves a dialog open on purpose: f2 is now pending and q1 waits for deletion, so the account
    // change has something to drop.
    M()->SendGift(nullptr, dynamic_cast<engine::Dictionary*>(M()->getRequestsArray()->objectAtIndex(0)));
    // Closes only the screen; the pending friend and the queued request id stay.
    M()->RemoveLoadingPopup(true);

    // The same account logging in again keeps everything.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSessionLoginSuccess());
    EXPECT_EQ(M()->getGiftArray()->count(), 1u);

    // Both logins post the same notification. What tells them apart is the session's user id,
    // compared with the one the manager knew before.
    world.facebook.state().sessionUserId = "fb-other";
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSessionLoginSuccess());
    EXPECT_EQ(M()->getGiftArray()->count(), 0u);
    EXPECT_EQ(M()->getRequestsArray()->count(), 0u);
    EXPECT_EQ(M()->GetPendingGiftUserList()->count(), 0u);
    EXPECT_TRUE(M()->GetRequestIdsToDelete().empty());
    // The old dialog's late answer records nothing for the new account.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_TRUE(world.UserList("sent").empty());
    EXPECT_TRUE(world.facebook.Deletions().empty());

    FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
    ASSERT_EQ(M()->getGiftArray()->count(), 1u);
    // A logout empties the lists by itself, without waiting for another account to log in.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSessionLogoutSuccess());
    EXPECT_EQ(M()->getGiftArray()->count(), 0u);
}

}  // namespace
