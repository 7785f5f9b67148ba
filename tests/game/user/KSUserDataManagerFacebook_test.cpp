// The user-data manager's Facebook sync and account-details update, and the device backup they rewrite.
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSGameLoader;
using zbrtest::ReadFile;

// Checks how the manager sends the Facebook profile and the device's ids to the server, and what
// it remembers afterwards. The Java side is scripted: registered answers supply the profile and
// the stored backup, and backup writes are read from the recorded calls. User defaults carry the
// memory between calls, choosing the sync method and deciding whether a details update is needed.
// Tests therefore prepare those settings, make the call, run Deliver() and read them back. A
// failed call must leave them alone so that the next try repeats the work.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kUtils = "com/zobrin/zbrjavalib/KSGenericUtils";
// JNI signature for a method that takes no arguments and returns a String.
constexpr const char* kText = "()Ljava/lang/String;";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

class KSUserDataManagerFacebookThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        namespace control = jni::hosttest;
        // The Java answers are registered before the player's ids are set, so whatever that step
        // asks for is already in place.
        control::registerAnswer(kFacebookClass, "GetUserID", kText, jni::Value("fb-42"));
        // The quotes inside the name show whether it survives being put into JSON; the first sync
        // test expects it back unchanged.
        control::registerAnswer(kFacebookClass, "GetFirstName", kText, jni::Value("Ann \"Jo\""));
        control::registerAnswer(kFacebookClass, "GetLastName", kText, jni::Value("Lee"));
        control::registerAnswer(kFacebookClass, "GetUserName", kText, jni::Value("Ann Lee"));
        control::registerAnswer(kFacebookClass, "GetGender", kText, jni::Value("female"));
        control::registerAnswer(kFacebookClass, "GetEmail", kText, jni::Value("ann@example.invalid"));
        control::registerAnswer(kUtils, "GetBackedUpInfo", kText, jni::Value(""));
        control::registerAnswer(kUtils, "BackUpInfo", "(Ljava/lang/String;)V", jni::Value());
        control::clearRecordedCalls();
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        // Cleared again because setting the ids and delivering may have made Java calls of their
        // own. Listening for progress also starts after that point, which keeps setup out of the
        // counts.
        jni::hosttest::clearRecordedCalls();
        progress.Listen(kestova::KSGameEvents::KSLoadingCompletedProcess);
    }
    size_t SyncProgressCount() const {
        size_t count = 0;
        // The event is shared by other loading steps, so deliveries are told apart by their text.
        for (const auto& delivery : progress.deliveries())
            count += zbrtest::NotificationLog::TextOf(delivery) == "Device.syncToFacebook" ? 1 : 0;
        return count;
    }
    // Stores what a successful update leaves behind for the current device.
    void StoreMatchingIds() {
        // The value comes first and the key second in these setters. With these three settings in
        // place, an ordinary player with no new Facebook id has nothing to send; the Facebook id
        // itself is left untouched.
        Settings()->setString(kVendorId, "vendorID");
        Settings()->setString(kAdvertisingId, "advertiserID");
        Settings()->setInt(1, "deviceDetailsforceUpdateVersion");
    }
    static std::string BackupPath() {
        // This file in the documents folder is separate from the backup that goes through the Java
        // BackUpInfo call.
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("BackUpDataFile.json");
    }
    zbrtest::NotificationLog progress;
};

// ---- Facebook sync ------------------------------------------------------------------------------

TEST_F(KSUserDataManagerFacebookThreads, FirstSyncUsesSyncToFacebookAndLaterOnesSaveTheDetails) {
    Users()->SyncWithFb();
    Deliver();
    auto first = ParamsOf("Device.syncToFacebook");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0][0].asString(), "1000001");
    EXPECT_EQ(first[0][1].asString(), "Lorvane_1000001");
    // The third parameter must arrive as a JSON object, not as text holding one.
    const Json::Value& profile = first[0][2];
    ASSERT_TRUE(profile.isObject());
    EXPECT_EQ(profile["fbId"].asString(), "fb-42");
    EXPECT_EQ(profile["firstName"].asString(), "Ann \"Jo\"");
    EXPECT_EQ(profile["lastName"].asString(), "Lee");
    EXPECT_EQ(profile["userName"].asString(), "Ann Lee");
    EXPECT_EQ(profile["gender"].asString(), "female");
    EXPECT_EQ(profile["email"].asString(), "ann@example.invalid");
    // This stored flag sends the next sync to the other server method.
    EXPECT_TRUE(Settings()->getBool("IS_ALREADY_FB_LOGGED", false));
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingSyncingFBData});
    EXPECT_EQ(SyncProgressCount(), 2u);  // at the start and at the end

    Users()->SyncWithFb();
    Deliver();
    // Counts cover the whole test, so a total still at one shows that the second sync did not use
    // the first method again.
    EXPECT_EQ(ParamsOf("Device.syncToFacebook").size(), 1u);
    EXPECT_EQ(ParamsOf("Device.saveFacebookDetails").size(), 1u);
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingSyncingFBData), 2u);
}

TEST_F(KSUserDataManagerFacebookThreads, SuccessMarksTheDeviceBackupAsFacebookLoggedIn) {
    // Replaces the fixture's answer with a backup that has two entries, to show that one is
    // changed and the other kept.
    jni::hosttest::registerAnswer(kUtils, "GetBackedUpInfo", kText,
                                  jni::Value(R"({"SavedKSID":"1000001","IsFacebookLoggedIn":false})"));
    jni::hosttest::clearRecordedCalls();
    Users()->SyncWithFb();
    Deliver();
    auto written = jni::hosttest::recordedCallsTo(kUtils, "BackUpInfo");
    ASSERT_EQ(written.size(), 1u);
    Json::Value backup = zbrtest::ParseJsonText(written[0].args[0].asString());
    // The write carries the whole dictionary: the saved id passes through unchanged while the
    // login mark turns from false to true.
    EXPECT_EQ(backup["SavedKSID"].asString(), "1000001");
    EXPECT_TRUE(backup["IsFacebookLoggedIn"].asBool());
}

TEST_F(KSUserDataManagerFacebookThreads, AFailedSyncFailsTheStepAndChangesNothing) {
    using zbrtest::OutboxFaultKit;
    // Shorter time-outs keep the unanswered calls from holding up the test; they are restored
    // after the loop.
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        // The previous round ended with a successful sync that set this flag. Without the reset,
        // the next round would use the save method and miss the scripted fault.
        Settings()->setBool(false, "IS_ALREADY_FB_LOGGED");
        jni::hosttest::clearRecordedCalls();
        // Totals grow from round to round, so each round compares against the counts taken before
        // its fault.
        const size_t failed = Failed().size();
        const size_t completed = Completed().size();
        const size_t syncs = ParamsOf("Device.syncToFacebook").size();
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Device.syncToFacebook", fault));
        OutboxFaultKit::Send(fault, [this] { Users()->SyncWithFb(); });
        Deliver();
        EXPECT_EQ(Failed().size(), failed + 1);
        EXPECT_EQ(Failed().back(), KSGameLoader::LoadingSyncingFBData);
        EXPECT_EQ(Completed().size(), completed);
        EXPECT_FALSE(Settings()->getBool("IS_ALREADY_FB_LOGGED", false));
        EXPECT_TRUE(jni::hosttest::recordedCallsTo(kUtils, "BackUpInfo").empty());
        // Late calls are allowed to finish first, so they cannot mix with the retry below.
        OutboxFaultKit::LetDelayedCallsEnd(fault);
        // The next try is a first sync still, and the server keeps the profile.
        Users()->SyncWithFb();
        Deliver();
        // The count was taken before the faulty call, which may or may not have been recorded by
        // the server. Asking for more than that count holds in both cases.
        EXPECT_GT(ParamsOf("Device.syncToFacebook").size(), syncs);
        EXPECT_EQ(Completed().size(), completed + 1);
        // The server files the profile under the blob id, not the numeric id.
        EXPECT_EQ(server.Kept("bonus")["facebook"]["Lorvane_1000001"]["profile"]["fbId"].asString(), "fb-42");
    }
    OutboxFaultKit::RestoreTimeOuts();
}

// ---- Account details ------------------------------------------------------------------------------

struct DetailsCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Covers the vendor and advertising ids together; the version has its own flag so that either
    // part can be missing alone.
    bool storeIds;
    bool storeVersion;
    bool restored;
    bool otherFacebookId;
    // The expected outcome: whether one update goes out.
    bool sent;
};

// Adds the parameter to the Facebook fixture, so each case runs the same setup.
class KSUserDataManagerDetailsThreads : public KSUserDataManagerFacebookThreads,
                                        public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(KSUserDataManagerDetailsThreads, SentOnlyWhenTheServerLacksTheCurrentIds) {
    const DetailsCase& c = GetParam();
    if (c.storeIds) {
        Settings()->setString(kVendorId, "vendorID");
        Settings()->setString(kAdvertisingId, "advertiserID");
    }
    if (c.storeVersion) Settings()->setInt(1, "deviceDetailsforceUpdateVersion");
    // No Facebook id is stored in these cases, so giving the manager one is enough to make the two
    // differ.
    if (c.otherFacebookId) Users()->setFacebookID("fb-new");
    kestova::KSGame::GetUserData()->setIsRestoredUser(c.restored);
    Users()->UpdateKSIDDetails();
    Deliver();
    EXPECT_EQ(ParamsOf("User.updateGameId").size(), c.sent ? 1u : 0u);
    // The player's id must be the same after the update's reply as before it.
    EXPECT_EQ(Users()->GetKSID(), "1000001");
    // The user data is reached through the global KSGame, so the mark is taken back before other
    // tests run.
    kestova::KSGame::GetUserData()->setIsRestoredUser(false);
}

// The first row meets every condition and sends nothing; the others each break one. NewDevice, for
// example, has the version stored but not the ids, so one update is expected.
INSTANTIATE_TEST_SUITE_P(Cases, KSUserDataManagerDetailsThreads,
                         ::testing::Values(DetailsCase{"AllMatch", true, true, false, false, false},
                                           DetailsCase{"NoVersionStored", true, false, false, false, true},
                                           DetailsCase{"RestoredPlayer", true, true, true, false, true},
                                           DetailsCase{"NewDevice", false, true, false, false, true},
                                           DetailsCase{"OtherFacebookId", true, true, false, true, true}),
                         [](const ::testing::TestParamInfo<DetailsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KSUserDataManagerFacebookThreads, UpdateSendsQuotedIdsAndRemembersThemOnSuccess) {
    // An id made of digits is the telling case: unquoted it would arrive as a number, as the
    // player's id does.
    jni::hosttest::registerAnswer(kUtils, "GetDeviceIdentifier", kText, jni::Value("12345"));
    kestova::KSGame::GetUserData()->setIsRestoredUser(true);
    Users()->setFacebookID("fb-7");
    Users()->UpdateKSIDDetails();
    Deliver();
    // Must be cleared before the second update below, since a restored player is sent again even
    // when the stored ids match.
    kestova::KSGame::GetUserData()->setIsRestoredUser(false);
    auto sent = ParamsOf("User.updateGameId");
    ASSERT_EQ(sent.size(), 1u);
    Json::Value expected = Json::arrayValue;
    expected.append(1000001);  // an id of digits travels as a number
    expected.append("");
    expected.append("12345");  // quoted: stays a string
    expected.append(kAdvertisingId);
    expected.append("");
    expected.append(1);
    expected.append(Json::nullValue);
    // Whole arrays are compared, so the order, the number of elements and their JSON types count.
    EXPECT_EQ(sent[0], expected);
    EXPECT_EQ(Settings()->getString("vendorID", ""), "12345");
    EXPECT_EQ(Settings()->getString("advertiserID", ""), kAdvertisingId);
    EXPECT_EQ(Settings()->getString("KS_FB_ID_KEY", ""), "fb-7");
    EXPECT_EQ(Settings()->getInt("deviceDetailsforceUpdateVersion", 0), 1);

    // Now nothing is left to send.
    Users()->UpdateKSIDDetails();
    Deliver();
    EXPECT_EQ(ParamsOf("User.updateGameId").size(), 1u);
}

TEST_F(KSUserDataManagerFacebookThreads, AClearedFacebookIdKeepsTheOldOneStoredSoTheUpdateRepeats) {
    // Ids and version match, which leaves the Facebook id as the sole difference: "fb-old" is
    // stored and the manager has been given none.
    StoreMatchingIds();
    Settings()->setString("fb-old", "KS_FB_ID_KEY");
    Users()->UpdateKSIDDetails();
    Deliver();
    EXPECT_EQ(Settings()->getString("KS_FB_ID_KEY", ""), "fb-old");
    Users()->UpdateKSIDDetails();
    Deliver();
    // A missing id does not overwrite the stored one, so the difference remains and the second
    // call sends again.
    EXPECT_EQ(ParamsOf("User.updateGameId").size(), 2u);
}

TEST_F(KSUserDataManagerFacebookThreads, AFailedUpdateLeavesTheStoredIdsForTheNextTry) {
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    ScriptNext("User.updateGameId", error);
    Users()->UpdateKSIDDetails();
    Deliver();
    // Nothing was stored before the call, so the empty default here and the zero below show that
    // the failure wrote nothing.
    EXPECT_EQ(Settings()->getString("vendorID", ""), "");
    EXPECT_EQ(Settings()->getInt("deviceDetailsforceUpdateVersion", 0), 0);
    Users()->UpdateKSIDDetails();
    Deliver();
    // The failed request counts as one and the retry as the other.
    EXPECT_EQ(ParamsOf("User.updateGameId").size(), 2u);
}

TEST_F(KSUserDataManagerFacebookThreads, TheBackupFileIsRewrittenOnlyWhenItExistsAndHoldsADictionary) {
    // Missing: not created.
    Users()->UpdateKSIDDetails();
    Deliver();
    EXPECT_FALSE(zobrin::ZBRFileSaverAdapter::FileExistAtPath(BackupPath()));

    // A dictionary: its ids follow the device, the rest stays.
    { std::ofstream(BackupPath()) << R"({"vendorId":"old","advId":"old","SavedKSID":"1000001"})"; }
    // The update before this one succeeded and stored version 1. Setting it back to 0 makes the
    // next call send again, and the file is rewritten as part of that update.
    Settings()->setInt(0, "deviceDetailsforceUpdateVersion");
    Users()->UpdateKSIDDetails();
    Deliver();
    Json::Value file = zbrtest::ParseJsonText(ReadFile(BackupPath()));
    EXPECT_EQ(file["vendorId"].asString(), kVendorId);
    EXPECT_EQ(file["advId"].asString(), kAdvertisingId);
    EXPECT_EQ(file["SavedKSID"].asString(), "1000001");

    // Not a dictionary: left as it is.
    { std::ofstream(BackupPath()) << "[1,2"; }
    Settings()->setInt(0, "deviceDetailsforceUpdateVersion");
    Users()->UpdateKSIDDetails();
    Deliver();
    // Compared as raw text, because the broken array cannot be parsed.
    EXPECT_EQ(ReadFile(BackupPath()), "[1,2");
    // Three requests show that the last file stayed as it was although its update did go out.
    EXPECT_EQ(ParamsOf("User.updateGameId").size(), 3u);
}

}  // namespace
