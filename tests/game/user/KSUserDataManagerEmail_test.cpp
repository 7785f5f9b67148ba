// The user-data manager's e-mail account calls against the local game server:
// the parameter lists each sends, the listener told once with the reply or
// with failure and none, the e-mail connect reward, and an e-mail login
// linked only right after its sign-in.
#include "engine/LogCapture.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserDataManager.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;

// Drives the manager's e-mail calls from request to reply: a test starts a call, runs Deliver(),
// then compares what the server received with what the listener was told. The listener fills two
// parallel lists, one with the key and outcome, one with the reply's JSON text. The fixture sets
// one player's blob id and numeric id first, and the expected parameter lists are built around
// those two values. Later tests change the blob id to act as a second account against the same
// server state.
class Listener : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override {
        calls.push_back(key + (success ? " yes" : " no"));
        // A missing reply is stored as the text "null", so both lists grow together and back() can
        // be read after a failure too.
        replies.push_back(data ? zobrin::ZBRJSONParser::GetJsonString(data) : "null");
    }
    std::vector<std::string> calls;
    std::vector<std::string> replies;
};

class EmailThreads : public zbrtest::GameConfigTest {
protected:
    // The ids must be set before a test makes its first call, because the expected lists contain
    // them. Deliver() then settles what setting them started, so it does not mix with the test's
    // own traffic.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
    }
    void TearDown() override {
        // The listener is a member of the fixture and is destroyed with it, so it is removed first
        // under the keys used here; otherwise the manager could keep a dangling pointer. The keys
        // are matched as text: "UnLinkExpiredEmail" has a capital L that the method name lacks.
        for (const char* key : {"EmailSignUp", "EmailSignIn", "IsEmailVerified", "UnLinkExpiredEmail",
                                "SendEmail", "ForgotPassword", "EmailConnect", "UpdateSocialLogin"})
            Users()->RemoveUIRefreshDelegate(key, &listener);
        GameConfigTest::TearDown();
    }
    // The texts sent before the end marker (numeric texts travel as numbers).
    static std::vector<std::string> Texts(const Json::Value& params) {
        std::vector<std::string> out;
        for (const Json::Value& value : params) {
            // Dropping null elements is what takes the end marker out of the comparison.
            if (value.isNull()) continue;
            // An id such as "1000001" arrives as an integer and becomes text again here, so the
            // expected lists can be plain strings.
            out.push_back(value.isIntegral() ? std::to_string(value.asLargestInt()) : value.asString());
        }
        return out;
    }
    Listener listener;
};

TEST_F(EmailThreads, EachCallSendsItsListAndTellsItsListenerOnce) {
    engine::hosttest::LogCapture log;
    // SendEmail gets no address from its caller, yet its list must contain one, so the address is
    // stored beforehand.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("p@example.com", "EMAIL_LOGGED_IN");
    const struct {
        const char* key;
        std::function<void(KSUserDataManager*, Listener*)> call;
        const char* method;
        std::vector<std::string> params;
    } cases[] = {
        {"EmailSignUp",
         [](KSUserDataManager* u, Listener* l) { u->EmailSignUp("p@example.com", "pw1", "", l); },
         "Web.signup",
         {"p@example.com", "pw1", "", "Lorvane_1000001", "1000001", kPlatform, kGameVersion}},
        {"EmailSignIn",
         [](KSUserDataManager* u, Listener* l) { u->EmailSignIn("p@example.com", "pw1", l); },
         "Web.signin",
         {"p@example.com", "pw1", "Lorvane_1000001", "1000001", kPlatform, kGameVersion}},
        {"IsEmailVerified",
         [](KSUserDataManager* u, Listener* l) { u->IsEmailVerified("p@example.com", l); },
         "Web.checkIsEmailVerified",
         {"1000001", "p@example.com"}},
        {"SendEmail",
         [](KSUserDataManager* u, Listener* l) { u->SendEmail(l); },
         "Game.sendEmail",
         {"Lorvane_1000001", "p@example.com", kPlatform, kGameVersion}},
        {"ForgotPassword",
         [](KSUserDataManager* u, Listener* l) { u->ForgotPassword("p@example.com", l); },
         "Web.forgotPassword",
         {"p@example.com", kPlatform, kGameVersion}},
        {"UnLinkExpiredEmail",
         [](KSUserDataManager* u, Listener* l) { u->UnlinkExpiredEmail("p@example.com", l); },
         "Web.unlinkEmail",
         {"p@example.com", "", "1000001", kPlatform, kGameVersion}},
    };
    // The rows run in order against one server with no reset between them, so later rows see the
    // account that the first one signs up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Calls and spinner tags are compared as whole lists and must start empty for each row.
        // The replies may pile up, since just the last one is read.
        listener.calls.clear();
        delegate->spinnerTags.clear();
        c.call(Users(), &listener);
        Deliver();
        const std::vector<Json::Value> sent = ParamsOf(c.method);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Texts(sent[0]), c.params);
        // Comparing the whole list catches a second notification as well as a missing one.
        EXPECT_EQ(listener.calls, std::vector<std::string>{std::string(c.key) + " yes"});
        EXPECT_NE(listener.replies.back(), "null");
        // The plus entry must come before the minus entry, once each, under the same key the
        // listener gets.
        EXPECT_EQ(delegate->spinnerTags,
                  (std::vector<std::string>{std::string("+") + c.key, std::string("-") + c.key}));
    }
    EXPECT_FALSE(log.contains("pw1")) << "no password reaches the log";
    // The server keeps no password, only its digest.
    const Json::Value kept = server.Kept("web_accounts");
    // The whole kept tree is turned into text, so the password would be found at any depth.
    EXPECT_EQ(kept.toStyledString().find("pw1"), std::string::npos);
}

TEST_F(EmailThreads, AFailedCallTellsTheListenerFalseWithoutAReply) {
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    ScriptNext("Web.signin", failure);
    Users()->EmailSignIn("p@example.com", "pw1", &listener);
    Deliver();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"EmailSignIn no"});
    // One "null" entry means the listener was called with a null object, not with the error's
    // contents.
    EXPECT_EQ(listener.replies, std::vector<std::string>{"null"});
}

TEST_F(EmailThreads, TheConnectRewardIsAskedWithOrWithoutReward) {
    for (const bool withoutReward : {true, false}) {
        SCOPED_TRACE(withoutReward);
        // Forgets the first round's request, so that exactly one is expected in the second round
        // as well.
        server.Reset();
        listener.calls.clear();
        Users()->SaveEmail("p@example.com", "Ann", "Lee", withoutReward, &listener);
        Deliver();
        const std::vector<Json::Value> sent = ParamsOf("RewardsManager.updateReward");
        ASSERT_EQ(sent.size(), 1u);
        // The reward is the fourth parameter and may arrive as an object or as JSON text; both
        // forms are brought to one value before the checks.
        const Json::Value reward =
            sent[0][3].isString() ? zbrtest::ParseJsonText(sent[0][3].asString()) : sent[0][3];
        EXPECT_EQ(reward["type"].asString(), withoutReward ? "EmailConnectWithoutReward" : "EmailConnect");
        EXPECT_EQ(reward["blobData"]["email"].asString(), "p@example.com");
        EXPECT_EQ(reward["blobData"]["firstName"].asString(), "Ann");
        EXPECT_EQ(reward["blobData"]["lastName"].asString(), "Lee");
        ASSERT_EQ(listener.calls.size(), 1u);
        // rfind from position 0 is a prefix test: either outcome is accepted here, and the next
        // check ties the connected flag to the one reported.
        EXPECT_EQ(listener.calls[0].rfind("EmailConnect", 0), 0u);
        EXPECT_EQ(Users()->IsUserEmailConnected(), listener.calls[0] == "EmailConnect yes");
    }
}

TEST_F(EmailThreads, AnEmailLoginIsLinkedOnlyRightAfterItsSignIn) {
    // Returns the newest reply, so it relies on the listener being told before Deliver() returns.
    const auto linkOutcome = [this] {
        Users()->UpdateSocialLogin("email", "", "p@example.com", &listener);
        Deliver();
        return zbrtest::ParseJsonText(listener.replies.back());
    };
    EXPECT_EQ(linkOutcome()["status"].asString(), "401") << "no sign-up or sign-in yet";
    Users()->EmailSignUp("p@example.com", "pw1", "", &listener);
    Deliver();
    const Json::Value linked = linkOutcome();
    EXPECT_EQ(linked["status"].asString(), "200");
    // The reply has two levels: the outer status is the text "200", while the link's own result is
    // the number 1 inside data.
    EXPECT_EQ(linked["data"]["status"].asInt(), 1);
    // Another account's sign-in proves nothing for this one.
    Users()->SetBlobID("Lorvane_2000002");
    EXPECT_EQ(linkOutcome()["status"].asString(), "401");
}

TEST_F(EmailThreads, AnAddressChangesOnlyForTheAccountOwningIt) {
    Users()->EmailSignUp("old@example.com", "pw1", "", &listener);
    Deliver();
    Users()->SetBlobID("Lorvane_2000002");
    // The third argument names the address to be replaced. The second account does not own it and
    // gets 403; the same call from the first account below gets 200.
    Users()->EmailSignUp("new@example.com", "pw2", "old@example.com", &listener);
    Deliver();
    EXPECT_EQ(zbrtest::ParseJsonText(listener.replies.back())["status"].asString(), "403");
    Users()->SetBlobID("Lorvane_1000001");
    Users()->EmailSignUp("new@example.com", "pw2", "old@example.com", &listener);
    Deliver();
    EXPECT_EQ(zbrtest::ParseJsonText(listener.replies.back())["status"].asString(), "200");
    // Accounts are keyed by address, so a change must move the entry: the old key disappears and
    // the new one takes its place.
    const Json::Value accounts = server.Kept("web_accounts")["accounts"];
    EXPECT_FALSE(accounts.isMember("old@example.com"));
    EXPECT_TRUE(accounts.isMember("new@example.com"));
}

}  // namespace
