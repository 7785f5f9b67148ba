// The web-game session token against the local server's token services: no
// request without addresses, the token request's credential and form, one
// request of a kind at a time, freshness, validation of a stale token, a
// failed validation replacing the token, failures leaving it, and the reply
// logged with its token masked.
#include "webgames/service/FennicManager.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "platform/KSGenericUtils.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using fennics::FennicManager;

// Every test gets a new fixture and so its own server with an empty request list, while
// FennicManager is one object shared by the whole process. Token, stamp and in-flight flags would
// therefore carry over from test to test, which is why SetUp and TearDown both wipe them.
class FennicManagerTokenThreads : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test waits on a
        // server that never came up.
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        const char* utils = "com/zobrin/zbrjavalib/KSGenericUtils";
        // Form() reads the same two answers when it builds the expected body, so the request and
        // the expectation draw on one source.
        jni::hosttest::registerAnswer(utils, "GetFacebookAppID", "()Ljava/lang/String;",
                                      jni::Value("4815162342"));
        jni::hosttest::registerAnswer(utils, "GetPlatform", "()Ljava/lang/String;", jni::Value("android"));
        Forget();
    }
    void TearDown() override {
        // Settle has to come before Forget. Settle waits on the two in-flight flags and Forget
        // clears them, so in the other order the wait would end at once and a late answer could
        // write into the next test's state.
        Settle();
        Forget();
        FennicManager::Init("", "");
        HubTest::TearDown();
    }

    // Both flags go down together with the token, because a flag left up would make the next
    // request of that kind look like a duplicate and be refused.
    static void Forget() {
        FennicManager* manager = FennicManager::sharedManager();
        FennicManager::ResetToken();
        manager->setTokenRequestCalled(false);
        manager->setValidationCalled(false);
    }
    // The base URL is known only once the server runs, so a test that wants addresses calls this
    // itself. The test without addresses does not.
    void Configure() {
        FennicManager::Init(server.BaseURL() + "/webgame/token", server.BaseURL() + "/webgame/validate");
    }
    // Delivers notifications until no request of either kind is in flight.
    static bool Settle() {
        FennicManager* manager = FennicManager::sharedManager();
        auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        // The limit of 20 seconds uses the steady clock, so a change of the wall clock neither
        // shortens nor extends it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((manager->getTokenRequestCalled() || manager->getValidationCalled()) &&
               std::chrono::steady_clock::now() < giveUp) {
            // Answers take effect when this thread processes notifications. Either flag keeps the
            // loop going, so a failed validation that starts a token request is followed through
            // to the second answer.
            center->ProcessFiredNotifications();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The flags are read again, so running out of time returns false instead of passing for a
        // finished request.
        return !manager->getTokenRequestCalled() && !manager->getValidationCalled();
    }
    static std::string Form() {
        kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        // With the registered answers this gives "appId=4815162342&userID=...&platform=android".
        // The user id is left empty when there is no user data manager.
        return "appId=" + utils->GetFacebookAppID() +
               "&userID=" + (users ? users->GetUserIdWithPrefix() : "") + "&platform=" + utils->GetPlatform();
    }
    static int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }
    // The token was stamped when its answer was taken: after the request was
    // asked for, and by now however long the answer took on a loaded machine.
    static void ExpectStampedBetween(int64_t asked, int64_t stamp) {
        // Both bounds are inclusive because stamps are whole seconds: a quick answer can carry the
        // very second in which it was asked for.
        EXPECT_GE(stamp, asked);
        EXPECT_LE(stamp, Now());
    }

    // Built with the fixture, before SetUp asks IsRunning, and destroyed after TearDown has
    // settled the last request.
    zbrtest::LocalGameServer server{[] {
        zbrtest::LocalGameServer::Options options;
        options.settingsFile = zbrtest::DeploymentSettingsPath();
        return options;
    }()};
};

TEST_F(FennicManagerTokenThreads, WithoutAddressesNothingIsSentAndTheTokenStaysEmpty) {
    FennicManager::Init("", "");
    // Opened after Init, so the lines found below come from the three calls and not from the
    // configuration.
    engine::hosttest::LogCapture log;
    FennicManager::ForceRefreshToken();
    FennicManager::GetSessionToken();
    FennicManager::CheckAndUpdateSessionToken();
    EXPECT_TRUE(log.contains("Please configure the token URL"));
    EXPECT_TRUE(log.contains("Please configure the token validation URL"));
    EXPECT_EQ(FennicManager::GetToken(), "");
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(FennicManagerTokenThreads, ATokenRequestCarriesTheCredentialAndKeepsTheAnsweredToken) {
    Configure();
    engine::hosttest::LogCapture log;
    const int64_t asked = Now();
    FennicManager::ForceRefreshToken();
    // One token request at a time.
    FennicManager::ForceRefreshToken();
    // The address is configured here, so this line comes from the second call: a request refused
    // because one is in flight logs the same text as a missing address.
    EXPECT_TRUE(log.contains("Please configure the token URL"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FennicManager::GetToken(), "wg-token-1");
    ExpectStampedBetween(asked, FennicManager::sharedManager()->getLastUpdatedTime());

    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].asString(), "/webgame/token");
    // The configured credential follows "Basic " exactly as it stands in the settings; the manager
    // does not encode it.
    EXPECT_EQ(requests[0]["headers"]["Authorization"].asString(),
              "Basic " + zobrin::ZBRDeploymentSettings::GetString("webGameTokenCredential"));
    EXPECT_EQ(requests[0]["body"].asString(), Form());

    // The reply is logged with its token masked, and the credential never.
    EXPECT_TRUE(log.contains("[FennicManager] TokenRequestSucess : {\"token\":\"***\"}"));
    EXPECT_FALSE(log.contains("wg-token-1"));
    EXPECT_FALSE(log.contains(zobrin::ZBRDeploymentSettings::GetString("webGameTokenCredential")));
}

TEST_F(FennicManagerTokenThreads, AFreshTokenIsKeptAndAStaleOneIsValidatedWithItsBearer) {
    Configure();
    FennicManager::ForceRefreshToken();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(FennicManager::GetToken(), "wg-token-1");
    FennicManager* manager = FennicManager::sharedManager();

    // An age of 1000 seconds still counts as fresh and 1800 below counts as stale. The test fixes
    // the limit only to somewhere between the two.
    manager->setLastUpdatedTime(Now() - 1000);
    {
        engine::hosttest::LogCapture log;
        FennicManager::GetSessionToken();
        FennicManager::CheckAndUpdateSessionToken();
        // The clock may pass into the next second between setting the stamp and logging the age,
        // so 1001 is accepted too.
        EXPECT_TRUE(log.contains("Player Session Recently Updated... 1000") ||
                    log.contains("Player Session Recently Updated... 1001"));
    }
    // The single request is the one that fetched the token; neither call above added another.
    EXPECT_EQ(server.Requests().size(), 1u);

    manager->setLastUpdatedTime(Now() - 1800);
    // The stamp just set lies 1800 seconds before this moment, so the last check fails unless the
    // validation renews it.
    const int64_t validated = Now();
    FennicManager::GetSessionToken();
    ASSERT_TRUE(Settle());
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["path"].asString(), "/webgame/validate");
    EXPECT_EQ(requests[1]["headers"]["Authorization"].asString(), "Bearer wg-token-1");
    EXPECT_EQ(requests[1]["body"].asString(), Form());
    // "OK": the same token, fresh again.
    EXPECT_EQ(FennicManager::GetToken(), "wg-token-1");
    ExpectStampedBetween(validated, manager->getLastUpdatedTime());
}

TEST_F(FennicManagerTokenThreads, AFailedValidationDropsTheTokenAndAsksForANewOne) {
    Configure();
    FennicManager::ForceRefreshToken();
    ASSERT_TRUE(Settle());
    FennicManager::sharedManager()->setLastUpdatedTime(Now() - 5000);
    // The scripted answer arrives normally but with a status other than "OK", which is what makes
    // the manager give up its token.
    ASSERT_TRUE(server.Script(
        R"({"match":{"path":"/webgame/validate"},"action":{"validation_status":"EXPIRED","error_message":null}})"));
    engine::hosttest::LogCapture log;
    FennicManager::CheckAndUpdateSessionToken();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.contains("Tokern Status : "));
    Json::Value requests = server.Requests();
    // In order these are the first token request, the validation and the replacement request, so
    // the replacement is at index 2.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2]["path"].asString(), "/webgame/token");
    EXPECT_EQ(FennicManager::GetToken(), "wg-token-2");

    // A token the service no longer knows fails its validation the same way.
    FennicManager::sharedManager()->setLastUpdatedTime(Now() - 5000);
    ASSERT_TRUE(server.Script(R"({"match":{"path":"/webgame/validate"},"action":{"revoke":true}})"));
    FennicManager::CheckAndUpdateSessionToken();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.contains("Tokern Status : unknown or expired token"));
    // The token held before was "wg-token-2", so this value shows that it was replaced here as
    // well.
    EXPECT_EQ(FennicManager::GetToken(), "wg-token-1");
}

TEST_F(FennicManagerTokenThreads, FailuresAndRepliesWithoutATokenAreHandledAsTheProtocolSays) {
    Configure();
    // A lost answer ("ERROR") changes nothing but the in-flight flag.
    ASSERT_TRUE(server.Script(R"({"match":{"path":"/webgame/token"},"action":{"drop":true}})"));
    FennicManager::ForceRefreshToken();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FennicManager::GetToken(), "");
    // The stamp is still 0, so a lost answer is not taken for a fresh token and the next call can
    // ask again.
    EXPECT_EQ(FennicManager::sharedManager()->getLastUpdatedTime(), 0);

    // A wrong credential is refused by the service; its answer holds no token.
    zobrin::ZBRDeploymentSettings::LoadFromText(R"({"webGameTokenCredential":"d3Jvbmc6d3Jvbmc="})");
    const int64_t refused = Now();
    FennicManager::ForceRefreshToken();
    ASSERT_TRUE(Settle());
    Json::Value requests = server.Requests();
    // The dropped request was recorded by the server too, which puts the refused one at index 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["headers"]["Authorization"].asString(), "Basic d3Jvbmc6d3Jvbmc=");
    // An object without "token" leaves an empty token that counts as fresh.
    EXPECT_EQ(FennicManager::GetToken(), "");
    ExpectStampedBetween(refused, FennicManager::sharedManager()->getLastUpdatedTime());
    engine::hosttest::LogCapture log;
    FennicManager::GetSessionToken();
    // Only the start of the line is compared, because the age that follows depends on how long the
    // answer took.
    EXPECT_TRUE(log.contains("Player Session Recently Updated..."));
    // The settings are shared by the process, so the real credential is loaded again for the tests
    // that follow.
    zobrin::ZBRDeploymentSettings::LoadFromFile(zbrtest::DeploymentSettingsPath());
}

}  // namespace
