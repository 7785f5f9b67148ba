// The service registry and the platform-event service handler against the local server: the ten description
// lines, answers and registrations.
#include "net/http/KSPlatformEventServiceAPI.h"

#include "engine/Director.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "java/JavaSideControl.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using zbrtest::LocalGameServer;
using zobrin::KSCommunicationManager;
using zobrin::KSPlatformEventServiceAPI;
using zobrin::KSResponseHandler;

const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";

// Keeps each answer as JSON text ("null" for none), with the thread it came on.
class Receiver : public KSResponseHandler {
public:
    struct Answer {
        bool success;
        std::string json;
        bool onMainThread;
    };
    void Succeeded(engine::Dictionary* answer) { Record(true, answer); }
    void Failed(engine::Dictionary* answer) { Record(false, answer); }

    bool WaitFor(size_t count) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answers.size() < count) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            zbrtest::NotificationCatcher::DeliverQueued();
        }
        return true;
    }

    std::vector<Answer> answers;

private:
    void Record(bool success, engine::Dictionary* answer) {
        answers.push_back({success, answer ? zobrin::ZBRJSONParser::GetEscapedJsonString(answer) : "null",
                           std::this_thread::get_id() == m_main});
    }
    std::thread::id m_main = std::this_thread::get_id();
};

class KSPlatformEventServiceAPIThreads : public ::testing::Test {
protected:
    // Reset() restores the default Java side, so the facts are answered anew.
    static void RegisterFacts() {
        struct Fact {
            const char* method;
            const char* answer;
        } facts[] = {{"GetVersionName", "2.5.0"},   {"GetBundleVersion", "250"},
                     {"GetPlatform", "android"},    {"GetOsVersion", "14"},
                     {"GetDeviceModel", "Pixel 8"}, {"GetFacebookAppID", "1234"}};
        for (const Fact& fact : facts)
            jni::hosttest::registerAnswer(kUtils, fact.method, "()Ljava/lang/String;",
                                          jni::Value(fact.answer));
    }
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        RegisterFacts();
        engine::Director::getInstance().setWinSizeInPixels(engine::Size{1280, 720});
    }
    void TearDown() override {
        engine::Director::getInstance().setContentScaleFactor(1);
        engine::Director::getInstance().setWinSizeInPixels(engine::Size{1920, 1080});
        // The registry outlives the test's handlers.
        for (const auto& key : registered)
            KSCommunicationManager::GetManager()->RegisterService(key.first, key.second, nullptr);
    }

    void Register(const std::string& service, const std::string& name, KSPlatformEventServiceAPI* handler) {
        KSCommunicationManager::GetManager()->RegisterService(service, name, handler);
        registered.emplace_back(service, name);
    }

    KSPlatformEventServiceAPI* Handler(const std::string& path, const std::string& authorization) {
        handlers.emplace_back(new KSPlatformEventServiceAPI(
            server.BaseURL() + path, &receiver, zobrin::response_selector(&Receiver::Succeeded),
            zobrin::response_selector(&Receiver::Failed), authorization));
        return handlers.back().get();
    }
    static std::vector<std::string> HeaderLines(const Json::Value& echo) {
        std::vector<std::string> lines;
        for (const Json::Value& pair : echo["headers"])
            lines.push_back(pair[0].asString() + ":" + pair[1].asString());
        return lines;
    }
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        Json::Reader().parse(text, value);
        return value;
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
    Receiver receiver;
    std::vector<std::unique_ptr<KSPlatformEventServiceAPI>> handlers;
    std::vector<std::pair<std::string, std::string>> registered;
};

TEST_F(KSPlatformEventServiceAPIThreads, TheFirstRequestCarriesTheTenLinesAuthorizationFirst) {
    Register("test", "echo", Handler("/echoHeaders", "Authorization: Bearer t1"));
    KSCommunicationManager::GetManager()->SendData("test", "echo", "{\"user_id\":\"7\"}");
    ASSERT_TRUE(receiver.WaitFor(1));
    ASSERT_TRUE(receiver.answers[0].success);
    EXPECT_TRUE(receiver.answers[0].onMainThread);
    Json::Value echo = Parse(receiver.answers[0].json);
    std::vector<std::string> ours;
    const std::vector<std::string> expected = {"Authorization:Bearer t1",
                                               "vName:2.5.0",
                                               "vCode:250",
                                               "sVersion:1",
                                               "platform:android",
                                               "OS:android",
                                               "vOS:14",
                                               "mDevice:Pixel 8",
                                               "oResolution:{\"w\":1280,\"h\":720}",
                                               "appId:1234"};
    for (const std::string& line : HeaderLines(echo))
        for (const std::string& want : expected)
            if (line.substr(0, line.find(':')) == want.substr(0, want.find(':'))) ours.push_back(line);
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(echo["body"].asString(), "{\"user_id\":\"7\"}");
    EXPECT_EQ(server.Requests()[0]["headers"]["User-Agent"].asString(), jni::hosttest::kDefaultUserAgent);

    // Built once: a later change of the window is not seen.
    engine::Director::getInstance().setWinSizeInPixels(engine::Size{800.5f, 600});
    KSCommunicationManager::GetManager()->SendData("test", "echo", "");
    ASSERT_TRUE(receiver.WaitFor(2));
    std::vector<std::string> again = HeaderLines(Parse(receiver.answers[1].json));
    EXPECT_NE(std::find(again.begin(), again.end(), "oResolution:{\"w\":1280,\"h\":720}"), again.end());
}

TEST_F(KSPlatformEventServiceAPIThreads, TheResolutionLineIsTheWindowInPoints) {
    const struct {
        float scale;  // pixels per point
        engine::Size pixels;
        const char* line;
    } cases[] = {
        {1, {1280, 720}, "oResolution:{\"w\":1280,\"h\":720}"},
        {2, {2560, 1440}, "oResolution:{\"w\":1280,\"h\":720}"},
        {3, {1080, 2400}, "oResolution:{\"w\":360,\"h\":800}"},
        {1.5f, {1280, 720}, "oResolution:{\"w\":853.333,\"h\":480}"},
    };
    size_t answers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Director::getInstance().setContentScaleFactor(c.scale);
        engine::Director::getInstance().setWinSizeInPixels(c.pixels);
        // A fresh handler builds its lines at its first request.
        KSPlatformEventServiceAPI* handler = Handler("/echoHeaders", "Authorization: Bearer t1");
        handler->SendData("");
        ASSERT_TRUE(receiver.WaitFor(++answers));
        std::vector<std::string> lines = HeaderLines(Parse(receiver.answers.back().json));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    }
}

TEST_F(KSPlatformEventServiceAPIThreads, ATokenThenAnEventCallReachTheServiceAndAnswerTheirCaller) {
    KSCommunicationManager* registry = KSCommunicationManager::GetManager();
    Register("api", "token", Handler("/token", "Authorization: Basic Y3JlZGVudGlhbA=="));
    registry->SendData("api", "token", "");
    ASSERT_TRUE(receiver.WaitFor(1));
    Json::Value token = Parse(receiver.answers[0].json);
    ASSERT_TRUE(receiver.answers[0].success);
    ASSERT_FALSE(token["token"].asString().empty());

    Register("api", "triggerEvent",
             Handler("/triggerEvent", "Authorization: Bearer " + token["token"].asString()));
    registry->SendData("api", "triggerEvent", R"({"user_id":"7","event":"level_up","parameter":"5"})");
    ASSERT_TRUE(receiver.WaitFor(2));
    EXPECT_TRUE(receiver.answers[1].success);
    EXPECT_EQ(Parse(receiver.answers[1].json)["event"].asString(), "level_up");
}

TEST_F(KSPlatformEventServiceAPIThreads, AnswersThatAreNotObjectsArriveAsNull) {
    ASSERT_TRUE(server.Script(R"([{"match": {"path": "/empty"}, "action": {"body": ""}},
                                  {"match": {"path": "/text"}, "action": {"body": "not json"}},
                                  {"match": {"path": "/drop"}, "action": {"drop": true}}])"));
    struct Case {
        const char* path;
        bool success;
    } cases[] = {{"/empty", true}, {"/text", true}, {"/drop", false}};
    for (const Case& c : cases) {
        size_t before = receiver.answers.size();
        Handler(c.path, "Authorization: Bearer x")->SendData("{}");
        ASSERT_TRUE(receiver.WaitFor(before + 1));
        EXPECT_EQ(receiver.answers.back().success, c.success) << c.path;
        EXPECT_EQ(receiver.answers.back().json, "null") << c.path;
    }
}

TEST_F(KSPlatformEventServiceAPIThreads, AnUnknownKeySendsNothingAndARegistrationReplacesTheEarlierOne) {
    KSCommunicationManager* registry = KSCommunicationManager::GetManager();
    registry->SendData("api", "neverRegistered", "{}");
    KSPlatformEventServiceAPI* first = Handler("/first", "Authorization: Bearer x");
    KSPlatformEventServiceAPI* second = Handler("/echoHeaders", "Authorization: Bearer x");
    Register("api", "call", first);
    Register("api", "call", second);
    EXPECT_EQ(registry->GetHandler("api", "call"), second);
    registry->SendData("api", "call", "{}");
    ASSERT_TRUE(receiver.WaitFor(1));
    Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].asString(), "/echoHeaders");
    EXPECT_FALSE(first->IsInitialized());
}

}  // namespace
