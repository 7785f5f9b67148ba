// The user-data manager's record loads and refreshes, the Facebook user, the e-mail flag, CRM dates.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/hub/KSGameLoader.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;

constexpr const char* kBlob = "Lorvane_1000001";
constexpr const char* kRefreshed = "KSUserDataManager::RefreshUserDataSucess";

class RecordingDelegate : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object*) override {
        calls.push_back(key + (success ? ":ok" : ":failed"));
    }
    std::vector<std::string> calls;
};

// A load answer as the server writes it: the record in the item form.
engine::Dictionary* Answer(const std::string& itemJson, const std::string& requestTime = "") {
    auto* answer = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData("{\"status\":\"200\",\"data\":" + itemJson + "}"));
    if (!requestTime.empty())
        answer->setObject(zobrin::ZBRString::createWithString(requestTime), "requestTime");
    return answer;
}

class KSUserDataLoadingThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        zbrtest::StartMarketingAutomation();
        // A game loading is under way, as when the player's data is first asked for.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackStartGameLoading();
        events.Listen(kestova::KSGameEvents::KSLoadingCompletedProcess);
        events.Listen(kRefreshed);
    }
    kestova::KSUserData* Record() { return Users()->getKSUserObject(); }
    std::string Param(const char* key) {
        auto* text = dynamic_cast<engine::String*>(Record()->getParameters()->objectForKey(key));
        return text ? text->getString() : "<missing>";
    }
    std::vector<std::string> ReportTags() {
        std::vector<std::string> tags;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag.rfind("JSONRPCFAIL:", 0) != 0) tags.push_back(report.tag);
        return tags;
    }
    std::vector<std::string> RefreshResults() {
        std::vector<std::string> results;
        for (const auto& delivery : events.deliveries())
            if (delivery.name == kRefreshed) results.push_back(zbrtest::NotificationLog::TextOf(delivery));
        return results;
    }
    zbrtest::NotificationLog events;
    RecordingDelegate waiting;
};

TEST_F(KSUserDataLoadingThreads, LoadingStepInstallsTheStoredRecordAndReportsItsStep) {
    Json::Value action;
    action["player_record"]["firstName"] = "Ann";
    action["player_record"]["blobVersion"] = 68;
    action["player_record"]["coins"] = 2500;
    action["player_record"]["joiningDate"] = "1700000000123";
    action["player_record"]["lastFbUser"] = "fb-9";
    action["player_record"]["emailConnect"]["mail"] = "a@b.invalid";
    ScriptNext("User.getData", action);

    Users()->GetUserDataFromServerInLoading();
    Deliver();

    std::vector<Json::Value> sent = ParamsOf("User.getData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), kBlob);
    EXPECT_EQ(Completed(), std::vector<std::string>{kestova::KSGameLoader::LoadingUserData});
    EXPECT_TRUE(Failed().empty());
    // Once when the request leaves, once when the answer arrives.
    EXPECT_EQ(events.Count(kestova::KSGameEvents::KSLoadingCompletedProcess), 2u);
    EXPECT_EQ(Param("firstName"), "Ann");
    EXPECT_EQ(Param("coins"), "2500");
    EXPECT_EQ(Users()->GetLastFBUser(), "fb-9");
    EXPECT_TRUE(Users()->IsUserEmailConnected());
    ASSERT_FALSE(zbrtest::MarketingCalls("SetUserJoiningDate").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserJoiningDate").back().args[0].asLong(), 1700000000);
    // No last login: the joining date stands in.
    ASSERT_FALSE(zbrtest::MarketingCalls("SetUserLastLoginDate").empty());
    EXPECT_EQ(zbrtest::MarketingCalls("SetUserLastLoginDate").back().args[0].asLong(), 1700000000);
    // The first load of this loading: one player's-data record, timed from the request.
    const std::vector<Json::Value> loads = zbrtest::AnalyticsRecordsNamed("user_data_loading");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FALSE(loads[0]["opt_value2"].asString().empty()) << "the request's start was noted";
}

TEST_F(KSUserDataLoadingThreads, FailedLoadingStepIsReportedAndLeftToTheSequencer) {
    ScriptNext("User.getData", Json::Value(Json::objectValue));
    Users()->GetUserDataFromServerInLoading();
    Deliver();
    const size_t before = Record()->getParameters() ? Record()->getParameters()->count() : 0;
    Json::Value action;
    action["rpc_error"]["code"] = -32000;
    action["rpc_error"]["message"] = "down";
    ScriptNext("User.getData", action);
    Users()->GetUserDataFromServerInLoading();
    Deliver();
    EXPECT_EQ(Failed(), std::vector<std::string>{kestova::KSGameLoader::LoadingUserData});
    EXPECT_EQ(CompletedCount(kestova::KSGameLoader::LoadingUserData), 1u);
    auto tags = ReportTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "User Data Read Failed In loading"), tags.end());
    EXPECT_EQ(Record()->getParameters() ? Record()->getParameters()->count() : 0, before);
}

// A returning player's read answered, correctly hashed, with something that
// holds no record of the player fails the loading step, and a refresh answered
// so fails as a refresh: the installed record stays, and a new player's empty
// record counts only for a player the device has not installed a record of.
TEST_F(KSUserDataLoadingThreads, AReadThatHoldsNoRecordFailsAndLeavesTheRecord) {
    Json::Value player;
    player["player_record"]["firstName"] = "Ann";
    player["player_record"]["blobVersion"] = 68;
    player["player_record"]["coins"] = 1500850;
    ScriptNext("User.getData", player);
    Users()->GetUserDataFromServerInLoading();
    Deliver();
    ASSERT_EQ(Param("coins"), "1500850");
    EXPECT_EQ(
        zobrin::ZBRUserDefaults::standardUserDefaults()->getInt("recordBlobVersion_" + std::string(kBlob), 0),
        68);
    const char* const results[] = {
        R"({})",
        R"({"status":"200","data":{}})",
        R"({"status":"200","data":null})",
        R"({"status":"200","data":[]})",
        R"({"status":"500"})",
        R"({"status":"failed","message":"db timeout"})",
        R"(7)",
        R"("text")",
        R"({"status":"200","data":{"firstName":{"S":"Ann"},"blobVersion":{"N":"68"},"coins":{"N":"lots"}}})",
    };
    size_t failures = 0;
    for (const char* result : results) {
        SCOPED_TRACE(result);
        Json::Value bad;
        bad["result_text"] = result;
        ScriptNext("User.getData", bad);
        Users()->GetUserDataFromServerInLoading();
        Deliver();
        EXPECT_EQ(Failed().size(), ++failures);
        EXPECT_EQ(Param("coins"), "1500850");
        EXPECT_EQ(Param("firstName"), "Ann");
        ScriptNext("User.getData", bad);
        Users()->UserDataRefreshServer("Tag");
        Deliver();
        EXPECT_EQ(Param("coins"), "1500850");
    }
    EXPECT_TRUE(ParamsOf("User.setData").empty());
    EXPECT_EQ(RefreshResults(), std::vector<std::string>(std::size(results), "0"));
}

// One empty read after a reinstall (no note of the player on the device) may
// be a passing fault over a returning player: the loading step reads again
// after its wait, and installs the new player's record only if that read holds
// none either.
TEST_F(KSUserDataLoadingThreads, AnEmptyRecordIsANewPlayersOnlyOnceASecondReadConfirmsIt) {
    struct Case {
        const char* name;
        const char* second;  // the second read's action
        bool completed;
        bool newPlayer;     // the empty record installed as a new player's
        const char* coins;  // as installed ("<missing>": nothing installed)
    };
    const Case cases[] = {
        {"then the record", R"({"player_record":{"firstName":"Ann","blobVersion":68,"coins":1500850}})", true,
         false, "1500850"},
        {"then empty again", R"({"result_text":"{\"status\":\"200\",\"data\":{}}"})", true, true, ""},
        {"then a failed read", R"({"result_text":"{\"status\":\"500\"}"})", false, false, "<missing>"},
    };
    int64_t now = 1800000000;
    zobrin::ZBRClock::SetSource([&now] { return now; });
    auto settle = [this] { ASSERT_TRUE(zbrtest::FrameUntilCallsSettle([this] { Frame(); })); };
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Users()->SetBlobID(std::string(kBlob) + "_" + std::to_string(&c - cases));
        Record()->setParameters(engine::Dictionary::create());
        settings->setBool(false, "isFreshUser");
        const size_t reads = ParamsOf("User.getData").size();
        const size_t completed = CompletedCount(kestova::KSGameLoader::LoadingUserData);
        const size_t failed = Failed().size();
        const size_t saves = ParamsOf("User.setData").size();
        Json::Value empty;
        empty["result_text"] = R"({"status":"200","data":{}})";
        ScriptNext("User.getData", empty);
        ScriptNext("User.getData", zbrtest::ParseJsonText(c.second));
        Users()->GetUserDataFromServerInLoading();
        settle();
        // Waiting: neither done nor failed, nothing installed, one read.
        EXPECT_EQ(ParamsOf("User.getData").size(), reads + 1);
        EXPECT_EQ(CompletedCount(kestova::KSGameLoader::LoadingUserData), completed);
        EXPECT_EQ(Failed().size(), failed);
        EXPECT_FALSE(settings->getBool("isFreshUser", false));
        now += 1;
        zobrin::ZBRTimer::UpdateTimer();
        settle();
        EXPECT_EQ(ParamsOf("User.getData").size(), reads + 1) << "read again before its wait";
        now += 1;
        zobrin::ZBRTimer::UpdateTimer();
        settle();
        ASSERT_EQ(ParamsOf("User.getData").size(), reads + 2);
        EXPECT_EQ(CompletedCount(kestova::KSGameLoader::LoadingUserData), completed + (c.completed ? 1 : 0));
        EXPECT_EQ(Failed().size(), failed + (c.completed ? 0 : 1));
        EXPECT_EQ(settings->getBool("isFreshUser", false), c.newPlayer);
        if (*c.coins) {
            EXPECT_EQ(Param("coins"), c.coins);
        }
        if (!c.completed) {
            EXPECT_EQ(ParamsOf("User.setData").size(), saves);
        }
    }
}

TEST_F(KSUserDataLoadingThreads, RefreshTellsOnlyTheDelegateWaitingUnderItsTag) {
    Users()->AddUIRefreshDelegate("HourlyBonus", &waiting);
    Users()->UserDataRefreshServer("");
    Users()->UserDataRefreshServer("HourlyBonus");
    Deliver();
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:ok"});
    EXPECT_EQ(RefreshResults(), (std::vector<std::string>{"1", "1"}));
    EXPECT_FALSE(Record()->IsRefreshPending());
    // The tag travels only as the local part of the method.
    for (const Json::Value& request : server.Requests())
        EXPECT_NE(request["query"].asString().find("kvcall=User.getData&"), std::string::npos);
}

TEST_F(KSUserDataLoadingThreads, FailedRefreshTellsTheDelegateAndKeepsTheRefreshPending) {
    Users()->AddUIRefreshDelegate("HourlyBonus", &waiting);
    Json::Value action;
    action["drop"] = true;
    ScriptNext("User.getData", action);
    Users()->UserDataRefreshServer("HourlyBonus");
    Deliver();
    EXPECT_EQ(waiting.calls, std::vector<std::string>{"HourlyBonus:failed"});
    EXPECT_EQ(RefreshResults(), std::vector<std::string>{"0"});
    EXPECT_TRUE(Record()->IsRefreshPending());
    auto tags = ReportTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), "User Data Read Failed"), tags.end());
}

// A record read while it was about to change must not be the last one
// installed: a refresh asked for while the same one is out, or a refresh out
// while the outbox settles a call, is followed by one more read.
TEST_F(KSUserDataLoadingThreads, ARefreshThatMayPredateAChangeIsFollowedByAnotherRead) {
    const struct {
        const char* what;
        bool askedAgain;
        bool settledMeanwhile;
        size_t reads;
    } cases[] = {
        {"nothing happened while it was out", false, false, 1},
        {"the same refresh was asked for again", true, false, 2},
        {"the outbox settled a call", false, true, 2},
    };
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    outbox->RegisterKind("test.change", {[](engine::Object*) {}, [](engine::Object*) {}, nullptr});
    outbox->SetSenderForTesting([](const zobrin::ServerOutbox::Entry&) { return true; });
    outbox->SetPlayer(kBlob);
    for (const auto& c : cases) {
        ASSERT_TRUE(server.Reset()) << c.what;
        // The first read is held long enough for what happens meanwhile; the
        // next shows the change.
        Json::Value held;
        held["delay_ms"] = 300;
        ScriptNext("User.getData", held);
        Json::Value changed;
        changed["player_record"]["coins"] = 4200;
        ScriptNext("User.getData", changed);
        Users()->UserDataRefreshServer("");
        if (c.askedAgain) Users()->UserDataRefreshServer("");
        if (c.settledMeanwhile) {
            outbox->Send("test.change", "User.testChange", "x");
            outbox->ReplyArrived(engine::Dictionary::create());
        }
        Deliver();
        EXPECT_EQ(ParamsOf("User.getData").size(), c.reads) << c.what;
        if (c.reads > 1) {
            EXPECT_EQ(Param("coins"), "4200") << c.what << ": the last record is the latest";
        }
    }
}

TEST_F(KSUserDataLoadingThreads, TheFirstNamedFacebookUserIsKeptAcrossLoads) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "requestedForFBReSync");
    Users()->GetUserDataFromServerSuccess(Answer(R"({"lastFbUser":{"S":"fb-1"}})"));
    Users()->GetUserDataFromServerSuccess(Answer(R"({"lastFbUser":{"S":"fb-2"}})"));
    EXPECT_EQ(Users()->GetLastFBUser(), "fb-1");
    EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("requestedForFBReSync", false));
}

TEST_F(KSUserDataLoadingThreads, AnEmptyEmailLinkLeavesTheFlagAsItWas) {
    Users()->GetUserDataFromServerSuccess(Answer(R"({"emailConnect_":{"S":"{}"}})"));
    EXPECT_FALSE(Users()->IsUserEmailConnected());
    Users()->GetUserDataFromServerSuccess(Answer(R"({"emailConnect_":{"S":"{\"id\":\"e-1\"}"}})"));
    EXPECT_TRUE(Users()->IsUserEmailConnected());
    // Set only here, never cleared.
    Users()->GetUserDataFromServerSuccess(Answer(R"({"emailConnect_":{"S":"{}"}})"));
    EXPECT_TRUE(Users()->IsUserEmailConnected());
}

TEST_F(KSUserDataLoadingThreads, DatesReachTheCRMServiceInSeconds) {
    struct Case {
        const char* joining;
        const char* lastLogin;
        const char* requestTime;
        int64_t joiningSeconds;
        int64_t lastLoginSeconds;
    } cases[] = {
        {"1700000000123", "", "", 1700000000, 1700000000},
        {"1700000000", "1700000500", "", 1700000000, 1700000500},
        {"1700000000999", "0", "", 1700000000, 1700000000},
        {"1700000000", "1700000600321", "", 1700000000, 1700000600},
        // A missing joining date: the answer's request time stands in.
        {"", "", "1600000000000", 1600000000, 1600000000},
        {"soon", "never", "", 0, 0},
    };
    Users()->GetUserDataFromServerSuccess(Answer("{}"));
    for (const Case& c : cases) {
        // Each case starts from a record without the dates.
        Record()->getParameters()->removeObjectForKey("joiningDate");
        Record()->getParameters()->removeObjectForKey("lastLogin");
        // A number that is not one makes the read no record: such dates come as texts.
        auto kind = [](const char* text) {
            return std::isdigit(static_cast<unsigned char>(text[0])) ? "N" : "S";
        };
        std::string item = "{";
        if (*c.joining)
            item += std::string("\"joiningDate\":{\"") + kind(c.joining) + "\":\"" + c.joining + "\"}";
        if (*c.lastLogin)
            item += std::string(*c.joining ? "," : "") + "\"lastLogin\":{\"" + kind(c.lastLogin) + "\":\"" +
                    c.lastLogin + "\"}";
        item += "}";
        Users()->GetUserDataFromServerSuccess(Answer(item, c.requestTime));
        ASSERT_FALSE(zbrtest::MarketingCalls("SetUserLastLoginDate").empty());
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserJoiningDate").back().args[0].asLong(), c.joiningSeconds)
            << c.joining << " / " << c.lastLogin;
        EXPECT_EQ(zbrtest::MarketingCalls("SetUserLastLoginDate").back().args[0].asLong(), c.lastLoginSeconds)
            << c.joining << " / " << c.lastLogin;
    }
}

}  // namespace
