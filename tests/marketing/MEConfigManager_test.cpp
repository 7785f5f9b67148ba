// The marketing-event calendar: stored, kept or asked again according to the server's answer.
#include "marketing/MEConfigManager.h"
#include "engine/String.h"
#include "game/hub/KSGameLoader.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGameLoader;
using kestova::MEConfigManager;

class MEConfigManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
        Calendar()->setMarketingEventsResponse(nullptr);
    }
    void TearDown() override {
        Calendar()->setMarketingEventsResponse(nullptr);
        GameConfigTest::TearDown();
    }
    static MEConfigManager* Calendar() { return MEConfigManager::GetInstance(); }
    static std::string RemainingOf(const char* event) {
        engine::Dictionary* events = Calendar()->getMarketingEventsResponse();
        auto* entry = events ? dynamic_cast<engine::Dictionary*>(events->objectForKey(event)) : nullptr;
        auto* remaining =
            entry ? dynamic_cast<engine::String*>(entry->objectForKey("remainingTime")) : nullptr;
        return remaining ? remaining->getString() : "<none>";
    }
};

TEST_F(MEConfigManagerThreads, TheCalendarIsStoredKeptOrRetriedByTheAnswer) {
    Json::Value events;
    events["events"]["featured"]["remainingTime"] = 3600;
    ScriptNext("MarketingEvents.getAllEvents", events);
    Calendar()->InitManager();
    Deliver();
    auto sent = ParamsOf("MarketingEvents.getAllEvents");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(sent[0][1].asString(), "android");
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    EXPECT_EQ(RemainingOf("featured"), "3600");
    EXPECT_GT(Calendar()->getResponseReceivedServerTime(), 0);
    EXPECT_EQ(Completed(), std::vector<std::string>{KSGameLoader::LoadingAllMarketingEvents});

    // An answer without a list completes the step and keeps the stored one.
    Json::Value none;
    none["no_events"] = true;
    ScriptNext("MarketingEvents.getAllEvents", none);
    Calendar()->InitManager();
    Deliver();
    EXPECT_EQ(RemainingOf("featured"), "3600");
    EXPECT_EQ(CompletedCount(KSGameLoader::LoadingAllMarketingEvents), 2u);

    // A failed call fails the step; the list stays.
    Json::Value error;
    error["rpc_error"]["code"] = -32000;
    error["rpc_error"]["message"] = "down";
    ScriptNext("MarketingEvents.getAllEvents", error);
    Calendar()->InitManager();
    Deliver();
    EXPECT_EQ(Failed(), std::vector<std::string>{KSGameLoader::LoadingAllMarketingEvents});
    EXPECT_EQ(RemainingOf("featured"), "3600");
}

}  // namespace
