// The game configuration checks on their own: which switches stop the loading
// with which alert, the marketing-automation start and the launch report.
#include "game/data/KSGameDataManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "platform/KSGenericUtils.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Hands parsed game configurations straight to CanLoadAfterSettingConfig and checks the verdict
// together with the traces it leaves: recorded Java alerts, manager getters, analytics records and
// queued error reports. Check builds the dictionary from JSON text, while ArgsOf and Tracked turn
// recorded calls and records into strings that can be compared. The manager, the users and the
// launch parameters are reached through shared objects, so values set by one step of a test are
// still there for the next.
class ConfigChecksTest : public zbrtest::GameConfigTest {
protected:
    void TearDown() override {
        // The launch parameters live in a singleton that outlasts the fixture, so a dictionary
        // left here would still be seen by the next test.
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(nullptr);
        zbrtest::GameConfigTest::TearDown();
    }
    bool Check(const std::string& gameConfigJson) {
        engine::Dictionary* gameConfig =
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(gameConfigJson));
        // This is EXPECT and not ASSERT because ASSERT needs a void function. Text that does not
        // parse to an object therefore fails the test, but the manager is still called, with null.
        EXPECT_NE(gameConfig, nullptr) << gameConfigJson;
        return Manager()->CanLoadAfterSettingConfig(gameConfig);
    }
    static std::vector<std::string> ArgsOf(const jni::hosttest::RecordedCall& call) {
        std::vector<std::string> args;
        for (const jni::Value& arg : call.args) args.push_back(arg.asString());
        return args;
    }
    static bool Tracked(const std::string& event) {
        // A launch as "game_launch|" with its tracking ids and type.
        for (const Json::Value& r : zbrtest::AnalyticsRecordsNamed("launch")) {
            std::string launch = "game_launch|" + r["opt_value1"].asString() + "|";
            // An empty second id adds no separator either: "t-1" and "push" give
            // "game_launch|t-1|push", while "fb-9" in between gives "game_launch|t-1|fb-9|push".
            if (!r["opt_value2"].asString().empty()) launch += r["opt_value2"].asString() + "|";
            if (launch + r["action"].asString() == event) return true;
        }
        // Texts that match no launch, such as "force_update", are looked up as record names.
        return !zbrtest::AnalyticsRecordsNamed(event).empty();
    }
};

TEST_F(ConfigChecksTest, ForceUpdateCountsOnlyBesideTheConfiguration) {
    // The switch sits inside "config" here, so it is ignored as a switch, yet the configuration is
    // still stored with its address.
    EXPECT_TRUE(Check(R"({"config": {"forceUpdate": true, "forceUpdateUrl": "https://store.example/app"}})"));
    EXPECT_FALSE(Manager()->getIsForceUpdate());
    EXPECT_TRUE(JavaCalls("ShowNativeUserBan").empty());
    ASSERT_NE(Manager()->getGameConfig(), nullptr);
    EXPECT_NE(Manager()->getGameConfig()->objectForKey("forceUpdateUrl"), nullptr);

    // The switch now stands beside "config", and the string "1" counts as true. No picture is
    // given, so the alert goes through ShowNativeUserBan.
    EXPECT_FALSE(Check(R"({"forceUpdate": "1", "config": {"forceUpdateUrl": "https://store.example/app",
                            "forceUpdateTitle": "T", "forceUpdateMessage": "M"}})"));
    std::vector<jni::hosttest::RecordedCall> alerts = JavaCalls("ShowNativeUserBan");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(ArgsOf(alerts[0]), (std::vector<std::string>{"T", "M", "Update", "https://store.example/app"}));
    EXPECT_TRUE(JavaCalls("ShowNativeForceUpdateAlert").empty());
    EXPECT_TRUE(Tracked("force_update"));
}

TEST_F(ConfigChecksTest, TheBannedLinkEndsWithThePlayersIdDirectly) {
    const char* banned = R"({"config": {"userBanned": true, "userBannedUrl": "https://help.example/unban?id=",
                                        "userBannedTitle": "T", "userBannedMessage": "M"}})";
    Users()->KSIDAdvancedFetchCompleted("777");
    // With both ids known the Facebook id wins. Clearing it below makes the second link fall back
    // to the KS id, 777.
    Users()->setFacebookID("42");
    EXPECT_FALSE(Check(banned));
    Users()->setFacebookID("");
    EXPECT_FALSE(Check(banned));
    std::vector<jni::hosttest::RecordedCall> alerts = JavaCalls("ShowNativeUserBan");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(ArgsOf(alerts[0]),
              (std::vector<std::string>{"T", "M", "Request Unban", "https://help.example/unban?id=42"}));
    EXPECT_EQ(ArgsOf(alerts[1]).back(), "https://help.example/unban?id=777");
    // The stored address stays without an id. Had the first link been kept, the second would have
    // ended in "42777".
    EXPECT_EQ(Manager()->getUserBannedURL(), "https://help.example/unban?id=");
    EXPECT_TRUE(Tracked("banned_user"));
}

TEST_F(ConfigChecksTest, MarketingAutomationStartsOnlyWhenEnabled) {
    // Purging before the instance is fetched gives a marketing manager that has not been
    // initialized by an earlier test.
    kestova::KSPlatformSDKManager::Purge();
    kestova::KSPlatformSDKManager* marketing = kestova::KSPlatformSDKManager::GetInstance();
    EXPECT_TRUE(Check(R"({"config": {"leanplumEnabled": false, "leanplumAppId": "app", "leanplumDevKey": "d",
                                      "leanplumLiveKey": "l", "leanplumGuestName": "Guest"}})"));
    EXPECT_FALSE(marketing->IsLeanplumInitialized());
    EXPECT_TRUE(zbrtest::MarketingCalls("Initialize").empty());
    // While the switch is off the app id is not taken over, but the guest name is.
    EXPECT_EQ(Manager()->getLeanplumAppId(), "");
    EXPECT_EQ(Manager()->GetLeanplumGuestName(), "Guest");

    // The id has to be known before the start, since it is the one passed on as the user
    // identifier.
    Users()->KSIDAdvancedFetchCompleted("555");
    EXPECT_TRUE(Check(R"({"config": {"leanplumEnabled": "1", "leanplumAppId": "app", "leanplumDevKey": "d",
                                      "leanplumLiveKey": "l", "krcEnabled": true, "adjustS2SEnabled": 3}})"));
    EXPECT_TRUE(marketing->IsLeanplumInitialized());
    const auto started = zbrtest::MarketingCalls("Initialize");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].args[0].asBool(), hub->GetDeploymentMode() == 1);
    EXPECT_EQ(started[0].args[1].asString(), "app");
    ASSERT_FALSE(zbrtest::MarketingCalls("SetUserIdentifier").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserIdentifier").back().args[0].asString(), "555");
    EXPECT_EQ(Manager()->getLeanplumDevKey(), "d");
    EXPECT_TRUE(Manager()->isKRCEnabled());
    // The value is kept as the number 3 and not reduced to a yes or no.
    EXPECT_EQ(kestova::KestovaAnalyticsManager::GetInstance()->GetAdjustS2SEnabledStatus(), 3);
    // Without the key the guest name stays.
    EXPECT_EQ(Manager()->GetLeanplumGuestName(), "Guest");
}

TEST_F(ConfigChecksTest, AMissingOrEmptyConfigurationStopsTheLoadingButTheLaunchIsStillTracked) {
    engine::Dictionary* params = engine::Dictionary::create();
    params->setObject(zobrin::ZBRString::createWithString("push"), "type");
    params->setObject(zobrin::ZBRString::createWithString("t-1"), "trackingId");
    kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(params);

    // A marker dictionary: the three refused calls below must leave this very object in place,
    // which the pointer comparison shows.
    engine::Dictionary* before = engine::Dictionary::create();
    Manager()->setGameConfig(before);
    EXPECT_FALSE(Manager()->CanLoadAfterSettingConfig(nullptr));
    EXPECT_FALSE(Check(R"({"config": {}})"));
    EXPECT_FALSE(Check(R"({"config": "not a dictionary"})"));
    EXPECT_EQ(Manager()->getGameConfig(), before);
    size_t reports = 0;
    for (const auto& report : zbrtest::QueuedErrorReports()) {
        if (report.tag != "NULL value for Game Config") continue;
        EXPECT_EQ(report.message, "Game config request success | response is NULL");
        ++reports;
    }
    // One report for each refused call: the null dictionary, the empty "config" and the "config"
    // that is a string.
    EXPECT_EQ(reports, 3u);
    EXPECT_TRUE(Tracked("game_launch|t-1|push"));

    // This changes the dictionary already handed over, and the next launch report picks up the new
    // id.
    params->setObject(zobrin::ZBRString::createWithString("fb-9"), "fbTrackingId");
    EXPECT_TRUE(Check(R"({"config": {"isMaintenance": "0"}})"));
    EXPECT_TRUE(Tracked("game_launch|t-1|fb-9|push"));
    Manager()->setGameConfig(nullptr);
}

}  // namespace
