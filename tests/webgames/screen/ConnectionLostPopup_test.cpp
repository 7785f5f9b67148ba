// The connection-lost popup: the "KSNetworkDisconnectPopup" layout whose every
// button reconnects and whose label shows the platform text (or the built-in
// one); the web game hidden while it is open; closing when the connection
// comes back, or on a reconnect tap while online after telling the web games
// to retry, and only once; the retry cool-down after an offline tap.
#include "webgames/screen/ConnectionLostPopup.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/http/KSNetworkManager.h"

#include "support/SysPopupFixtures.h"
#include "support/UITestScene.h"
#include "support/WebGamePageKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zobrin::ConnectionLostPopup;

// Java class that receives the hide and show calls for the web game's view. Answers are registered
// and calls counted under this exact name, so the two uses have to agree.
constexpr const char* kTransitionClass = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";

// A file that can't be opened gives an empty string and no failure here, so a wrong fixture name
// shows up later as an unusable asset. Binary mode keeps the font's image bytes unchanged on every
// platform.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(zbrtest::UITestScene::UIFixturesPath() + "/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Sets the "platformMessageTexts" sheet (null: no sheet).
void SetMessageTexts(const std::vector<std::pair<std::string, std::string>>* rows) {
    // Null and empty rows are different inputs: null leaves the dictionary without the sheet,
    // while an empty list adds a sheet with no records. Each call builds a fresh dictionary, so
    // rows from an earlier call don't linger.
    auto* sheets = engine::Dictionary::create();
    if (rows) {
        auto* sheet = engine::Array::create();
        for (const auto& row : *rows) {
            auto* record = engine::Dictionary::create();
            record->setObject(engine::String::create(row.first), "messageKey");
            record->setObject(engine::String::create(row.second), "messageBody");
            sheet->addObject(record);
        }
        sheets->setObject(sheet, "platformMessageTexts");
    }
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
}

class ConnectionLostPopupTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        // The buttons' positions matter to the tests: Tap(200, 100) hits RetryBtn and Tap(300,
        // 100) hits OkBtn. Moving either one here means changing the taps too.
        zbrtest::Assets extra = zbrtest::ScreenLayout("KSNetworkDisconnectPopup",
                                                      {
                                                          {"ConnectionLostText", "Label", 240, 200, 300, 40},
                                                          {"RetryBtn", "Button", 200, 100},
                                                          {"OkBtn", "Button", 300, 100},
                                                          {"Picture", "Image", 100, 100},
                                                      });
        // The message font, as the layout names it.
        extra.emplace_back("IBMPlexSansSemiBold_70.fnt", FixtureBytes("fonts/TestFont.fnt"));
        // The image keeps its own name while the descriptor takes the layout's, because a bitmap
        // font descriptor refers to its texture by file name.
        extra.emplace_back("TestFont.png", FixtureBytes("fonts/TestFont.png"));
        zbrtest::PackageSysPopupFixtures(folders, {"RetryBtn", "OkBtn"}, extra);
        // Start with no sheet, so a test that sets no texts sees the popup's built-in one.
        SetMessageTexts(nullptr);
        for (const char* method : {"HideTransitionView", "ShowTransitionView"})
            jni::hosttest::registerAnswer(kTransitionClass, method, "()V", jni::Value());
        zbrtest::InstallWebGamePage();
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        zbrtest::Page().setIdentity("BINGO", users ? users->GetUserIdWithPrefix() : std::string());
        popup = new ConnectionLostPopup();  // the test's reference, kept for the checks after it has gone
    }
    // Drops the reference that SetUp's `new` created. The data manager is a singleton, so its
    // sheets are cleared here or they would carry over into the next test.
    void TearDown() override {
        popup->release();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        SysPopupTest::TearDown();
    }
    // Counts matching lines, not occurrences: a line holding the fragment twice adds one. The
    // lines are copied first so that both iterators come from the same vector.
    static size_t Count(const engine::hosttest::LogCapture& lines, const std::string& fragment) {
        std::vector<std::string> all = lines.lines();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
    // Counts from the last clearRecordedCalls(), so a test that expects an exact number clears the
    // record before it acts.
    static size_t TransitionCalls(const std::string& method) {
        return jni::hosttest::recordedCallsTo(kTransitionClass, method).size();
    }
    // Tests run at least one step after this before they check what the popup did.
    static void ConnectionGained() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            zobrin::KSNetworkEvents::NetworkConnectionGain(), false);
    }
    // Shown through the queue, which takes a reference of its own.
    void ShowKept() {
        // Creation leaves one reference and this makes two. The queue gives one up when the popup
        // has closed, and the other keeps the pointer valid for later checks until TearDown
        // releases it.
        popup->retain();
        Show(popup);
    }
    // Signed retry messages that reached the bingo page.
    static size_t RetriesTold() {
        size_t told = 0;
        // The three members must stand next to each other in this order to match. A message with
        // the right text but a bad signature isn't counted.
        for (const webview::ReceivedText& text : zbrtest::PostedToPage()) {
            if (text.signatureValid &&
                text.text.find(
                    R"("event":"post_message","name":"KS_CONNECTION_RETRY","message":"NetworkRetry")") !=
                    std::string::npos)
                ++told;
        }
        return told;
    }
    static constexpr const char* kClosed = "[KSCasinoManager] popup closed";

    ConnectionLostPopup* popup = nullptr;
};

// Also checks that the layout's Picture entry can't be found on the shown popup.
TEST_F(ConnectionLostPopupTest, HidesTheWebGameWhileOpenAndShowsTheMessage) {
    jni::hosttest::clearRecordedCalls();
    ShowKept();
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_EQ(TransitionCalls("HideTransitionView"), 1u);
    EXPECT_EQ(TransitionCalls("ShowTransitionView"), 0u);
    auto* label = popup->GetLayoutObjectByName<zobrin::KSBMFontLabel>("ConnectionLostText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), ConnectionLostPopup::kDefaultText);
    EXPECT_FLOAT_EQ(label->GetScale(), 0.4f);
    EXPECT_EQ(popup->GetLayoutObjectByName("Picture"), nullptr);

    popup->ClosePopup();
    // Closing isn't immediate: the exit tween needs frames, and the web game comes back only when
    // the popup has unloaded.
    Steps(10);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(TransitionCalls("ShowTransitionView"), 1u) << "shown again once unloaded";
}

TEST_F(ConnectionLostPopupTest, TheTextComesFromThePlatformMessagesWhenTheyHaveIt) {
    const std::vector<std::pair<std::string, std::string>> without{{"OtherText", "Something else"}};
    // The wanted key comes second, so a lookup that merely took the first record would fail.
    const std::vector<std::pair<std::string, std::string>> with{{"OtherText", "Something else"},
                                                                {"NetworkDisconnectText", "No network!"}};
    const std::vector<std::pair<std::string, std::string>> empty;
    struct Case {
        const std::vector<std::pair<std::string, std::string>>* rows;
        std::string text;
    } cases[] = {
        {nullptr, ConnectionLostPopup::kDefaultText},
        {&empty, ConnectionLostPopup::kDefaultText},
        {&without, ConnectionLostPopup::kDefaultText},
        {&with, "No network!"},
    };
    // One popup, built in SetUp, answers all four cases. The text must therefore be read from the
    // current game data on each call; a copy kept from construction would fail the last case.
    for (const Case& c : cases) {
        SetMessageTexts(c.rows);
        EXPECT_EQ(popup->GetNetworkDisconnectText(), c.text);
    }
}

TEST_F(ConnectionLostPopupTest, TheConnectionComingBackClosesItWithoutARetry) {
    ShowKept();
    engine::hosttest::LogCapture lines;
    ConnectionGained();
    // One frame is enough to begin closing but not to finish it, so IsClosing() is checked before
    // the remaining frames run.
    Step();
    EXPECT_TRUE(popup->IsClosing());
    Steps(10);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(Count(lines, "KS_CONNECTION_RETRY"), 0u);
    EXPECT_EQ(Count(lines, kClosed), 1u);
}

TEST_F(ConnectionLostPopupTest, AnOfflineTapLeavesItOpenUntilTheConnectionComesBack) {
    ShowKept();
    engine::hosttest::LogCapture lines;
    // Must come before the tap, since the connection state at that moment decides between closing
    // with a retry and merely starting the cool-down.
    jni::hosttest::setNetworkConnected(false);
    Tap(200, 100);
    Steps(5);
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_FALSE(popup->getExitingPopUp());
    EXPECT_TRUE(popup->IsRetryCoolingDown());
    EXPECT_EQ(Count(lines, "KS_CONNECTION_RETRY"), 0u);

    jni::hosttest::setNetworkConnected(true);
    // The notification closes the popup. The earlier offline tap isn't remembered, so no retry
    // follows.
    ConnectionGained();
    Steps(10);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(Count(lines, "KS_CONNECTION_RETRY"), 0u);
}

TEST_F(ConnectionLostPopupTest, TheRetryCoolDownRunsTwoHundredFramesAndStartsAgain) {
    ShowKept();
    jni::hosttest::setNetworkConnected(false);
    popup->NotifyReconnectTapped();
    // The counter drops by one a frame from 200, so 199 frames leave 1. The next frame ends the
    // cool-down and puts the counter back to 200, not 0; a full counter therefore doesn't mean a
    // cool-down is running, and IsRetryCoolingDown() has to be asked.
    Steps(199);
    EXPECT_TRUE(popup->IsRetryCoolingDown());
    EXPECT_EQ(popup->GetRetryFramesLeft(), 1);
    Step();
    EXPECT_FALSE(popup->IsRetryCoolingDown());
    EXPECT_EQ(popup->GetRetryFramesLeft(), 200);
    popup->NotifyReconnectTapped();  // taps in and after the cool-down count alike
    EXPECT_TRUE(popup->IsRetryCoolingDown());
    EXPECT_TRUE(IsOpen(popup));
}

TEST_F(ConnectionLostPopupTest, EveryButtonReconnectsOnceWhileOnlineAndTheRestIsIgnored) {
    for (int x : {200, 300}) {
        // Handed over without an extra retain, unlike ShowKept(), so no member is called on it
        // once the closing frames have run.
        ConnectionLostPopup* shown = new ConnectionLostPopup();
        Show(shown);
        engine::hosttest::LogCapture lines;
        // Messages from the first button's round would otherwise be counted in the second's.
        zbrtest::Page().clearReceived();
        Tap(x, 100);
        EXPECT_EQ(RetriesTold(), 1u) << x;
        EXPECT_TRUE(shown->getExitingPopUp());
        // While it tweens out: another tap, a direct call and the connection coming back.
        shown->NotifyReconnectTapped();
        ConnectionGained();
        Step();
        Tap(x, 100);
        Steps(10);
        EXPECT_FALSE(IsOpen(shown));
        EXPECT_EQ(RetriesTold(), 1u) << "the web games are told once";
        EXPECT_EQ(Count(lines, kClosed), 1u) << "the popup closes once";
    }
}

// The reverse order of the test above: the connection starts the closing and the tap arrives
// during it. ShowKept() matters here because the popup is still used directly after that.
TEST_F(ConnectionLostPopupTest, AfterTheConnectionClosedItATapPostsNothing) {
    ShowKept();
    engine::hosttest::LogCapture lines;
    ConnectionGained();
    Step();
    popup->NotifyReconnectTapped();
    Steps(10);
    EXPECT_EQ(Count(lines, "KS_CONNECTION_RETRY"), 0u);
    EXPECT_EQ(Count(lines, kClosed), 1u);
}

}  // namespace
