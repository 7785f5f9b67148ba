// The gifting system's friends and pending app requests: loading, expiry and
// deletion on Facebook, the gift center's queries and hooks, and dropping
// what was loaded for a player who is no longer the one playing.
#include "gifting/KSGiftingSystem.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kestova::KSGiftingSystem;
using zbrtest::GiftingWorld;

// Tests set up what Facebook would answer in world, post the notifications the gifting system
// listens to, then read the result back from the system's getters, the recorded Facebook calls and
// the gift center's call list. SetUp installs the world and its friends but loads nothing, so a
// test can still change friends, requests or the clock before it calls InitManagerFromKSGame or
// Start.
class KSGiftingSystemRequestsTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        delegate = InstallDelegate();
        world.Install();
        world.AddFriends(3);
    }
    void TearDown() override {
        // The system holds the address of center, a member of this fixture, so it must let go of
        // it before the fixture is destroyed.
        Gifting()->UnSetUIRefreshHandler();
        HubTest::TearDown();
    }
    static KSGiftingSystem* Gifting() { return GiftingWorld::Gifting(); }
    // Ids come in the iteration order of GetAppRequests, and tests compare them with an ordered
    // vector, so expected lists have to follow that order.
    static std::vector<std::string> Pending() {
        std::vector<std::string> ids;
        for (const auto& entry : Gifting()->GetAppRequests()) ids.push_back(entry.first);
        return ids;
    }
    // Counts from the moment SetUp installed the delegate, so a test takes the number beforehand
    // and checks the difference.
    size_t GiftUpdates() const {
        return std::count(delegate->events.begin(), delegate->events.end(), "GIFT_UPDATE");
    }
    // Delivers what is queued before returning, so the line after a Post can already check its
    // effects.
    static void Post(const char* name) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    zbrtest::RecordingDelegate* delegate = nullptr;
    GiftingWorld world;
    zbrtest::RecordingGiftCenter center;
};

TEST_F(KSGiftingSystemRequestsTest, ALoadKeepsClaimableRequestsAndDeletesExpiredOnes) {
    // The device clock held still: the request at exactly a week sits on the
    // boundary, so a second passing before the check would expire it.
    zobrin::ZBRClock::SetSource([] { return int64_t{1'000'000}; });
    world.SetNow(GiftingWorld::kNow);
    world.AddSentGift("r1", "f1", "coins", "100");
    world.AddSentGift("r2", "f2", "coins", "100", GiftingWorld::kNow - 604801);  // a week and a second ago
    world.AddSentGift("r3", "f3", "energy", "5", GiftingWorld::kNow - 604800);   // exactly a week: still fine
    world.AddAskedGift("r4", "f1", "coins", "100");
    // One second old against an allowed age of 0, so it is expired although it is far younger than
    // r1's week.
    world.AddSentGift("r5", "f1", "giftBox", "1", GiftingWorld::kNow - 1);     // no row: expiry 0
    world.facebook.state().requests.push_back({"r6", "m", "{}", "not json"});  // no sender: not listed
    Gifting()->InitManagerFromKSGame();
    Gifting()->SetUIRefreshHandler(&center);
    // Clearing here, after the first load, leaves in Deletions just what the posted load asks for.
    jni::hosttest::clearRecordedCalls();
    const size_t updates = GiftUpdates();
    Post("FBAppRequestsLoadedNotification");

    EXPECT_EQ(Pending(), (std::vector<std::string>{"r1", "r3", "r4"}));
    std::vector<std::string> deleted = world.facebook.Deletions();
    // The order in which expired requests are deleted is no part of the check.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"r2", "r5"}));
    EXPECT_EQ(center.calls, std::vector<std::string>{"refresh"});
    EXPECT_EQ(GiftUpdates(), updates + 1);

    // Of the three left, r1 and r3 were sent and r4 was asked for, which gives 2 and 1; narrowing
    // to energy leaves r3.
    EXPECT_EQ(Gifting()->GetAppRequestCountFor("send"), 2);
    EXPECT_EQ(Gifting()->GetAppRequestCountFor("request"), 1);
    EXPECT_EQ(Gifting()->GetAppRequestCountFor("send", "energy"), 1);
    std::map<std::string, kestova::FBAppRequestDetailsVO*> asked;
    Gifting()->GetAppRequestsFor(asked, "request");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.begin()->first, "r4");
    // A pending id reports false, while r2, dropped as expired, reports true.
    EXPECT_FALSE(Gifting()->GetAppRequestClaimStatus("r1"));
    EXPECT_TRUE(Gifting()->GetAppRequestClaimStatus("r2"));

    // A failed load rebuilds from what the facade holds, and also ends in a refresh.
    Post("FBAppRequestsFailedNotification");
    EXPECT_EQ(Pending(), (std::vector<std::string>{"r1", "r3", "r4"}));
    EXPECT_EQ(GiftUpdates(), updates + 2);
}

TEST_F(KSGiftingSystemRequestsTest, DeletingAnIdNotPendingAsksNothingOfFacebook) {
    world.AddSentGift("r1", "f1", "coins", "100");
    world.Start();
    // Start loads r1; what that asked of Facebook must not show in the deletions checked below.
    jni::hosttest::clearRecordedCalls();
    Gifting()->DeleteAppRequest("nope");
    EXPECT_TRUE(world.facebook.Deletions().empty());
    Gifting()->DeleteAppRequest("r1");
    EXPECT_EQ(world.facebook.Deletions(), std::vector<std::string>{"r1"});
    // The entry is gone as soon as the call returns, with no outcome posted for the deletion.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(KSGiftingSystemRequestsTest, FriendsAreKeptByIdAndOnlyGrow) {
    Gifting()->InitManagerFromKSGame();
    EXPECT_EQ(Gifting()->GetFriends().size(), 3u);
    // The new list leaves out f2 and f3, yet they stay: 3 known friends, f1 replaced under its id
    // and f9 added make 4.
    world.facebook.state().friends = {{"f1", "Renamed"}, {"f9", "New"}};
    Post("FBFriendsDataReceivedNotification");
    EXPECT_EQ(Gifting()->GetFriends().size(), 4u);
    EXPECT_EQ(GiftingWorld::FriendNamed("f1")->name, "Renamed");
    // An empty list together with a failed fetch must not wipe the friends already known.
    world.facebook.state().friends.clear();
    Post("FBFriendsDataFailedNotification");
    EXPECT_EQ(Gifting()->GetFriends().size(), 4u);
}

// A friend read again unchanged keeps the record (and everything that holds
// it sees the same friend); a renamed one gets a new record under its id.
TEST_F(KSGiftingSystemRequestsTest, FriendsReadAgainKeepTheirRecordUnlessRenamed) {
    Gifting()->InitManagerFromKSGame();
    // Without a reference, auto copies the container, so the reload below cannot change this
    // snapshot. Its values are pointers, which lets the test compare records by identity later.
    const auto before = Gifting()->GetFriends();
    ASSERT_EQ(before.size(), 3u);
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& entry : before) listed.emplace_back(entry.first, entry.second->name);
    // The Facebook list is refilled in the order of listed, so friends[0] and listed[0] are the
    // same friend, the one renamed below.
    world.facebook.state().friends.clear();
    for (const auto& friendEntry : listed)
        world.facebook.state().friends.push_back({friendEntry.first, friendEntry.second});
    world.facebook.state().friends[0].name += " Renamed";
    Post("FBFriendsDataReceivedNotification");
    const auto after = Gifting()->GetFriends();
    ASSERT_EQ(after.size(), 3u);
    for (const auto& entry : after) {
        const bool renamed = entry.first == listed[0].first;
        // Holds in both directions: the two unchanged friends must keep the same pointer, and the
        // renamed one must have a different one.
        EXPECT_EQ(entry.second == before.at(entry.first), !renamed) << entry.first;
        EXPECT_EQ(entry.second->id, entry.first);
    }
    EXPECT_EQ(after.at(listed[0].first)->name, listed[0].second + " Renamed");
}

TEST_F(KSGiftingSystemRequestsTest, AnotherPlayerFindsNothingOfTheLastOne) {
    // Each row changes the session in one way and says whether requests, friends and selection
    // must go together. The same login notification appears twice with opposite results, the
    // difference being the user id Facebook reports.
    const struct {
        const char* what;
        std::function<void()> change;
        bool dropped;
    } cases[] = {
        {"a logout", [] { Post("FBSessionLogoutSuccess"); }, true},
        {"another Facebook user",
         [this] {
             // The id has to change before the post, since the login is handled inside Post.
             world.facebook.state().sessionUserId = "fb-other";
             Post("FBSessionLoginSuccess");
         },
         true},
        {"the same user again", [] { Post("FBSessionLoginSuccess"); }, false},
        {"a new loading",
         [this] {
             world.facebook.state().friendsPermission = false;  // nothing is fetched anew
             Gifting()->InitManagerFromKSGame();
             world.facebook.state().friendsPermission = true;
         },
         true},
    };
    for (const auto& c : cases) {
        // The second row leaves another user id behind and each round adds r1 again, so both are
        // put back before Start loads for the same player as before.
        world.facebook.state().sessionUserId = "fb-self";
        world.facebook.state().requests.clear();
        world.AddSentGift("r1", "f1", "coins", "100");
        world.Start();
        // Needs the friends Start has just loaded; it gives the round a selection that can be
        // lost.
        Gifting()->AddToSelectedFriendList(GiftingWorld::FriendNamed("f2"));
        Gifting()->SetUIRefreshHandler(&center);
        center.calls.clear();
        c.change();
        // Comparing emptiness with dropped also checks the keeping case: for the same user, r1,
        // the friends and the selected f2 must all still be there.
        EXPECT_EQ(Pending().empty(), c.dropped) << c.what;
        EXPECT_EQ(Gifting()->GetFriends().empty(), c.dropped) << c.what;
        EXPECT_EQ(Gifting()->GetSelectedFriends()->count() == 0, c.dropped) << c.what;
        Gifting()->UnSetUIRefreshHandler();
    }
}

TEST_F(KSGiftingSystemRequestsTest, SessionChangesReloadTheOpenTab) {
    Gifting()->InitManagerFromKSGame();
    Gifting()->SetUIRefreshHandler(&center);
    // Taken after the loading, so the check below counts just the two session changes.
    const int refreshes = Gifting()->GetUIRefreshCount();
    Post("FBSessionLoginSuccess");
    Post("FBSessionLogoutSuccess");
    EXPECT_EQ(center.calls, (std::vector<std::string>{"reload", "reload"}));
    EXPECT_EQ(Gifting()->GetUIRefreshCount(), refreshes + 2);
    // RemoveUI tells the gift center but leaves it registered, which is why the survey call right
    // after still reaches it. UnSetUIRefreshHandler is what cuts the connection.
    Gifting()->RemoveUI();
    Gifting()->RefreshAfterSurvey();
    EXPECT_EQ(center.calls, (std::vector<std::string>{"reload", "reload", "remove", "survey"}));
    Gifting()->UnSetUIRefreshHandler();
    Gifting()->RemoveUI();  // no gift center: nothing to tell
    EXPECT_EQ(center.calls.size(), 4u);
}

TEST_F(KSGiftingSystemRequestsTest, AFinishedFacebookLinkOffersItsRewardOnceAndReloads) {
    Gifting()->InitManagerFromKSGame();
    Gifting()->SetUIRefreshHandler(&center);
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // A link that did not succeed must neither set the reward flag nor touch the gift center.
    Gifting()->UpdateUIAfterFetchingData("CustomUpdateSocialLogin", false, nullptr);
    EXPECT_FALSE(settings->getBool(KSGiftingSystem::kFbSyncRewardKey, false));
    EXPECT_TRUE(center.calls.empty());
    Gifting()->UpdateUIAfterFetchingData("CustomUpdateSocialLogin", true, nullptr);
    EXPECT_TRUE(settings->getBool(KSGiftingSystem::kFbSyncRewardKey, false));
    EXPECT_EQ(center.calls, std::vector<std::string>{"reload"});
}

TEST_F(KSGiftingSystemRequestsTest, AskingForRequestsAsksForFriendsOnlyWithoutThePermission) {
    Gifting()->InitManagerFromKSGame();
    // Friends are fetched in one combination: asked for while the permission is missing. The
    // requests themselves are loaded in all three.
    const struct {
        bool alsoFriends;
        bool permission;
        size_t friendFetches;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        world.facebook.state().friendsPermission = c.permission;
        // Emptied each round, so the counts below belong to a single UpdateAppRequests call.
        jni::hosttest::clearRecordedCalls();
        Gifting()->UpdateAppRequests(c.alsoFriends);
        EXPECT_EQ(world.facebook.RequestLoads(), 1u);
        EXPECT_EQ(world.facebook.FriendFetches(), c.friendFetches) << c.alsoFriends << c.permission;
        // The list records the flag as passed in, so the second row ends in true although no
        // friends were fetched.
        EXPECT_EQ(Gifting()->GetAppRequestFetches().back(), c.alsoFriends);
    }
}

}  // namespace
