// The social login adapter: Apple and Google logins answered by the Java
// side's callbacks, the plain and the linking Facebook login through the
// session and profile notifications, the link reply, the failure analytics,
// the Java side's facts and the absent key store.
#include "account/KSSocialLoginAdapter.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSFacebookEvents;
using kestova::KSSocialLoginAdapter;

// Calls made into Java are recorded under these two class names. Facebook's entry points belong to
// the first, Apple's and Google's to the second, so a count taken on the wrong one would read 0
// and let a "not called" check pass for nothing.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kSocialClass = "com/zobrin/zbrjavalib/KSSocialLoginManager";

// Keeps each report as one string, such as "apple yes" or "facebook no". Comparing the whole list
// then checks provider, outcome, order and number of reports at once.
class RecordingLogin : public kestova::KSSocialLoginAdapterDelegate {
public:
    void LoggedIn(const std::string& type, bool success) override {
        calls.push_back(type + (success ? " yes" : " no"));
    }
    std::vector<std::string> calls;
};

// The adapter is shared between tests while the recorders are built anew for each one, so anything
// the adapter remembers has to be wiped on both sides of a test.
class SocialLoginAdapterTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        zbrtest::RestartAnalytics();
        zbrtest::SignInWithFacebook("fb-1", "f@example.com");
        // Cleared after the sign-in, so that calls made while setting up do not enter a test's
        // counts.
        jni::hosttest::clearRecordedCalls();
        ResetAdapter();
    }
    void TearDown() override {
        // A link sent to the server fails here (there is none); its answer
        // lets go of the call, which keeps itself alive until then.
        zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
        if (client && client->GetPendingCallCount() > 0)
            zbrtest::WaitFor([client] { return client->GetPendingCallCount() == 0; });
        Frame();
        // Must run while login and link still exist: the adapter holds plain pointers to its
        // delegates, and the next test's recorders are different objects.
        ResetAdapter();
        HubTest::TearDown();
    }
    // Both recorders are handed over because a test may leave either of them waiting. The flags
    // are put back by hand, as a test may end with one still set.
    void ResetAdapter() {
        adapter->ForgetLinkDelegate(&login);
        adapter->ForgetLinkDelegate(&link);
        adapter->setHandleUpdateSocialLogin(false);
        adapter->setIsFBLoginExist(false);
        adapter->setAutoConnectFB(false);
        // Ends any login a test left waiting.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(adapter, "");
    }
    static void Post(const char* name, const char* payload = nullptr) {
        auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        if (payload)
            center->postNotification(name, engine::String::create(payload));
        else
            center->postNotification(name);
        Frame();
    }
    // Counts since the last clearRecordedCalls(), so a test that loops over cases has to clear in
    // each round to expect exactly 1.
    static size_t Calls(const char* cls, const char* method) {
        return jni::hosttest::recordedCallsTo(cls, method).size();
    }
    // Hands the link reply straight to the adapter, without a server. The success flag travels
    // apart from the JSON, so a failed request can be paired with a body that looks like a
    // confirmation.
    void Answer(bool success, const std::string& json) {
        engine::Object* answer = zobrin::ZBRJSONParser::ParseData(json);
        adapter->UpdateUIAfterFetchingData("UpdateSocialLogin", success, answer);
    }
    // The actions of the queued "link_fb" "fail" records.
    static std::vector<std::string> LinkFailures() {
        // The action of such a record is the login's source: a failed linking login started from
        // "giftcenter" gives {"giftcenter"}, and an empty list means no failure was counted.
        std::vector<std::string> out;
        for (const Json::Value& record : zbrtest::AnalyticsRecordsNamed("link_fb"))
            if (record["opt_value1"].asString() == "fail") out.push_back(record["action"].asString());
        return out;
    }

    // The word struct declares ProviderCase in the enclosing namespace, which lets this line stand
    // before the type's definition. The body has to follow that definition, because it reads a
    // member.
    void Show(const struct ProviderCase& c, kestova::KSSocialLoginAdapterDelegate* delegate);

    KSSocialLoginAdapter* adapter = KSSocialLoginAdapter::GetInstance();
    // Stands for the delegate of a plain login; link below stands for the one told of a confirmed
    // link. Keeping two shows which of the adapter's two delegate slots was used.
    RecordingLogin login;
    RecordingLogin link;
};

// ---- Apple and Google -----------------------------------------------------------------------------

struct ProviderCase {
    // Also the word the adapter passes to LoggedIn, so the expected report is built from it.
    const char* type;
    bool apple;  // else Google
    // Plays the Java side's status callback; the argument says whether the sign-in succeeded. The
    // delegate hears of it only after a Frame().
    void (*answer)(bool);
    const char* loginMethod;
    // Expected to be called only when a sign-in succeeds after its delegate was removed.
    const char* logoutMethod;
};

const ProviderCase kProviders[] = {
    {"apple", true, &zbrtest::AnswerAppleLogin, "ShowAppleLogin", "ShowAppleLogout"},
    {"google", false, &zbrtest::AnswerGoogleLogin, "ShowGoogleLogin", "ShowGoogleLogout"},
};

// The two logins are separate methods of the adapter, so the table's flag picks between them.
void SocialLoginAdapterTest::Show(const ProviderCase& c, kestova::KSSocialLoginAdapterDelegate* delegate) {
    if (c.apple)
        adapter->ShowAppleLogin(delegate);
    else
        adapter->ShowGoogleLogin(delegate);
}

// Four rounds, two providers with two outcomes each. In each one the login starts a single Java
// call, the answer gives a single report, and the delegate slot is empty afterwards.
TEST_F(SocialLoginAdapterTest, AProviderLoginTellsItsDelegateOnceWithTheJavaSidesAnswer) {
    for (const ProviderCase& c : kProviders) {
        for (const bool success : {true, false}) {
            SCOPED_TRACE(std::string(c.type) + (success ? " success" : " failure"));
            login.calls.clear();
            jni::hosttest::clearRecordedCalls();
            Show(c, &login);
            EXPECT_EQ(Calls(kSocialClass, c.loginMethod), 1u);
            c.answer(success);
            Frame();
            EXPECT_EQ(login.calls,
                      std::vector<std::string>{std::string(c.type) + (success ? " yes" : " no")});
            EXPECT_EQ(adapter->GetLoginDelegate(), nullptr);
            // No longer observed: a second status reaches nobody.
            c.answer(success);
            Frame();
            EXPECT_EQ(login.calls.size(), 1u);
            // Holds even though the second status may be a success: the adapter has stopped
            // observing, so it does not take that status for an abandoned sign-in and log the
            // player out.
            EXPECT_EQ(Calls(kSocialClass, c.logoutMethod), 0u);
        }
    }
}

// RemoveDelegate() drops the listener but leaves the adapter observing. That is what lets it
// notice a late success and undo it.
TEST_F(SocialLoginAdapterTest, ASignInThatNobodyWaitsForAnyMoreIsEndedAgain) {
    for (const ProviderCase& c : kProviders) {
        for (const bool success : {true, false}) {
            SCOPED_TRACE(std::string(c.type) + (success ? " success" : " failure"));
            jni::hosttest::clearRecordedCalls();
            Show(c, &login);
            adapter->RemoveDelegate();
            c.answer(success);
            Frame();
            EXPECT_TRUE(login.calls.empty());
            // A success left the platform signed in with nobody to use it, so one log-out follows.
            // After a failure there is nothing to end.
            EXPECT_EQ(Calls(kSocialClass, c.logoutMethod), success ? 1u : 0u);
        }
    }
}

// Both answers are given before the one Frame(), so they wait together and the later replaces the
// earlier. If the first were delivered too, the delegate would hear "apple no" and be let go
// before the success came.
TEST_F(SocialLoginAdapterTest, TwoStatusesQueuedInOneFrameAreDeliveredOnceWithTheLater) {
    adapter->ShowAppleLogin(&login);
    zbrtest::AnswerAppleLogin(false);
    zbrtest::AnswerAppleLogin(true);
    Frame();
    EXPECT_EQ(login.calls, std::vector<std::string>{"apple yes"});
}

TEST_F(SocialLoginAdapterTest, TheLoginFactsAreTheJavaSidesAndTheKeyStoreKeepsNothing) {
    // SetUp signs in with Facebook alone, so Apple and Google start as signed out with empty
    // facts.
    EXPECT_FALSE(adapter->GetAppleSignInStatus());
    EXPECT_FALSE(adapter->GetGoogleSignInStatus());
    EXPECT_EQ(adapter->GetAppleId(), "");
    zbrtest::SignInWithApple("apple-7", "a@example.com");
    zbrtest::SignInWithGoogle("google-7", "g@example.com");
    // Answers are registered by method name and JNI signature: "()Ljava/lang/String;" takes
    // nothing and returns a string, "()Z" returns a boolean.
    jni::hosttest::registerAnswer(kSocialClass, "GetGoogleLoginProfilePicUrl", "()Ljava/lang/String;",
                                  jni::Value("https://pic"));
    jni::hosttest::registerAnswer(kSocialClass, "IsHideEmail", "()Z", jni::Value(true));
    EXPECT_TRUE(adapter->GetAppleSignInStatus());
    EXPECT_TRUE(adapter->GetGoogleSignInStatus());
    EXPECT_TRUE(adapter->IsHideEmail());
    EXPECT_EQ(adapter->GetAppleId(), "apple-7");
    EXPECT_EQ(adapter->GetAppleLoginEmail(), "a@example.com");
    EXPECT_EQ(adapter->GetGoogleId(), "google-7");
    EXPECT_EQ(adapter->GetGoogleLoginEmail(), "g@example.com");
    EXPECT_EQ(adapter->GetGoogleLoginProfilePicUrl(), "https://pic");
    EXPECT_EQ(adapter->GetFacebookId(), "fb-1");
    EXPECT_EQ(adapter->GetFacebookLoginEmail(), "f@example.com");

    // The value written is not there when read back, and deleting a key that was never kept must
    // simply do nothing. Code that relies on these calls to remember an id gets an empty string.
    adapter->SetToKeyItem("KS_ID_KEY", "1000001");
    EXPECT_EQ(adapter->GetFromKeyItem("KS_ID_KEY"), "");
    adapter->DeleteFromKeyChain("KS_ID_KEY");
}

// Covers a Java class without the expected method: a getter falls back to an empty string and a
// call without a result is left out, and neither may crash.
TEST_F(SocialLoginAdapterTest, AMissingJavaMethodIsSkippedAndItsFactReadsEmpty) {
    jni::hosttest::removeStaticMethod(kSocialClass, "GetAppleId", "()Ljava/lang/String;");
    jni::hosttest::removeStaticMethod(kSocialClass, "ShowAppleLogin", "()V");
    EXPECT_EQ(adapter->GetAppleId(), "");
    adapter->ShowAppleLogin(&login);
    EXPECT_EQ(Calls(kSocialClass, "ShowAppleLogin"), 0u);
    // The skipped call is not turned into a failed login either; the delegate hears nothing from
    // it.
    EXPECT_TRUE(login.calls.empty());
}

// ---- Facebook -------------------------------------------------------------------------------------

TEST_F(SocialLoginAdapterTest, APlainFacebookLoginFetchesTheProfileAndThenTellsTheDelegate) {
    // A Facebook login takes two answers. The session's success only starts the profile request,
    // and the profile's success ends the login, so the delegate must still be silent in between.
    adapter->ShowFacebookLogin(&login, "");
    EXPECT_EQ(Calls(kFacebookClass, "DoFBLoginWithPermissions"), 1u);
    zbrtest::AnswerFacebookLogin(true);
    Frame();
    EXPECT_EQ(Calls(kFacebookClass, "PopulateUserDetails"), 1u);
    EXPECT_TRUE(login.calls.empty());
    zbrtest::AnswerFacebookProfile(true);
    Frame();
    EXPECT_EQ(login.calls, std::vector<std::string>{"facebook yes"});
    EXPECT_EQ(adapter->GetLoginDelegate(), nullptr);
}

struct FacebookFailure {
    const char* name;
    bool sessionSucceeds;  // false: the session fails; true: the profile fails
};

// Facebook can fail at either of its two steps, and both must end the login in the same way.
const FacebookFailure kFacebookFailures[] = {{"SessionFails", false}, {"ProfileFails", true}};

// Each round runs the same failure twice, first with a plain delegate and then in the linking
// form. The failure goes to the delegate if there is one and to analytics otherwise, never to
// both.
TEST_F(SocialLoginAdapterTest, AFailedFacebookLoginTellsTheDelegateOrElseCountsTheSourcesFailureOnce) {
    for (const FacebookFailure& c : kFacebookFailures) {
        SCOPED_TRACE(c.name);
        login.calls.clear();
        zbrtest::ClearAnalyticsRecords();
        adapter->ShowFacebookLogin(&login, "giftcenter");
        zbrtest::AnswerFacebookLogin(c.sessionSucceeds);
        Frame();
        // A profile answer makes sense only after a session that succeeded; in the other case the
        // login is already over.
        if (c.sessionSucceeds) {
            zbrtest::AnswerFacebookProfile(false);
            Frame();
        }
        EXPECT_EQ(login.calls, std::vector<std::string>{"facebook no"});
        EXPECT_TRUE(LinkFailures().empty()) << "a delegate hears it instead";

        // The linking form, from the gift centre: no delegate, so analytics.
        adapter->ShowFacebookLogin("", "giftcenter", &link);
        zbrtest::AnswerFacebookLogin(c.sessionSucceeds);
        Frame();
        if (c.sessionSucceeds) {
            zbrtest::AnswerFacebookProfile(false);
            Frame();
        }
        // The link delegate is not told of a failure, only of a confirmed link.
        EXPECT_TRUE(link.calls.empty());
        EXPECT_EQ(LinkFailures(), std::vector<std::string>{"giftcenter"});
        // The source is cleared once it has been counted, so a later failure cannot be put down to
        // the gift centre again.
        EXPECT_EQ(adapter->GetLoginSource(), "");
        // Nothing observed any more: a later failure sends nothing.
        zbrtest::AnswerFacebookLogin(false);
        zbrtest::AnswerFacebookProfile(false);
        Frame();
        EXPECT_EQ(LinkFailures().size(), 1u);
    }
}

// The linking form sets a flag that sends the next profile to the server instead of to the
// delegate. A failure has to clear it, or the plain login that follows would be treated as a link
// and its delegate never told.
TEST_F(SocialLoginAdapterTest, AFailedLinkingLoginLetsTheNextPlainLoginReport) {
    adapter->ShowFacebookLogin("", "", &link);
    EXPECT_TRUE(adapter->getHandleUpdateSocialLogin());
    zbrtest::AnswerFacebookLogin(false);
    Frame();
    EXPECT_FALSE(adapter->getHandleUpdateSocialLogin());

    adapter->ShowFacebookLogin(&login, "");
    zbrtest::AnswerFacebookLogin(true);
    Frame();
    zbrtest::AnswerFacebookProfile(true);
    Frame();
    EXPECT_EQ(login.calls, std::vector<std::string>{"facebook yes"});
}

TEST_F(SocialLoginAdapterTest, TheLinkingFormLinksTheProfileInsteadOfReporting) {
    // Set beforehand so that the false read further down shows the linking form clearing it, not
    // merely its default.
    adapter->setAutoConnectFB(true);
    adapter->ShowFacebookLogin(&login, "");  // a plain login's delegate stays
    adapter->ShowFacebookLogin("lobby", "button", &link);
    EXPECT_FALSE(adapter->getAutoConnectFB());
    // The two forms keep their delegates in separate slots, so starting a link does not push out a
    // waiting plain login.
    EXPECT_EQ(adapter->GetLoginDelegate(), &login);
    zbrtest::AnswerFacebookLogin(true);
    Frame();
    zbrtest::AnswerFacebookProfile(true);
    Frame();
    // The flag is used up by the profile it was set for.
    EXPECT_FALSE(adapter->getHandleUpdateSocialLogin());
    EXPECT_TRUE(login.calls.empty()) << "the profile went to the server, not to the plain delegate";
    EXPECT_TRUE(link.calls.empty()) << "told only on the server's confirmation";
}

// A confirmation needs three things together: the request succeeded, the outer status is "200" and
// the inner status is 1. Each of the first four rows breaks just one of them.
TEST_F(SocialLoginAdapterTest, OnlyAConfirmedLinkReachesTheUpdateDelegateOnce) {
    const struct {
        bool success;
        const char* answer;
        bool told;
    } cases[] = {
        {true, R"({"status": "200", "data": {"status": 2}})", false},
        {true, R"({"status": "500"})", false},
        {false, R"({"status": "200", "data": {"status": 1}})", false},
        {true, R"({"status": "200", "data": {"status": 3}})", false},
        {true, R"({"status": "200", "data": {"status": 1}})", true},
    };
    // Registered once for all five answers: a reply that confirms nothing must leave the delegate
    // waiting, or the last row could not reach it.
    adapter->ShowFacebookLogin("", "", &link);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer(c.success, c.answer);
        EXPECT_EQ(link.calls.size(), c.told ? 1u : 0u);
    }
    EXPECT_EQ(adapter->GetLinkDelegate(), nullptr);
    // The same confirmation again adds no second report, since the slot was emptied by the first.
    Answer(true, R"({"status": "200", "data": {"status": 1}})");
    EXPECT_EQ(link.calls, std::vector<std::string>{"facebook yes"});
}

// One recorder waits in the link slot and the other in the login slot. ForgetLinkDelegate() must
// clear a delegate from either, whatever its name suggests, because the adapter would otherwise
// call an object that is gone.
TEST_F(SocialLoginAdapterTest, ADelegateGoingAwayIsForgottenWhereverItWaits) {
    adapter->ShowFacebookLogin("", "", &link);
    adapter->ShowGoogleLogin(&login);
    adapter->ForgetLinkDelegate(&link);
    adapter->ForgetLinkDelegate(&login);
    Answer(true, R"({"status": "200", "data": {"status": 1}})");
    zbrtest::AnswerGoogleLogin(false);
    Frame();
    EXPECT_TRUE(link.calls.empty());
    EXPECT_TRUE(login.calls.empty());
}

}  // namespace
