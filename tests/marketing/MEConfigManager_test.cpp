// The marketing-event calendar: stored, kept or asked again according to the server's answer.
#include "marketing/MEConfigManager.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/user/KSUserDataManager.h"
#include "support/GameConfigTestKit.h"
#include "support/HeldClock.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using kestova::KSGameLoader;
using kestova::MEConfigManager;

// Runs the calendar's request against scripted server answers. The manager is reached through
// GetInstance, so its stored list is cleared on both sides of a test and each one begins with no
// events.
class MEConfigManagerThreads : public zbrtest::GameConfigTest {
protected:
    // The blob id set here is what the test later expects as the first parameter of the request.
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

// Three rounds run on the same manager without a reset in between, so the list stored by the first
// is what the other two must keep, and the completion counts add up across rounds.
TEST_F(MEConfigManagerThreads, TheCalendarIsStoredKeptOrRetriedByTheAnswer) {
    Json::Value events;
    events["events"]["featured"]["remainingTime"] = 3600;
    // The answer is scripted before InitManager asks, and the result is read only after Deliver.
    ScriptNext("MarketingEvents.getAllEvents", events);
    Calendar()->InitManager();
    Deliver();
    auto sent = ParamsOf("MarketingEvents.getAllEvents");
    // ASSERT, because the lines below index sent[0] and would read past the end of an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    EXPECT_EQ(sent[0][1].asString(), "android");
    EXPECT_EQ(sent[0][2].asString(), kGameVersion);
    // The answer carries 3600 as a JSON number, yet the stored list holds it as a string.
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
    // One completion from the first round plus one from this one: the step completes although
    // nothing new was stored.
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

namespace {

// The remaining times follow the server clock from the moment the list was
// stored; entries that are not objects are unknown.
class MEConfigManagerClock : public zbrtest::HubTest {
protected:
    // The clock is held before the server time is set, and the server time equals the recorded
    // fetch time, so each case starts with zero seconds elapsed.
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        // Held, so the remaining times read are exactly those of the times set.
        zbrtest::HoldDeviceClock();
        Users()->SetServerTime(kFetchedAt);
        // Three shapes of entry: one with a remaining time, an object without one, and a plain
        // text in place of an object.
        auto* list = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"slotsPreview":{"remainingTime":"3600"},"featured":{"machines":[]},"broken":"text"})"));
        Calendar()->setMarketingEventsResponse(list);
        // Set by hand, as no request is made here to record it.
        Calendar()->setResponseReceivedServerTime(kFetchedAt);
    }
    void TearDown() override {
        Calendar()->setMarketingEventsResponse(nullptr);
        HubTest::TearDown();
    }
    static MEConfigManager* Calendar() { return MEConfigManager::GetInstance(); }
    static kestova::KSUserDataManager* Users() { return kestova::KSGame::GetUserDataManager(); }
    static constexpr int64_t kFetchedAt = 1800000000;
};

// The result is the stored time less the seconds since the fetch: 3600 - 600 = 3000. It is not
// clamped, so 3660 seconds later it is 3600 - 3660 = -60. An entry that is unknown or no object
// gives 0, which a caller can't tell from an event ending at this very second.
TEST_F(MEConfigManagerClock, RemainingTimesCountDownWithTheServerClock) {
    const struct {
        const char* event;
        int64_t later;
        int64_t remaining;
    } cases[] = {
        {MEConfigManager::SLOTS_PREVIEW_EVENT, 0, 3600},
        {MEConfigManager::SLOTS_PREVIEW_EVENT, 600, 3000},
        {MEConfigManager::SLOTS_PREVIEW_EVENT, 3660, -60},
        {MEConfigManager::FEATURED, 100, -100},  // no "remainingTime": 0 at the fetch
        {"broken", 0, 0},
        {"missing", 0, 0},
    };
    for (const auto& c : cases) {
        // Counted from the fetch time and not from the previous row, so rows can be reordered; the
        // clock even steps back between the third and fourth.
        Users()->SetServerTime(kFetchedAt + c.later);
        EXPECT_EQ(Calendar()->GetRemainingTimeForEvent(c.event), c.remaining) << c.event << " +" << c.later;
    }
    EXPECT_NE(Calendar()->GetEventData(MEConfigManager::FEATURED), nullptr);
    EXPECT_EQ(Calendar()->GetEventData("broken"), nullptr);
    Calendar()->setMarketingEventsResponse(nullptr);
    EXPECT_EQ(Calendar()->GetEventData(MEConfigManager::FEATURED), nullptr);
    // The server time is back at the fetch here, so a list still in place would give 3600.
    EXPECT_EQ(Calendar()->GetRemainingTimeForEvent(MEConfigManager::SLOTS_PREVIEW_EVENT), 0);
}

}  // namespace
