// The framework gifting manager's creation (list expiry under a moved server
// clock, counts, the profile-picture folder and its period), the time stamp
// of a list entry, the shared loading screen's counting, and the gifting-data
// call against the local server with its bounded re-sends and notifications.
#include "gifting/framework/KSGiftingManager.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/framework/KSGiftingLoadingScreen.h"
#include "support/FrameworkGiftingKit.h"
#include "support/GameConfigTestKit.h"
#include "support/HubTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingManager;
constexpr int64_t kNow = FrameworkGiftingWorld::kNow;

// Runs the manager without a Facebook session, so creation fetches no app requests and what it
// does to the saved lists, the counts and the picture folder can be seen alone.
class KSGiftingManagerTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        world.Install();
        // Must be set before the first GetInstance() of a test, because creation looks at the
        // session.
        world.facebook.state().loggedIn = false;
    }
    void TearDown() override {
        FrameworkGiftingWorld::Finish();
        // One test installs a clock that refers to its own local variable, which is gone by now.
        // The source has to be removed before anything asks for the time again.
        zobrin::ZBRClock::SetSource(nullptr);
        HubTest::TearDown();
    }
    static std::string E(const std::string& id, int64_t stamp) { return id + "_" + std::to_string(stamp); }
    FrameworkGiftingWorld world;
};

// Ids may contain underscores themselves, so "a_b_5" gives 5. No underscore, or nothing after it,
// gives 0, and an empty id as in "_7" does not matter.
TEST_F(KSGiftingManagerTest, TimeStampIsTheNumberAfterTheLastUnderscore) {
    const std::pair<const char*, int64_t> cases[] = {
        {"a_b_5", 5}, {"abc", 0}, {"12_1800000000", 1800000000}, {"x_", 0}, {"_7", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(KSGiftingManager::GetTimeStampFromBlobId(c.first), c.second) << c.first;
}

// Expiry runs during creation, so the lists are filled under a first manager and a second one is
// made to work on them. The age is the server time minus the entry's stamp, and an entry goes only
// when its age is greater than the cool-down.
TEST_F(KSGiftingManagerTest, CreationExpiresEntriesByTheirOwnAgeAndSetsTheCounts) {
    // The device clock held still: the entry at exactly the cool-down sits on
    // the boundary, so a second passing before the check would expire it.
    zobrin::ZBRClock::SetSource([] { return int64_t{1'000'000}; });
    world.SetNow(kNow);
    world.SetDefaults(R"({"giftSendLimit": "10", "giftRequestLimit": "4", "giftInviteLimit": "-1",
                          "sentGiftingCooldown": "3600", "requestGiftingCooldown": "0"})");
    // Built before the manager exists: the record's own lists.
    KSGiftingManager::GetInstance();
    // With a cool-down of 3600, a is exactly 3600 old and stays, while b at 3601 and c at 3602 go.
    // "nostamp" reads as stamp 0, which makes it as old as the clock itself, so it goes too. That
    // puts three expired entries in a row.
    world.SetUserList(
        "sent", {E("a", kNow - 3600), E("b", kNow - 3601), "nostamp", E("c", kNow - 3602), E("d", kNow)});
    // The cool-down given is 0, yet r1 at 86400 seconds stays and r2 at 86401 goes.
    world.SetUserList("request", {E("r1", kNow - 86400), E("r2", kNow - 86401)});
    // Stamp 0 would be past any cool-down, so these two show that the invite list is not walked
    // for expiry.
    world.SetUserList("invite", {E("i1", 0), E("i2", 0)});
    FrameworkGiftingWorld::Finish();

    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    // Stays at exactly the cool-down, goes one second after; two expired
    // neighbours both go (the walk does not skip the one moved up).
    EXPECT_EQ(world.UserList("sent"), (std::vector<std::string>{E("a", kNow - 3600), E("d", kNow)}));
    EXPECT_EQ(world.UserList("request"), std::vector<std::string>{E("r1", kNow - 86400)})
        << "a cool-down of 0 counts as a day";
    EXPECT_EQ(world.UserList("invite").size(), 2u) << "invitations never expire";
    // Counts are taken after the expiry: 10 - 2 = 8 gifts, 4 - 1 = 3 requests and -1 - 2 = -3
    // invitations.
    EXPECT_EQ(manager->getGiftsLeftForUser(), 8);
    EXPECT_EQ(manager->getRequestLeftForUser(), 3);
    EXPECT_EQ(manager->getInvitesLeftForUser(), -3) << "no limit gives a negative count";
    // The collect count and the bot flag stay at 0 and false here, as no gifting data has come
    // from the server.
    EXPECT_EQ(manager->getCollectsLeftForUser(), 0);
    EXPECT_FALSE(manager->getIsBotCollectible());
    EXPECT_EQ(manager->getGiftLabelFont(), "GothamMedium_50");
    EXPECT_FLOAT_EQ(manager->getGiftMessageFontScale(), 0.75f);
    EXPECT_EQ(world.facebook.RequestLoads(), 0u) << "no Facebook session, no app requests";
}

// A defaults text that cannot be read still leaves a defaults object behind, with limits of 0.
// Callers may use it without a null check, and 0 - 0 entries gives 0 gifts left.
TEST_F(KSGiftingManagerTest, MissingListsAndSheetGiveEmptyListsAndZeroLimits) {
    world.SetDefaults("not a row");
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    ASSERT_NE(manager->getGiftingDefaultsVO(), nullptr);
    EXPECT_EQ(manager->getGiftsLeftForUser(), 0);
    EXPECT_TRUE(world.UserList("sent").empty());
    EXPECT_TRUE(world.UserList("request").empty());
}

// The folder is checked only at creation, so each step moves the clock, finishes the manager and
// makes a new one. A picture file inside tells whether the folder was emptied, as the folder
// itself exists either way.
TEST_F(KSGiftingManagerTest, ProfilePictureFolderIsResetAfterItsPeriod) {
    int64_t device = 1'000'000;
    // Captured by reference, so adding to device later moves the manager's clock as well.
    zobrin::ZBRClock::SetSource([&device] { return device; });
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const std::string folder =
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/GiftingProfilePics");
    const std::string picture = folder + "/12.png";
    // The ASSERT leaves only this lambda, not the test. A file that could not be written would
    // show up in the checks that follow.
    auto writePicture = [&] {
        FILE* file = fopen(picture.c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs("png", file);
        fclose(file);
    };

    // No folder: the time is stored and the folder made.
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    // The manager's path ends in a slash, so a file name can be added to it directly.
    EXPECT_EQ(manager->GetGiftingProfilePicDir(), folder + "/");
    EXPECT_TRUE(zobrin::ZBRFileSaverAdapter::FileExistAtPath(folder));
    EXPECT_EQ(settings->getLongLong(KSGiftingManager::GIFT_PROFILEPIC_CLEAR_TIME, 0), device);
    writePicture();

    struct Case {
        int64_t advance;
        bool cleared;
    };
    // The advances add up. One short of the period keeps the picture, one more reaches it exactly
    // and clears, and the last 10 are counted from the new stored time and keep it again.
    const Case cases[] = {
        {KSGiftingManager::GIFT_PROFILEPIC_CLEAR_DURATION - 1, false}, {1, true}, {10, false}};
    int64_t stored = device;
    for (const Case& c : cases) {
        device += c.advance;
        FrameworkGiftingWorld::Finish();
        KSGiftingManager::GetInstance();
        EXPECT_EQ(zobrin::ZBRFileSaverAdapter::FileExistAtPath(picture), !c.cleared) << c.advance;
        EXPECT_TRUE(zobrin::ZBRFileSaverAdapter::FileExistAtPath(folder));
        // The stored time moves only when the folder is cleared. If each start renewed it, a
        // player who starts often would never reach the end of the period.
        if (c.cleared) stored = device;
        EXPECT_EQ(settings->getLongLong(KSGiftingManager::GIFT_PROFILEPIC_CLEAR_TIME, 0), stored);
        // The clearing took the picture, so the next round needs a new one to look for.
        if (c.cleared) writePicture();
    }

    // A folder without a stored time is cleared at once.
    settings->RemoveObjectForKey(KSGiftingManager::GIFT_PROFILEPIC_CLEAR_TIME);
    FrameworkGiftingWorld::Finish();
    KSGiftingManager::GetInstance();
    EXPECT_FALSE(zobrin::ZBRFileSaverAdapter::FileExistAtPath(picture));
    EXPECT_EQ(settings->getLongLong(KSGiftingManager::GIFT_PROFILEPIC_CLEAR_TIME, 0), device);
}

// The screen counts its users: each ShowLoadingPopup() adds one, each unforced removal takes one
// off, and the screen closes when the count reaches 0.
TEST_F(KSGiftingManagerTest, LoadingScreenServesOverlappingOperations) {
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    manager->ShowLoadingPopup();
    zobrin::KSGiftingLoadingScreen* screen = manager->GetLoadingScreen();
    ASSERT_NE(screen, nullptr);
    // Our own reference keeps the screen readable after the manager has let go of it, for the
    // checks on its closing state below.
    screen->retain();
    manager->ShowLoadingPopup();
    EXPECT_EQ(manager->GetLoadingScreen(), screen) << "one screen for both";
    EXPECT_EQ(screen->getLoaderCount(), 2);
    manager->RemoveLoadingPopup(false);
    EXPECT_EQ(manager->GetLoadingScreen(), screen);
    EXPECT_FALSE(screen->getExitingPopUp() || screen->getExited());
    manager->RemoveLoadingPopup(false);
    EXPECT_EQ(manager->GetLoadingScreen(), nullptr);
    // The manager forgets the screen at once, while the screen may still be on its way out, so
    // either state is accepted.
    EXPECT_TRUE(screen->getExitingPopUp() || screen->getExited());
    manager->RemoveLoadingPopup(false);  // none held: nothing happens
    screen->release();

    manager->ShowLoadingPopup();
    manager->ShowLoadingPopup();
    manager->ShowLoadingPopup();
    manager->RemoveLoadingPopup(true);
    EXPECT_EQ(manager->GetLoadingScreen(), nullptr) << "a forced removal closes at any count";
    // Gives the closing screens some frames to finish before the fixture is taken down.
    for (int i = 0; i < 20; ++i) Frame();
}

// ---- The gifting data against the local server ----------------------------------------------------

class KSGiftingManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        // The blob id has to be set before the call goes out, as it is the first parameter the
        // server receives.
        Users()->SetBlobID("Lorvane_1000001");
        world.Install();
        world.facebook.state().loggedIn = false;
    }
    void TearDown() override {
        FrameworkGiftingWorld::Finish();
        GameConfigTest::TearDown();
    }
    FrameworkGiftingWorld world;
};

TEST_F(KSGiftingManagerThreads, GiftingDataSetsTheCountsAndKeepsTheNames) {
    zbrtest::NotificationCatcher success(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_SUCCESS);
    // An empty action changes nothing in the server's usual answer, which here reports no gift
    // collected and the bot's gift still open.
    ScriptNext("Gifting.getGiftData", Json::Value(Json::objectValue));
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    // InitManager() sends the gifting-data call itself, besides storing the six names; the test
    // makes no call of its own until the second part.
    manager->InitManager("base", "cell", "send", "collect", "inbox", "loading");
    EXPECT_EQ(manager->getPopupBaseName(), "base");
    EXPECT_EQ(manager->getPlayerCellName(), "cell");
    EXPECT_EQ(manager->getPopupSendName(), "send");
    EXPECT_EQ(manager->getPopupCollectName(), "collect");
    EXPECT_EQ(manager->getPopupInboxName(), "inbox");
    EXPECT_EQ(manager->getLoadingName(), "loading");
    Deliver();
    ASSERT_EQ(success.Count(), 1u);
    std::vector<Json::Value> calls = ParamsOf("Gifting.getGiftData");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(calls[0][1].asString(), kPlatform);
    EXPECT_EQ(calls[0][2].asString(), kGameVersion);
    EXPECT_EQ(manager->getNumberOfGiftCollected(), 0);
    EXPECT_EQ(manager->getCollectsLeftForUser(), 5);
    EXPECT_TRUE(manager->getIsBotCollectible()) << "the day's gift is still to be had";
    ASSERT_NE(manager->getGiftingDataDic(), nullptr);
    // The pointers are compared: the notification carries the manager's own dictionary, not a
    // copy.
    EXPECT_EQ(success.ObjectAt(0), manager->getGiftingDataDic());

    // More collected than the limit: none left, never below 0.
    Json::Value action;
    // With a collect limit of 5 this would be 5 - 7 = -2, but the count stops at 0. The gift and
    // invitation counts have no such floor.
    action["gift_collected"] = 7;
    action["bot_collectable"] = false;
    ScriptNext("Gifting.getGiftData", action);
    manager->GetGiftingDataFromServer(false);
    Deliver();
    EXPECT_EQ(manager->getNumberOfGiftCollected(), 7);
    EXPECT_EQ(manager->getCollectsLeftForUser(), 0);
    EXPECT_FALSE(manager->getIsBotCollectible());
}

// Each kind of bad reply leads to the same path: one call, two re-sends, then a single failure
// notification.
TEST_F(KSGiftingManagerThreads, FailuresAreSentAgainAtMostTwiceThenReported) {
    struct Case {
        const char* name;
        Json::Value action;
    };
    Json::Value rpcError;
    rpcError["rpc_error"]["code"] = -32000;
    rpcError["rpc_error"]["message"] = "down";
    Json::Value badHash;
    badHash["bad_hash"] = true;
    Json::Value noData;
    // The reply is well formed and carries a good status, but holds no gifting data. It counts as
    // an arrival and as a failure, so three replies give three success notifications and still one
    // failure.
    noData["result"]["status"] = "200";
    const Case cases[] = {{"server error", rpcError}, {"bad hash", badHash}, {"reply without data", noData}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the rule and the recorded calls of the round before, so the count of 3 below
        // belongs to this round alone.
        server.Reset();
        Json::Value rule;
        rule["match"]["kvcall"] = "Gifting.getGiftData";
        rule["action"] = c.action;
        // With -1 the rule keeps applying, so the re-sends meet the same bad reply. The last part
        // uses 1, which spoils only the first call.
        rule["times"] = -1;
        ASSERT_TRUE(server.Script(rule));
        zbrtest::NotificationCatcher failed(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_FAILED);
        zbrtest::NotificationCatcher success(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_SUCCESS);
        KSGiftingManager::GetInstance()->GetGiftingDataFromServer(false);
        Deliver();
        EXPECT_EQ(ParamsOf("Gifting.getGiftData").size(), 3u) << "the call and two re-sends";
        EXPECT_EQ(failed.Count(), 1u);
        EXPECT_EQ(success.Count(), c.action.isMember("result") ? 3u : 0u)
            << "a reply without data still tells of its arrival";
        // The marker has to be back at 0, or the next call would start with fewer re-sends. The
        // later rounds use the same manager and rely on this.
        EXPECT_EQ(KSGiftingManager::GetInstance()->GetRetryMarker(), 0);
    }

    // A failure and then an answer: one re-send, no failure reported.
    server.Reset();
    Json::Value once;
    once["match"]["kvcall"] = "Gifting.getGiftData";
    once["action"] = rpcError;
    once["times"] = 1;
    ASSERT_TRUE(server.Script(once));
    zbrtest::NotificationCatcher failed(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_FAILED);
    KSGiftingManager::GetInstance()->GetGiftingDataFromServer(false);
    Deliver();
    // The first call meets the scripted error, the re-send gets the usual answer, and the chain
    // stops there with the counts filled in.
    EXPECT_EQ(ParamsOf("Gifting.getGiftData").size(), 2u);
    EXPECT_EQ(failed.Count(), 0u);
    EXPECT_EQ(KSGiftingManager::GetInstance()->getCollectsLeftForUser(), 5);
}

}  // namespace
