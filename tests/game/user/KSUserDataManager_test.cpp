// The user-data manager's delegate registry, ids and backup, game-id and push-id calls, per-login reset.
#include "game/user/KSUserDataManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSRecordRead.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/JsonRpcTestKit.h"
#include "support/TempAppFolders.h"

#include "support/helpdesk/HelpShiftManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;
using Delegate = KSUserDataManager::KSUserDataUIRefreshDelegate;

// Looks the singleton up at each use, so no test holds a pointer across the resets in SetUp and
// TearDown.
zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// ---- The UI-refresh registry ------------------------------------------------------------

class RecordingDelegate : public Delegate {
public:
    // Logs the call first and runs the hook last, so a hook that changes the registry finds this
    // call already recorded. "Logout" with success true is logged as "Logout:ok", with false as
    // "Logout:failed".
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override {
        calls.push_back(key + (success ? ":ok" : ":failed"));
        lastData = data;
        // Calling an empty std::function throws std::bad_function_call, and most tests set no
        // hook.
        if (duringCall) duringCall();
    }
    std::vector<std::string> calls;
    // A bare pointer without a retain: good for comparing identity, not for use after the
    // autorelease pool has drained.
    engine::Object* lastData = nullptr;
    std::function<void()> duringCall;
};

// Gives each test empty settings and its own manager, held by the single reference that new
// returns. A test may replace users, as long as TearDown still finds a live object to release.
class KSUserDataManagerRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        zobrin::ZBRUserDefaults::resetStandardUserDefaults();
        // Built only after both resets, because the constructor loads KS_ID_KEY and
        // KRC_OFFSET_POINTS from the settings; values left by another test would otherwise turn up
        // in this manager.
        users = new KSUserDataManager();
    }
    void TearDown() override {
        users->release();
        // The settings singleton outlives the test: later fixtures must not see these values.
        zobrin::ZBRUserDefaults::resetStandardUserDefaults();
        // Frees autoreleased objects such as the dictionary from Dictionary::create(), so they
        // don't pile up from test to test.
        engine::AutoreleasePool::shared().drain();
    }
    zbrtest::TempAppFolders folders;
    KSUserDataManager* users = nullptr;
    // The delegates are fixture members, so they are destroyed after TearDown has run. A manager
    // that TearDown releases therefore never outlives the delegates registered with it.
    RecordingDelegate first;
    RecordingDelegate second;
};

TEST_F(KSUserDataManagerRegistry, TriggerTellsTheRegisteredDelegateOnceWithWhatItGot) {
    users->AddUIRefreshDelegate("HourlyBonus", &first);
    engine::Dictionary* data = engine::Dictionary::create();
    users->TriggerUIRefreshDelegate("HourlyBonus", false, data);
    // An entry is good for one trigger. The call above used it up, so this one finds nothing under
    // the key and the log keeps the single ":failed" line.
    users->TriggerUIRefreshDelegate("HourlyBonus", true, nullptr);
    EXPECT_EQ(first.calls, std::vector<std::string>{"HourlyBonus:failed"});
    EXPECT_EQ(first.lastData, data);
    // Without an entry nothing happens.
    users->TriggerUIRefreshDelegate("Logout", true, nullptr);
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(KSUserDataManagerRegistry, ALaterDelegateUnderTheSameKeyReplacesTheFirst) {
    users->AddUIRefreshDelegate("EmailSignIn", &first);
    // A key holds one delegate, not a list: the second registration overwrites the first, which
    // then hears nothing.
    users->AddUIRefreshDelegate("EmailSignIn", &second);
    users->TriggerUIRefreshDelegate("EmailSignIn", true, nullptr);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, std::vector<std::string>{"EmailSignIn:ok"});
}

TEST_F(KSUserDataManagerRegistry, KeysAreIndependentAndNullIsIgnored) {
    users->AddUIRefreshDelegate("SendEmail", &first);
    users->AddUIRefreshDelegate("ForgotPassword", &second);
    // A null delegate leaves the present entry in place. It neither clears the key nor stores a
    // null that a later trigger would call, so unregistering has to go through
    // RemoveUIRefreshDelegate.
    users->AddUIRefreshDelegate("SendEmail", nullptr);
    users->TriggerUIRefreshDelegate("ForgotPassword", true, nullptr);
    users->TriggerUIRefreshDelegate("SendEmail", true, nullptr);
    EXPECT_EQ(first.calls, std::vector<std::string>{"SendEmail:ok"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"ForgotPassword:ok"});
}

TEST_F(KSUserDataManagerRegistry, RemoveTakesOutOnlyThatVeryDelegate) {
    users->AddUIRefreshDelegate("Logout", &first);
    // Removal needs both the key and the pointer to match. Here the key is right and the delegate
    // wrong, in the next line the reverse, so the entry survives both and the trigger still gets
    // through.
    users->RemoveUIRefreshDelegate("Logout", &second);
    users->RemoveUIRefreshDelegate("Other", &first);
    users->TriggerUIRefreshDelegate("Logout", true, nullptr);
    EXPECT_EQ(first.calls.size(), 1u);

    // The trigger above consumed the entry, so it must be registered again before a matching
    // removal can be tested. The count then stays at the 1 from before.
    users->AddUIRefreshDelegate("Logout", &first);
    users->RemoveUIRefreshDelegate("Logout", &first);
    users->TriggerUIRefreshDelegate("Logout", true, nullptr);
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(KSUserDataManagerRegistry, ADelegateMayUnregisterOrRegisterAgainInsideItsCallback) {
    // The hook calls back into the registry while the trigger is still running, so the manager
    // must not depend on the entry once it has called the delegate.
    first.duringCall = [this] { users->RemoveUIRefreshDelegate("SyncBlobID", &first); };
    users->AddUIRefreshDelegate("SyncBlobID", &first);
    users->TriggerUIRefreshDelegate("SyncBlobID", true, nullptr);
    EXPECT_EQ(first.calls.size(), 1u);

    second.duringCall = [this] {
        second.duringCall = nullptr;
        users->AddUIRefreshDelegate("SyncBlobID", &second);
    };
    users->AddUIRefreshDelegate("SyncBlobID", &second);
    // The first trigger logs ":ok" and registers the delegate again, the second uses up that new
    // entry with ":failed", and the third finds none: two calls in all. Were the entry erased
    // after the callback instead of before it, the new registration would be lost and only ":ok"
    // would be logged.
    users->TriggerUIRefreshDelegate("SyncBlobID", true, nullptr);
    users->TriggerUIRefreshDelegate("SyncBlobID", false, nullptr);
    users->TriggerUIRefreshDelegate("SyncBlobID", false, nullptr);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"SyncBlobID:ok", "SyncBlobID:failed"}));
}

// ---- Construction and plain state -------------------------------------------------------------

TEST_F(KSUserDataManagerRegistry, WithoutAStoredIdTheAccountIdStartsEmpty) {
    EXPECT_EQ(users->GetKSID(), "");
    EXPECT_EQ(users->GetBlobID(), "");
    // The unset retention count is -1, which keeps it apart from a real count of 0.
    // ResetLocalVariables goes back to the same value.
    EXPECT_EQ(users->getRetentionCount(), -1);
    EXPECT_EQ(users->getLinkRewardStatus(), kestova::kLinkRewardNone);
    EXPECT_EQ(users->getKSUserObject(), nullptr);
}

TEST_F(KSUserDataManagerRegistry, StoredIdAndPendingPointsAreLoaded) {
    Settings()->setString("ks-9", "KS_ID_KEY");
    Settings()->setDouble(12.5, "KRC_OFFSET_POINTS");
    // A second manager is needed because the one from SetUp was built before these values were
    // stored, and the test is about what the constructor loads.
    KSUserDataManager* loaded = new KSUserDataManager();
    EXPECT_EQ(loaded->GetKSID(), "ks-9");
    EXPECT_DOUBLE_EQ(loaded->GetKRCOffsetPoints(), 12.5);
    loaded->release();
}

TEST_F(KSUserDataManagerRegistry, ServerClockRunsOnTheDeviceClockUntilAServerTimeArrives) {
    // The device time is read on both sides of the call, so the check holds even if the second
    // changes in between.
    const int64_t before = static_cast<int64_t>(time(nullptr));
    KSUserDataManager* fresh = new KSUserDataManager();
    const int64_t now = fresh->GetCurrentServerTime();
    const int64_t after = static_cast<int64_t>(time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    fresh->release();

    // A server 100 seconds behind the device stays 100 seconds behind it.
    const int64_t start = static_cast<int64_t>(time(nullptr));
    // The manager keeps the distance to the device clock, not a frozen time. With start at 5000 it
    // is given 4900; if the device has reached 5002 by the end, any answer from 4900 to 4902
    // passes.
    users->SetServerTime(start - 100);
    const int64_t current = users->GetCurrentServerTime();
    const int64_t end = static_cast<int64_t>(time(nullptr));
    EXPECT_GE(current, start - 100);
    EXPECT_LE(current, end - 100);
}

TEST_F(KSUserDataManagerRegistry, ObjectPropertiesKeepOneReference) {
    // new gives the first reference and each setter adds one of its own, hence 3. Setting a
    // property to null gives its reference back, hence 2.
    engine::Array* winners = new engine::Array();
    users->setSweepStakesWinnerArray(winners);
    users->setSubscriptionSaleCalendarArray(winners);
    EXPECT_EQ(winners->retainCount(), 3u);
    users->setSweepStakesWinnerArray(nullptr);
    EXPECT_EQ(winners->retainCount(), 2u);
    // Destroying the manager must release the array still held by the other property, which leaves
    // only the test's own reference. A new manager then takes its place, because TearDown releases
    // users again.
    users->release();
    users = new KSUserDataManager();
    EXPECT_EQ(winners->retainCount(), 1u);
    winners->release();
}

// One row of the table: the prefix and id handed in, then the expected results of GetFacebookID
// and GetFacebookIDWithPrefix. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct FacebookIdCase {
    const char* name;
    const char* prefix;
    const char* given;
    const char* stored;
    const char* withPrefix;
};

class KSUserDataManagerFacebookId : public KSUserDataManagerRegistry,
                                    public ::testing::WithParamInterface<FacebookIdCase> {};

TEST_P(KSUserDataManagerFacebookId, PrefixIsTakenOutWherePresent) {
    const FacebookIdCase& c = GetParam();
    // The prefix is set before the id, so it is already known when the id comes in.
    users->setPreFix(c.prefix);
    users->SetFacebookID(c.given);
    EXPECT_EQ(users->GetFacebookID(), c.stored);
    EXPECT_EQ(users->GetFacebookIDWithPrefix(), c.withPrefix);
}

// The prefix is taken out wherever it occurs, not just at the front: "Lorvane_12Lorvane_34"
// becomes "1234", and adding the prefix once gives "Lorvane_1234". An empty id stays empty in both
// forms instead of turning into a bare prefix, and with an empty prefix "Lorvane_1" passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, KSUserDataManagerFacebookId,
    ::testing::Values(FacebookIdCase{"WithoutPrefix", "Lorvane_", "1234", "1234", "Lorvane_1234"},
                      FacebookIdCase{"Prefixed", "Lorvane_", "Lorvane_1234", "1234", "Lorvane_1234"},
                      FacebookIdCase{"PrefixTwice", "Lorvane_", "Lorvane_12Lorvane_34", "1234",
                                     "Lorvane_1234"},
                      FacebookIdCase{"Empty", "Lorvane_", "", "", ""},
                      FacebookIdCase{"NoPrefixSet", "", "Lorvane_1", "Lorvane_1", "Lorvane_1"}),
    [](const ::testing::TestParamInfo<FacebookIdCase>& info) { return std::string(info.param.name); });

TEST_F(KSUserDataManagerRegistry, UserIdIsTheFacebookIdWhenThereIsOne) {
    users->KSIDAdvancedFetchCompleted("ks-1");
    EXPECT_EQ(users->GetUserId(), "ks-1");
    users->SetFacebookID("fb-1");
    EXPECT_EQ(users->GetUserId(), "fb-1");
    // An empty Facebook id counts as having none, so the account id, which was kept all along, is
    // returned again.
    users->SetFacebookID("");
    EXPECT_EQ(users->GetUserId(), "ks-1");
}

TEST_F(KSUserDataManagerRegistry, ResetKeepsTheIdsAndClockAndClearsThePerLoginState) {
    // Each value is first set to something other than its default; otherwise a field that the
    // reset forgot would go unnoticed.
    users->KSIDAdvancedFetchCompleted("ks-1");
    users->SetBlobID("Lorvane_ks-1");
    users->SetFacebookID("fb-1");
    users->SetServerTime(1000);
    users->setRetentionCount(3);
    users->setHBEndTime(99);
    users->setIsAnyLoginExist(1);
    users->setVerifyEmailTimer(30);
    users->setIsVerified(true);
    users->setIsEmailLinked(true);
    users->setIsImmediateVerification(true);
    users->setOffsetSaveCalled(true);
    users->setOffsetServerCallInProgress(true);
    users->AddUIRefreshDelegate("Logout", &first);

    users->ResetLocalVariables();
    EXPECT_EQ(users->GetKSID(), "ks-1");
    EXPECT_EQ(users->GetBlobID(), "Lorvane_ks-1");
    // The server time was set to 1000, so shortly after it must still be close to that. The device
    // clock counts seconds since 1970 and is far above 100000, so the upper bound catches a reset
    // that fell back to it.
    EXPECT_GE(users->GetCurrentServerTime(), 1000);
    EXPECT_LT(users->GetCurrentServerTime(), 100000);
    EXPECT_EQ(users->GetFacebookID(), "");
    EXPECT_EQ(users->GetLastFBUser(), "");
    EXPECT_EQ(users->getRetentionCount(), -1);
    EXPECT_EQ(users->getHBEndTime(), 0);
    EXPECT_EQ(users->getIsAnyLoginExist(), 0);
    EXPECT_EQ(users->getVerifyEmailTimer(), 0);
    EXPECT_FALSE(users->getIsVerified());
    EXPECT_FALSE(users->getIsEmailLinked());
    EXPECT_FALSE(users->getIsImmediateVerification());
    EXPECT_FALSE(users->getOffsetSaveCalled());
    EXPECT_FALSE(users->getOffsetServerCallInProgress()) << "no offset save of this player waits";
    // Registered delegates survive the reset, so a screen that waits for the end of a logout still
    // gets its call.
    users->TriggerUIRefreshDelegate("Logout", true, nullptr);
    EXPECT_EQ(first.calls.size(), 1u);

    // Goes further than ResetLocalVariables: the account id and the blob id are cleared as well.
    users->DeleteUserData();
    EXPECT_EQ(users->GetKSID(), "");
    EXPECT_EQ(users->GetBlobID(), "");
}

// ---- Ids with the hub, the device and the server --------------------------------------------------

constexpr const char* kUtils = "com/zobrin/zbrjavalib/KSGenericUtils";
// JNI signatures: the parameter types stand in the brackets and the return type after them. This
// one takes nothing and returns a String; the next takes a String and returns nothing.
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kTextToVoid = "(Ljava/lang/String;)V";

// Adds scripted answers of the Java side and a log of UserIDFetchCompleted to the game fixture. A
// test overrides an answer by registering the same class, method and signature again.
class KSUserDataManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        namespace control = jni::hosttest;
        control::registerAnswer(kUtils, "GetFacebookAppID", kText, jni::Value("fb-app"));
        // An empty text stands for a device without a backup. It must be registered before
        // SetBlobID below, which already looks into the backup.
        control::registerAnswer(kUtils, "GetBackedUpInfo", kText, jni::Value(""));
        control::registerAnswer(kUtils, "BackUpInfo", kTextToVoid, jni::Value());
        control::registerAnswer(kUtils, "GetPushRegistrationID", kText, jni::Value(""));
        control::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                jni::Value(false));
        control::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "SetUserId", kTextToVoid,
                                jni::Value());
        control::registerAnswer("com/zobrin/zbrjavalib/KSHelpShiftManager", "SetUserIdentifier",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", jni::Value());
        // Comes before SetBlobID, so that call's look into the backup stays in the record. A test
        // that expects no GetBackedUpInfo call has to clear the record once more.
        control::clearRecordedCalls();
        Users()->SetBlobID("Lorvane_1000001");
        idsFetched = new zbrtest::NotificationLog({kestova::KSGameEvents::UserIDFetchCompleted});
    }
    void TearDown() override {
        delete idsFetched;
        GameConfigTest::TearDown();
    }
    // Runs a frame first, so that notifications waiting for it are counted too. The number is the
    // total since SetUp, not since the last call.
    size_t IdsFetched() {
        Frame();
        return idsFetched->Count(kestova::KSGameEvents::UserIDFetchCompleted);
    }
    static std::vector<jni::hosttest::RecordedCall> Calls(const char* className, const char* method) {
        return jni::hosttest::recordedCallsTo(className, method);
    }
    // The manager's own reports (the client files its transport reports too).
    std::vector<std::string> ReportTags() {
        std::vector<std::string> tags;
        // rfind with position 0 can match only at the very start, which makes it a prefix test:
        // "KSID Creation Failed" is kept, while a tag that begins with "JSONRPCFAIL:" is dropped.
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag.rfind("JSONRPCFAIL:", 0) != 0) tags.push_back(report.tag);
        return tags;
    }

    zbrtest::NotificationLog* idsFetched = nullptr;
};

TEST_F(KSUserDataManagerThreads, BackupGivesBackTheAccountIdAndMarksTheRecordRestored) {
    jni::hosttest::registerAnswer(kUtils, "GetBackedUpInfo", kText,
                                  jni::Value(R"({"SavedKSID":"ks-77","IsFacebookLoggedIn":false})"));
    // Nothing is stored under KS_ID_KEY, so the id can come only from the backup. It must end up
    // in memory and in the settings, and the existing backup must not be written again.
    KSUserDataManager* restored = new KSUserDataManager();
    restored->UpdateUserIDFromBackup();
    EXPECT_EQ(restored->GetKSID(), "ks-77");
    EXPECT_EQ(Settings()->getString("KS_ID_KEY", ""), "ks-77");
    EXPECT_TRUE(kestova::KSGame::GetUserData()->getIsRestoredUser());
    EXPECT_TRUE(Calls(kUtils, "BackUpInfo").empty());
    restored->release();
}

// The backup keeps the device's note of the record's blob version beside the
// account id: a reinstall that restores the account restores the note, and the
// note refuses an empty read of the returning player.
TEST_F(KSUserDataManagerThreads, TheBackupCarriesTheNoteOfTheRecordsBlobVersion) {
    // Wraps a record in the server's answer format: "{}" gives {"status":"200","data":{}}, a
    // successful answer with an empty record.
    auto answer = [](const char* data) {
        return zobrin::ZBRJSONParser::ParseData(std::string(R"({"status":"200","data":)") + data + "}");
    };
    jni::hosttest::registerAnswer(
        kUtils, "GetBackedUpInfo", kText,
        jni::Value(R"({"SavedKSID":"ks-77","recordBlobVersion_Lorvane_3000001":"4294967296"})"));
    // Setting the blob id fetches the note from the backup, under "recordBlobVersion_" followed by
    // that id. The answer above therefore has to be registered first.
    Users()->SetBlobID("Lorvane_3000001");
    // 4294967296 is 2 to the power of 32 and would become 0 in a 32-bit integer, so the note has
    // to stay 64 bits wide all the way.
    EXPECT_EQ(kestova::SeenBlobVersion("Lorvane_3000001"), 4294967296LL);
    EXPECT_FALSE(Users()->GetUserDataFromServerSuccess(answer("{}")));

    // A record written before the note was kept there: the first install adds it, once.
    jni::hosttest::registerAnswer(kUtils, "GetBackedUpInfo", kText, jni::Value(R"({"SavedKSID":"ks-77"})"));
    // The note may be added only to a backup of the same account, so the manager first takes on
    // the id that the backup names.
    Users()->KSIDAdvancedFetchCompleted("ks-77");
    Users()->SetBlobID("Lorvane_3000002");
    // 0 means there is no note for this blob id. Looking for one writes nothing to the backup.
    EXPECT_EQ(kestova::SeenBlobVersion("Lorvane_3000002"), 0);
    EXPECT_TRUE(Calls(kUtils, "BackUpInfo").empty());
    const char* record = R"({"firstName":{"S":"Ann"},"blobVersion":{"N":"4294967296"},"coins":{"N":"5"}})";
    ASSERT_TRUE(Users()->GetUserDataFromServerSuccess(answer(record)));
    // The same record again brings the same version, so the backup is not written a second time.
    ASSERT_TRUE(Users()->GetUserDataFromServerSuccess(answer(record)));
    auto written = Calls(kUtils, "BackUpInfo");
    ASSERT_EQ(written.size(), 1u);
    Json::Value backup = zbrtest::ParseJsonText(written[0].args[0].asString());
    EXPECT_EQ(backup["SavedKSID"].asString(), "ks-77");
    EXPECT_EQ(backup["recordBlobVersion_Lorvane_3000002"].asString(), "4294967296");

    // Another account's record is left as it is.
    jni::hosttest::registerAnswer(kUtils, "GetBackedUpInfo", kText, jni::Value(R"({"SavedKSID":"ks-99"})"));
    // The backup now names ks-99 while the manager has ks-77. The record is accepted, but the
    // number of backup writes stays at 1.
    Users()->SetBlobID("Lorvane_3000003");
    ASSERT_TRUE(Users()->GetUserDataFromServerSuccess(answer(record)));
    EXPECT_EQ(Calls(kUtils, "BackUpInfo").size(), 1u);
}

TEST_F(KSUserDataManagerThreads, AnIdWithoutBackupIsBackedUp) {
    Settings()->setString("ks-5", "KS_ID_KEY");
    // SetUp left the backup empty, so the id now travels the other way, from the settings into a
    // new backup. The user does not count as restored.
    KSUserDataManager* known = new KSUserDataManager();
    known->UpdateUserIDFromBackup();
    EXPECT_EQ(known->GetKSID(), "ks-5");
    auto written = Calls(kUtils, "BackUpInfo");
    ASSERT_EQ(written.size(), 1u);
    Json::Value backup = zbrtest::ParseJsonText(written[0].args[0].asString());
    EXPECT_EQ(backup["SavedKSID"].asString(), "ks-5");
    EXPECT_EQ(backup["vendorId"].asString(), kVendorId);
    EXPECT_FALSE(kestova::KSGame::GetUserData()->getIsRestoredUser());
    known->release();
}

TEST_F(KSUserDataManagerThreads, WithTheBackupFeatureOffTheBackupIsNotAsked) {
    hub->setDeviceBackupFeatureEnabled(false);
    // The fixture's SetBlobID looked for the note in the backup while the feature was on.
    jni::hosttest::clearRecordedCalls();
    // A usable backup is offered on purpose: if one of the three calls below still looked at it,
    // the query would be recorded.
    jni::hosttest::registerAnswer(kUtils, "GetBackedUpInfo", kText, jni::Value(R"({"SavedKSID":"ks-77"})"));
    KSUserDataManager* plain = new KSUserDataManager();
    plain->UpdateUserIDFromBackup();
    plain->SetBlobID("Lorvane_1000077");
    plain->KSIDAdvancedFetchCompleted("ks-8");
    EXPECT_EQ(plain->GetKSID(), "ks-8");
    EXPECT_TRUE(Calls(kUtils, "GetBackedUpInfo").empty());
    EXPECT_TRUE(Calls(kUtils, "BackUpInfo").empty());
    plain->release();
    // Puts the flag back as the test found it. The checks above are EXPECTs, which do not end the
    // test, so this runs even when one of them fails.
    hub->setDeviceBackupFeatureEnabled(true);
}

TEST_F(KSUserDataManagerThreads, AccountIdFromTheServerIsStoredAndHandedToEveryService) {
    zbrtest::StartMarketingAutomation();
    // The help desk is set up at start-up, before any id arrives.
    kestova::HelpShiftManager::GetInstance()->Initialize("key", "support.example", "app_1", "https://faq");
    Users()->KSIDAdvancedFetchCompleted("1000001");
    EXPECT_EQ(Users()->GetKSID(), "1000001");
    EXPECT_EQ(Settings()->getString("KS_ID_KEY", ""), "1000001");
    // The app version is stored beside the id; GetKSUserDetails compares it to tell an id stored
    // by this version from an older one.
    EXPECT_EQ(Settings()->getString("KS_ID_UPDATE_VERSION", ""), kVersionName);
    EXPECT_EQ(kestova::KSInhouseErrorTracker::GetInstance()->GetUserId(), "1000001");
    // An ASSERT, because back() in the next line is undefined on an empty vector.
    ASSERT_FALSE(zbrtest::MarketingCalls("SetUserIdentifier").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserIdentifier").back().args[0].asString(), "1000001");
    auto helpDesk = Calls("com/zobrin/zbrjavalib/KSHelpShiftManager", "SetUserIdentifier");
    ASSERT_EQ(helpDesk.size(), 1u);
    // The help desk gets the id with its prefix, while the error tracker and the marketing service
    // get it bare.
    EXPECT_EQ(helpDesk[0].args[0].asString(), "Lorvane_1000001");
    // The id is backed up on the device when there is no backup yet.
    EXPECT_EQ(Calls(kUtils, "BackUpInfo").size(), 1u);
    EXPECT_EQ(IdsFetched(), 1u);
}

TEST_F(KSUserDataManagerThreads, DetailsAreEmptyOnlyForAnIdStoredByThisVersion) {
    // No stored id: the device's ids go to the server.
    Settings()->setString("guest-3", "deviceId");
    // The quotation mark checks the escaping: put into the JSON text as it is, it would end the
    // string early and the text would not parse.
    Users()->SetFacebookID("fb-\"9");
    Json::Value details = zbrtest::ParseJsonText(Users()->GetKSUserDetails());
    EXPECT_EQ(details["guestId"].asString(), "guest-3");
    EXPECT_EQ(details["facebookId"].asString(), "fb-\"9");
    EXPECT_EQ(details["vendorId"].asString(), kVendorId);
    EXPECT_EQ(details["advId"].asString(), kAdvertisingId);
    EXPECT_EQ(details["emailId"].asString(), "");
    EXPECT_EQ(details.size(), 5u);
    EXPECT_EQ(IdsFetched(), 0u);

    // An id stored by an older version (an app update): details again.
    Settings()->setString("ks-4", "KS_ID_KEY");
    Settings()->setString("7.0", "KS_ID_UPDATE_VERSION");
    EXPECT_TRUE(zbrtest::ParseJsonText(Users()->GetKSUserDetails()).isObject());
    EXPECT_EQ(IdsFetched(), 0u);

    // Stored by this version: nothing to send, and the id set-up is done.
    Settings()->setString(kVersionName, "KS_ID_UPDATE_VERSION");
    // An empty text tells the caller that there is nothing to send. As no server answer will
    // follow, this call itself has to announce that the id is ready.
    EXPECT_EQ(Users()->GetKSUserDetails(), "");
    // ks-4 was written to the settings after the manager was built, so finding it here shows that
    // the manager took it over during these calls.
    EXPECT_EQ(Users()->GetKSID(), "ks-4");
    EXPECT_EQ(IdsFetched(), 1u);
}

TEST_F(KSUserDataManagerThreads, GameIdRequestWithUnchangedIdsMakesNoCallButCompletes) {
    // With an account id stored and both device ids equal to what the device reports, there is
    // nothing new to tell the server. Completion is still announced, so code waiting for the id
    // goes on.
    Settings()->setString("ks-6", "KS_ID_KEY");
    Settings()->setString(kVendorId, "vendorID");
    Settings()->setString(kAdvertisingId, "advertiserID");
    Users()->GetGameIDFromServer();
    Deliver();
    EXPECT_TRUE(ParamsOf("User.getGameId").empty());
    EXPECT_EQ(Users()->GetKSID(), "ks-6");
    EXPECT_EQ(IdsFetched(), 1u);
    auto facebook = Calls("com/zobrin/zbrjavalib/KSFacebookManager", "SetUserId");
    ASSERT_EQ(facebook.size(), 1u);
    EXPECT_EQ(facebook[0].args[0].asString(), "ks-6");
}

TEST_F(KSUserDataManagerThreads, GameIdRequestSendsTheIdsAsTextsAndStoresTheAnswer) {
    // No vendorID is stored, so the device's answer differs from the stored value and the request
    // goes out although an account id is known.
    jni::hosttest::registerAnswer(kUtils, "GetDeviceIdentifier", kText, jni::Value("12345"));
    Settings()->setString("ks-6", "KS_ID_KEY");  // stored, but the device changed
    Users()->SetFacebookID("777");
    Users()->GetGameIDFromServer();
    Deliver();
    auto sent = ParamsOf("User.getGameId");
    ASSERT_EQ(sent.size(), 1u);
    // The parameters are told apart by position, so empty ones are sent as "" and the last as
    // null. JsonCpp compares types too: 777 or 12345 sent as a number would not equal the expected
    // text.
    Json::Value expected = Json::arrayValue;
    for (const char* value : {"", "777", "12345", kAdvertisingId, ""}) expected.append(value);
    expected.append(Json::nullValue);
    EXPECT_EQ(sent[0], expected);

    EXPECT_EQ(Users()->GetKSID(), "1000001");
    EXPECT_EQ(Settings()->getString("KS_ID_KEY", ""), "1000001");
    // The ids that were sent are stored along with the answer. The next request compares against
    // them and, finding them equal, completes without a call.
    EXPECT_EQ(Settings()->getString("KS_FB_ID_KEY", ""), "777");
    EXPECT_EQ(Settings()->getString("vendorID", ""), "12345");
    EXPECT_EQ(Settings()->getString("advertiserID", ""), kAdvertisingId);
    EXPECT_EQ(IdsFetched(), 1u);
    const std::vector<std::string> names = zbrtest::AnalyticsEventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "game_action|ks_id generated|"), names.end());

    // Next time the stored ids match: no second call.
    Users()->GetGameIDFromServer();
    Deliver();
    EXPECT_EQ(ParamsOf("User.getGameId").size(), 1u);
    EXPECT_EQ(IdsFetched(), 2u);
}

TEST_F(KSUserDataManagerThreads, FailedOrEmptyGameIdAnswersChangeNothingAndAreReported) {
    Settings()->setString("ks-6", "KS_ID_KEY");
    KSUserDataManager* fresh = new KSUserDataManager();
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    ScriptNext("User.getGameId", error);
    fresh->GetGameIDFromServer();
    Deliver();
    Json::Value empty;
    // The second kind of failure: the call succeeds with status 200 but brings an empty id, which
    // must not overwrite ks-6.
    empty["result"]["status"] = "200";
    empty["result"]["data"]["id"] = "";
    ScriptNext("User.getGameId", empty);
    fresh->GetGameIDFromServer();
    Deliver();
    // The first failure stored nothing that would make the ids look known, so the second request
    // really reaches the server.
    EXPECT_EQ(ParamsOf("User.getGameId").size(), 2u);
    EXPECT_EQ(fresh->GetKSID(), "ks-6");
    EXPECT_EQ(Settings()->getString("KS_ID_KEY", ""), "ks-6");
    EXPECT_EQ(IdsFetched(), 0u);
    EXPECT_EQ(ReportTags(), (std::vector<std::string>{"KSID Creation Failed", "KSID Creation Failed"}));
    fresh->release();
}

TEST_F(KSUserDataManagerThreads, PushIdIsSentOnlyWhenTheServerDoesNotHaveIt) {
    // None on the device: no call.
    Users()->SetAPNSKeyToServer();
    Deliver();
    EXPECT_TRUE(ParamsOf("User.setApnsKey").empty());

    jni::hosttest::registerAnswer(kUtils, "GetPushRegistrationID", kText, jni::Value("push-1"));
    Json::Value accepted;
    accepted["result"]["status"] = "200";
    ScriptNext("User.setApnsKey", accepted);
    Users()->SetAPNSKeyToServer();
    Deliver();
    auto sent = ParamsOf("User.setApnsKey");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(sent[0][1].asString(), kPlatform);
    EXPECT_EQ(sent[0][2].asString(), "push-1");
    // The push id is stored once the server has accepted it, and this stored value is what the
    // next call compares with.
    EXPECT_EQ(Settings()->getString("APNS_KEY", ""), "push-1");

    // The same id again: no call.
    Users()->SetAPNSKeyToServer();
    Deliver();
    EXPECT_EQ(ParamsOf("User.setApnsKey").size(), 1u);
}

TEST_F(KSUserDataManagerThreads, FailedPushRegistrationIsReportedAndSentAgainNextTime) {
    jni::hosttest::registerAnswer(kUtils, "GetPushRegistrationID", kText, jni::Value("push-2"));
    // The server's last known id differs from the device's push-2, so a call is due.
    Settings()->setString("push-1", "APNS_KEY");
    Json::Value refused;
    refused["rpc_error"]["code"] = -32000;
    refused["rpc_error"]["message"] = "Server error.";
    ScriptNext("User.setApnsKey", refused);
    Users()->SetAPNSKeyToServer();
    Deliver();
    // The stored value must stay push-1 after a refusal. Had push-2 been stored, the next call
    // would take it as registered and never send it again.
    EXPECT_EQ(Settings()->getString("APNS_KEY", ""), "push-1");
    EXPECT_EQ(ReportTags(), std::vector<std::string>{"APNS Key Saving Failed"});
    Users()->SetAPNSKeyToServer();
    Deliver();
    EXPECT_EQ(ParamsOf("User.setApnsKey").size(), 2u);
}

TEST_F(KSUserDataManagerThreads, LevelReportCarriesTheLevelAsANumber) {
    Users()->SetCurrentUserLevel(42);
    Deliver();
    auto sent = ParamsOf("User.setCurrentLevel");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(sent[0][1].asString(), kPlatform);
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    // JsonCpp's asInt() does not convert texts, so a level sent as "42" would fail here.
    EXPECT_EQ(sent[0][3].asInt(), 42);
    // Its failure is ignored.
    EXPECT_TRUE(ReportTags().empty());
}

TEST_F(KSUserDataManagerThreads, NoKeyOrDeviceSecretReachesTheLog) {
    // Capturing starts before the first value is handed over, so lines written while it is being
    // set are checked as well.
    engine::hosttest::LogCapture log;
    Users()->setFBSecretKey("0123456789abcdef0123456789abcdef");
    jni::hosttest::registerAnswer(kUtils, "GetPushRegistrationID", kText, jni::Value("push-secret-1"));
    Users()->SetAPNSKeyToServer();
    Users()->GetKSUserDetails();
    Users()->KSIDAdvancedFetchCompleted("ks-secret-2");
    Users()->GetGameIDFromServer();
    // Delivers the answers before the log is read, so that lines written while handling them are
    // included.
    Deliver();
    Users()->DeleteUserData();
    // The values are distinctive enough for a plain search, and a failed check prints the
    // offending line. Only whole values are looked for, so a shortened one would not be found.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("push-secret-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("ks-secret-2"), std::string::npos) << line;
        EXPECT_EQ(line.find(kAdvertisingId), std::string::npos) << line;
    }
}

}  // namespace
