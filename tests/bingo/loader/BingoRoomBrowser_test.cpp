// A bingo round end to end in the headless browser: the room opened through
// the machine loader loads the local game server's bingo page, which reads
// its launch address and machine data, checks every text the library posts,
// and plays its own round (loaded, level data, card select, quest data, a
// power-up, round rewards, round end, spin wheel) as messages signed with its
// MD5 library; the saves reach the server. A page under another secret gets
// nothing saved, and an address whose machine data cannot be read is caught.
#include "bingo/loader/BingoMachineLoader.h"

#include "casino/loaders/MachineLoader.h"
#include "game/data/KSLevelManager.h"
#include "game/user/WLUserData.h"
#include "java/JavaSideControl.h"
#include "java/Jni.h"
#include "support/BingoRoomTestKit.h"
#include "support/BrowserPageKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvb::BingoMachineLoader;
using whitelabel::MachineLoader;
using zbrtest::Page;

constexpr const char* kStats = "User.saveStatsInfo";
constexpr const char* kRewards = "User.saveBingoRewardsV1";
constexpr const char* kSpin = "User.saveSpinWheelRewards";

class BingoRoomBrowserThreads : public zbrtest::BingoRoomOpenTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        ASSERT_TRUE(zbrtest::UseBrowserPage(server));
        // The address the served configuration gives: the server's bingo page.
        SetUpRoom(server.BaseURL() + "/webgames/bingo/index.html?machineName=");
    }
    void TearDown() override {
        TearDownRoom();
        zbrtest::UseStandInPageAgain();
        BingoRoomTest::TearDown();
    }

    // The page's own step, signed under the room's machine name as the room
    // signs (it checks the library's texts under its launch's "BINGO").
    std::string Play(const std::string& step) {
        std::string text;
        AsRoomPage("Harbour Arcade", [&] { text = Page().playStep(step); });
        return text;
    }
};

TEST_F(BingoRoomBrowserThreads, ThePagesRoundIsTakenInAndSavedOnTheServer) {
    ASSERT_NE(Open(), nullptr);
    const webview::LaunchCheck launch = Page().launch();
    EXPECT_EQ(launch.url.rfind(server.BaseURL() + "/webgames/bingo/index.html?machineName=BINGO&", 0), 0u)
        << launch.url;
    EXPECT_TRUE(zbrtest::LaunchRead(launch));
    EXPECT_EQ(zbrtest::ParseJsonText(launch.machineData)["machine_identifier"].asString(), "LVB_HA");

    Page().reportLoaded();
    EXPECT_NE(Play("loaded"), "");
    EXPECT_TRUE(delegate->getMachineLoaded());
    Page().clearReceived();
    EXPECT_NE(Play("levelData"), "");
    std::vector<webview::ReceivedText> bingoData;
    for (const webview::ReceivedText& text : Page().received())
        if (text.event == "set_bingo_data") bingoData.push_back(text);
    ASSERT_EQ(bingoData.size(), 1u);
    EXPECT_TRUE(zbrtest::SignedAndFresh(bingoData));

    EXPECT_NE(Play("cardSelect"), "");
    EXPECT_EQ(record->GetSecondaryCurrency(), 80);
    Deliver();
    EXPECT_EQ(KeptSaves(kStats), 1u);
    EXPECT_NE(Play("questData"), "");
    ASSERT_NE(dynamic_cast<BingoMachineLoader*>(MachineLoader::getInstance()->GetCurrentLoader())
                  ->GetRoundQuestAction(),
              nullptr);
    hud->SetPowerupsCountInHUD(2);
    EXPECT_NE(Play("powerUp"), "");
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 1);
    EXPECT_NE(Play("roundRewards"), "");
    Deliver();
    EXPECT_EQ(KeptSaves(kRewards), 1u);
    EXPECT_EQ(SentBodies(kRewards).size(), 1u);
    EXPECT_NE(Play("roundEnd"), "");
    EXPECT_NE(Play("spinWheel"), "");
    Deliver();
    EXPECT_EQ(KeptSaves(kSpin), 1u);

    // Every text the library posted was signed as the page checks it, and
    // every script the library sent ran without an error.
    EXPECT_TRUE(zbrtest::SignedAndFresh(Page().received()));
    EXPECT_TRUE(zbrtest::ScriptFailures().empty()) << ::testing::PrintToString(zbrtest::ScriptFailures());
}

TEST_F(BingoRoomBrowserThreads, APageSigningUnderAnotherSecretGetsNothingSaved) {
    ASSERT_NE(Open(), nullptr);
    std::string error;
    webview::evaluateInPage("ZBRPage.setSecret('not the secret the library has')", &error);
    ASSERT_EQ(error, "");
    Play("loaded");
    EXPECT_FALSE(delegate->getMachineLoaded()) << "the intake refuses the page's signature";
    Play("cardSelect");
    Deliver();
    EXPECT_EQ(KeptSaves(kStats), 0u);
    EXPECT_EQ(record->GetSecondaryCurrency(), 100);
    // Nor can the page check what the library signs.
    Page().clearReceived();
    fennics::FennicManager::PostVolumeUpdateToKSMachines(true, true, Page().launch().userId, "BINGO");
    EXPECT_FALSE(zbrtest::SignedAndFresh(Page().received()));
}

TEST_F(BingoRoomBrowserThreads, AnAddressWhoseMachineDataCannotBeReadIsCaught) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(zbrtest::LaunchRead(Page().launch()));
    // The same address with its machine data cut short: no JSON object is left.
    std::string address = Page().launch().url;
    const size_t data = address.find("&machineData=");
    ASSERT_NE(data, std::string::npos);
    address.replace(data + 13, address.find('&', data + 13) - data - 13, "eyJtYWNo");
    jni::Env* env = jni::getEnv();
    jni::jobject cls = env->NewStringUTF("com.zobrin.zbrjavalib.ChromeWebGameView");
    jni::jobject url = env->NewStringUTF(address.c_str());
    jni::MethodInfo info;
    ASSERT_TRUE(jni::getStaticMethodInfo(info, webview::kJavaClass, "CreateView",
                                         "(Ljava/lang/String;Ljava/lang/String;IIZIZZIZ)V"));
    info.env->CallStaticVoidMethodA(
        info.classID, info.methodID,
        {jni::jvalue(cls), jni::jvalue(url), jni::jvalue(960), jni::jvalue(540), jni::jvalue(true),
         jni::jvalue(0), jni::jvalue(false), jni::jvalue(false), jni::jvalue(0), jni::jvalue(false)});
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(url);
    env->DeleteLocalRef(info.classID);
    const webview::LaunchCheck launch = Page().launch();
    EXPECT_EQ(launch.machineData, "{\"mach");
    EXPECT_FALSE(zbrtest::LaunchRead(launch));
}

}  // namespace
