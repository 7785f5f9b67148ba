// The social-login adapter's Facebook link: the login, the profile fetch and
// the account update in turn, the delegate told once on a confirmed link and
// never on a failed login, fetch or update; a delegate going away forgotten.
#include "account/KSSocialLoginAdapter.h"

#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSFacebookEvents;
using kestova::KSSocialLoginAdapter;

constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

class RecordingLink : public kestova::KSSocialLoginAdapterDelegate {
public:
    void LoggedIn(const std::string& type, bool success) override {
        calls.push_back(type + (success ? " linked" : " not linked"));
    }
    std::vector<std::string> calls;
};

class SocialLoginAdapterTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        for (const char* method : {"DoFBLoginWithPermissions", "PopulateUserDetails"})
            jni::hosttest::registerAnswer(kFacebookClass, method, "()V", jni::Value());
        jni::hosttest::clearRecordedCalls();
        adapter->setIsFBLoginExist(false);
    }
    void TearDown() override {
        adapter->ForgetLinkDelegate(&link);
        adapter->setIsFBLoginExist(false);
        HubTest::TearDown();
    }
    static void Post(const char* name) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
        Frame();
    }
    static size_t Calls(const char* method) {
        return jni::hosttest::recordedCallsTo(kFacebookClass, method).size();
    }
    // The server's answer to the account update.
    void Answer(bool success, const std::string& json) {
        engine::Object* answer = zobrin::ZBRJSONParser::ParseData(json);
        adapter->UpdateUIAfterFetchingData("UpdateSocialLogin", success, answer);
    }

    KSSocialLoginAdapter* adapter = KSSocialLoginAdapter::GetInstance();
    RecordingLink link;
};

TEST_F(SocialLoginAdapterTest, ALinkRunsLoginProfileAndUpdateAndTellsTheDelegateOnce) {
    adapter->ShowFacebookLogin("", "", &link);
    EXPECT_EQ(Calls("DoFBLoginWithPermissions"), 1u);
    Post(KSFacebookEvents::FBSessionLoginSuccess());
    EXPECT_EQ(Calls("PopulateUserDetails"), 1u);
    Answer(true, R"({"status": "200", "data": {"status": 1}})");
    EXPECT_EQ(link.calls, std::vector<std::string>{"facebook linked"});
    EXPECT_TRUE(adapter->getIsFBLoginExist());
    EXPECT_EQ(adapter->GetLinkDelegate(), nullptr);
    Answer(true, R"({"status": "200", "data": {"status": 1}})");
    EXPECT_EQ(link.calls.size(), 1u) << "told once, then forgotten";
}

struct FailedLink {
    const char* name;
    const char* loginOutcome;    // the login notification posted
    const char* profileOutcome;  // the profile notification posted, or null
    bool updateSucceeded;
    const char* answer;
};

class SocialLoginAdapterFailures : public SocialLoginAdapterTest,
                                   public ::testing::WithParamInterface<FailedLink> {};

TEST_P(SocialLoginAdapterFailures, AFailedStepTellsTheDelegateNothing) {
    const FailedLink& c = GetParam();
    adapter->ShowFacebookLogin("", "", &link);
    Post(c.loginOutcome);
    if (c.profileOutcome) Post(c.profileOutcome);
    if (c.answer) Answer(c.updateSucceeded, c.answer);
    EXPECT_TRUE(link.calls.empty());
    EXPECT_FALSE(adapter->getIsFBLoginExist());
}

const FailedLink kFailedLinks[] = {
    {"LoginFailed", "FBSessionLoginFail", nullptr, true, nullptr},
    {"ProfileNotFetched", "FBSessionLoginSuccess", "FBUserDataFetchFailedNotification", true, nullptr},
    {"UpdateFailed", "FBSessionLoginSuccess", nullptr, false, R"({"status": "200", "data": {"status": 1}})"},
    {"UpdateNotConnected", "FBSessionLoginSuccess", nullptr, true,
     R"({"status": "200", "data": {"status": 0}})"},
    {"UpdateWithoutData", "FBSessionLoginSuccess", nullptr, true, R"({"status": "200"})"},
};

INSTANTIATE_TEST_SUITE_P(Steps, SocialLoginAdapterFailures, ::testing::ValuesIn(kFailedLinks),
                         [](const ::testing::TestParamInfo<FailedLink>& info) { return info.param.name; });

TEST_F(SocialLoginAdapterTest, ADelegateThatGoesAwayIsForgottenAndALoginWithoutOneLinksNothing) {
    adapter->ShowFacebookLogin("", "", &link);
    adapter->ForgetLinkDelegate(&link);
    Post(KSFacebookEvents::FBSessionLoginSuccess());
    EXPECT_EQ(Calls("PopulateUserDetails"), 0u);
    Answer(true, R"({"status": "200", "data": {"status": 1}})");
    EXPECT_TRUE(link.calls.empty());

    adapter->ShowFacebookLogin("lobby", "button", nullptr);
    Post(KSFacebookEvents::FBSessionLoginSuccess());
    EXPECT_EQ(Calls("PopulateUserDetails"), 0u) << "only a link fetches the profile";
}

}  // namespace
