// The user-data manager's attribution reports: form encoding, tracking-id fallbacks, resends.
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/KSGenericUtils.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <openssl/evp.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSUserDataManager;

constexpr const char* kBlob = "Lorvane_1000001";
constexpr const char* kAppsFlyerClass = "com/zobrin/zbrjavalib/KSAppsFlyerManager";
// JNI signature of a method that takes no arguments and returns a string.
constexpr const char* kText = "()Ljava/lang/String;";

// The tests' clock, in seconds. Advance moves it forward and no set-up puts it back, so tests may
// rely on elapsed time but not on the starting value.
time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

// Our own Base64, so the encoding is checked independently of the library's.
std::string Base64(const std::string& bytes) {
    // Base64 gives four characters for every three bytes begun, and EVP_EncodeBlock also writes a
    // closing zero byte. Four input bytes need 4 × 2 + 1 = 9.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // The returned length leaves out the zero byte, so this cuts it off; empty input ends as an
    // empty string.
    out.resize(static_cast<size_t>(length));
    return out;
}

// An empty result means that no version has been stored, which the tests read as no report
// accepted so far.
std::string StoredVersion() {
    return zobrin::ZBRUserDefaults::standardUserDefaults()->getString(
        KSUserDataManager::kUserAcquisitionUpdatedAppVersion, "");
}

// Runs the real manager against a scripted test server. SetSources decides what the platform side
// answers, a report goes out, AwaitAnswers runs frames until its answer is handled, and the tests
// then look at the server's requests, the logged notifications and the stored version.
class KSUserDataAttributionThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zobrin::ZBRClock::SetSource(&FakeNow);
        namespace control = jni::hosttest;
        control::registerAnswer(kUtilsClass, "GetFacebookAppID", kText, jni::Value("fb-app-1"));
        // Every source starts empty, so a test names just the values it needs.
        SetSources("", "", "", "");
        Users()->SetBlobID(kBlob);
        // The attribution values come through the adapter the initial configuration sets up.
        kestova::KestovaAnalyticsManager::GetInstance()->InitialiseAppsFlyerSDK(1, kBlob, false);
        UseCampaignService(server.BaseURL());
        // Listening starts before any report is sent, so the first answer is in the log too.
        answers.Listen(KSUserDataManager::kSetSourceAndCampaignResponse);
        answers.Listen(KSUserDataManager::kUpdateSourceAndCampaignResponse);
    }
    void TearDown() override {
        // A report still in flight would be answered after the clock, the settings and the base
        // fixture had been reset, so it is waited for first.
        AwaitAnswers();
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(nullptr);
        zbrtest::UseDeploymentSettings();
        zobrin::ZBRClock::SetSource(nullptr);
        GameConfigTest::TearDown();
    }

    // The committed deployment settings with the campaign service's address.
    static void UseCampaignService(const std::string& address) {
        std::ifstream file(zbrtest::DeploymentSettingsPath());
        std::stringstream text;
        text << file.rdbuf();
        // Only the address is replaced in the parsed file; the other settings keep their committed
        // values.
        Json::Value settings = zbrtest::ParseJsonText(text.str());
        settings[KSUserDataManager::kCampaignServiceURLSetting] = address;
        ASSERT_TRUE(zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings)));
    }
    // The install referrer, the launch link's "trackingId" and the
    // attribution SDK's values 0 (its data) and 5 (the fallback id).
    static void SetSources(const std::string& referrer, const std::string& launchId, const std::string& data,
                           const std::string& fallback) {
        namespace control = jni::hosttest;
        control::registerAnswer(GameConfigTest::kUtilsClass, "GetInstallRefferer", kText,
                                jni::Value(referrer));
        // The handler tells the values apart by the index argument and answers with an empty
        // string for other indexes or a missing argument. It keeps copies of both texts because it
        // is called long after this function has returned.
        control::registerStaticMethod(kAppsFlyerClass, "KSGetAppsFlyerAtributionParameter",
                                      "(I)Ljava/lang/String;",
                                      [data, fallback](const std::vector<jni::Value>& args) {
                                          const int64_t index = args.empty() ? -1 : args[0].asInt();
                                          return jni::Value(index == 0 ? data : index == 5 ? fallback : "");
                                      });
        engine::Dictionary* params = engine::Dictionary::create();
        // An empty launch id leaves the key out altogether, as with a launch link that carries no
        // tracking id.
        if (!launchId.empty()) params->setObject(zobrin::ZBRString::createWithString(launchId), "trackingId");
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(params);
    }
    // Frames until no report is in flight and its answer has been handled.
    void AwaitAnswers() {
        // Answers are handled on the main loop, so each try has to run a frame; waiting alone
        // would never clear the two report pointers.
        ASSERT_TRUE(zbrtest::WaitFor([this] {
            Frame();
            return !Users()->getSourceCampagine() && !Users()->getSourceCampagineUpdate();
        }));
        // One more frame, for anything the last answer has left to the main loop.
        Frame();
    }
    // The timers' clock runs on and the main loop takes what fired.
    void Advance(time_t seconds) {
        // The clock moves in one jump and the timers are checked once. A resend scheduled during
        // this call counts from the new time, so a chain of resends needs one call for each step.
        g_now += seconds;
        zobrin::ZBRTimer::UpdateTimer();
        Frame();
        AwaitAnswers();
    }
    // The reports the campaign service received at the path.
    size_t Reports(const std::string& path) {
        size_t count = 0;
        // The comparison adds 1 for a matching path and 0 for any other.
        for (const Json::Value& request : server.Requests()) count += request["path"].asString() == path;
        return count;
    }
    // The fields the service decoded from the last answered report, in order.
    std::vector<std::pair<std::string, std::string>> LastDecodedFields() const {
        // A list of pairs and not a map, so a comparison also covers the order and would show a
        // field sent twice. It is empty while no answer has arrived.
        std::vector<std::pair<std::string, std::string>> fields;
        if (answers.deliveries().empty()) return fields;
        const Json::Value answer =
            zbrtest::ParseJsonText(zbrtest::NotificationLog::TextOf(answers.deliveries().back()));
        for (const Json::Value& pair : answer["fields"])
            fields.emplace_back(pair[0].asString(), pair[1].asString());
        return fields;
    }
    // Drops the connection for each report to the path. With times at -1 the rule doesn't run out;
    // it lasts until the server is reset.
    void FailEveryReport(const std::string& path) {
        Json::Value rule;
        rule["match"]["path"] = path;
        rule["action"]["drop"] = true;
        rule["times"] = -1;
        ASSERT_TRUE(server.Script(rule));
    }

    // Holds the notifications for both kinds of report, in order of arrival.
    zbrtest::NotificationLog answers;
};

TEST_F(KSUserDataAttributionThreads, FormValuesArriveAtTheServiceByteIdenticalAfterDecoding) {
    // Form-encoding's own characters, Base64's "+", "/" and "=", spaces and non-ASCII.
    const std::string referrer = "utm_source=a+b&utm_medium=c/d e%20f&x=\xC3\xA9\xE2\x82\xAC";
    // The three leading bytes encode to "+/+/". All 22 bytes make seven full groups and one left
    // over, which adds the "==" at the end.
    const std::string data = std::string("\xFB\xFF\xBF") + "{\"media\":\"n\xC3\xBC &=+\"}";
    const std::string afData = Base64(data);
    // These checks guard the sample itself: if an edit to it lost one of the three characters, the
    // test would pass without covering its encoding.
    ASSERT_NE(afData.find('+'), std::string::npos);
    ASSERT_NE(afData.find('/'), std::string::npos);
    ASSERT_NE(afData.find('='), std::string::npos);
    SetSources(referrer, "", data, "");

    Users()->SetSourceAndCampaign();
    AwaitAnswers();

    // The order counts. The referrer is sent as the tracking id because it is the first source and
    // isn't empty.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"userID", kBlob},          {"appID", "fb-app-1"},
        {"appPlatform", kPlatform}, {"appVersionNumber", kVersionName},
        {"trackingID", referrer},   {"af_data", afData},
    };
    EXPECT_EQ(LastDecodedFields(), expected);
    const Json::Value requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"].asString(), "/confirmCampaign.php");
    EXPECT_EQ(requests[0]["headers"]["Content-Type"].asString(), "application/x-www-form-urlencoded");
    EXPECT_EQ(StoredVersion(), kVersionName);
    EXPECT_EQ(Users()->getSourceCampagine(), nullptr);
}

TEST_F(KSUserDataAttributionThreads, TheTrackingIdFallsBackToTheLaunchLinkThenTheAttributionValue) {
    struct Case {
        const char* referrer;
        const char* launchId;
        const char* fallback;
        const char* sent;
    };
    const Case cases[] = {
        {"ref-1", "launch-1", "five-1", "ref-1"},
        {"", "launch-1", "five-1", "launch-1"},
        {"", "", "five-1", "five-1"},
        {"", "", "", ""},
    };
    // The expected ids differ from row to row, so an answer left over from the row before would
    // fail the check. A new report goes out each time, although the one before it was accepted.
    for (const Case& c : cases) {
        SetSources(c.referrer, c.launchId, "", c.fallback);
        Users()->SetSourceAndCampaign();
        AwaitAnswers();
        const auto fields = LastDecodedFields();
        // Empty values are still sent as fields, so the count stays at six. Index 4 is the
        // tracking id and index 5 the attribution data.
        ASSERT_EQ(fields.size(), 6u) << c.sent;
        EXPECT_EQ(fields[4].second, c.sent);
        EXPECT_EQ(fields[5].second, "") << "no attribution data encodes as empty";
    }
}

TEST_F(KSUserDataAttributionThreads, TheUpdateReportGoesToItsOwnPathAndStoresTheVersion) {
    // An earlier version is already stored, so the last check sees it replaced and not merely
    // written for the first time.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString(
        "7.0", KSUserDataManager::kUserAcquisitionUpdatedAppVersion);
    Users()->UpdateSourceAndCampaign();
    // Checked before any frame runs: the report pointer is set by the call itself and stays until
    // the main loop has handled the answer.
    EXPECT_NE(Users()->getSourceCampagineUpdate(), nullptr);
    AwaitAnswers();
    EXPECT_EQ(Reports("/updateAttribution.php"), 1u);
    EXPECT_EQ(Reports("/confirmCampaign.php"), 0u);
    EXPECT_EQ(answers.Count(KSUserDataManager::kUpdateSourceAndCampaignResponse), 1u);
    EXPECT_EQ(StoredVersion(), kVersionName);
}

TEST_F(KSUserDataAttributionThreads, AFailedTransferIsSentAgainAfterLongerWaitsUpToItsBound) {
    FailEveryReport("/confirmCampaign.php");
    Users()->SetSourceAndCampaign();
    AwaitAnswers();
    ASSERT_EQ(Reports("/confirmCampaign.php"), 1u);

    std::vector<double> waits;
    // Follows the manager's own schedule from its constants: the wait starts at 5 seconds and
    // doubles up to the limit, giving 5, 10, 20, 40, 80 and 160 for the six resends.
    double wait = KSUserDataManager::kFirstRecallDelaySeconds;
    for (int resend = 1; resend <= KSUserDataManager::kMaxServerTimeRecalls; ++resend) {
        const size_t before = Reports("/confirmCampaign.php");
        // Stops one second short of the due time, then takes the last second, so a resend that is
        // early or late fails. The sums are exact because the fake clock stands still while
        // answers are awaited.
        Advance(static_cast<time_t>(wait) - 1);
        EXPECT_EQ(Reports("/confirmCampaign.php"), before) << "resend " << resend << " came early";
        Advance(1);
        // Each "ERROR" sends exactly one new report.
        EXPECT_EQ(Reports("/confirmCampaign.php"), before + 1) << "resend " << resend;
        waits.push_back(wait);
        wait = std::min(wait * 2, KSUserDataManager::kMaxRecallDelaySeconds);
    }
    EXPECT_EQ(waits, (std::vector<double>{5, 10, 20, 40, 80, 160}));
    const size_t atBound = Reports("/confirmCampaign.php");
    // Two steps, because a resend scheduled during the first hour would only go out in the second.
    Advance(3600);
    Advance(3600);
    EXPECT_EQ(Reports("/confirmCampaign.php"), atBound);
    EXPECT_EQ(StoredVersion(), "") << "only an accepted report stores the version";

    // The next foreground sends it again; once accepted, nothing more goes.
    ASSERT_TRUE(server.Reset());
    // The reset has removed the failure rule and the recorded requests, so the count below starts
    // at zero. Reaching the bound ends only the timed resends; a foreground can still send the
    // report.
    Users()->ResumeSourceAndCampaign();
    AwaitAnswers();
    EXPECT_EQ(Reports("/confirmCampaign.php"), 1u);
    EXPECT_EQ(StoredVersion(), kVersionName);
    // Once the version is stored, a foreground sends nothing and leaves no timer behind, as the
    // hour that follows shows.
    Users()->ResumeSourceAndCampaign();
    Advance(3600);
    EXPECT_EQ(Reports("/confirmCampaign.php"), 1u);
}

TEST_F(KSUserDataAttributionThreads, AForegroundWhileAResendWaitsSendsNothingExtra) {
    Json::Value rule;
    rule["match"]["path"] = "/confirmCampaign.php";
    // Here the transfer itself succeeds and the body says "ERROR"; that leads to a resend just as
    // a dropped connection does. The rule applies once, so the second report gets the normal
    // answer.
    rule["action"]["body"] = "ERROR";
    rule["times"] = 1;
    ASSERT_TRUE(server.Script(rule));
    Users()->SetSourceAndCampaign();
    AwaitAnswers();
    EXPECT_EQ(Users()->getAttributionResendCount(), 1);
    // A resend is already waiting, so this call must not send a report of its own; otherwise the
    // service would count two for one failure.
    Users()->ResumeSourceAndCampaign();
    AwaitAnswers();
    EXPECT_EQ(Reports("/confirmCampaign.php"), 1u);
    // The first delay alone is enough, so the foreground in between has neither cancelled nor
    // restarted the waiting timer.
    Advance(static_cast<time_t>(KSUserDataManager::kFirstRecallDelaySeconds));
    EXPECT_EQ(Reports("/confirmCampaign.php"), 2u);
    EXPECT_EQ(StoredVersion(), kVersionName);
    Advance(3600);
    EXPECT_EQ(Reports("/confirmCampaign.php"), 2u);
}

TEST_F(KSUserDataAttributionThreads, WithoutACampaignAddressNothingIsSent) {
    // An empty address replaces the one from SetUp, while the server keeps running, so a report
    // sent to it anyway would be counted.
    UseCampaignService("");
    engine::hosttest::LogCapture log;
    Users()->SetSourceAndCampaign();
    AwaitAnswers();
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_TRUE(log.contains("no campaign service address"));
    // With nothing sent there is nothing accepted, so no version is stored and the report stays
    // due.
    EXPECT_EQ(StoredVersion(), "");
}

}  // namespace
