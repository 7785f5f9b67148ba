// The user-data manager's log-out, login removals and account deletion
// against the local game server and the Java side's sign-in state.
#include "engine/LogCapture.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;

// Slash-separated class names, as JNI spells them. The recorded Java calls are looked up by such a
// name together with the method's.
constexpr const char* kSocialClass = "com/zobrin/zbrjavalib/KSSocialLoginManager";
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Turns each callback into one line of text, so a test compares outcome, key and order in a single
// check. "Logout yes" is a success that brought data, "Logout no null" a failure without any.
class Listener : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override {
        calls.push_back(key + (success ? " yes" : " no") + (data ? "" : " null"));
    }
    std::vector<std::string> calls;
};

// Fixture with a known player already signed in. A test asks something of Users(), lets Deliver()
// bring the answers, and then compares three traces: the requests the local server got (ParamsOf),
// the recorded Java calls (Calls) and the lines of the listener.
class LogoutThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zbrtest::RestartAnalytics();
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        // Cleared last, so that nothing the player's own sign-in recorded is counted in a test.
        jni::hosttest::clearRecordedCalls();
        delegate->spinnerTags.clear();
    }
    void TearDown() override {
        // The manager was given the address of a member that dies with the fixture. It is taken
        // back under both keys the tests use, before the base class tears down.
        Users()->RemoveUIRefreshDelegate(KSUserDataManager::kLogoutKey, &listener);
        Users()->RemoveUIRefreshDelegate(KSUserDataManager::kDeleteMyAccountKey, &listener);
        GameConfigTest::TearDown();
    }
    // Counts since the last clearRecordedCalls(), not since the process started.
    static size_t Calls(const char* cls, const char* method) {
        return jni::hosttest::recordedCallsTo(cls, method).size();
    }
    // The three social logins go through the test kit, while the email login is nothing but a
    // stored address. Note the argument order of setString: value first, then key.
    static void SignInEverywhere() {
        zbrtest::SignInWithApple("apple-1", "a@example.com");
        zbrtest::SignInWithGoogle("google-1", "g@example.com");
        zbrtest::SignInWithFacebook("fb-1", "f@example.com");
        Settings()->setString("p@example.com", "EMAIL_LOGGED_IN");
    }
    Listener listener;
};

TEST_F(LogoutThreads, RemovingAllLoginsWithoutAnyDoesNothing) {
    Users()->RemoveAllLogins(&listener);
    Deliver();
    EXPECT_TRUE(ParamsOf("Web.logout").empty());
    // The sizes are unsigned, so a sum of 0 means that none of the three log-outs ran.
    EXPECT_EQ(Calls(kSocialClass, "ShowAppleLogout") + Calls(kSocialClass, "ShowGoogleLogout") +
                  Calls(kFacebookClass, "DoFBLogOut"),
              0u);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(LogoutThreads, RemovingAllLoginsSignsOutEverywhereAndLogsTheEmailOutWithoutSpinner) {
    SignInEverywhere();
    Users()->SetFacebookID("fb-1");
    // With loading still running, the Facebook sign-out would start another loading, as
    // AFacebookSignOutReloadsOnlyWhileLoadingRuns shows.
    hub->setGameLoadingCompleted(true);
    Users()->RemoveAllLogins(&listener);
    Deliver();
    EXPECT_EQ(Calls(kSocialClass, "ShowAppleLogout"), 1u);
    EXPECT_EQ(Calls(kSocialClass, "ShowGoogleLogout"), 1u);
    EXPECT_EQ(Calls(kFacebookClass, "DoFBLogOut"), 1u);
    EXPECT_EQ(Users()->GetFacebookID(), "");
    // Just the email login needs the server: one request, carrying the address and then the
    // player's blob id.
    const std::vector<Json::Value> sent = ParamsOf("Web.logout");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "p@example.com");
    EXPECT_EQ(sent[0][1].asString(), "Lorvane_1000001");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Logout yes"});
    // The fallback differs from the expected text, so a missing entry could not pass for an
    // emptied one.
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"), "");
    EXPECT_EQ(std::count(delegate->spinnerTags.begin(), delegate->spinnerTags.end(), "+Logout"), 0)
        << "no spinner for this log-out";
}

TEST_F(LogoutThreads, AFailedLogoutKeepsTheAddress) {
    Settings()->setString("p@example.com", "EMAIL_LOGGED_IN");
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    // Takes the place of the server's own answer to the next log-out, which would have succeeded.
    ScriptNext("Web.logout", failure);
    Users()->Logout(&listener, true);
    Deliver();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Logout no null"});
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", ""), "p@example.com");
    // The spinner has to come down after a failure as well: a "+Logout" without its "-Logout"
    // would leave it standing.
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+Logout", "-Logout"}));
}

TEST_F(LogoutThreads, ContinuingWithoutALoginDropsThatOneLogin) {
    // One row per login name. The email row has no Java call because that log-out goes to the
    // server. "Apple" with a capital matches no login, so the names are compared case-sensitively
    // and an unknown one drops nothing.
    const struct {
        const char* login;
        const char* label;  // the fail event's, or null for none
        const char* cls;
        const char* logout;
        size_t emailLogouts;
    } cases[] = {
        {"apple", "link_apple", kSocialClass, "ShowAppleLogout", 0},
        {"google", "link_google", kSocialClass, "ShowGoogleLogout", 0},
        {"facebook", "link_fb", kFacebookClass, "DoFBLogOut", 0},
        {"email", nullptr, nullptr, nullptr, 1},
        {"Apple", nullptr, nullptr, nullptr, 0},
    };
    hub->setGameLoadingCompleted(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        server.Reset();
        zbrtest::ClearAnalyticsRecords();
        jni::hosttest::clearRecordedCalls();
        delegate->spinnerTags.clear();
        // All four logins are present in every round, so a log-out beyond the named one would show
        // in the counts below.
        SignInEverywhere();
        Users()->RemoveLoginOnContinue(c.login, &listener);
        Deliver();
        if (c.label) {
            const std::vector<Json::Value> events = zbrtest::AnalyticsRecordsNamed(c.label);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["opt_value1"].asString(), "fail");
            EXPECT_EQ(events[0]["action"].asString(), "manage_account");
        }
        if (c.logout) {
            EXPECT_EQ(Calls(c.cls, c.logout), 1u);
        }
        // Together with the check before it, this rules out the other logins. For "google" the
        // Google count is 1 and the sum is 1, so Apple and Facebook are at 0.
        EXPECT_EQ(Calls(kSocialClass, "ShowAppleLogout") + Calls(kSocialClass, "ShowGoogleLogout") +
                      Calls(kFacebookClass, "DoFBLogOut"),
                  c.logout ? 1u : 0u);
        EXPECT_EQ(ParamsOf("Web.logout").size(), c.emailLogouts);
        if (c.emailLogouts) {
            EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+Logout", "-Logout"}));
        }
    }
}

TEST_F(LogoutThreads, AFacebookSignOutReloadsOnlyWhileLoadingRuns) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        // Signed in anew each round, since the round before removed this login.
        zbrtest::SignInWithFacebook("fb-1", "f@example.com");
        hub->setGameLoadingCompleted(loaded);
        // The loader's count only grows during the test, so the difference is taken. It is read
        // without a Deliver(): the loading starts within the call itself.
        const int before = zbrtest::HubTest::Loader()->GetLoadingsStarted();
        Users()->RemoveLoginOnContinue("facebook", nullptr);
        EXPECT_EQ(zbrtest::HubTest::Loader()->GetLoadingsStarted() - before, loaded ? 0 : 1);
    }
}

TEST_F(LogoutThreads, TheAccountIsClearedOnceWithItsDigestAndNeverLogged) {
    Manager()->GetInitConfig();
    // The user id and the secret key must be there before the deletion, because the expected
    // digest is computed from both. The two ASSERTs stop the test if they are not.
    Deliver();
    const std::string user = Users()->GetUserIdWithPrefix();
    ASSERT_FALSE(user.empty());
    ASSERT_TRUE(Users()->HasFBSecretKey());
    // The device had installed the player's record: an empty read would be refused.
    const std::string seenKey = "recordBlobVersion_" + Users()->GetBlobID();
    zobrin::ZBRUserDefaults::standardUserDefaults()->setInt(68, seenKey);
    // Created before the deletion, so that it sees whatever the request and its answer write.
    engine::hosttest::LogCapture log;
    Users()->DeleteAccount(&listener);
    Deliver();
    // The record is gone: the next empty read is a new player's.
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getInt(seenKey, 0), 0);
    const std::vector<Json::Value> sent = ParamsOf("User.clearData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), user);
    EXPECT_EQ(sent[0][1].asString(), kPlatform);
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    const std::string digest = sent[0][3].asString();
    // The digest covers user id, platform and secret key joined by "|", in that order. A change of
    // order or separator on either side would make the two differ.
    EXPECT_EQ(digest,
              zobrin::ZBRUtils::digestString(user + "|" + kPlatform + "|" + Users()->getFBSecretKey()));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"DeleteMyAccount yes null"});
    EXPECT_FALSE(log.contains(digest));
    EXPECT_FALSE(log.contains(Users()->getFBSecretKey()));
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+DeleteMyAccount", "-DeleteMyAccount"}));

    // Deleted once: the server has no such account any more ("404"), which
    // for the device's own blob id is the deletion done (its first reply may
    // have been lost). A wrong key is refused.
    Users()->DeleteAccount(&listener);
    Deliver();
    EXPECT_EQ(listener.calls.back(), "DeleteMyAccount yes null");
    // The repeated deletion reported success but added no second entry to the server's list.
    EXPECT_EQ(server.Kept("account_deletion")["deleted"].size(), 1u);
    // Kept so that the right key can be put back: the last step must not fail merely because of
    // the wrong one.
    const std::string key = Users()->getFBSecretKey();
    Users()->setFBSecretKey("wrong");
    Users()->DeleteAccount(&listener);
    Deliver();
    Users()->setFBSecretKey(key);
    EXPECT_EQ(listener.calls.back(), "DeleteMyAccount no null");
    // Without a blob id the device names no account of its own: "404" stays a failure.
    Users()->DeleteUserData();
    Users()->DeleteAccount(&listener);
    Deliver();
    // The request still goes out, with an empty user id, and its refusal is reported to the
    // listener.
    EXPECT_EQ(ParamsOf("User.clearData").back()[0].asString(), "");
    EXPECT_EQ(listener.calls.back(), "DeleteMyAccount no null");
}

}  // namespace
