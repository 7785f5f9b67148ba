// The web view stand-in in browser mode, without the library: the bingo page
// of the local game server in the headless browser reads its launch address
// and checks posted texts as the C++ page does, its MD5 signatures match the
// C++ digest, its texts reach the entry point from a Java thread, scripts
// that throw are errors, only the server's own key is trusted, and a browser
// that dies is reported through renderProcessGone. The browser's profile is
// made in the folder it is given and removed at its end, and a profile left
// by a process that has gone is removed at the next start.
#include "webview/WebGameScreen.h"

#include "webview/Browser.h"

#include "framework/core/ZBRBase64.h"
#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/BrowserPageKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/WebGamePageKit.h"
#include "support/WebGameScreenCalls.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using webview::WebGamePage;
using zbrtest::CallWebGameScreen;
using zbrtest::CallWebGameScreenWithText;
using zbrtest::DeliveredText;

// Leaves the shape of the view to the kit's default. The picture test further down relies on it: a
// view opened this way gives a page of 960 by 540.
void CreateView(const std::string& url) {
    zbrtest::CreateWebView(url);
}

// The text goes in as its raw bytes, so the "ë" of a player's name is encoded as its two UTF-8
// bytes. The launch test compares the decoded machine data with the same bytes.
std::string Base64(const std::string& text) {
    return zobrin::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<unsigned int>(text.size()));
}

// Each test gets its own fixture, and with it its own server. The tests build a signed launch
// address, open the view on it and then read what the page found, either through WebGamePage or,
// for what the page sent back, through the recorded deliveries.
class BrowserPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here ends the set-up and gtest skips the test's body, so no test runs
        // against a server that did not start. TearDown still runs.
        ASSERT_TRUE(server.IsRunning());
        jni::hosttest::resetJavaSide();
        zbrtest::UseDeploymentSettings();
        // The signatures in the launch address and the ones the tests expect are all computed with
        // this one copy.
        secret = zbrtest::SigningSecret();
        webview::NativeEntryPoints entries;
        // Just the two callbacks these tests look at are installed: the page's texts and the
        // report of a dead browser. Both end up in the kit's list of deliveries.
        entries.jsCallBack = &zbrtest::RecordJSCallBack;
        entries.renderProcessGone = &zbrtest::RecordRenderProcessGone;
        webview::installWebGameScreen(entries);
        ASSERT_TRUE(zbrtest::UseBrowserPage(server));
        // Comes last, so that anything recorded during the set-up is not counted by a test that
        // expects an exact number of deliveries.
        zbrtest::ForgetDeliveries();
    }
    void TearDown() override {
        WebGamePage::get().flush();
        zbrtest::UseStandInPageAgain();
        jni::hosttest::resetJavaSide();
    }
    // The room's address as the library signs it: coins and machine data
    // under the player and the shared secret.
    std::string Launch(const std::string& machineData, const std::string& coins = "250",
                       const std::string& signedCoins = "250") const {
        // The stamp is fixed, so the signature can be worked out again. With the defaults the
        // signed text is "BINGO|1700000000|250|LVB_7" followed directly by the secret. Giving
        // coins "251" and signedCoins "250" yields an address whose balance no longer fits its
        // signature.
        const std::string stamp = "1700000000";
        return server.BaseURL() + "/webgames/bingo/index.html?machineName=BINGO&coins=" + coins +
               "&userID=LVB_7&hashValue=" +
               webview::pageSignature("BINGO", stamp + "|" + signedCoins, "LVB_7", secret) +
               "&timeStamp=" + stamp + "&platform=mobile&machineData=" + Base64(machineData) +
               "&machineHashValue=" +
               webview::pageSignature("BINGO", stamp + "|" + machineData, "LVB_7", secret);
    }
    static std::vector<DeliveredText> DeliveredTexts() {
        // Deliveries come from another thread, so the page is flushed before the list is read;
        // without that a text just sent could still be absent.
        WebGamePage::get().flush();
        return zbrtest::RecordedDeliveries();
    }

    zbrtest::LocalGameServer server;
    std::string secret;
};

TEST_F(BrowserPageTest, TheBrowsersPageReadsItsLaunchAddressAsTheLibraryWritesIt) {
    const std::string room = R"({"machine_identifier":"LVB_HA","profile":{"firstName":"Zoë"}})";
    // One change per row: the second alters the balance after signing, the third signs its data
    // correctly but sends an array. Each therefore turns exactly one of the three flags false,
    // which shows that the page judges them apart.
    const struct {
        const char* what;
        std::string url;
        bool signatureValid, machineDataIsObject, machineSignatureValid;
    } cases[] = {
        {"as written", Launch(room), true, true, true},
        {"another coin balance", Launch(room, "251", "250"), false, true, true},
        {"machine data that is no JSON object", Launch("[1,2]"), true, false, true},
    };
    for (const auto& c : cases) {
        CreateView(c.url);
        const webview::LaunchCheck launch = WebGamePage::get().launch();
        // The ids and the stamp are expected in each row, also where the signature fails: the page
        // reports what it read and the verdict separately.
        EXPECT_EQ(launch.machineName, "BINGO") << c.what;
        EXPECT_EQ(launch.userId, "LVB_7") << c.what;
        EXPECT_EQ(launch.timeStamp, 1700000000) << c.what;
        EXPECT_EQ(launch.signatureValid, c.signatureValid) << c.what;
        EXPECT_EQ(launch.machineDataIsObject, c.machineDataIsObject) << c.what;
        EXPECT_EQ(launch.machineSignatureValid, c.machineSignatureValid) << c.what;
    }
    CreateView(Launch(room));
    EXPECT_EQ(WebGamePage::get().launch().machineData, room) << "UTF-8 text survives Base64";
    EXPECT_TRUE(zbrtest::LaunchRead(WebGamePage::get().launch()));
    std::string tampered = Launch(room);
    // "&machineData=" is 13 characters long, so the replacement starts at the first character of
    // the Base64 text. "!" is not in the Base64 alphabet, and four characters replace four, so the
    // rest of the address stays as it was.
    tampered.replace(tampered.find("&machineData=") + 13, 4, "!!!!");
    CreateView(tampered);
    EXPECT_FALSE(zbrtest::LaunchRead(WebGamePage::get().launch())) << "unreadable machine data is caught";
    // Bad machine data is something the page reports through its launch check. It must not surface
    // as a script that failed.
    EXPECT_TRUE(zbrtest::ScriptFailures().empty()) << ::testing::PrintToString(zbrtest::ScriptFailures());
}

TEST_F(BrowserPageTest, TheBrowsersPageChecksEveryPostedTextAsTheCPage) {
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    // The signature covers the message without its hashValue member. The posted text is this part
    // with the member added before the closing brace, so the page has to take it out again to
    // check the digest.
    const std::string signedPart = R"({"event":"x","timeStamp":1700000010})";
    const std::string hash = webview::pageSignature("BINGO", signedPart, "LVB_7", secret);
    const std::string good = R"({"event":"x","timeStamp":1700000010,"hashValue":")" + hash + "\"}";
    // The rows build on each other, because the rising flag compares a stamp with the ones before
    // it. The third row carries a newer stamp, 1700000011, under the digest made for 1700000010:
    // it counts as rising although its signature is wrong. Reordering the rows changes the
    // expected flags.
    const struct {
        std::string text;
        bool hasSignature, valid, rising;
        std::string event;
    } cases[] = {
        {good, true, true, true, "x"},
        {good, true, true, false, "x"},  // the same stamp again
        {R"({"event":"x","timeStamp":1700000011,"hashValue":")" + hash + "\"}", true, false, true, "x"},
        {R"({"event":"back_button_pressed"})", false, false, false, "back_button_pressed"},
        {"not json, with \"quotes\" and a\nline feed", false, false, false, ""},
    };
    for (const auto& c : cases) CallWebGameScreenWithText("PostMessagesToKSMachine", c.text);
    const std::vector<webview::ReceivedText> received = WebGamePage::get().received();
    // An ASSERT, because the loop below indexes both lists by the same number.
    ASSERT_EQ(received.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(received[i].text, cases[i].text) << i;
        EXPECT_EQ(received[i].hasSignature, cases[i].hasSignature) << i;
        EXPECT_EQ(received[i].signatureValid, cases[i].valid) << i;
        EXPECT_EQ(received[i].timeStampRising, cases[i].rising) << i;
        EXPECT_EQ(received[i].event, cases[i].event) << i;
    }
    // The texts travel to the browser inside scripts. The last row's quotes and line feed would
    // break a script that did not escape them, so an evaluation without error shows the escaping
    // works. A text that is not JSON is no script error either.
    for (const webview::Evaluation& done : webview::evaluations()) {
        EXPECT_EQ(done.kind, "post");
        EXPECT_TRUE(done.ok) << done.error;
    }
}

TEST_F(BrowserPageTest, ThePagesMD5SignaturesMatchTheLibrarysAndArriveFromAJavaThread) {
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    WebGamePage& page = WebGamePage::get();
    // Replaces the name "BINGO" the page took from its launch address. The signature expected
    // below uses the new name, so a page that went on signing with the launch name would fail.
    page.setIdentity("Harbour Arcade", "LVB_7");
    // A given stamp makes the whole text predictable, so it can be compared character by
    // character.
    const std::string sent = page.sendSignedWithStamp(R"({"event":"machine_loaded"})", 1700000020);
    const std::string signedPart = R"({"event":"machine_loaded","timeStamp":1700000020})";
    EXPECT_EQ(sent, R"({"event":"machine_loaded","timeStamp":1700000020,"hashValue":")" +
                        webview::pageSignature("Harbour Arcade", signedPart, "LVB_7", secret) + "\"}");
    // The page continues from the highest stamp it has sent: after 1700000020 the next is
    // 1700000021, and the library sees stamps that rise.
    EXPECT_EQ(page.nextTimeStamp(), 1700000021);
    // The text holds a "|", the separator of the signed string, and non-ASCII letters, so neither
    // may upset the signing or the way to the entry point.
    const std::string spaced = page.sendSpaced(R"({"event":"e","text":"Zoë | ü"})");
    EXPECT_NE(spaced.find(", \"hashValue\" : \""), std::string::npos) << spaced;
    const std::vector<DeliveredText> delivered = DeliveredTexts();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].what, sent);
    EXPECT_EQ(delivered[1].what, spaced);
    EXPECT_NE(delivered[0].thread, std::this_thread::get_id()) << "the Java side's thread calls the library";
    // The digest of non-ASCII text is over its UTF-8 bytes, as the library's.
    EXPECT_EQ(page.sign("BINGO|Zoë"), webview::pageSignature("BINGO", "Zoë", "LVB_7", secret));
}

TEST_F(BrowserPageTest, AScriptThatDoesNotParseOrThrowsIsAnErrorTheTestSees) {
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    // The second script lacks a value after "coins:" and fails to parse, so none of it runs. The
    // third parses and fails when it runs. Both kinds have to reach the test as an error, not get
    // lost in the browser.
    const struct {
        const char* script;
        bool ok;
        const char* error;
    } cases[] = {
        {"window.postMessage(JSON.stringify({ event: 'betting', coins: [100,200,500], coins_index: 1, denom: "
         "[1] }), \"*\");",
         true, ""},
        {"window.postMessage(JSON.stringify({ event: 'betting', coins: , coins_index: 1, denom: [1] }), "
         "\"*\");",
         false, "SyntaxError"},
        {"noSuchFunction();", false, "ReferenceError"},
    };
    for (const auto& c : cases) CallWebGameScreenWithText("SetSlotMachineConfig", c.script);
    const std::vector<webview::Evaluation> done = webview::evaluations();
    ASSERT_EQ(done.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(done[i].kind, "config");
        EXPECT_EQ(done[i].ok, cases[i].ok) << cases[i].script;
        EXPECT_NE(done[i].error.find(cases[i].error), std::string::npos) << done[i].error;
    }
    EXPECT_EQ(zbrtest::ScriptFailures().size(), 2u);
    // The good script's message reached the page.
    const std::vector<webview::ReceivedText> received = WebGamePage::get().received();
    // One message from three scripts: the two that failed posted nothing.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].event, "betting");
}

TEST_F(BrowserPageTest, OnlyTheServersOwnKeyIsTrusted) {
    // The browser started by the fixture has the server's key among its settings. It has to stop
    // first, so that the next view starts one with the settings given below.
    webview::stopBrowser();
    webview::useBrowser(webview::BrowserSettings());  // no key trusted
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    WebGamePage::get().flush();
    const std::vector<std::string> failures = zbrtest::ScriptFailures();
    ASSERT_FALSE(failures.empty());
    // Chromium names its certificate errors with this prefix, so the load failed on the key and
    // not on an address that could not be reached.
    EXPECT_NE(failures.front().find("ERR_CERT"), std::string::npos) << failures.front();
    // Leaves no browser with these settings running for whatever test comes next.
    webview::stopBrowser();
}

TEST_F(BrowserPageTest, ABrowserThatDiesIsReportedAndTheViewsRendererIsGone) {
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    WebGamePage::get().flush();
    const int pid = webview::browserProcessId();
    // This has to stop the test, not just fail it: kill() with a process id of 0 signals the
    // caller's own process group, which would end the test program.
    ASSERT_GT(pid, 0);
    // A negative id addresses the process group led by that process, so the processes started
    // under the wrapper go with it.
    ASSERT_EQ(kill(-pid, SIGKILL), 0);  // the browser and its wrapper
    bool gone = false;
    // The exit is noticed on another thread at some later moment. The loop looks every 20
    // milliseconds for up to 200 rounds, about four seconds, and stops at the first report.
    for (int i = 0; i < 200 && !gone; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const DeliveredText& d : DeliveredTexts()) gone = gone || d.what == "gone";
    }
    EXPECT_TRUE(gone) << "renderProcessGone reached the library";
    const std::vector<std::string> errors = webview::pageErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "the browser exited");
    // The next view starts a new browser.
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    EXPECT_TRUE(WebGamePage::get().launch().signatureValid);
    // A different process id shows that the view was given a fresh browser.
    EXPECT_NE(webview::browserProcessId(), pid);
}

TEST_F(BrowserPageTest, TheShownViewsPageIsPicturedAtTheViewsSize) {
    webview::PageShot shot;
    std::string error;
    CreateView(Launch(R"({"machine_identifier":"LVB_HA"})"));
    // The argument is the height of the window the page is shown in. The page is 540 high and sits
    // at the bottom, so its top is at 640 - 540 = 100, the y expected below.
    ASSERT_TRUE(webview::capturePage(640, &shot, &error)) << error;
    // The 8 byte signature, the chunk's length and type (4 each), the width and the height (4
    // each) make 24 bytes, so the reads at 16 and 20 stay inside the data.
    ASSERT_GT(shot.png.size(), 24u);
    EXPECT_EQ(std::string(shot.png.begin(), shot.png.begin() + 8), "\x89PNG\r\n\x1a\n");
    // The header's width and height, big-endian after "IHDR".
    const auto word = [&](size_t at) {
        // The bytes are joined highest first: 0, 0, 3, 192 gives 3 * 256 + 192 = 960.
        return (shot.png[at] << 24) | (shot.png[at + 1] << 16) | (shot.png[at + 2] << 8) | shot.png[at + 3];
    };
    EXPECT_EQ(word(16), 960);
    EXPECT_EQ(word(20), 540);
    EXPECT_EQ(shot.width, 960);
    EXPECT_EQ(shot.height, 540);
    EXPECT_EQ(shot.x, 0);
    EXPECT_EQ(shot.y, 100) << "at the bottom of a window 640 pixels high";
    // With this variable set, the picture is also written to the path it names, to be looked at by
    // eye. The test's result does not depend on it.
    if (const char* keep = getenv("ZBR_KEEP_PAGE_SHOT")) {
        FILE* file = fopen(keep, "wb");
        if (file) {
            fwrite(shot.png.data(), 1, shot.png.size(), file);
            fclose(file);
        }
    }
    CallWebGameScreen("HideView", "()V", {});
    EXPECT_FALSE(webview::capturePage(640, &shot, &error)) << "a hidden view shows nothing";
}

TEST(BrowserStart, AMissingBrowserIsAClearError) {
    // This test has no fixture to set things up, so it first stops a browser an earlier test may
    // have left; otherwise the settings below might not be used for a start.
    webview::stopBrowser();
    webview::BrowserSettings settings;
    settings.binary = "/nonexistent/chromium-headless-shell";
    webview::useBrowser(settings);
    std::string error;
    EXPECT_EQ(webview::startBrowser(&error), "");
    EXPECT_NE(error.find("chromium-headless-shell"), std::string::npos) << error;
    // The page setting outlives the test. Without this line later tests would inherit a browser
    // path that does not exist.
    webview::useStandInPage();
}

TEST(BrowserStart, TheProfileIsMadeInTheGivenFolderAndADeadProcesssProfileIsRemoved) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zbr-profiles-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's, so it needs the string's own
    // writable characters; the path is taken from the string only afterwards.
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const fs::path parent = pattern;
    // A process that has gone, and one that lives (the first process).
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers it inherited from the test program.
    if (gone == 0) _exit(0);
    // Waiting also reaps the child. Until then it would remain as a zombie whose process id still
    // exists, and its profile would look owned.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // The owner's process id stands between the prefix and the last dash. The clean-up at the
    // start goes by it, so the three folders cover an owner that has gone, one that runs, and a
    // name without an id.
    const fs::path dead = parent / ("zbr-browser-" + std::to_string(gone) + "-k1ll3d");
    const fs::path living = parent / "zbr-browser-1-l1v1ng";
    const fs::path otherShape = parent / "zbr-browser-Ab12Cd";
    for (const fs::path& folder : {dead, living, otherShape}) {
        // The folders are given contents, so removing the dead one has to be recursive, and the
        // kept ones can be checked down to their files.
        fs::create_directories(folder / "Default");
        std::ofstream(folder / "Default" / "Preferences") << "{}";
    }
    auto ours = [&parent] {
        std::vector<fs::path> found;
        // The closing dash belongs to the prefix: without it process 12 would also claim the
        // folders of process 123.
        const std::string prefix = "zbr-browser-" + std::to_string(getpid()) + "-";
        for (const fs::directory_entry& entry : fs::directory_iterator(parent))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    };

    webview::BrowserSettings settings;
    settings.profileParent = parent.string();
    std::string error;
    // The message and exit callbacks do nothing, as this test looks only at the folders on disk.
    std::unique_ptr<webview::Browser> browser = webview::Browser::start(
        settings, [](const std::string&, const Json::Value&, const std::string&) {}, [] {}, &error);
    ASSERT_TRUE(browser) << error;
    EXPECT_FALSE(fs::exists(dead)) << "the profile of a process that has gone stays";
    EXPECT_TRUE(fs::exists(living / "Default" / "Preferences"));
    EXPECT_TRUE(fs::exists(otherShape / "Default" / "Preferences"));
    EXPECT_EQ(ours().size(), 1u) << "the profile is not in the given folder";
    // Destroying the Browser object is what ends the browser and removes its profile; there is no
    // separate call for it here.
    browser.reset();
    EXPECT_TRUE(ours().empty()) << "the profile outlasts its browser";
    // With an error code, remove_all reports a failure instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    std::error_code ignored;
    fs::remove_all(parent, ignored);
}

}  // namespace
