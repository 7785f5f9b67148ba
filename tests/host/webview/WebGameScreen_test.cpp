// The web view's Java class stand-in and its page, without the library: the
// thirteen methods and the view's state, missing methods, the page's reading
// of its launch URL and of posted texts (signature and time stamp), and the
// texts it sends, each through the entry point on its own Java thread.
#include "webview/WebGameScreen.h"

#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/WebGameScreenCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using webview::WebGamePage;
using zbrtest::CallWebGameScreen;
using zbrtest::CallWebGameScreenWithText;
using zbrtest::DeliveredText;

// The view the tests open: the launch address in a view of this shape.
void CreateView(const std::string& url) {
    // Width, height and auto-rotation are given here on purpose: the state test checks that these
    // three values arrive in the view's state.
    zbrtest::CreateWebView(url, {1920, 978, true});
}

// The tests drive the view through its Java methods and the page through WebGamePage, which is
// reached through one shared accessor. Names and user ids set by an earlier test may still be
// there, so each test that signs sets its identity first.
class WebGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        jni::hosttest::resetJavaSide();
        // Five callbacks are installed, one for each kind of call the sending test makes, and all
        // are recorded in one list, so that their order can be checked too.
        webview::NativeEntryPoints entries;
        entries.jsCallBack = &zbrtest::RecordJSCallBack;
        entries.gameLoaded = &zbrtest::RecordGameLoaded;
        entries.hudOrientationChanged = &zbrtest::RecordHUDTurned;
        entries.renderProcessGone = &zbrtest::RecordRenderProcessGone;
        entries.orientationChanged = &zbrtest::RecordOrientationChanged;
        webview::installWebGameScreen(entries);
        // The page signs and checks with this secret. It has to be set before any test builds a
        // signature.
        page().setSecret("s3cret");
        zbrtest::ForgetDeliveries();
    }
    void TearDown() override {
        // Ends the deliveries still on their way before the Java side they run through is reset.
        page().flush();
        jni::hosttest::resetJavaSide();
    }
    static WebGamePage& page() { return WebGamePage::get(); }
    static std::vector<DeliveredText> DeliveredTexts() {
        // The recorded list is filled from the page's own thread, so it is complete only after the
        // flush.
        page().flush();
        return zbrtest::RecordedDeliveries();
    }
};

TEST_F(WebGameScreenTest, TheThirteenMethodsKeepTheViewsStateAndEachCanGoMissing) {
    // Stops the test when the list is not of the expected length; the loop at the end would pass
    // without checking anything on an empty one.
    ASSERT_EQ(webview::webGameScreenMethods().size(), 13u);
    CreateView("https://g.example/?machineName=M&userID=U");
    webview::ViewState view = webview::viewState();
    EXPECT_TRUE(view.exists);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.webViewClass, "com.zobrin.zbrjavalib.ChromeWebGameView");
    EXPECT_EQ(view.width, 1920);
    EXPECT_EQ(view.height, 978);
    EXPECT_EQ(view.viewOption, 2);
    EXPECT_TRUE(view.autoRotate);
    CallWebGameScreen("HideView", "()V", {});
    EXPECT_FALSE(webview::viewState().visible);
    CallWebGameScreen("ShowView", "()V", {});
    // One call is expected to give a count of 1, so opening the view does not count as a reload.
    CallWebGameScreen("Reload", "()V", {});
    // A volume of 0 is a real setting. The effects volume, which is not set here, is expected to
    // read -1, so "muted" and "never set" can be told apart.
    CallWebGameScreen("SetVolume", "(I)V", {jni::jvalue(0)});
    CallWebGameScreen("SetMusicVolume", "(I)V", {jni::jvalue(1)});
    CallWebGameScreen("EnableAutoRotate", "()V", {});
    CallWebGameScreenWithText("SetSlotMachineConfig", "cfg()");
    CallWebGameScreenWithText("LoadURLInBackground", "https://b.example/");
    view = webview::viewState();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.reloads, 1);
    EXPECT_EQ(view.volume, 0);
    EXPECT_EQ(view.musicVolume, 1);
    EXPECT_EQ(view.sfxVolume, -1);
    EXPECT_TRUE(view.autoRotateEnabled);
    EXPECT_EQ(view.slotMachineConfig, "cfg()");
    EXPECT_EQ(view.backgroundURL, "https://b.example/");
    CallWebGameScreen("UnloadURLInBackground", "()V", {});
    CallWebGameScreen("DestroyView", "()V", {});
    EXPECT_FALSE(webview::viewState().exists);
    EXPECT_EQ(webview::viewState().backgroundURL, "");
    // The calls made through the Java side are recorded by name. Exactly one CreateView means that
    // showing, reloading or the background page did not create a second view.
    EXPECT_EQ(jni::hosttest::recordedCallsTo(webview::kJavaClass, "CreateView").size(), 1u);

    // Removing a method must make its lookup by name and signature fail, as with a Java class that
    // lacks it. The methods go one by one and stay away until the next set-up installs them again.
    for (const webview::MethodSpec& method : webview::webGameScreenMethods()) {
        webview::removeWebGameScreenMethod(method.name);
        jni::MethodInfo info;
        EXPECT_FALSE(jni::getStaticMethodInfo(info, webview::kJavaClass, method.name, method.signature))
            << method.name;
    }
}

TEST_F(WebGameScreenTest, ThePageTakesItsIdsFromItsURLAndChecksItsSignature) {
    // The URL signs machine name, time stamp and coins with the user id and secret.
    page().setIdentity("", "U");
    const std::string hash = page().sign("M|1700000000|250");
    CreateView("https://g.example/index.html?machineName=M&coins=250&userID=U&hashValue=" + hash +
               "&timeStamp=1700000000&platform=mobile");
    webview::LaunchCheck launch = page().launch();
    EXPECT_EQ(launch.machineName, "M");
    EXPECT_EQ(launch.userId, "U");
    EXPECT_TRUE(launch.signatureValid);
    EXPECT_EQ(launch.timeStamp, 1700000000);
    EXPECT_EQ(page().machineName(), "M");

    // The balance is now 251 while the digest was made for "M|1700000000|250", so a page that
    // skipped the coins when checking would accept it.
    CreateView("https://g.example/index.html?machineName=M&coins=251&userID=U&hashValue=" + hash +
               "&timeStamp=1700000000");
    EXPECT_FALSE(page().launch().signatureValid) << "another coin balance";
    // An address without a signature is a case of its own, different from a wrong signature, and
    // it must not wipe the identity the page already has.
    CreateView("http://127.0.0.1:8080/games/slot/index.html?playerid=T!U!C");
    EXPECT_FALSE(page().launch().hasSignature);
    EXPECT_EQ(page().machineName(), "M") << "a URL without ids keeps the last ones";
}

TEST_F(WebGameScreenTest, ThePageChecksEveryPostedText) {
    page().setIdentity("M", "U");
    // A digest written out in full. The other checks compare two results of the same code, which
    // would agree even if both were wrong; this one fixes the algorithm and the way the parts are
    // joined.
    ASSERT_EQ(page().sign("M|{}"), "cad605ac731dd8b2bd907e9bf22c412a");  // MD5 of "M|{}|Us3cret"
    // What is signed is the message without hashValue. The third case reuses this digest under the
    // time stamp 11, so only its signature fails while the stamp still rises.
    const std::string signedPart = R"({"event":"x","timeStamp":10})";
    const std::string good =
        R"({"event":"x","timeStamp":10,"hashValue":")" + page().sign("M|" + signedPart) + "\"}";
    struct Case {
        std::string text;
        bool hasSignature, valid, rising;
        std::string event;
    };
    const std::vector<Case> cases = {
        {good, true, true, true, "x"},
        {good, true, true, false, "x"},  // the same stamp again
        {R"({"event":"x","timeStamp":11,"hashValue":")" + page().sign("M|" + signedPart) + "\"}", true, false,
         true, "x"},
        {R"({"event":"back_button_pressed"})", false, false, false, "back_button_pressed"},
        {"not json", false, false, false, ""},
    };
    // The posts go in one after another, and each is compared with the stamps before it: the
    // second, a copy of the first, is correctly signed but not rising.
    for (const Case& c : cases) CallWebGameScreenWithText("PostMessagesToKSMachine", c.text);
    const auto received = page().received();
    ASSERT_EQ(received.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(received[i].text, cases[i].text);
        EXPECT_EQ(received[i].hasSignature, cases[i].hasSignature) << i;
        EXPECT_EQ(received[i].signatureValid, cases[i].valid) << i;
        EXPECT_EQ(received[i].timeStampRising, cases[i].rising) << i;
        EXPECT_EQ(received[i].event, cases[i].event) << i;
    }
}

TEST_F(WebGameScreenTest, ThePageSendsEachKindOfTextFromItsOwnJavaThread) {
    page().setIdentity("M", "U");
    // Sent with a stamp of the page's choosing. The checks below read that stamp back from the
    // text and derive the later ones from it.
    const std::string first = page().sendSigned(R"({"event":"machine_loaded"})");
    // The replay, the stale and the missigned text are messages the library has to turn down. The
    // page must be able to make each with exactly one thing wrong.
    const std::string replay = page().sendReplay();
    const std::string stale = page().sendOutOfOrder(R"({"event":"spin"})");
    const std::string forged = page().sendMisSigned(R"({"event":"spin"})");
    const std::string spaced = page().sendSpaced(R"({"event":"spin"})");
    const std::string raw = page().sendRaw("GAME_LOADED");
    const std::string empty = page().sendSigned("{}");
    page().reportLoaded();
    page().turnHUD();
    page().renderProcessGone();
    page().turnDevice(true);

    // "timeStamp": with its quotes and colon is 12 characters long, so the number starts 12 after
    // it and ends where the hashValue member begins.
    const std::string stamp1 = first.substr(first.find("\"timeStamp\":") + 12,
                                            first.find(",\"hashValue\"") - first.find("\"timeStamp\":") - 12);
    const std::string signed1 = R"({"event":"machine_loaded","timeStamp":)" + stamp1 + "}";
    EXPECT_EQ(first, R"({"event":"machine_loaded","timeStamp":)" + stamp1 + R"(,"hashValue":")" +
                         page().sign("M|" + signed1) + "\"}");
    EXPECT_EQ(replay, first);
    // With the first stamp s1, the stale text carries s1 - 1 and the missigned one s1 + 1. The
    // replay and the stale text in between therefore used up no new stamp.
    const long long s1 = std::stoll(stamp1);
    EXPECT_EQ(stale, R"({"event":"spin","timeStamp":)" + std::to_string(s1 - 1) + R"(,"hashValue":")" +
                         page().sign("M|{\"event\":\"spin\",\"timeStamp\":" + std::to_string(s1 - 1) + "}") +
                         "\"}");
    const std::string forgedPart = R"({"event":"spin","timeStamp":)" + std::to_string(s1 + 1) + "}";
    // The signed part without its closing brace, followed by the hashValue member, has to be how
    // the text begins. The text is thus well formed, and the next line shows that only its digest
    // is wrong.
    EXPECT_EQ(forged.find(forgedPart.substr(0, forgedPart.size() - 1) + ",\"hashValue\":\""), 0u) << forged;
    EXPECT_EQ(forged.find(page().sign("M|" + forgedPart)), std::string::npos) << "the digest is off";
    EXPECT_NE(spaced.find(R"(, "hashValue" : ")"), std::string::npos) << spaced;
    EXPECT_EQ(raw, "GAME_LOADED");
    // An empty object has no member before the stamp, so no comma may be written in front of it.
    EXPECT_EQ(empty.find(R"({"timeStamp":)"), 0u) << empty;

    const auto delivered = DeliveredTexts();
    // Texts and plain reports share one queue, so they have to arrive in the order of the calls,
    // whatever their kind.
    const std::vector<std::string> expected = {first, replay,   stale, forged, spaced,    raw,
                                               empty, "loaded", "hud", "gone", "portrait"};
    ASSERT_EQ(delivered.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(delivered[i].what, expected[i]);
        EXPECT_NE(delivered[i].thread, std::this_thread::get_id()) << "from the page's Java thread";
        EXPECT_EQ(delivered[i].thread, delivered[0].thread) << "one thread of its own";
    }
    // Counts misuse of Java references across all these calls from the page's thread.
    EXPECT_EQ(jni::hosttest::referenceErrors(), 0u);
}

}  // namespace
