// The web-game service: showing and hiding through it (hides nest, the
// transition overlay follows every call), signatures and the outgoing time
// stamps, every message to the web game as the page receives it (exact text,
// signature checked by the page's own digest), the unsigned back-button
// message, launch URLs and messages drawing from one counter, and log lines
// that never show a token.
#include "webgames/service/FennicManager.h"

#include "casino/KSCasinoHUD.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/http/ZBRHTTPClient.h"
#include "support/HeldClock.h"
#include "support/NotificationCatcher.h"
#include "support/WebViewTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using fennics::FennicManager;
using fennics::WebviewBaseScreen;
using zbrtest::Page;

// Class names are written with slashes, the form JNI uses, and must match the ones the code under
// test calls, or the answers and call counts below would belong to another class.
constexpr const char* kTransitionClass = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Sends through FennicManager and reads the result at the far end, in the page that WebViewTest
// provides. The manager's stamp counter outlives each test, so SetUp moves the server clock past
// it, loads the page and only then clears what the load itself recorded.
class FennicManagerTest : public zbrtest::WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The answers are registered before the load, so the overlay calls already have one if the
        // load makes them. Both methods return nothing, hence the empty value.
        for (const char* method : {"HideTransitionView", "ShowTransitionView"})
            jni::hosttest::registerAnswer(kTransitionClass, method, "()V", jni::Value());
        // Far ahead of every stamp handed out so far in this process.
        kestova::KSGame::GetUserDataManager()->SetServerTime(4000000000LL + ++s_run * 100000);
        zbrtest::WebViewLoad().Run();
        // Messages and Java calls from the load are dropped, so the tests can compare against
        // exact counts that start at zero.
        Page().clearReceived();
        jni::hosttest::clearRecordedCalls();
    }
    // Counts since the last clearRecordedCalls, whichever test step made the calls.
    static size_t Calls(const char* className, const char* method) {
        return jni::hosttest::recordedCallsTo(className, method).size();
    }
    // The received text with its stamp written as T and its signature left out.
    static std::string Shape(const std::string& text) {
        // For example {"event":"pause_machine","timeStamp":4000100001,"hashValue":"..."} becomes
        // {"event":"pause_machine","timeStamp":T}. The pattern takes exactly 32 lowercase hex
        // digits, so a malformed signature stays in the text and the comparison fails.
        std::string shaped = std::regex_replace(text, std::regex(R"(,"hashValue":"[0-9a-f]{32}")"), "");
        return std::regex_replace(shaped, std::regex(R"("timeStamp":[0-9]+)"), "\"timeStamp\":T");
    }
    // The cast gives null when the text does not parse to an object. Callers also pass null on
    // purpose to leave a group out, so a typing error in the JSON shows up as a missing member.
    static engine::Dictionary* Dict(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    // Integer members in the order given (a parsed object comes sorted).
    static engine::Dictionary* InOrder(const std::vector<std::pair<std::string, int>>& members) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        for (const auto& member : members)
            dictionary->setObject(zobrin::ZBRString::createWithInt(member.second), member.first);
        return dictionary;
    }
    // Numbers the tests of this process. The first one sets the server clock to 4000100000 and the
    // second to 4000200000, which leaves each test 100000 stamps before it could reach the next
    // one's start.
    static int s_run;
};

int FennicManagerTest::s_run = 0;

// ---- Forwarders ---------------------------------------------------------------------

TEST_F(FennicManagerTest, NestedHidesNeedAsManyShows) {
    // The hidden count runs 1, 2 for the hides and 1, 0, 0 for the shows. Java hears HideView only
    // on the step from 0 to 1, and ShowView only when a show ends at 0.
    FennicManager::HideGame(true);
    FennicManager::HideGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "HideView"), 1u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 2);
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 0u) << "one hide is still outstanding";
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 1u);
    // A show without a hide shows at once and leaves the count at 0.
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 2u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    // The overlay does not nest: two hides and three shows give two and three calls, including
    // those that left the view alone.
    EXPECT_EQ(Calls(kTransitionClass, "HideTransitionView"), 2u);
    EXPECT_EQ(Calls(kTransitionClass, "ShowTransitionView"), 3u);
}

TEST_F(FennicManagerTest, WithoutAViewOnlyTheOverlayFollows) {
    // With no view loaded, a hide must not raise the count; otherwise a view loaded later would
    // start with a hide that nobody takes back.
    WebviewBaseScreen::SetViewLoaded(false);
    FennicManager::HideGame(true);
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "HideView"), 0u);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 0u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    EXPECT_EQ(Calls(kTransitionClass, "HideTransitionView"), 1u);
    // Both accessors return the one shared object, so state set through either is seen through the
    // other.
    EXPECT_EQ(FennicManager::sharedManager(), FennicManager::sharedManager());
    EXPECT_EQ(FennicManager::GetInstance(), FennicManager::sharedManager());
}

TEST_F(FennicManagerTest, ReloadsAndSoundGoThroughTheBridge) {
    FennicManager::Reload(true);
    FennicManager::ForceReload(true);
    // Two calls were made and one reload is counted, the one from ForceReload.
    EXPECT_EQ(webview::viewState().reloads, 1) << "type 2 reloads only when forced";
    FennicManager::SetVolume(false);
    FennicManager::SetMusicVolume(false);
    FennicManager::SetSFXVolume(true);
    // The switches reach the view as numbers, false as 0 and true as 1. The sound effects get the
    // opposite value to the other two, so a mixed-up forwarder would be noticed.
    EXPECT_EQ(webview::viewState().volume, 0);
    EXPECT_EQ(webview::viewState().musicVolume, 0);
    EXPECT_EQ(webview::viewState().sfxVolume, 1);
    // The reload and volume calls are cleared first, so an empty list afterwards speaks for
    // ReCreateHUD alone.
    jni::hosttest::clearRecordedCalls();
    FennicManager::ReCreateHUD();
    EXPECT_TRUE(jni::hosttest::recordedCalls().empty());
}

TEST_F(FennicManagerTest, AClientSetterKeepsTheHeldClientAsItIs) {
    FennicManager* manager = FennicManager::sharedManager();
    // The test keeps the reference it gets from new, so the count can still be read after the
    // manager has let go of the client.
    auto* client = new zobrin::ZBRHTTPClient("https://t.example/", "", "", "TestClient");
    manager->setRequestClient(client);
    // One reference belongs to the test and one to the manager. Setting the same client again must
    // leave it at 2: an extra retain would leak the client, and an extra release would free it
    // while it is still held.
    EXPECT_EQ(client->retainCount(), 2u);
    manager->setRequestClient(client);
    EXPECT_EQ(client->retainCount(), 2u);
    // Setting null gives back the manager's reference, and the release below drops the last one.
    manager->setRequestClient(nullptr);
    EXPECT_EQ(client->retainCount(), 1u);
    client->release();
}

// ---- Signatures and time stamps -------------------------------------------------------

TEST_F(FennicManagerTest, SignaturesBindTextUserAndSecret) {
    const std::string secret = zbrtest::SigningSecret();
    // Checked first because the pattern below accepts any digest, even one made without a secret.
    ASSERT_EQ(secret.size(), 25u) << "the deployment carries the shared secret";
    struct Case {
        std::string text, user;
    };
    // The cases cover text with quotes and braces, a missing user id, and both parts empty, where
    // only the separator and the secret are left to digest.
    for (const Case& c : std::vector<Case>{{"Lucky|{\"event\":\"x\"}", "ZB_7"}, {"M|1|2", ""}, {"", ""}}) {
        const std::string hash = FennicManager::GetKSHashValue(c.text, c.user);
        EXPECT_TRUE(std::regex_match(hash, std::regex("[0-9a-f]{32}"))) << hash;
        // The page's own digest over text, "|", user id and secret, nothing between the last two.
        Page().setIdentity("", c.user);
        // The page computes its digest separately, so the two agree only if text, separator, user
        // id and secret are joined in the same order.
        EXPECT_EQ(hash, Page().sign(c.text)) << c.text;
    }
    // First the text changes and the user stays, then the other way round; each change alone must
    // give another signature.
    EXPECT_NE(FennicManager::GetKSHashValue("A|{}", "ZB_7"), FennicManager::GetKSHashValue("B|{}", "ZB_7"));
    EXPECT_NE(FennicManager::GetKSHashValue("A|{}", "ZB_7"), FennicManager::GetKSHashValue("A|{}", "ZB_8"));
    // Nothing after a NUL byte is signed, not even the user id and the secret.
    EXPECT_EQ(FennicManager::GetKSHashValue(std::string("A\0B", 3), "ZB_7"),
              FennicManager::GetKSHashValue(std::string("A\0C", 3), "ZB_8"));
}

TEST_F(FennicManagerTest, OutgoingStampsRiseAcrossMessagesAndLaunchURLs) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const int64_t first = FennicManager::GetServerTimeStamp();
    // The clock is read after the stamp was drawn and may have moved on by a second, hence the
    // allowance of one.
    EXPECT_GE(first, users->GetCurrentServerTime() - 1);
    FennicManager::StopSlotsAutoSpin(kUserId, "Lucky");
    FennicManager::StopSlotsAutoSpin(kUserId, "Lucky");
    auto received = Page().received();
    ASSERT_EQ(received.size(), 2u);
    // Both messages go out faster than the clock moves, so each takes the last stamp plus one. Two
    // messages in the same second thus never share a stamp.
    EXPECT_EQ(received[0].timeStamp, first + 1);
    EXPECT_EQ(received[1].timeStamp, first + 2);

    // A server clock behind the last stamp: one more, never less.
    users->SetServerTime(1000);
    // The clock now says 1000 while the last stamp is first + 2, so the counter wins and gives
    // first + 3. Following the clock back would make the page see a falling stamp.
    EXPECT_EQ(FennicManager::GetServerTimeStamp(), first + 3);
    EXPECT_EQ(FennicManager::sharedManager()->getLastGeneratedTimeStamp(), first + 3);

    // A launch URL drawn from the same counter lies between the messages around it.
    const int64_t launchStamp = FennicManager::GetServerTimeStamp();
    // Kept as text because the same characters go into both the URL and the signed string;
    // formatting the amount twice could make them differ.
    const std::string coins = "1500";
    // The signed text is "Lucky|<stamp>|1500", and GetKSHashValue adds the user id and secret. The
    // order of the URL's parameters plays no part in it, but machine, stamp, coins and user must
    // equal the signed values.
    const std::string url =
        "https://games.example/KVHTML/index.html?machineName=Lucky&coins=" + coins + "&userID=" + kUserId +
        "&hashValue=" +
        FennicManager::GetKSHashValue("Lucky|" + std::to_string(launchStamp) + "|" + coins, kUserId) +
        "&timeStamp=" + std::to_string(launchStamp) + "&platform=mobile";
    // This second load replaces the one from SetUp, so the page takes its identity and first stamp
    // from the URL built above.
    zbrtest::WebViewLoad load;
    load.launchURL = url;
    load.Run();
    const webview::LaunchCheck launch = Page().launch();
    // The page checks the URL by itself, which shows that machine, stamp and coins were joined the
    // way it expects.
    EXPECT_TRUE(launch.signatureValid);
    EXPECT_EQ(launch.timeStamp, launchStamp);
    EXPECT_GT(launch.timeStamp, received[1].timeStamp);
    // Messages from before the launch are dropped, so the one sent next stands at index 0.
    Page().clearReceived();
    FennicManager::PostMachineData(kUserId, "Lucky");
    received = Page().received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].timeStampRising) << "after the launch URL's stamp";
    EXPECT_GT(received[0].timeStamp, launchStamp);
}

TEST_F(FennicManagerTest, TheEventStampIsKeptAsGiven) {
    FennicManager::SetEventLastTimeStamp(77);
    EXPECT_EQ(FennicManager::GetLastEventTimeStamp(), 77);
    EXPECT_EQ(FennicManager::sharedManager()->getSavedEventTimeStamp(), 77);
    // The value lives in the shared manager, so it is set to 0 again instead of staying at 77 for
    // later tests.
    FennicManager::SetEventLastTimeStamp(0);
}

// ---- Messages ---------------------------------------------------------------------------

TEST_F(FennicManagerTest, EachMessageReachesThePageInItsExactTextSigned) {
    // The machine data case expects this text unchanged, with its percent signs neither decoded
    // nor encoded a second time.
    FennicManager::sharedManager()->setMachineData("eyJhIjoxfQ%3D%3D");
    // The key is the machine name the message is signed for. It does not appear in the message as
    // such, so the shape cannot show a wrong one; only the page's signature check can.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string key;
        std::string shape;
    };
    // The lambdas capture this string by value, so every case owns its user id and can be run
    // later from the loop.
    const std::string u = kUserId;
    // Expected texts are compared character by character, so member order counts. The two-switch
    // volume call lets "vo" follow the effects, while the callout variant sets it separately. For
    // max bet, "machine" holds the configuration name but the signature uses the machine name,
    // "Lucky" and not "slot-cfg". Orientation sizes lose their fraction without rounding: 1334.6
    // becomes 1334.
    const std::vector<Case> cases = {
        {"volume with callout",
         [u] { FennicManager::PostVolumeUpdateToKSMachinesWithCallout(true, false, false, u, "Lucky"); },
         "Lucky", R"({"event":"set_volume","music":1,"effect":0,"vo":0,"timeStamp":T})"},
        {"volume, effects on", [u] { FennicManager::PostVolumeUpdateToKSMachines(false, true, u, "Lucky"); },
         "Lucky", R"({"event":"set_volume","music":0,"effect":1,"vo":1,"timeStamp":T})"},
        {"volume, both off", [u] { FennicManager::PostVolumeUpdateToKSMachines(false, false, u, "Lucky"); },
         "Lucky", R"({"event":"set_volume","music":0,"effect":0,"vo":0,"timeStamp":T})"},
        {"max bet", [u] { FennicManager::PostMaxBetUpdateForMachine(5000, u, "slot-cfg", "Lucky", true); },
         "Lucky", R"({"event":"update_max_bet","bet":5000,"timeStamp":T,"machine":"slot-cfg"})"},
        {"max bet, object", [u] { FennicManager::PostMaxBetUpdateV2(100, 50, u, "bj-cfg", "Jack", false); },
         "Jack",
         R"({"event":"update_max_bet","bet":{"maxPlayerBet":100,"maxChipUnlocked":50},"timeStamp":T,"machine":"bj-cfg"})"},
        {"stop auto spin", [u] { FennicManager::StopSlotsAutoSpin(u, "Lucky"); }, "Lucky",
         R"({"event":"stop_auto_spin","timeStamp":T})"},
        {"pause", [u] { FennicManager::MachineDidEnterBackground(u, "Lucky"); }, "Lucky",
         R"({"event":"pause_machine","timeStamp":T})"},
        {"resume", [u] { FennicManager::MachineWillEnterForeground(u, "Lucky"); }, "Lucky",
         R"({"event":"resume_machine","timeStamp":T})"},
        {"toaster",
         [u] {
             // The quotes inside the title must arrive escaped or the page could not parse the
             // message. The text "3" stays a string, and the empty image and zero progress are
             // sent instead of being left out.
             FennicManager::ShowInfoToasterInKSMachines("GiftToast", 2, 5, "Gift \"big\"", "3", "", 0, u,
                                                        "Lucky");
         },
         "Lucky",
         R"({"event":"show_info_toaster","layout":"GiftToast","entry":2,"duration":5,"title":"Gift \"big\"","text":"3","image":"","progress":0,"timeStamp":T})"},
        {"post message",
         [u] { FennicManager::PostMessageToKSMachines("KS_CONNECTION_RETRY", "NetworkRetry", u, "BINGO"); },
         "BINGO",
         R"({"event":"post_message","name":"KS_CONNECTION_RETRY","message":"NetworkRetry","timeStamp":T})"},
        {"post message, object",
         [u] {
             // Given a dictionary, this overload places it in the message as an object and not as
             // quoted text. InOrder fixes the member order that the exact comparison relies on.
             FennicManager::PostMessageToKSMachines(
                 "APP_ENTER_FOREGROUND", InOrder({{"Music", 1}, {"Effect", 0}, {"CallOut", 1}}), u, "Lucky");
         },
         "Lucky",
         R"({"event":"post_message","name":"APP_ENTER_FOREGROUND","message":{"Music":1,"Effect":0,"CallOut":1},"timeStamp":T})"},
        {"shadow card",
         [u] {
             // The first argument fills both "event" and "name", so this message does not travel
             // as a "post_message" like the ones above.
             FennicManager::PostResetShadowCardToKSMachines("reset_shadow_card", "Shadow Card Reset", u,
                                                            "BINGO");
         },
         "BINGO",
         R"({"event":"reset_shadow_card","name":"reset_shadow_card","message":"Shadow Card Reset","timeStamp":T})"},
        {"bingo data, powerups only",
         [u] {
             // Groups passed as null are left out entirely and not written as null. The numbers
             // 30, 7 and 900 become the alert time, the primary and the secondary currency, in
             // that order.
             FennicManager::PostBingoDataToKSMachines("set_bingo_data", Dict(R"({"daub":2})"), nullptr,
                                                      nullptr, nullptr, 30, 7, 900, u, "BINGO", false);
         },
         "BINGO",
         R"({"event":"set_bingo_data","name":"set_bingo_data","bingoData":{"powerUps":{"daub":2},"daubAlertTime":30,"primaryCurrency":7,"secondaryCurrency":900,"cheat":false,"accessToken":"","spinEventActive":true},"timeStamp":T})"},
        {"bingo data, all",
         [u] {
             // With all four groups given, they come first in argument order, followed by the
             // plain values. An alert time of 0 is still written.
             FennicManager::PostBingoDataToKSMachines("set_bingo_data", Dict(R"({"daub":2})"),
                                                      Dict(R"({"c1":1})"), Dict(R"({"color":"red"})"),
                                                      Dict(R"({"level":3})"), 0, 1, 2, u, "BINGO", true);
         },
         "BINGO",
         R"({"event":"set_bingo_data","name":"set_bingo_data","bingoData":{"powerUps":{"daub":2},"userCollectibles":{"c1":1},"customDaub":{"color":"red"},"levelData":{"level":3},"daubAlertTime":0,"primaryCurrency":1,"secondaryCurrency":2,"cheat":true,"accessToken":"","spinEventActive":true},"timeStamp":T})"},
        {"level data",
         [u] { FennicManager::PostLevelDataToBingoMachine("lvl", Dict(R"({"level":4})"), u, "BINGO"); },
         "BINGO",
         R"({"event":"set_bingo_data","name":"lvl","bingoData":{"levelData":{"level":4}},"timeStamp":T})"},
        {"level progress",
         [u] { FennicManager::PostLevelProgressToBingoMachine("prog", "1", "20", "2", "5", u, "BINGO"); },
         "BINGO",
         R"({"event":"post_message","name":"prog","message":{"oldLevel":"1","oldlevelOffset":"20","newLevel":"2","levelOffset":"5"},"timeStamp":T})"},
        {"machine data", [] { FennicManager::PostMachineData("ZB_other", "m9"); }, "m9",
         R"({"event":"set_machine_data","machineData":"eyJhIjoxfQ%3D%3D","timeStamp":T})"},
        {"orientation", [u] { FennicManager::NotifyOrientationChange(1334.6f, 750.2f, u, "Lucky"); }, "Lucky",
         R"({"event":"notify_orientation_change","width":1334,"height":750,"timeStamp":T})"},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty list, so exactly one message may arrive and index 0 is
        // the one just sent.
        Page().clearReceived();
        // The page verifies with the machine and user it believes it is running, so both must
        // match what the case signs with. The machine data case uses another user to show that the
        // id comes from the argument.
        Page().setIdentity(c.key, std::string(c.what) == "machine data" ? "ZB_other" : u);
        c.send();
        const auto received = Page().received();
        // Fatal, because the checks below read the first element, which does not exist if nothing
        // arrived.
        ASSERT_EQ(received.size(), 1u) << c.what;
        EXPECT_EQ(Shape(received[0].text), c.shape) << c.what;
        EXPECT_TRUE(received[0].signatureValid) << c.what << ": " << received[0].text;
        // All cases share one counter, so each message must carry a later stamp than the one
        // before it.
        EXPECT_TRUE(received[0].timeStampRising) << c.what;
        // "hashValue" is the last member, right before the closing brace.
        EXPECT_TRUE(std::regex_search(received[0].text, std::regex(R"(,"hashValue":"[0-9a-f]{32}"\}$)")))
            << c.what;
    }
}

TEST_F(FennicManagerTest, TheSameMessageForAnotherMachineCarriesAnotherSignature) {
    // Held, so both messages carry the same stamp and differ only in the
    // machine they are signed for.
    zbrtest::HoldDeviceClock();
    FennicManager::StopSlotsAutoSpin(kUserId, "Lucky");
    const int64_t stamp = Page().received()[0].timeStamp;
    // Winding the counter back by one makes the next draw give the same stamp again: last plus one
    // equals the first message's stamp, and the held clock has not passed it.
    FennicManager::sharedManager()->setLastGeneratedTimeStamp(stamp - 1);
    FennicManager::StopSlotsAutoSpin(kUserId, "Other");
    const auto received = Page().received();
    ASSERT_EQ(received.size(), 2u);
    ASSERT_EQ(received[1].timeStamp, stamp);
    // Equal shapes leave the signature as the only possible difference, so the inequality below is
    // down to the machine name.
    ASSERT_EQ(Shape(received[0].text), Shape(received[1].text));
    EXPECT_NE(received[0].text, received[1].text);
    // The message is signed for "Other", so the page running Lucky rejects it although its text
    // and stamp are in order.
    EXPECT_FALSE(received[1].signatureValid) << "the page runs Lucky";
}

TEST_F(FennicManagerTest, AutoSpinStopNeedsAMachineAndThenEnablesTheHUD) {
    zbrtest::NotificationCatcher enabled(kestova::KSCasinoHUD::kEnabledAllButtons);
    // Read without drawing: GetServerTimeStamp would advance the counter and spoil the comparison
    // below.
    const int64_t before = FennicManager::sharedManager()->getLastGeneratedTimeStamp();
    // An empty machine name stops the call before it takes a stamp, sends a message or posts the
    // notification.
    FennicManager::StopSlotsAutoSpin(kUserId, "");
    EXPECT_TRUE(Page().received().empty());
    EXPECT_EQ(FennicManager::sharedManager()->getLastGeneratedTimeStamp(), before) << "no stamp taken";
    // Queued notifications are delivered first; otherwise a count of 0 might only mean that one
    // was still waiting.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(enabled.Count(), 0u);
    FennicManager::StopSlotsAutoSpin(kUserId, "Lucky");
    // The notification arrives through the queue, so the test waits for it instead of reading the
    // count straight away.
    EXPECT_TRUE(enabled.WaitFor(1));
}

TEST_F(FennicManagerTest, TheBackButtonMessageGoesBareAndCoinUpdatesSendNothing) {
    const int64_t before = FennicManager::sharedManager()->getLastGeneratedTimeStamp();
    FennicManager::PostGameExitMessageToDoDMachine();
    // Called once through the class and once through the object; both reach the same static
    // function, and neither leaves a message on the page.
    FennicManager::PostCoinUpdateToKSMachines(500, "Lucky", kUserId);
    FennicManager::sharedManager()->PostCoinUpdateToKSMachines(600, "Lucky", kUserId);
    const auto received = Page().received();
    // Three calls and one message: the one that arrived is the back button's, as its text shows.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, R"({"event":"back_button_pressed"})");
    EXPECT_FALSE(received[0].hasSignature);
    EXPECT_FALSE(received[0].hasTimeStamp);
    // An unsigned message carries no stamp, so it must not use one up from the counter either.
    EXPECT_EQ(FennicManager::sharedManager()->getLastGeneratedTimeStamp(), before);
}

TEST_F(FennicManagerTest, LogLinesShowTokensAsStars) {
    // The bingo message fetches its access token through this Java call, so a recognisable value
    // can be looked for both on the page and in the log.
    jni::hosttest::registerAnswer(kFacebookClass, "GetFBAccessToken", "()Ljava/lang/String;",
                                  jni::Value("EAAB-secret-fb-token"));
    engine::hosttest::LogCapture log;
    FennicManager::PostBingoDataToKSMachines("set_bingo_data", Dict(R"({"daub":2})"), nullptr, nullptr,
                                             nullptr, 0, 1, 2, kUserId, "BINGO", false);
    // Here the token sits in an object supplied by the caller, so masking has to work on the
    // message text and not just on the access token the manager adds itself.
    FennicManager::PostMessageToKSMachines("KS_TOKEN", Dict(R"({"token":"abc123"})"), kUserId, "BINGO");
    const auto received = Page().received();
    ASSERT_EQ(received.size(), 2u);
    // Masking applies to the log alone. If it changed the message itself, the page would receive
    // stars in place of a usable token.
    EXPECT_NE(received[0].text.find(R"("accessToken":"EAAB-secret-fb-token")"), std::string::npos)
        << "the page gets the token itself";
    // Counts the lines that quote a message. Without it the absence checks would also pass if
    // nothing had been logged at all.
    size_t seen = 0;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("EAAB-secret-fb-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("abc123"), std::string::npos) << line;
        EXPECT_EQ(line.find(zbrtest::SigningSecret()), std::string::npos) << line;
        for (const char* quoted :
             {"finalModifiedMessage is ", "KVHTML Data from adapter ", "KVHTML Data from JNI "}) {
            if (line.find(quoted) != std::string::npos) ++seen;
        }
    }
    // The bingo message gives one "finalModifiedMessage is " line, and each of the two messages
    // gives one adapter line and one JNI line: 1 + 2 * 2 = 5.
    EXPECT_EQ(seen, 5u) << "one bingo line and two bridge lines per message";
    // The member names stay readable and only the values are replaced, so the log still shows
    // which tokens a message carried.
    EXPECT_TRUE(log.contains(R"("accessToken":"***")"));
    EXPECT_TRUE(log.contains(R"("token":"***")"));
}

}  // namespace
