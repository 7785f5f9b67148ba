// The web view bridge through the web view's Java class and its page: the URL
// loaded for each web-game type, CreateView's arguments, refused loads, nested
// hides, reloads and sound switches, missing Java methods, the page's load and
// script messages, the device turning, and the Java side's calls acting on the
// main loop only.
#include "webgames/bridge/WebviewBaseScreen.h"

#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Director.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "support/NotificationCatcher.h"
#include "support/WebViewTestKit.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using fennics::WebviewBaseScreen;
using zbrtest::Page;
using zbrtest::WebViewLoad;

constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
// The JNI signature of a method that takes nothing and returns a String.
constexpr const char* kText = "()Ljava/lang/String;";

// Counts from the last clearRecordedCalls() on, so a test that loads first and counts later has to
// clear in between or include the load's own calls.
size_t JavaCalls(const char* method) {
    return jni::hosttest::recordedCallsTo(WebviewBaseScreen::kJavaClass, method).size();
}

// Sets up the device and login answers that the casino profile URL is built from; the other tests
// can leave them alone.
class WebviewBaseScreenTest : public zbrtest::WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The model is cached until the next reset; one with a space, a slash and the kept marks.
        jni::hosttest::registerAnswer(kUtilsClass, "GetDeviceModel", kText,
                                      jni::Value("Pixel 7/Pro-a_b.c~d"));
        jni::hosttest::registerAnswer(kUtilsClass, "GetTotalMemory", kText, jni::Value("7812"));
        jni::hosttest::registerAnswer(kUtilsClass, "GetPlatform", kText, jni::Value("android"));
        // Logged out is the starting point, so the name and picture given to the load are used
        // until a test registers another answer.
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(false));
    }
};

// ---- Loading -------------------------------------------------------------------

TEST_F(WebviewBaseScreenTest, EachWebGameTypeLoadsItsOwnURL) {
    // One load: the type and the address it is given, the address the view must end up with, and
    // whether the view is told that the player's ID is part of it.
    struct Case {
        int type;
        std::string launchURL;
        std::string loaded;
        bool playerIdInURL;
    };
    const std::string launch = "https://games.example/play?machineName=Lucky";
    // Type 0 loads an empty address but still makes a view. Type 3 fills in just the first
    // <PlayerID> and sets its flag even when there is none to fill in. Type 4 appends with "&", as
    // the address already has a query. Types 1 and 5 join token, player and casino with "!". The
    // unlisted type 42 loads the address as given.
    const std::vector<Case> cases = {
        {0, launch, "", false},
        {1, launch, "http://127.0.0.1:8080/games/slot/index.html?playerid=TOK!ZB_7!Zobrin", false},
        {2, launch, launch, false},
        {3, "https://p.example/?id=<PlayerID>&again=<PlayerID>",
         "https://p.example/?id=ZB_7&again=<PlayerID>", true},
        {3, "https://p.example/?id=none", "https://p.example/?id=none", true},
        {4, launch, launch + "&sessionToken=TOK&site=Zobrin&playerId=ZB_7", false},
        {5, "https://p.example/", "https://p.example/games/slot?playerid=TOK!ZB_7!Zobrin", false},
        {6, launch, launch, false},
        {7, launch, launch, false},
        {9, launch, launch, false},
        {42, launch, launch, false},
    };
    // The loads follow one another with no unload in between, so each must replace the address and
    // the flag left by the one before.
    for (const Case& c : cases) {
        WebViewLoad load;
        load.jsGameType = c.type;
        load.launchURL = c.launchURL;
        load.Run();
        const webview::ViewState view = webview::viewState();
        EXPECT_TRUE(view.exists) << c.type;
        EXPECT_EQ(view.url, c.loaded) << c.type;
        EXPECT_EQ(WebviewBaseScreen::GetURL(), c.loaded) << c.type;
        EXPECT_EQ(view.playerIdInURL, c.playerIdInURL) << c.type;
        EXPECT_EQ(WebviewBaseScreen::GetJsGameType(), c.type);
        EXPECT_TRUE(WebviewBaseScreen::GetViewLoaded());
    }
}

TEST_F(WebviewBaseScreenTest, CreateViewGetsItsTenArgumentsInOrder) {
    // A value that appears nowhere else among the arguments, so it can be recognised as the sixth
    // one below.
    zobrin::EngineUtils::GetInstance()->setscreenHeightOffset(12);
    WebViewLoad load;
    load.needsNativeHUD = true;
    load.wideScreenLayout = true;
    load.viewOption = 4;
    load.autoRotate = true;
    load.Run();
    const auto calls = jni::hosttest::recordedCallsTo(WebviewBaseScreen::kJavaClass, "CreateView");
    ASSERT_EQ(calls.size(), 1u);
    // Two texts, two ints, a boolean, an int, two booleans, an int and a boolean. Java finds the
    // method by this signature, so a changed parameter must be changed on both sides.
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;IIZIZZIZ)V");
    // (320 - 30) design points at 1080 / 320 pixels each: 978.75, cut to 978.
    const std::vector<jni::Value> expected = {jni::Value("com.zobrin.zbrjavalib.ChromeWebGameView"),
                                              jni::Value(load.launchURL),
                                              jni::Value(1920),
                                              jni::Value(978),
                                              jni::Value(true),
                                              jni::Value(12),
                                              jni::Value(true),
                                              jni::Value(false),
                                              jni::Value(4),
                                              jni::Value(true)};
    EXPECT_EQ(calls[0].args, expected);
    EXPECT_EQ(WebviewBaseScreen::GetCasino(), "Zobrin");
    EXPECT_EQ(WebviewBaseScreen::GetLoadingImage(), "loading.png");
    EXPECT_TRUE(WebviewBaseScreen::GetUseWideScreenLayout());
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    EXPECT_TRUE(webview::viewState().visible);

    // A taller HUD leaves less room.
    WebviewBaseScreen::SetHUDHeight(64);
    // The height is worked out anew at each load, so running the same load again is enough to pick
    // up the new HUD height.
    load.Run();
    EXPECT_EQ(webview::viewState().height, 864);  // (320 - 64) * 3.375
    // Before the engine is sized there is no design height: the whole frame, not a division by zero.
    zobrin::EngineUtils::GetInstance()->designHeight = 0;
    load.Run();
    EXPECT_EQ(webview::viewState().height, 1080);
}

TEST_F(WebviewBaseScreenTest, ALoadWithoutTheIdentityItsTypeNeedsCreatesNothing) {
    // The identity a load is given, and whether that is enough for its type to create a view.
    struct Case {
        int type;
        std::string folder, token, player;
        bool creates;
    };
    // Types 0, 2 and 8 are refused without a folder, while 3 and 4 do without one. Type 1 is
    // refused without a token, which 2 and 4 can miss. Type 4 is refused without a player.
    const std::vector<Case> cases = {
        {1, "games/slot", "", "ZB_7", false},  // the bundle needs the session token
        {2, "", "TOK", "ZB_7", false},        {0, "", "TOK", "ZB_7", false}, {8, "", "TOK", "ZB_7", false},
        {4, "games/slot", "TOK", "", false},  {3, "", "TOK", "ZB_7", true},  {4, "", "", "ZB_7", true},
        {2, "games/slot", "", "ZB_7", true},
    };
    for (const Case& c : cases) {
        // A loaded game and a URL from an earlier load, which every load clears.
        WebViewLoad earlier;
        earlier.Run();
        // Set by hand so that there is something to clear: a refused load must also forget the
        // loaded game. The view flag is lowered for the opposite reason, since it may only come
        // back true through the load under test.
        WebviewBaseScreen::SetGameLoaded(true);
        WebviewBaseScreen::SetViewLoaded(false);
        // Otherwise the earlier load's CreateView would be counted too, and a refused load would
        // show one call instead of none.
        jni::hosttest::clearRecordedCalls();

        WebViewLoad load;
        load.jsGameType = c.type;
        load.gameFolder = c.folder;
        load.sessionToken = c.token;
        load.playerId = c.player;
        // Differs from the casino of the earlier load, so finding it afterwards proves that even a
        // refused load stored it.
        load.casino = "Other";
        load.Run();
        EXPECT_EQ(JavaCalls("CreateView"), c.creates ? 1u : 0u)
            << c.type << " " << c.folder << c.token << c.player;
        EXPECT_EQ(WebviewBaseScreen::GetViewLoaded(), c.creates) << c.type;
        EXPECT_FALSE(WebviewBaseScreen::GetGameLoaded()) << c.type;
        EXPECT_EQ(WebviewBaseScreen::GetCasino(), "Other") << "kept before the identity is checked";
        if (!c.creates) {
            // The earlier load's address must not stay behind, or a refused load would look like a
            // view on the old page.
            EXPECT_EQ(WebviewBaseScreen::GetURL(), "") << c.type;
        }
    }
}

TEST_F(WebviewBaseScreenTest, TheCasinoProfileURLEncodesNameAndPictureAndModel) {
    WebViewLoad load;
    load.jsGameType = 8;
    load.launchURL = "https://dod.example/";
    // A space, "&", "=" and "#" would each split or cut the query if they were passed on as they
    // are.
    load.displayName = "Ann & Bo=#1";
    load.imageURL = "https://img.example/p.png?a=1&b=2";
    load.Run();
    // In the values, a space becomes %20 and not "+", and a slash becomes %2F, while "-", "_", "."
    // and "~" stay. "Ann & Bo=#1" is therefore sent as Ann%20%26%20Bo%3D%231.
    const std::string expected =
        "https://dod.example/?casinoId=Zobrin&playerId=ZB_7&sessionToken=TOK"
        "&displayName=Ann%20%26%20Bo%3D%231&imageUrl=https%3A%2F%2Fimg.example%2Fp.png%3Fa%3D1%26b%3D2"
        "&androidDeviceModel=Pixel%207%2FPro-a_b.c~d&androidRAM=7812&platform=android";
    EXPECT_EQ(webview::viewState().url, expected);

    // Logged in to Facebook, the Facebook name and picture are sent instead.
    jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(true));
    jni::hosttest::registerAnswer(kFacebookClass, "GetUserName", kText, jni::Value("Fb Name"));
    // The same load again, still carrying its own name and picture, which must now give way.
    load.Run();
    std::string noToken;
    const std::string picture = zobrin::ZBRUtils::GetFacebookProfilePicURL(
        kestova::KSGame::GetUserDataManager()->GetUserId(), "large", 150, 150, noToken);
    const std::string url = webview::viewState().url;
    EXPECT_NE(url.find("&displayName=Fb%20Name&imageUrl="), std::string::npos) << url;
    std::string encodedPicture;
    // The bytes are taken as unsigned because isalnum must not be given a negative value, and
    // because a byte from 0x80 up would otherwise print as more than two hex digits.
    for (unsigned char c : picture) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encodedPicture += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero, as in "%2F".
            char hex[4];
            snprintf(hex, sizeof hex, "%%%02X", c);
            encodedPicture += hex;
        }
    }
    // The match runs from the parameter's name to the start of the next one, so a picture that is
    // cut short or has something added does not pass.
    EXPECT_NE(url.find("&imageUrl=" + encodedPicture + "&androidDeviceModel="), std::string::npos) << url;
}

// ---- Showing, hiding, reloading, sound ----------------------------------------

TEST_F(WebviewBaseScreenTest, HidesNestAndALoadStartsShownWithNoHideOutstanding) {
    // Without a view the hide is dropped and not remembered; otherwise the load that follows would
    // have one hide too many to undo.
    WebviewBaseScreen::HideGame(true);
    EXPECT_EQ(JavaCalls("HideView"), 0u) << "no view yet";
    WebViewLoad().Run();
    WebviewBaseScreen::HideGame(true);
    WebviewBaseScreen::HideGame(true);
    // Two hides and one show leave one outstanding, so the view stays hidden. Java has heard of
    // the first hide alone, and hears of a show when the count is back at 0.
    WebviewBaseScreen::ShowGame(true);
    EXPECT_FALSE(webview::viewState().visible);
    EXPECT_EQ(JavaCalls("HideView"), 1u);
    WebviewBaseScreen::ShowGame(true);
    EXPECT_TRUE(webview::viewState().visible);
    EXPECT_EQ(JavaCalls("ShowView"), 1u);

    // A load while hidden starts again from no hide; a second load shows at once.
    WebviewBaseScreen::HideGame(true);
    // The load drops the outstanding hide and makes the view visible itself, which is the second
    // ShowView after the one above.
    WebViewLoad().Run();
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    EXPECT_EQ(JavaCalls("ShowView"), 2u);

    // After an unload the view is gone but requests still reach Java.
    WebviewBaseScreen::UnloadWebView();
    EXPECT_FALSE(webview::viewState().exists);
    EXPECT_TRUE(WebviewBaseScreen::GetViewLoaded());
    // The loaded flag outlives the unload, so this hide is passed on. It is the third HideView:
    // one from the nested pair, one before the second load, and this one.
    WebviewBaseScreen::HideGame(true);
    EXPECT_EQ(JavaCalls("HideView"), 3u);
}

TEST_F(WebviewBaseScreenTest, ReloadsAreRefusedForTheOwnGamesUnlessRodirizade) {
    // One reload request: the type, the launch's rodirizade flag, and whether the page is expected
    // to load again.
    struct Case {
        int type;
        bool rodirizade;
        bool reloads;
    };
    // Types 2 and 6 reload only with the flag set, whereas 1, 7 and 8 reload without it.
    const std::vector<Case> cases = {{2, false, false}, {6, false, false}, {2, true, true}, {6, true, true},
                                     {1, false, true},  {7, false, true},  {8, false, true}};
    for (const Case& c : cases) {
        WebViewLoad load;
        load.jsGameType = c.type;
        load.isRodirizade = c.rodirizade;
        load.Run();
        // The counter is compared with its value after the load, so reloads from earlier cases do
        // not matter.
        const int before = webview::viewState().reloads;
        WebviewBaseScreen::Reload(true);
        EXPECT_EQ(webview::viewState().reloads - before, c.reloads ? 1 : 0) << c.type << c.rodirizade;
    }
    // The forced form keeps a loaded game only when asked to.
    WebViewLoad().Run();
    const int before = webview::viewState().reloads;
    WebviewBaseScreen::ForceReload(true);  // the game has not reported loaded yet
    // From here on the argument decides: true leaves the loaded game alone and false reloads it.
    // With the reload before the game was loaded that makes two out of three requests.
    WebviewBaseScreen::SetGameLoaded(true);
    WebviewBaseScreen::ForceReload(true);
    WebviewBaseScreen::ForceReload(false);
    EXPECT_EQ(webview::viewState().reloads - before, 2);
    // Without a view nothing reloads.
    WebviewBaseScreen::SetViewLoaded(false);
    WebviewBaseScreen::ForceReload(false);
    WebviewBaseScreen::Reload(false);
    EXPECT_EQ(webview::viewState().reloads - before, 2);
}

// A page whose address carries a launch stamp reloads on the address stamped
// anew, in a view created again as the launch made it; a hide still
// outstanding keeps the new view hidden.
TEST_F(WebviewBaseScreenTest, AStampedPageReloadsOnItsAddressStampedAnewInAViewLikeTheLast) {
    // The address comes from the service that builds launch addresses, so it carries a real stamp
    // and signature that the page can check.
    WebViewLoad load;
    load.launchURL =
        fennics::FennicManager::GenerateBaseKVHTMLURL("Lucky", 1500, kUserId, 0, "iPad", true, true, true,
                                                      "LF", "", "CAS", "SLOTS", false, false, std::string());
    load.viewOption = 3;
    load.Run();
    // Kept for comparison, since the reload replaces the view and what it was created with must be
    // found again in the new one.
    const webview::ViewState launched = webview::viewState();
    const int64_t stamp = Page().launch().timeStamp;
    // The count must survive the reload. An ordinary load sets it to 0, so this is where the two
    // part.
    WebviewBaseScreen::HideGame(true);
    jni::hosttest::clearRecordedCalls();

    WebviewBaseScreen::ForceReload(true);
    // A plain Reload would open the old address with its old stamp, so the view is destroyed and
    // created again instead.
    EXPECT_EQ(JavaCalls("Reload"), 0u);
    EXPECT_EQ(JavaCalls("DestroyView"), 1u);
    EXPECT_EQ(JavaCalls("CreateView"), 1u);
    const webview::ViewState view = webview::viewState();
    EXPECT_EQ(view.url, WebviewBaseScreen::GetURL());
    EXPECT_NE(view.url, launched.url);
    // The stamp has to be later, not just different, and the signature has to fit it, so the
    // address is signed again along with the new stamp.
    EXPECT_GT(Page().launch().timeStamp, stamp);
    EXPECT_TRUE(Page().launch().signatureValid);
    EXPECT_EQ(view.width, launched.width);
    EXPECT_EQ(view.height, launched.height);
    EXPECT_EQ(view.viewOption, 3);
    EXPECT_EQ(view.needsNativeHUD, launched.needsNativeHUD);
    EXPECT_FALSE(view.visible) << "the hide still holds";
    // One show is enough, because one hide was carried over into the new view.
    WebviewBaseScreen::ShowGame(true);
    EXPECT_TRUE(webview::viewState().visible);
}

TEST_F(WebviewBaseScreenTest, TheViewsSoundNeedsAViewTheGamesSwitchesDoNot) {
    WebviewBaseScreen::SetVolume(false);
    WebviewBaseScreen::SetMusicVolume(false);
    WebviewBaseScreen::SetSFXVolume(false);
    // Still the value from before any call, as nothing was passed on without a view. The music and
    // effects switches reach Java regardless and read 0.
    EXPECT_EQ(webview::viewState().volume, -1);
    EXPECT_EQ(webview::viewState().musicVolume, 0);
    EXPECT_EQ(webview::viewState().sfxVolume, 0);

    // Off, on, off: neighbouring switches differ, so two of them swapped would be noticed.
    WebViewLoad load;
    load.soundOn = false;
    load.musicOn = true;
    load.sfxOn = false;
    load.Run();
    jni::hosttest::clearRecordedCalls();
    WebviewBaseScreen::SetVolumeStatus();
    // Method and first argument are joined into one text, such as "SetVolume0", so that one
    // comparison covers the calls, their values and their order.
    std::vector<std::string> order;
    for (const auto& call : jni::hosttest::recordedCalls())
        order.push_back(call.methodName + call.args[0].describe());
    EXPECT_EQ(order, (std::vector<std::string>{"SetVolume0", "SetMusicVolume1", "SetSFXVolume0"}));
}

TEST_F(WebviewBaseScreenTest, AMissingJavaMethodIsSkippedAndTheStateMovesOn) {
    // The methods are taken away before the load, so even CreateView is missing and the state
    // below is kept without Java's help.
    for (const webview::MethodSpec& method : webview::webGameScreenMethods())
        webview::removeWebGameScreenMethod(method.name);
    engine::hosttest::LogCapture log;
    WebViewLoad().Run();
    EXPECT_TRUE(WebviewBaseScreen::GetViewLoaded()) << "as if the view had been made";
    WebviewBaseScreen::HideGame(true);
    // The count moves although HideView could not be called; the later show depends on it.
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 1);
    WebviewBaseScreen::SetVolume(false);
    EXPECT_FALSE(WebviewBaseScreen::GetVolume());
    WebviewBaseScreen::ShowGame(true);
    // The remaining calls are made for their lack of effect: none may fail on its missing method,
    // reach Java or send the page a message.
    WebviewBaseScreen::Reload(true);
    WebviewBaseScreen::SetSlotMachineConfiguration("cfg()");
    WebviewBaseScreen::PostMessagesToKSMachine("{}");
    WebviewBaseScreen::LoadURLInBackground("https://b.example/");
    WebviewBaseScreen::UnloadURLInBackground();
    WebviewBaseScreen::EnableAutoRotate();
    WebviewBaseScreen::UnloadWebView();
    EXPECT_TRUE(jni::hosttest::recordedCalls().empty());
    EXPECT_TRUE(Page().received().empty());
    // A method that is not there must be noticed without a complaint from the JNI layer in the
    // log.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[jni]"), std::string::npos) << line;
}

TEST_F(WebviewBaseScreenTest, TheOtherMethodsPassTheirTextsAndTheBackgroundViewIsApart) {
    WebViewLoad().Run();
    WebviewBaseScreen::SetSlotMachineConfiguration("setBets([1,2])");
    WebviewBaseScreen::LoadURLInBackground("https://bingo.example/room");
    WebviewBaseScreen::EnableAutoRotate();
    // The state is copied here, before the background page is unloaded, so all the checks that
    // follow look at one moment.
    webview::ViewState view = webview::viewState();
    EXPECT_EQ(view.slotMachineConfig, "setBets([1,2])");
    EXPECT_EQ(view.backgroundURL, "https://bingo.example/room");
    EXPECT_TRUE(view.autoRotateEnabled);
    EXPECT_EQ(view.url, WebViewLoad().launchURL) << "the background load leaves the view alone";
    // Unloading in the background empties that address and leaves the main view in place.
    WebviewBaseScreen::UnloadURLInBackground();
    EXPECT_EQ(webview::viewState().backgroundURL, "");
    EXPECT_TRUE(webview::viewState().exists);
    // No view: the script is not passed.
    WebviewBaseScreen::SetViewLoaded(false);
    WebviewBaseScreen::SetSlotMachineConfiguration("other()");
    // Still the script from before, so the second one was dropped and did not replace it.
    EXPECT_EQ(webview::viewState().slotMachineConfig, "setBets([1,2])");
}

// ---- The page's side -------------------------------------------------------------

TEST_F(WebviewBaseScreenTest, ThePageDisplayedAndLoadedDriveTheHUDAndAreAnnounced) {
    WebViewLoad().Run();
    // The catchers must exist before the page reports anything, or a notification sent at once
    // would be missed.
    zbrtest::NotificationCatcher hudLoaded(WebviewBaseScreen::kNativeHUDLoaded);
    zbrtest::NotificationCatcher pageLoaded(WebviewBaseScreen::kWebviewLoaded);
    zbrtest::NotificationCatcher enabled(kestova::KSCasinoHUD::kEnabledAllButtons);
    // Shown first, so that the check below can see the displayed page hide it.
    hud->SetViewVisiblity("LevelUpToast", true);
    const int refreshes = hud->GetRefreshCount();
    // Called directly on the test's thread, so the refresh has already happened on return; the two
    // notifications are waited for.
    WebviewBaseScreen::WebViewLoaded();
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    EXPECT_FALSE(hud->GetViewVisiblity("LevelUpToast"));
    EXPECT_TRUE(hudLoaded.WaitFor(1));
    EXPECT_TRUE(enabled.WaitFor(1));

    Page().reportLoaded();
    // Waits for the page's side to finish and runs no frame. The report has then arrived but not
    // yet taken effect, which is what the next check relies on.
    Page().flush();
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1) << "nothing before the main loop runs";
    EXPECT_TRUE(pageLoaded.WaitFor(1));
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 2);
}

TEST_F(WebviewBaseScreenTest, EveryScriptMessageArrivesOnTheMainLoopWithItsTextAndParse) {
    WebViewLoad().Run();
    zbrtest::NotificationCatcher responses(WebviewBaseScreen::kFennicsResponse);
    zbrtest::NotificationCatcher gone(WebviewBaseScreen::kProcessTerminated);
    // An object, broken JSON, an empty text and an array: the parse is not limited to objects, and
    // a text that does not parse must still arrive.
    const std::vector<std::string> texts = {R"({"event":"machine_loaded","n":3})", "not json {", "",
                                            R"(["a",1])"};
    for (const std::string& text : texts) Page().sendRaw(text);
    Page().renderProcessGone();
    Page().flush();
    // All the messages have been handed over by now, yet none is announced until the main loop
    // runs.
    EXPECT_EQ(responses.Count(), 0u);
    ASSERT_TRUE(responses.WaitFor(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* payload = dynamic_cast<engine::Dictionary*>(responses.ObjectAt(i));
        ASSERT_NE(payload, nullptr);
        auto* msg = dynamic_cast<zobrin::ZBRString*>(payload->objectForKey("msg"));
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->getString(), texts[i]);
        const bool parses = i == 0 || i == 3;
        // For a text that does not parse, "data" is left out entirely and "msg" is the one entry.
        // A listener therefore has to check for it before reading.
        EXPECT_EQ(payload->objectForKey("data") != nullptr, parses) << texts[i];
        EXPECT_EQ(payload->count(), parses ? 2u : 1u);
    }
    auto* data = dynamic_cast<engine::Dictionary*>(
        dynamic_cast<engine::Dictionary*>(responses.ObjectAt(0))->objectForKey("data"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(dynamic_cast<engine::String*>(data->objectForKey("event"))->getString(), "machine_loaded");
    EXPECT_TRUE(gone.WaitFor(1));
}

// ---- Rotation --------------------------------------------------------------------

TEST_F(WebviewBaseScreenTest, ADeviceTurnIsFollowedOnlyInAutoRotateMode) {
    ActivateMachine("slot1", "Lucky");
    Page().setIdentity("Lucky", kUserId);
    engine::Director& director = engine::Director::getInstance();
    // A landscape window with unequal sides, so that the turn can be read from the numbers: 1334
    // by 750 becomes 750 by 1334.
    director.setWinSizeInPixels(engine::Size{1334, 750});
    WebViewLoad().Run();
    // Drops whatever the load sent to the page, so that the messages counted below come from the
    // turns.
    Page().clearReceived();
    const int reshapes = director.getProjectionReshapes();
    const int refreshes = hud->GetRefreshCount();

    // The first turn is made outside auto-rotate mode and must change nothing: no message to the
    // page, no new projection and no portrait layout.
    Page().turnDevice(true);
    Page().flush();
    Frame();
    EXPECT_TRUE(Page().received().empty());
    EXPECT_EQ(director.getProjectionReshapes(), reshapes);
    EXPECT_FALSE(zobrin::EngineUtils::GetInstance()->getIsCurrentAutoRotateLayoutPortrait());

    zobrin::EngineUtils::GetInstance()->setAutoRotateMode(true);
    // The web-game HUD is shown, then the whole HUD is hidden and disabled. The refresh caused by
    // the turn has to respect both and must not bring the HUD back with its buttons working.
    hud->ShowWebGameHUD();
    hud->setIsHUDHidden(true);
    hud->setIsHUDEnabled(false);
    zbrtest::NotificationCatcher disabled(kestova::KSCasinoHUD::kDisabledAllButtons);
    Page().turnDevice(true);
    Page().flush();
    Frame();
    const auto received = Page().received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, "notify_orientation_change");
    EXPECT_NE(received[0].text.find(R"("width":750,"height":1334,)"), std::string::npos) << received[0].text;
    EXPECT_TRUE(received[0].signatureValid);
    // One reshape for two turns, as the one outside auto-rotate mode did not count.
    EXPECT_EQ(director.getProjectionReshapes(), reshapes + 1);
    EXPECT_EQ(director.getProjectionSize().width, 750);
    EXPECT_EQ(director.getProjectionSize().height, 1334);
    EXPECT_TRUE(zobrin::EngineUtils::GetInstance()->getIsCurrentAutoRotateLayoutPortrait());
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    EXPECT_FALSE(hud->IsWebGameHUDShown()) << "a hidden HUD keeps the web-game HUD hidden";
    EXPECT_TRUE(disabled.WaitFor(1));

    // The HUD's other entry refreshes with counting, on the main loop too.
    Page().turnHUD();
    Page().flush();
    // The call has come across from the page's side but waits for a frame, so the count is still
    // the one after the device turn.
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    Frame();
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 2);
}

// ---- Threads ----------------------------------------------------------------------

// A HUD that notes every refresh made off the main thread.
class ThreadCheckingHud : public kestova::KSGenericHud {
public:
    // Must be created on the main thread, since the thread that runs the constructor is the one
    // later refreshes are compared with.
    explicit ThreadCheckingHud(kestova::KSGameDelegate* delegate)
        : KSGenericHud(delegate, "Hud", true, 0), m_main(std::this_thread::get_id()) {}
    // Notes the thread first and then refreshes as usual, so GetRefreshCount() keeps working for
    // the tests.
    void RefreshHUD(bool counting) override {
        if (std::this_thread::get_id() != m_main) ++m_offMain;
        KSGenericHud::RefreshHUD(counting);
    }
    int OffMainRefreshes() const { return m_offMain; }

private:
    std::thread::id m_main;
    // Atomic, because a refresh on the wrong thread would write it while the main thread may be
    // reading it.
    std::atomic<int> m_offMain{0};
};

// Puts the checking HUD in place of the ordinary one for the length of a test.
class WebviewBaseScreenThreads : public WebviewBaseScreenTest {
protected:
    void SetUp() override {
        WebviewBaseScreenTest::SetUp();
        // The fixture owns the reference that comes with new and gives it up in TearDown.
        checking = new ThreadCheckingHud(delegate);
        kestova::KSCasinoManager::GetInstance()->setHUD(checking);
    }
    void TearDown() override {
        // Calls still on their way from the page's thread are let through first, while the HUD
        // they may reach still exists.
        Page().flush();
        // The ordinary HUD goes back before the checking one is released, so the manager is not
        // left with a HUD that may be gone.
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        checking->release();
        WebviewBaseScreenTest::TearDown();
    }
    ThreadCheckingHud* checking = nullptr;
};

// The page's Java thread calls every entry point while the main loop runs
// frames; each effect appears in a frame, never on the Java thread.
TEST_F(WebviewBaseScreenThreads, EntryPointsFromTheJavaThreadActOnTheMainLoopOnly) {
    ActivateMachine("slot1", "Lucky");
    Page().setIdentity("Lucky", kUserId);
    WebViewLoad().Run();
    Page().clearReceived();
    zobrin::EngineUtils::GetInstance()->setAutoRotateMode(true);
    zbrtest::NotificationCatcher responses(WebviewBaseScreen::kFennicsResponse);
    zbrtest::NotificationCatcher pageLoaded(WebviewBaseScreen::kWebviewLoaded);
    const int refreshes = checking->GetRefreshCount();
    const int reshapes = engine::Director::getInstance().getProjectionReshapes();

    const int kMessages = 200;
    for (int i = 0; i < kMessages; ++i) {
        Page().sendSigned(R"({"event":"spin","n":)" + std::to_string(i) + "}");
        // True for i = 0, 50, 100 and 150, so the three other entry points are called four times
        // each among the messages.
        if (i % 50 == 0) {
            Page().reportLoaded();
            Page().turnHUD();
            // True at 0 and 100, false at 50 and 150. The direction changes with every turn, so
            // none of the four repeats the last one.
            Page().turnDevice(i % 100 == 0);
        }
    }
    // A limit for the wait: if a message is lost, the test goes on to fail at the counts below
    // instead of running forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((responses.Count() < static_cast<size_t>(kMessages) || pageLoaded.Count() < 4) &&
           std::chrono::steady_clock::now() < giveUp) {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The loop waits for messages and loaded reports but not for the turns, so what is left of
    // those is brought over and given frames before the counts are read.
    Page().flush();
    Frame();
    Frame();
    EXPECT_EQ(responses.Count(), static_cast<size_t>(kMessages));
    EXPECT_EQ(pageLoaded.Count(), 4u);
    // Four loaded reports, four HUD turns and four device turns each refresh once, all in frames.
    EXPECT_EQ(checking->GetRefreshCount(), refreshes + 12);
    EXPECT_EQ(checking->OffMainRefreshes(), 0);
    EXPECT_EQ(engine::Director::getInstance().getProjectionReshapes(), reshapes + 4);
    // Just the turns send something to the page, so the whole list must be four orientation
    // messages with nothing between them.
    std::vector<std::string> turns;
    for (const auto& text : Page().received()) turns.push_back(text.event);
    EXPECT_EQ(turns, std::vector<std::string>(4, "notify_orientation_change"));
    // In the order the page sent them.
    for (int i = 0; i < kMessages; ++i) {
        auto* payload = dynamic_cast<engine::Dictionary*>(responses.ObjectAt(i));
        ASSERT_NE(payload, nullptr);
        const std::string msg = dynamic_cast<engine::String*>(payload->objectForKey("msg"))->getString();
        // The text must begin with the numbered message. The comma after the number keeps "n":1
        // from matching "n":10, and is there because sendSigned adds further fields behind it.
        EXPECT_EQ(msg.find(R"({"event":"spin","n":)" + std::to_string(i) + ","), 0u) << msg;
    }
}

}  // namespace
