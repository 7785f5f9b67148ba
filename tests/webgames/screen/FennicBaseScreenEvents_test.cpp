// The host screen's intake of the page's messages: signed ones accepted only
// when fresh and correctly signed, echoes dropped, stale, replayed and forged
// ones reported with nothing changed, unsigned texts of the system's own
// pages refused; the signed-event table and its hand-over to the machine
// loader; the partner, DoD and round protocols' coins, XP and wins; and a
// reload for the connection coming back held until the open round closes, in
// each protocol.
#include "webgames/screen/FennicBaseScreen.h"

#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSNetworkManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/WebGameTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/service/FennicManager.h"
#include "webview/WebGameScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using fennics::FennicManager;
using kestova::KSCasinoManager;
using Journal = std::vector<std::string>;

struct Reported {
    std::string title;
    std::string message;
};

std::vector<Reported> Reports() {
    std::vector<Reported> reports;
    for (const auto& report : zbrtest::QueuedErrorReports()) reports.push_back({report.tag, report.message});
    return reports;
}

std::string Stamped(const std::string& head, int64_t stamp) {
    return "{" + head + ",\"timeStamp\":" + std::to_string(stamp) + "}";
}

// What the screen keeps of an accepted text: its parsed members written again.
std::string Kept(const std::string& text) {
    return zobrin::ZBRJSONParser::GetJsonString(zobrin::ZBRJSONParser::ParseData(text));
}

class FennicBaseScreenEventsTest : public zbrtest::WebGameTest {
protected:
    void SetUp() override {
        WebGameTest::SetUp();
        record->AddCoins(1000);
        hud->SetPrimaryCurrencyInHUD(1000);
    }
    void TearDown() override {
        zobrin::EngineUtils::GetInstance()->setAutoRotateMode(false);
        WebGameTest::TearDown();
    }

    // Opens a screen of that type with the journaling loader installed, the journal and reports empty.
    void OpenGame(int webGameType, fennics::GameType gameType = fennics::kGameTypeSlot) {
        Open(Params(webGameType), gameType);
        InstallMachineLoader();
        zbrtest::ClearErrorReports();
    }
    // Accepts a signed message and answers its JSON text.
    std::string Accept(const std::string& head) {
        const std::string text = zbrtest::SignedByPage(Stamped(head, NextStamp()));
        Post(text);
        EXPECT_EQ(screen->GetLastAcceptedMessage(), Kept(text));
        Take();
        return Kept(text);
    }
    void ExpectNothingChanged(const std::string& what, const std::string& lastAccepted, int64_t lastStamp) {
        EXPECT_TRUE(Take().empty()) << what;
        EXPECT_EQ(screen->GetLastAcceptedMessage(), lastAccepted) << what;
        EXPECT_EQ(FennicManager::GetLastEventTimeStamp(), lastStamp) << what;
        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 1000) << what;
    }

    struct Step {
        std::string text;
        Journal journal;
    };
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            Post(step.text);
            EXPECT_EQ(Take(), step.journal) << step.text;
        }
    }
};

TEST_F(FennicBaseScreenEventsTest, AFreshCorrectlySignedMessageIsActedOnAndHandedToTheLoader) {
    OpenGame(2);
    const int64_t stamp = NextStamp();
    const std::string text = zbrtest::SignedByPage(Stamped(R"("event":"enable_hud")", stamp));
    Post(text);
    // The screen's share, the machine loader's own for the same name, then the current loader.
    EXPECT_EQ(Take(), (Journal{"enable", "enable", "loader enable_hud"}));
    EXPECT_EQ(screen->GetLastAcceptedMessage(), Kept(text));
    EXPECT_EQ(FennicManager::GetLastEventTimeStamp(), stamp);
    EXPECT_TRUE(Reports().empty());

    // The next greater stamp is accepted; a stamp far ahead is too.
    const std::string later = Stamped(R"("event":"disable_hud")", stamp + 1000);
    Post(zbrtest::SignedByPage(later));
    EXPECT_EQ(Take(), (Journal{"disable", "disable", "loader disable_hud"}));
    EXPECT_EQ(FennicManager::GetLastEventTimeStamp(), stamp + 1000);
}

TEST_F(FennicBaseScreenEventsTest, StaleReplayedAndForgedMessagesChangeNothingAndAreReported) {
    OpenGame(6);
    struct Case {
        const char* name;
        // The text posted, from the accepted message's stamp and raw text; sets the hash it carries.
        std::function<std::string(int64_t stamp, const std::string& acceptedRaw, std::string* hash)> text;
        const char* title;
    };
    const auto signedWith = [](const std::string& json, const std::string& key, std::string* hash) {
        *hash = zbrtest::PageSignature(key, json);
        return zbrtest::SignedByPage(json, key);
    };
    const Case cases[] = {
        {"same stamp",
         [&](int64_t t, const std::string&, std::string* h) {
             return signedWith(Stamped(R"("event":"bet_changed","bet":5)", t), "Lucky", h);
         },
         "Timestamp Error KVHTML5"},
        {"older stamp",
         [&](int64_t t, const std::string&, std::string* h) {
             return signedWith(Stamped(R"("event":"bet_changed","bet":5)", t - 1), "Lucky", h);
         },
         "Timestamp Error KVHTML5"},
        {"replayed", [](int64_t, const std::string& raw, std::string*) { return raw; },
         "Timestamp Error KVHTML5"},
        {"changed after signing",
         [&](int64_t t, const std::string&, std::string* h) {
             std::string text = signedWith(Stamped(R"("event":"bet_changed","bet":5)", t + 1), "Lucky", h);
             text.replace(text.find("\"bet\":5"), 7, "\"bet\":500");
             return text;
         },
         "Hash Mismatch KVHTML5"},
        {"signed for another machine",
         [&](int64_t t, const std::string&, std::string* h) {
             return signedWith(Stamped(R"("event":"bet_changed","bet":5)", t + 1), "Other", h);
         },
         "Hash Mismatch KVHTML5"},
        {"made-up signature",
         [](int64_t t, const std::string&, std::string* h) {
             *h = "0123456789abcdef0123456789abcdef";
             std::string json = Stamped(R"("event":"bet_changed","bet":5)", t + 1);
             return json.substr(0, json.size() - 1) + ",\"hashValue\":\"" + *h + "\"}";
         },
         "Hash Mismatch KVHTML5"},
        {"spaced signature member",
         [](int64_t t, const std::string&, std::string* h) {
             const std::string json = Stamped(R"("event":"bet_changed","bet":5)", t + 1);
             *h = zbrtest::PageSignature("Lucky", json);
             return json.substr(0, json.size() - 1) + ",\"hashValue\": \"" + *h + "\"}";
         },
         "Hash Mismatch KVHTML5"},
    };
    for (const Case& c : cases) {
        const std::string acceptedRaw =
            zbrtest::SignedByPage(Stamped(R"("event":"machine_result")", NextStamp()));
        const std::string acceptedJson = Kept(acceptedRaw);
        Post(acceptedRaw);
        ASSERT_EQ(screen->GetLastAcceptedMessage(), acceptedJson) << c.name;
        const int64_t stamp = FennicManager::GetLastEventTimeStamp();
        Take();
        zbrtest::ClearErrorReports();

        std::string hash;
        const std::string text = c.text(stamp, acceptedRaw, &hash);
        Post(text);
        ExpectNothingChanged(c.name, acceptedJson, stamp);
        const std::vector<Reported> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0].title, c.title) << c.name;
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
        const std::string json = zobrin::ZBRJSONParser::GetJsonString(data);
        if (std::string(c.title) == "Timestamp Error KVHTML5") {
            EXPECT_EQ(reports[0].message, "Skipped event: " + json + " | Last tracked event: " + acceptedJson)
                << c.name;
        } else {
            // The signature the page sent, never the one worked out here over the forged text.
            std::string escaped;
            for (char ch : json) escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
            EXPECT_EQ(reports[0].message, "Hash: " + hash + " | Skipped event: " + escaped) << c.name;
            std::string signedHere = text;
            const std::string run = ",\"hashValue\":\"" + hash + "\"";
            if (signedHere.find(run) != std::string::npos) signedHere.erase(signedHere.find(run), run.size());
            EXPECT_EQ(reports[0].message.find(zbrtest::PageSignature("Lucky", signedHere)), std::string::npos)
                << c.name;
        }
    }
}

TEST_F(FennicBaseScreenEventsTest, EchoesOfWhatTheNativeSideSendsAreDroppedSilently) {
    OpenGame(2);
    const std::string accepted = Accept(R"("event":"machine_result")");
    const int64_t stamp = FennicManager::GetLastEventTimeStamp();
    for (const char* event : {"set_volume", "my_set_volume_changed", "m1_PENDING_FS", "post_message",
                              "update_primary_currency", "pause_machine"}) {
        Post(zbrtest::SignedByPage(Stamped("\"event\":\"" + std::string(event) + "\"", NextStamp())));
        ExpectNothingChanged(event, accepted, stamp);
        EXPECT_TRUE(Reports().empty()) << event;
    }
    // The bingo data echoed back carries the Facebook token the native side
    // sent: the intake's log line shows it masked.
    engine::hosttest::LogCapture log;
    Post(zbrtest::SignedByPage(Stamped(R"("event":"set_bingo_data","name":"set_bingo_data",)"
                                       R"("bingoData":{"primaryCurrency":1000,"accessToken":"EAAB-fb-77"})",
                                       NextStamp())));
    ExpectNothingChanged("set_bingo_data", accepted, stamp);
    EXPECT_FALSE(log.contains("EAAB-fb-77")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(R"("accessToken":"***")")) << ::testing::PrintToString(log.lines());
}

TEST_F(FennicBaseScreenEventsTest, UnsignedOrUnreadableTextsAreReportedAndMoveNothing) {
    const struct {
        int type;
        const char* text;
    } cases[] = {
        // The system's own pages sign everything: their unsigned words are refused.
        {2, R"({"event":"round_wager","wager":100})"},
        {2, R"({"event":"enable_hud"})"},
        {6, R"({"event":"round_result","win":900})"},
        {6, R"({"id":"RESULT","data":{"win":500,"bet":10}})"},
        // No JSON object, or no "event" in the round protocol.
        {1, "not json at all"},
        {7, "[1,2]"},
        {8, ""},
        {1, R"({"wager":100})"},
    };
    for (const auto& c : cases) {
        OpenGame(c.type);
        const int64_t stamp = FennicManager::GetLastEventTimeStamp();
        Post(c.text);
        ExpectNothingChanged(c.text, "", stamp);
        const std::vector<Reported> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << c.text;
        EXPECT_EQ(reports[0].title, "Spin Event Error Response") << c.text;
        EXPECT_EQ(reports[0].message, c.text);
        screen->UnloadContent();
    }

    // A notification without a dictionary.
    OpenGame(1);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        fennics::FennicBaseScreen::kFennicsResponse);
    zbrtest::DeliverNotifications();
    const std::vector<Reported> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Error in HandleGameEvents");
    EXPECT_EQ(reports[0].message, "jsonObj is NULL");
}

TEST_F(FennicBaseScreenEventsTest, SignedEventsAreMatchedByContainmentInTableOrderThenHandedOn) {
    OpenGame(2);
    const struct {
        const char* head;
        Journal journal;
    } cases[] = {
        {R"("event":"trigger_interrupts")", {"popups", "result", "meta 0 0", "loader trigger_interrupts"}},
        {R"("event":"spin_started","param":1)", {"spin 1", "spin 1", "loader spin_started"}},
        {R"("event":"spin_started","param":0)", {"spin 0", "spin 0", "loader spin_started"}},
        {R"("event":"bet_changed","bet":300)", {"bet 300", "bet 300", "loader bet_changed"}},
        {R"("event":"machine_result")", {"loader machine_result"}},
        {R"("event":"button_click")", {"loader button_click"}},
        {R"("event":"something_else")", {"loader something_else"}},
        // Containment: a longer name takes the loaded steps.
        {R"("event":"x_machine_loaded_y")", {"enable", "enable", "loader x_machine_loaded_y"}},
        // "loading_started" comes before "machine_event" in the table.
        {R"("event":"machine_event_loading_started","name":"trigger_vibration")",
         {"loader machine_event_loading_started"}},
    };
    for (const auto& c : cases) {
        jni::hosttest::clearRecordedCalls();
        Post(zbrtest::SignedByPage(Stamped(c.head, NextStamp())));
        EXPECT_EQ(Take(), c.journal) << c.head;
    }
    // Only the machine loader's own machine-event steps vibrated for the last case; the screen's did not.
    EXPECT_LE(
        jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSGenericUtils", "TriggerVibration").size(),
        1u);
}

TEST_F(FennicBaseScreenEventsTest, LoadedReportsCountTowardsRotationAndEndTheLoadTiming) {
    fennics::FNMachineParams params = Params(2);
    params.autoRotate = true;
    Open(params);
    InstallMachineLoader();
    kestova::KSMachineManager* machines = kestova::KSMachineManager::GetInstance();
    machines->setMachineLoadStarted(true);
    machines->setPostCoinUpdateToMachine(true);
    fennics::WebviewBaseScreen::SetGameLoaded(false);
    screen->ScreenRevealed();
    EXPECT_FALSE(zobrin::EngineUtils::GetInstance()->getAutoRotateMode());
    Post(zbrtest::SignedByPage(Stamped(R"("event":"machine_loaded")", NextStamp())));
    EXPECT_EQ(screen->GetLoadCount(), 2);
    EXPECT_TRUE(zobrin::EngineUtils::GetInstance()->getAutoRotateMode());
    EXPECT_TRUE(fennics::WebviewBaseScreen::GetGameLoaded());
    EXPECT_FALSE(machines->getMachineLoadStarted());
    EXPECT_FALSE(machines->getPostCoinUpdateToMachine());
}

TEST_F(FennicBaseScreenEventsTest, PendingFreeSpinsAreKeptInTheSettingsStoreUnderTheMachine) {
    OpenGame(2);
    zobrin::ZBRUserDefaults* defaults = zobrin::ZBRUserDefaults::standardUserDefaults();
    defaults->setEngineObject(nullptr, "m1_FS_PENDING");
    Post(zbrtest::SignedByPage(Stamped(
        R"("event":"machine_event","name":"m1_FS_PENDING","param1":{"spins":5,"bet":200})", NextStamp())));
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(defaults->getEngineObject("m1_FS_PENDING")),
              R"({"bet":200,"spins":5})");
    // Another machine's key is not this machine's.
    Post(zbrtest::SignedByPage(
        Stamped(R"("event":"machine_event","name":"m2_FS_PENDING","param1":{"spins":9})", NextStamp())));
    EXPECT_EQ(defaults->getEngineObject("m2_FS_PENDING"), nullptr);
    defaults->setEngineObject(nullptr, "m1_FS_PENDING");
}

TEST_F(FennicBaseScreenEventsTest, TheRoundProtocolMovesTheWagerAtOnceAndTheWinAtTheEnd) {
    OpenGame(1);
    Play({
        {R"({"event":"round_start"})", {"disable", "button 0 m1 0 "}},
        {R"({"event":"round_wager","wager":500})",
         {"event FENNIC_XP_INC 500 0", "display -500", "sink spin 500 m1 "}},
        {R"({"event":"round_result","win":1200})", {}},
        {R"({"event":"round_complete"})",
         {"display 1200", "source 0 line_win 1200 m1 ", "enable", "event FENNIC_WIN_AMOUNT 1200 0", "result",
          "meta 1200 500"}},
        // A page that repeats the completion gets the win once.
        {R"({"event":"round_complete"})", {"enable"}},
    });
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 1700);
    EXPECT_EQ(screen->GetLastWager(), 500);
    EXPECT_TRUE(Take().empty());

    Play({
        // A wager above the balance is ignored and clears the pending win.
        {R"({"event":"round_result","result":300})", {}},
        {R"({"event":"round_wager","wager":2000})", {}},
        {R"({"event":"round_complete"})", {"enable"}},
        // A wager without an amount changes nothing; "result" is preferred over "win".
        {R"({"event":"round_wager"})", {}},
        {R"({"event":"round_result","result":40,"win":90})", {}},
        {R"({"event":"round_complete"})",
         {"display 40", "source 0 line_win 40 m1 ", "enable", "event FENNIC_WIN_AMOUNT 40 0", "result",
          "meta 40 500"}},
        // The page reloads: the pending win goes and the bets are handed over.
        {R"({"event":"loaded"})", {"enable"}},
        {R"({"event":"round_complete"})", {"enable"}},
        {R"({"event":"error"})", {"enable"}},
        {R"({"event":"out_of_credits"})", {"enable", "ooc 500 0 1"}},
    });
    EXPECT_EQ(screen->GetPendingWin(), 0);
}

TEST_F(FennicBaseScreenEventsTest, KenoRoundsNameTheirDrawsAndWins) {
    OpenGame(4, fennics::kGameTypeKeno);
    Play({
        {R"({"event":"round_start"})", {"disable"}},
        {R"({"event":"round_result","wager":100})",
         {"event FENNIC_XP_INC 100 0", "display -100", "sink draw_hands 100 m1 "}},
        {R"({"event":"round_result","win":250})", {}},
        {R"({"event":"round_complete"})",
         {"display 250", "source 0 keno_win 250 m1 ", "enable", "event FENNIC_WIN_AMOUNT 250 0", "result",
          "meta 250 100"}},
    });
}

TEST_F(FennicBaseScreenEventsTest, ThePartnerProtocolFollowsItsIds) {
    OpenGame(7);
    Play({
        {R"({"id":"WAGER_REQUESTED","data":{"bet":100}})", {"disable", "button 0 m1 100 "}},
        {R"({"id":"WAGER","data":{"bet":100}})",
         {"event FENNIC_XP_INC 100 0", "display -100", "sink spin 100 m1 "}},
        {R"({"id":"WAGER","isRecovered":true,"data":{"bet":100}})", {}},
        {R"({"id":"WAGER","data":{}})", {}},
        {R"({"id":"RESULT","data":{"win":500,"bet":100}})",
         {"display 500", "source 0 line_win 500 m1 ", "event FENNIC_WIN_AMOUNT 500 0", "result",
          "meta 500 100", "enable"}},
        {R"({"id":"RESULT","data":{"bet":100}})",
         {"event FENNIC_WIN_AMOUNT 0 0", "result", "meta 0 100", "enable"}},
        {R"({"id":"INSUFFICIENT_FUND","data":{"bet":0,"betTarget":250}})", {"enable", "ooc 250 0 1"}},
        {R"({"id":"INSUFFICIENT_FUND","data":{"bet":80,"betTarget":250}})", {"enable", "ooc 80 0 1"}},
        {R"({"id":"GAME_LOADED"})", {"enable"}},
        {R"({"id":"game_loaded"})", {}},
        {R"({"data":{"win":500}})", {}},
    });
    EXPECT_EQ(screen->GetLastWager(), 100);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 1400);
}

TEST_F(FennicBaseScreenEventsTest, TheDoDProtocolTakesNoWagerDuringItsTutorial) {
    OpenGame(8);
    Play({
        {R"({"event":"tutorial_started"})", {}},
        {R"({"event":"round_start","bet":100})", {"sink bet 100 m1 shake_it_up_tutorial"}},
        {R"({"event":"tutorial_bet","bet":50})", {"sink bet 50 m1 shake_it_up_tutorial"}},
        {R"({"event":"tutorial_result","win":70})",
         {"display 70", "source 0 shake_it_up_win 70 m1 shake_it_up_tutorial", "result", "enable"}},
        {R"({"event":"tutorial_completed"})", {}},
        {R"({"event":"round_start","bet":100})",
         {"event FENNIC_XP_INC 100 0", "display -100", "sink bet 100 m1 shake_it_up_gameplay"}},
        {R"({"event":"round_result","win":300,"bet":100})",
         {"display 300", "source 0 shake_it_up_win 300 m1 shake_it_up_gameplay",
          "event FENNIC_WIN_AMOUNT 300 0", "meta 300 100", "enable"}},
        {R"({"event":"round_complete"})", {"result"}},
        {R"({"event":"out_of_credits","betTarget":40})", {"enable", "ooc 40 0 1"}},
        {R"({"event":"exit_game"})", {"dod_exit"}},
        {R"({"event":"round_start","bet":0})", {}},
    });
    EXPECT_FALSE(screen->GetInTutorial());
    kestova::KSMachineManager::GetInstance()->setDoDGameplayExitted(true);
    Play({{R"({"event":"loaded"})", {"enable", "result"}}});
    EXPECT_FALSE(kestova::KSMachineManager::GetInstance()->getDoDGameplayExitted());
}

}  // namespace

namespace {

// The bridge posts each page text from the Java side's own thread; the intake
// and everything it moves run on the main loop, in the order the page sent them.
class FennicBaseScreenEventsThreads : public FennicBaseScreenEventsTest {};

TEST_F(FennicBaseScreenEventsThreads, TextsPostedFromAnotherThreadAreTakenOnTheMainLoopInOrder) {
    OpenGame(2);
    constexpr int kTexts = 200;
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(zbrtest::SignedByPage(
            Stamped("\"event\":\"bet_changed\",\"bet\":" + std::to_string(i + 1), NextStamp())));
    // A replay among them is refused whichever thread posted it.
    texts.insert(texts.begin() + 100, texts[50]);

    std::vector<std::thread::id> threads;
    struct Recording : zbrtest::JournalingCasino {
        void NotifyBetAmountChangeToCasino(long bet) override {
            zbrtest::JournalingCasino::NotifyBetAmountChangeToCasino(bet);
            callers->push_back(std::this_thread::get_id());
        }
        std::vector<std::thread::id>* callers = nullptr;
    } recording;
    recording.callers = &threads;
    KSCasinoManager::GetInstance()->SetCasinoInterface(&recording);

    std::atomic<bool> done{false};
    std::thread java([&] {
        for (const std::string& text : texts) {
            engine::Dictionary* payload = new engine::Dictionary();
            if (auto* data = dynamic_cast<engine::Dictionary*>(
                    zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text))) {
                payload->setObject(data, "data");
                data->release();
            }
            engine::String* raw = new engine::String(text);
            payload->setObject(raw, "msg");
            raw->release();
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
                fennics::FennicBaseScreen::kFennicsResponse, payload);
            payload->release();
        }
        done = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!done || threads.size() < 2 * kTexts) && std::chrono::steady_clock::now() < giveUp) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    java.join();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    KSCasinoManager::GetInstance()->SetCasinoInterface(&journaling);

    // The screen's share and the machine loader's, for each text once.
    ASSERT_EQ(threads.size(), 2u * kTexts);
    for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    Journal expected;
    for (int i = 0; i < kTexts; ++i) expected.insert(expected.end(), 2, "bet " + std::to_string(i + 1));
    EXPECT_EQ(recording.journal, expected);
    EXPECT_EQ(Take(), Journal(kTexts, "loader bet_changed"));
    const std::vector<Reported> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "Timestamp Error KVHTML5");
}

}  // namespace

namespace {

// The connection coming back (Wi-Fi to mobile data) reloads the page. The
// round protocol takes the wager at once and holds the win for the round's
// complete; a reloaded page reports loaded, which lets the held win go. The
// partner and DoD protocols pay the win only from the page that took the
// bet: a reloaded page starts afresh and knows nothing of the round.
class FennicBaseScreenReloadTest : public FennicBaseScreenEventsTest {
protected:
    static void ConnectionGained() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            zobrin::KSNetworkEvents::NetworkConnectionGain(), nullptr);
        zbrtest::DeliverNotifications();
    }
    // The page as the view runs it: each reload brings a fresh page, which
    // says it has loaded.
    void PageFollowsTheView(const std::string& loaded = R"({"event":"loaded"})") {
        for (; m_reloadsSeen < webview::viewState().reloads; ++m_reloadsSeen) Post(loaded);
        Take();
    }
    // The rest of the round, sent while the page that took the bet still runs.
    void PageEndsItsRound(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (webview::viewState().reloads > m_reloadsSeen) return;
            Post(step);
        }
        Take();
    }

    int m_reloadsSeen = 0;
};

TEST_F(FennicBaseScreenReloadTest, TheConnectionComingBackMidRoundReloadsThePageAtTheRoundsComplete) {
    // The player the view is made for: without one there is no view to reload.
    kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_4000001");
    OpenGame(3);
    ASSERT_TRUE(fennics::WebviewBaseScreen::GetViewLoaded());
    m_reloadsSeen = webview::viewState().reloads;
    const int before = m_reloadsSeen;
    Post(R"({"event":"round_start"})");
    Post(R"({"event":"round_wager","wager":500})");
    Post(R"({"event":"round_result","win":1200})");
    EXPECT_EQ(record->GetPrimaryCurrency(), 500);

    ConnectionGained();
    EXPECT_EQ(webview::viewState().reloads, before) << "not while the round is open";
    PageFollowsTheView();
    Post(R"({"event":"round_complete"})");
    EXPECT_EQ(webview::viewState().reloads, before + 1) << "at the round's complete";
    PageFollowsTheView();
    EXPECT_EQ(record->GetPrimaryCurrency(), 1700);
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 1700);

    // Between rounds it reloads at once, and the next complete owes none.
    ConnectionGained();
    EXPECT_EQ(webview::viewState().reloads, before + 2);
    PageFollowsTheView();
    Post(R"({"event":"round_complete"})");
    EXPECT_EQ(webview::viewState().reloads, before + 2);
}

TEST_F(FennicBaseScreenReloadTest, TheConnectionComingBackMidRoundReloadsAtTheRoundsCloseInEachProtocol) {
    kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_4000001");
    const struct {
        const char* name;
        int type;
        std::string loaded;
        // The steps that take the bet of 100, then those that pay 400 and close the round.
        std::vector<std::string> bet;
        std::vector<std::string> rest;
    } cases[] = {
        {"partner",
         7,
         R"({"id":"GAME_LOADED"})",
         {R"({"id":"WAGER_REQUESTED","data":{"bet":100}})", R"({"id":"WAGER","data":{"bet":100}})"},
         {R"({"id":"RESULT","data":{"win":400,"bet":100}})"}},
        {"DoD",
         8,
         R"({"event":"loaded"})",
         {R"({"event":"round_start","bet":100})"},
         {R"({"event":"round_result","win":400,"bet":100})", R"({"event":"round_complete"})"}},
        {"round",
         1,
         R"({"event":"loaded"})",
         {R"({"event":"round_start"})", R"({"event":"round_wager","wager":100})"},
         {R"({"event":"round_result","win":400})", R"({"event":"round_complete"})"}},
    };
    for (const auto& c : cases) {
        OpenGame(c.type);
        int64_t coins = record->GetPrimaryCurrency();
        ASSERT_TRUE(fennics::WebviewBaseScreen::GetViewLoaded()) << c.name;
        m_reloadsSeen = webview::viewState().reloads;
        const int before = m_reloadsSeen;
        Post(c.loaded);
        for (const std::string& step : c.bet) Post(step);
        EXPECT_EQ(record->GetPrimaryCurrency(), coins - 100) << c.name;

        ConnectionGained();
        EXPECT_EQ(webview::viewState().reloads, before) << c.name << ": not while the round is open";
        PageEndsItsRound(c.rest);
        EXPECT_EQ(webview::viewState().reloads, before + 1) << c.name << ": at the round's close";
        PageFollowsTheView(c.loaded);
        coins += 300;
        EXPECT_EQ(record->GetPrimaryCurrency(), coins) << c.name;
        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), coins) << c.name;

        // Between rounds it reloads at once, and the next round's close owes none.
        ConnectionGained();
        EXPECT_EQ(webview::viewState().reloads, before + 2) << c.name << ": between rounds";
        PageFollowsTheView(c.loaded);
        for (const std::string& step : c.bet) Post(step);
        PageEndsItsRound(c.rest);
        EXPECT_EQ(webview::viewState().reloads, before + 2) << c.name;
        coins += 300;
        EXPECT_EQ(record->GetPrimaryCurrency(), coins) << c.name;
        screen->UnloadContent();
    }
}

}  // namespace
