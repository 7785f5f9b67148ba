// The hub's end of loading: the first screen after the loading, the launch
// links and the start of the game systems.
#include "game/hub/KSGame.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"
#include "java/JavaSideControl.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlacementManager.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/HubTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;

// The recording delegate with a welcome bonus the test decides.
class WelcomeDelegate : public zbrtest::RecordingDelegate {
public:
    // Returns the flag below, so a test can switch the award on or off between calls without going
    // through a real bonus.
    bool IsWelcomeBonusAwarded() override { return welcomeBonusAwarded; }
    bool welcomeBonusAwarded = false;
};

// Fixture for the choice of the first screen. The delegate offers a lobby and a daily-bonus
// screen, and the screens note their loads in the journal. A test sets the user's state, calls
// LoadingAnimationCompleted and must then run the transition to its end before it reads the
// current screen.
class FirstScreen : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = new WelcomeDelegate();
        KSGame::SetDelegate(delegate);
        delegate->screens = {"main_lobby", "DailyBonus"};
        // The delegate gets the address of a fixture member, so the journal has to live as long as
        // a screen can still write to it.
        delegate->screenJournal = &journal;
    }
    // The screens that went up (the previous loading's may go down meanwhile).
    std::vector<std::string> Loads() const {
        std::vector<std::string> loads;
        // An entry is a screen name followed by " load". "main_lobby load" has 15 characters, so
        // the comparison starts at 10. The size test comes first because the subtraction would
        // wrap round on an entry shorter than 5.
        for (const std::string& entry : journal)
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, " load") == 0) loads.push_back(entry);
        return loads;
    }
    WelcomeDelegate* delegate = nullptr;
    std::vector<std::string> journal;
};

// One row of the rule: whether the daily bonus is due, the days since joining, whether the welcome
// bonus is awarded, and the screen that must open.
struct FirstScreenCase {
    bool due;
    int64_t days;
    bool welcome;
    const char* screen;
};

// The fixture is a gtest Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FirstScreenCases : public FirstScreen, public ::testing::WithParamInterface<FirstScreenCase> {};

// The daily bonus opens when it is due and either the days differ from 0 or the welcome bonus is
// awarded. In all other cases the lobby opens.
TEST_P(FirstScreenCases, DailyBonusWhenDueAndTheJoiningDayIsPastOrTheWelcomeBonusIsIn) {
    const FirstScreenCase& c = GetParam();
    KSGame::GetUserDataManager()->setDailyBonusDue(c.due);
    KSGame::GetUserDataManager()->setDaysFromJoining(c.days);
    delegate->welcomeBonusAwarded = c.welcome;

    hub->LoadingAnimationCompleted();
    // Through the loading transition.
    EXPECT_TRUE(zobrin::ZBRLoadingScreen::GetInstance()->IsLoadingSomething());
    // The current screen and the journal are settled only after the transition's frames have run,
    // so they are read after this call.
    FinishTransition();
    EXPECT_EQ(hub->getCurrentScreen(), c.screen);
    EXPECT_EQ(Loads(), std::vector<std::string>{std::string(c.screen) + " load"});
    std::vector<std::string> events{"LOADING COMPLETED"};
    // The lobby raises an event of its own on top of the common one. The daily-bonus screen raises
    // none, so the expected list depends on the case.
    if (std::string(c.screen) == "main_lobby") events.push_back("INITIAL_LOBBY_LAUNCH");
    EXPECT_EQ(delegate->events, events);
}

// Day 0 is the only value here that holds a due bonus back: 3 and -1 open it without the welcome
// bonus, 0 opens it only with the award. When nothing is due, neither the days nor the award
// matter.
INSTANTIATE_TEST_SUITE_P(Rules, FirstScreenCases,
                         ::testing::Values(FirstScreenCase{true, 3, false, "DailyBonus"},
                                           FirstScreenCase{true, 0, true, "DailyBonus"},
                                           FirstScreenCase{true, 0, false, "main_lobby"},
                                           FirstScreenCase{false, 3, true, "main_lobby"},
                                           FirstScreenCase{false, 0, true, "main_lobby"},
                                           FirstScreenCase{true, -1, false, "DailyBonus"}));

TEST_F(FirstScreen, WithoutADailyBonusScreenTheLobbyOpens) {
    // The delegate cannot supply the daily-bonus screen here, although a due bonus and 5 days
    // would choose it, so the choice has to fall back to the lobby.
    delegate->screens = {"main_lobby"};
    KSGame::GetUserDataManager()->setDailyBonusDue(true);
    KSGame::GetUserDataManager()->setDaysFromJoining(5);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH"}));
}

TEST_F(FirstScreen, LaterCallsOnlyRaiseTheEventAndRestartTutorials) {
    zbrtest::InstallPlainTutorials(2);
    kestova::KSTutorialManager* tutorials = KSGame::GetTutorialManager();
    hub->setFbSyncingSession(true);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    ASSERT_NE(tutorials->getConfigVO(), nullptr) << "row 0 loaded";
    EXPECT_EQ(tutorials->getConfigVO()->sheetName, "tutorialPages0");
    // Forgotten, then loaded again by the next call.
    tutorials->setConfigVO(nullptr);
    // Raised again, so that the false read below is the work of this second call and not left over
    // from the first.
    hub->setFbSyncingSession(true);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    EXPECT_FALSE(hub->getFbSyncingSession());
    ASSERT_NE(tutorials->getConfigVO(), nullptr);
    EXPECT_EQ(tutorials->getPageCount(), 2);
    // Two calls but one load: the first screen is chosen once, and the later call leaves the
    // current screen alone. For the same reason the lobby event appears once in the list below,
    // between two completion events.
    EXPECT_EQ(journal, std::vector<std::string>{"main_lobby load"});
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH", "LOADING COMPLETED"}));
}

}  // namespace

// ---- The end of loading and launch links, against the local server -----------------------------

namespace {

using kestova::KSGame;

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// Encodes by pointer and length, in the form in which the launch options are handed over by the
// Java side.
std::string Base64(const std::string& text) {
    return zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<unsigned int>(text.size()));
}

// Fixture for the game start against the local server. A test prepares the user's record, the
// sheets or the launch options, calls InitiliazeGame or PerformAppLaunchTasks, and calls Deliver
// before it looks at requests. The helpers then read the outcome from the request parameters, the
// recorded Java calls and the analytics records.
class EndOfLoadingThreads : public zbrtest::GameConfigTest {
protected:
    // Distinctive enough not to turn up in a log line by chance, since one test searches the whole
    // log for it.
    static constexpr const char* kAndroidInstallToken = "tok-android-install-7f3a";

    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID("Lorvane_1000001");
        // The analytics manager is shared, and tokens kept from an earlier test would let events
        // out that a test expects to be held back.
        Analytics()->SetAdjustTokens(nullptr);
        // The attribution events go out through the adapter the initial configuration sets up.
        Analytics()->InitialiseAppsFlyerSDK(1, "Lorvane_1000001", false);
        kestova::KSPlacementManager::GetInstance()->ClearNotifiedEvents();
        SetLaunchOptions("");
    }
    // The base class takes its own things down first. What remains is state in shared objects:
    // launch parameters, sheets and tokens would otherwise carry over into the next test.
    void TearDown() override {
        GameConfigTest::TearDown();
        kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(nullptr);
        auto* empty = new engine::Dictionary();
        Manager()->setGameData(empty);
        empty->release();
        Analytics()->SetAdjustTokens(nullptr);
    }
    static kestova::KestovaAnalyticsManager* Analytics() {
        return kestova::KestovaAnalyticsManager::GetInstance();
    }
    // Sets what the Java side answers from now on, so a test can call it repeatedly and each
    // PerformAppLaunchTasks reads the latest text.
    static void SetLaunchOptions(const std::string& text) {
        jni::hosttest::registerAnswer(kUtilsClass, "GetLaunchOptionsEncodedString", "()Ljava/lang/String;",
                                      jni::Value(text));
    }
    // Stores the value as text, whatever it means, so tests can also put in texts that are not
    // numbers.
    void SetRecordParameter(const char* key, const std::string& value) {
        KSGame::GetUserData()->getParameters()->setObject(engine::String::create(value), key);
    }
    std::vector<std::string> RewardTrackIds() {
        std::vector<std::string> tracks;
        // The track id sits in the fourth parameter of the call, which is an object; a call
        // without one adds an empty text and is not skipped.
        for (const Json::Value& params : ParamsOf("RewardsManager.updateReward"))
            tracks.push_back(params[3]["trackId"].asString());
        return tracks;
    }
    static bool HasAdjustToken(const char* name) {
        engine::Dictionary* tokens = Analytics()->getTokens();
        // False for a missing table, a missing key, a value of another type and an empty text
        // alike, because dynamic_cast turns a null or a foreign object into null.
        auto* token = tokens ? dynamic_cast<engine::String*>(tokens->objectForKey(name)) : nullptr;
        return token && !token->getString().empty();
    }
    // The reports so far in a short form: "adjust|" and the attribution event
    // the Java side was given, "retention|" and "game_launch|" with the texts
    // of their records.
    static std::vector<std::string> Tracked() {
        std::vector<std::string> events;
        for (const auto& call :
             jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSAppsFlyerManager", "TrackEventWithName"))
            events.push_back("adjust|" + call.args[0].asString() + "|");
        // The records follow after all Java calls, so the list keeps no common time order between
        // the two sources. Tests therefore compare one prefix at a time.
        for (const Json::Value& r : zbrtest::AnalyticsRecords()) {
            auto t = [&r](const char* key) { return r[key].asString(); };
            // The first three characters of the label are cut off, which leaves the count, such as
            // "4". A label shorter than three characters would make substr throw.
            if (t("action") == "retention")
                events.push_back("retention|" + t("opt_label").substr(3) + "|" + t("coins") + "|" + t("xp") +
                                 "|" + t("other"));
            // An empty second value is left out together with its bar: with it the form has four
            // parts, as in "game_launch|spring|fb-1|popup", without it three.
            if (t("opt_label") == "launch")
                events.push_back("game_launch|" + t("opt_value1") + "|" +
                                 (t("opt_value2").empty() ? "" : t("opt_value2") + "|") + t("action"));
        }
        return events;
    }
    static std::vector<std::string> TrackedLike(const std::string& prefix) {
        std::vector<std::string> found;
        // compare stops at the end of an event shorter than the prefix, so such an event simply
        // does not match.
        for (const std::string& event : Tracked())
            if (event.compare(0, prefix.size(), prefix) == 0) found.push_back(event);
        return found;
    }
};

TEST_F(EndOfLoadingThreads, InitiliazeGameStartsTheGameSystemsAndReportsTheNewUserOnce) {
    // Two platform rows, to show that the Android one is used: "levelUp10" exists only there, and
    // "maxBet" in neither.
    auto* sheets = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        std::string(R"({"appsflyerEvents":[{"platform":"iOS","install":"tok-ios"},)") +
        R"({"platform":"android","install":")" + kAndroidInstallToken + R"(","levelUp10":"tok-l10"}]})"));
    ASSERT_NE(sheets, nullptr);
    // The tokens are taken from this sheet during the game start, so it has to be in place before
    // InitiliazeGame.
    Manager()->setGameData(sheets);
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "trackNewUser");
    SetRecordParameter("monetization_count", "3");
    SetRecordParameter("monetization_factor", "1.5");
    // The product's game start refreshes the record: the server knows this player.
    Json::Value known;
    known["match"]["kvcall"] = "User.getData";
    known["action"]["player_record"]["firstName"] = "Ana";
    ASSERT_TRUE(server.Script(known));
    // Capturing begins before the first start, so the search for tokens at the end covers both
    // starts completely.
    engine::hosttest::LogCapture log;

    hub->InitiliazeGame();
    EXPECT_TRUE(hub->getGameLoadingCompleted());
    EXPECT_TRUE(hub->getTriggerAppsflyerEventSave());
    EXPECT_TRUE(HasAdjustToken("install"));
    EXPECT_TRUE(HasAdjustToken("levelUp10"));
    EXPECT_FALSE(HasAdjustToken("maxBet"));
    // "event1" has no token: only the install is reported, and noted in the record.
    EXPECT_EQ(TrackedLike("adjust|"), std::vector<std::string>{"adjust|install|"});
    EXPECT_TRUE(KSGame::GetUserData()->GetAppsFlayerEvents("install"));
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("trackNewUser", true));
    // The start that reports the new user notifies no placement event. The next start, with the
    // flag cleared, notifies "loadingComplete".
    EXPECT_TRUE(kestova::KSPlacementManager::GetInstance()->GetNotifiedEvents().empty());
    EXPECT_EQ(KSGame::GetGiftingSystem()->GetStartCount(), 1);
    EXPECT_EQ(KSGame::GetRewardingSystem()->GetStartCount(), 1);
    EXPECT_EQ(KSGame::GetLeaderboardManager()->GetStartCount(), 1);
    EXPECT_EQ(kestova::KSInAppManager::GetInstance()->getMonetizationCount(), 3);
    EXPECT_FLOAT_EQ(kestova::KSInAppManager::GetInstance()->getMonetizationFactor(), 1.5f);
    // Lets the traffic of the first start finish, so that it does not mix with that of the second.
    Deliver();

    hub->InitiliazeGame();
    // The flag is off and the install is noted in the record, so the second start adds no report
    // and the size stays 1.
    EXPECT_EQ(TrackedLike("adjust|").size(), 1u);
    EXPECT_EQ(kestova::KSPlacementManager::GetInstance()->GetNotifiedEvents(),
              std::vector<std::string>{"loadingComplete"});
    Deliver();
    // The tokens are the attribution service's: never in the log.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kAndroidInstallToken), std::string::npos) << line;
        // find returns 0 for an empty text, so this check also needs the key to be set; with an
        // empty one each line would fail.
        EXPECT_EQ(line.find(Users()->getFBSecretKey()), std::string::npos) << line;
    }
}

TEST_F(EndOfLoadingThreads, MissingMonetisationValuesCountAsZero) {
    // Values other than zero beforehand show that missing parameters are really written as 0 and
    // not just passed over.
    kestova::KSInAppManager::GetInstance()->setMonetizationCount(9);
    kestova::KSInAppManager::GetInstance()->setMonetizationFactor(2);
    hub->InitiliazeGame();
    EXPECT_EQ(kestova::KSInAppManager::GetInstance()->getMonetizationCount(), 0);
    EXPECT_FLOAT_EQ(kestova::KSInAppManager::GetInstance()->getMonetizationFactor(), 0);
    Deliver();
}

TEST_F(EndOfLoadingThreads, RetentionIsReportedWhenTheRecordsCountChanges) {
    hub->InitiliazeGame();
    // Without the parameter there is no report, and the remembered count keeps its starting value
    // of -1.
    EXPECT_TRUE(TrackedLike("retention|").empty());
    EXPECT_EQ(Users()->getRetentionCount(), -1);

    SetRecordParameter("retentionCount", "4");
    hub->InitiliazeGame();
    // The first start sees 4 against -1, reports it and remembers it. This one sees 4 against 4
    // and stays silent, so a single report is expected.
    hub->InitiliazeGame();
    auto* user = KSGame::GetUserData();
    // The expected text is built from the user's current amounts, in the order of the short form:
    // count, primary currency, experience, secondary currency.
    const std::string report = "retention|4|" + std::to_string(user->GetPrimaryCurrency()) + "|" +
                               std::to_string(user->GetXp()) + "|" +
                               std::to_string(user->GetSecondaryCurrency());
    EXPECT_EQ(TrackedLike("retention|"), std::vector<std::string>{report});
    EXPECT_EQ(Users()->getRetentionCount(), 4);

    // A reload forgets the count: reported again.
    Users()->ResetLocalVariables();
    hub->InitiliazeGame();
    EXPECT_EQ(TrackedLike("retention|").size(), 2u);
    Deliver();
}

TEST_F(EndOfLoadingThreads, DaysSinceJoiningFromSecondsOrMilliseconds) {
    const int64_t now = 1767000000;
    Users()->SetServerTime(now);
    // Three days and 500 seconds ago: 259700 seconds divided by 86400 gives 3 whole days, far
    // enough from the limit that a second more or less does not matter.
    const int64_t joined = now - 3 * 86400 - 500;
    struct Case {
        std::string joiningDate;  // "" absent
        int64_t days;
    };
    // Seconds and milliseconds of the same moment must give the same number of days, with the
    // extra 999 milliseconds cut off. The limit is exact: 86399 seconds are day 0 and 86400 are
    // day 1. Zero, negative, absent and unreadable dates count as day 0.
    const Case cases[] = {
        {std::to_string(joined), 3},
        {std::to_string(joined * 1000 + 999), 3},
        {std::to_string(now - 86399), 0},
        {std::to_string((now - 86399) * 1000), 0},
        {std::to_string(now - 86400), 1},
        {"0", 0},
        {"-5", 0},
        {"", 0},
        {"soon", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joiningDate);
        // The server time runs on with the device clock: a case that saw the
        // clock tick is a second later than it says, so it runs again.
        time_t started;
        do {
            started = time(nullptr);
            Users()->SetServerTime(now);
            // 77 is the result of no case, so a start that left either of the two values untouched
            // could not pass.
            Users()->setDaysFromJoining(77);
            Analytics()->SetDaysFromJoining(77);
            if (c.joiningDate.empty())
                KSGame::GetUserData()->getParameters()->removeObjectForKey("joiningDate");
            else
                SetRecordParameter("joiningDate", c.joiningDate);
            hub->InitiliazeGame();
        } while (time(nullptr) != started);
        EXPECT_EQ(Users()->getDaysFromJoining(), c.days);
        EXPECT_EQ(Analytics()->GetDaysFromJoining(), c.days);
    }
    Deliver();
}

TEST_F(EndOfLoadingThreads, OnTheJoiningDayTheLobbyOpensBeforeTheWelcomeBonus) {
    delegate->screens = {"main_lobby", "DailyBonus"};
    const int64_t now = 1767000000;
    Users()->SetServerTime(now);
    // One hour ago, in milliseconds: 3600 seconds are less than a day and give day 0.
    SetRecordParameter("joiningDate", std::to_string((now - 3600) * 1000));
    // With the bonus due and its screen on offer, only the rule for the joining day can lead to
    // the lobby.
    Users()->setDailyBonusDue(true);
    hub->InitiliazeGame();
    EXPECT_EQ(Users()->getDaysFromJoining(), 0);
    hub->LoadingAnimationCompleted();
    FinishTransition();
    EXPECT_EQ(hub->getCurrentScreen(), "main_lobby");
    // The game start's refresh of the record may be answered during the transition's frames.
    std::vector<std::string> events = delegate->events;
    events.erase(std::remove(events.begin(), events.end(), "USERDATA_REFRESH_UPDATE"), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"LOADING COMPLETED", "INITIAL_LOBBY_LAUNCH"}));
    Deliver();
}

TEST_F(EndOfLoadingThreads, ALaunchLinkBeforeLoadingCompletesWaitsForTheEndOfLoading) {
    SetLaunchOptions(Base64(R"({"type":"popup","trackingId":"spring","fbTrackingId":"fb-1"})"));
    // The link is decoded at once and its parameters can be read, but acting on it is put off,
    // because the game has not finished loading.
    hub->PerformAppLaunchTasks();
    EXPECT_EQ(kestova::KSGenericUtils::GetInstance()->GetAppLaunchParam("trackingId"), "spring");
    EXPECT_TRUE(Users()->HaveNewLinkEventInQueue());
    // Delivered before the two checks for empty lists; otherwise they could pass merely because
    // nothing had been sent yet.
    Deliver();
    EXPECT_TRUE(RewardTrackIds().empty());
    EXPECT_TRUE(TrackedLike("game_launch|").empty());

    // The game start picks up the waiting link and takes it off the queue, which leads to one
    // reward request and one launch report.
    hub->InitiliazeGame();
    EXPECT_FALSE(Users()->HaveNewLinkEventInQueue());
    Deliver();
    EXPECT_EQ(RewardTrackIds(), std::vector<std::string>{"spring"});
    EXPECT_EQ(TrackedLike("game_launch|"), std::vector<std::string>{"game_launch|spring|fb-1|popup"});

    // After loading a launch is handled at once, as a new launch.
    SetLaunchOptions(Base64(R"({"type":"popup","trackingId":"summer"})"));
    // This launch comes in through a notification instead of a direct call, and a frame is run
    // before its effect is checked.
    Center()->postNotification("kKSGameLaunchWithPushNotification", false);
    Frame();
    EXPECT_FALSE(Users()->HaveNewLinkEventInQueue());
    Deliver();
    EXPECT_EQ(RewardTrackIds(), (std::vector<std::string>{"spring", "summer"}));
    // No Facebook tracking id: no launch report.
    EXPECT_EQ(TrackedLike("game_launch|").size(), 1u);
}

TEST_F(EndOfLoadingThreads, UnreadableLaunchOptionsCountAsNoLaunchParameters) {
    const std::string link = R"({"type":"popup","trackingId":"spring"})";
    const std::string encoded = Base64(link);
    // The first five texts are refused as base64. The last two decode properly but do not yield a
    // JSON object: one is no JSON at all, the other is an array.
    const std::string cases[] = {
        "not base64!",
        encoded.substr(0, encoded.size() - 1),  // cut off
        "eyJ0eXBlIjoicG9wdXAifQ",               // unpadded
        "eyJ0eXBlIjoicG9wdXAi-Q==",             // another alphabet
        "ey=J0eXBlIjoicG9wdXAifQ==",            // padding inside
        Base64("not json"),
        Base64(R"(["type","popup"])"),
    };
    // With loading marked complete a launch is handled at once, so a text accepted by mistake
    // would show up as a reward request.
    hub->setGameLoadingCompleted(true);
    for (const std::string& options : cases) {
        SCOPED_TRACE(options);
        // A readable link goes first in each round. The null below then proves that the old
        // parameters are removed, not that there never were any.
        SetLaunchOptions(encoded);
        hub->PerformAppLaunchTasks();
        ASSERT_EQ(kestova::KSGenericUtils::GetInstance()->GetAppLaunchParam("trackingId"), "spring");
        Deliver();
        // Forgets the requests of the readable link, whose tracking id would otherwise be in the
        // list that must be empty.
        ASSERT_TRUE(server.Reset());

        SetLaunchOptions(options);
        hub->PerformAppLaunchTasks();
        EXPECT_EQ(kestova::KSGenericUtils::GetInstance()->getAppLaunchParams(), nullptr);
        // With no parameters held, the lookup still answers, and gives an empty text.
        EXPECT_EQ(kestova::KSGenericUtils::GetInstance()->GetAppLaunchParam("type"), "");
        Deliver();
        EXPECT_TRUE(RewardTrackIds().empty());
    }
    // Before loading completes nothing waits for such a launch either.
    hub->setGameLoadingCompleted(false);
    // The other half of the rule: while loading is unfinished a readable link would be queued, but
    // an unreadable one must not leave an entry behind.
    SetLaunchOptions("not base64!");
    hub->PerformAppLaunchTasks();
    EXPECT_FALSE(Users()->HaveNewLinkEventInQueue());
    // Line breaks inside the text are allowed.
    SetLaunchOptions(encoded.substr(0, 8) + "\n" + encoded.substr(8));
    hub->PerformAppLaunchTasks();
    EXPECT_EQ(kestova::KSGenericUtils::GetInstance()->GetAppLaunchParam("trackingId"), "spring");
}

TEST_F(EndOfLoadingThreads, NoLaunchOptionsChangeNothing) {
    auto* kept = engine::Dictionary::create();
    kept->setObject(engine::String::create("popup"), "type");
    kestova::KSGenericUtils::GetInstance()->setAppLaunchParams(kept);
    hub->PerformAppLaunchTasks();
    // Compared by pointer: without launch options the parameters held before must stay as the very
    // same object, whereas unreadable options clear them.
    EXPECT_EQ(kestova::KSGenericUtils::GetInstance()->getAppLaunchParams(), kept);
    EXPECT_FALSE(Users()->HaveNewLinkEventInQueue());
}

}  // namespace
