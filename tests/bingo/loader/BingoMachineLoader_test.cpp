// The bingo room's loader: the launch through the machine loader (URL and
// room data as the page reads them), the room data's cases, rooms the
// catalogue lacks, the hidden pre-load, showing and unloading, the reload
// after a Facebook sync, the game's events (connection loss, out-of-currency
// offers, tutorials and the rest of the table, each event signed by the page
// and handed on to the product) and the bingo data the page checks.
#include "bingo/loader/BingoMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlacementManager.h"
#include "quests/KSBingoAction.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/WebGameTestKit.h"
#include "support/WebViewTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lvb::BingoMachineLoader;
using whitelabel::MachineLoader;
using zbrtest::Page;

time_t g_now = 0;
time_t FakeNow() {
    return g_now;
}

engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

Json::Value ParseJson(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    Json::parseFromStream(builder, in, &root, &errors);
    return root;
}

std::string Query(const std::string& url, const std::string& name) {
    const std::string key = "&" + name + "=";
    size_t at = url.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    const size_t end = url.find('&', at);
    return url.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

const char* kRooms = R"({"BingoMachineConfig":{"machines":[
    {"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade","machine_type":"1","machine_jsGameType":"3",
     "machine_useNativeAndroidWebView":"1","machine_loadingScreenFolder":"HA_Loading",
     "machine_commonFolder":"BingoCommon","machine_machineAssetFolder":"HA_Room",
     "machine_assetURL":"https://assets.test/bingo/","machine_configPath":"config/LVB_HA.json",
     "machineLoadingBG":"HA_LoadingBG","analyticsName":"harbour_arcade"},
    {"machine_identifier":"LVB_TL","machine_name":"Tutorial Hall","machine_type":"1","machine_jsGameType":"6",
     "machine_loadingScreenFolder":"TL_Loading","machine_configPath":"config/LVB_TL.json",
     "analyticsName":"tutorial_hall"},
    {"machine_identifier":"LVB_PL","machine_name":"Plain","machine_jsGameType":"6"}]}})";

// The journaling casino with the energy the product's interface would give.
class EnergyCasino : public zbrtest::JournalingCasino {
public:
    int64_t GetSecondaryCurrency() override { return energy; }
    int64_t energy = 0;
};

// Records the HUD buttons pressed for it instead of running their flows, and
// leaves the room's back button to the loader's own way out.
class ButtonDelegate : public zbrtest::RecordingDelegate {
public:
    void HandleHudButtons(const std::string& name) override { pressed.push_back(name); }
    bool OnBackButtonClickFromMachine() override { return false; }
    std::vector<std::string> pressed;
};

class BingoMachineLoaderTest : public zbrtest::WebViewTest {
protected:
    zbrtest::RecordingDelegate* CreateDelegate() override { return new ButtonDelegate(); }
    std::vector<std::string>& Pressed() { return static_cast<ButtonDelegate*>(delegate)->pressed; }
    void SetUp() override {
        WebViewTest::SetUp();
        kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
        manager->SetCasinoInterface(&journaling);
        manager->setIsWebGameUnloaded(false);
        kestova::KSGame::GetUserDataManager()->SetServerTime(4200000000LL + ++s_run * 100000);
        data()->setMachineData(Parse(kRooms));
        data()->setGameConfig(Parse(R"({"BingoHtmlBaseUrl":"https://bingo.test/index.html?machineName="})"));
        data()->setGameData(Parse(R"({
            "customDaubs":[{"id":"custom_daub_1","FrameNo":"7"},{"id":"custom_daub_2","FrameNo":"9"}],
            "customDaubColors":[{"id":"custom_daubColor_2","hexColor":"FF8800"}],
            "powerups":[{"id":"pu_double","analyticsID":"double_daub"}]})"));
        record->SetUserDataVariables(Parse(R"({"bingoStats":{"first_played":"0"},
            "activeDaubSymbol":{"daubIcon":"custom_daub_1","daubColor":"custom_daubColor_2"},
            "powerUps":{"pu_double":"3"}})"));
        record->AddCoins(1500 - record->GetPrimaryCurrency());
        delegate->setCasinoNameShort("lorvane");
        delegate->setActiveScreenName("main_lobby");
        hub->setStatusMusic(true);
        hub->setStatusEffects(true);
        hub->setStatusVoiceCallout(false);
        zbrtest::ClearAnalyticsRecords();
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "FourCardTutorial");
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
        g_now = 1900000000 + s_run * 1000;
        zobrin::ZBRClock::SetSource(&FakeNow);
    }
    void TearDown() override {
        MachineLoader* loader = MachineLoader::getInstance();
        if (auto* bingo = dynamic_cast<BingoMachineLoader*>(loader->GetCurrentLoader()))
            if (bingo->GetScreen() && !bingo->GetScreen()->getContentUnloaded())
                bingo->GetScreen()->UnloadContent();
        loader->ResetMachine();
        for (fennics::FennicBaseScreen* screen : m_screens) {
            if (!screen->getContentUnloaded()) screen->UnloadContent();
            screen->release();
        }
        // Fire and forget any timer left behind.
        g_now += 10 * 365 * 24 * 3600;
        zobrin::ZBRTimer::UpdateTimer();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        loader->ResetMachine();
        zobrin::ZBRClock::SetSource(nullptr);
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(false);
        kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(nullptr);
        jni::hosttest::setNetworkConnected(true);
        kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
        sales->setActiveSaleTag("");
        sales->SetTaggedSale("ooc_sale", nullptr);
        sales->setIsOOCMoment(false);
        sales->setIsLOCMoment(false);
        data()->setMachineData(nullptr);
        data()->setGameConfig(nullptr);
        data()->setGameData(nullptr);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        WebViewTest::TearDown();
    }
    static kestova::KSGameDataManager* data() { return kestova::KSGameDataManager::GetInstance(); }

    // The room opened as an icon tap does. Never shown, its screen is held by
    // no stack: the fixture releases it.
    BingoMachineLoader* Open(const std::string& id = "LVB_HA") {
        MachineLoader* loader = MachineLoader::getInstance();
        loader->LoadMachine(kestova::KSMachineCategoryBingo, id, true, false, "lobby_icon");
        auto* bingo = dynamic_cast<BingoMachineLoader*>(loader->GetCurrentLoader());
        if (bingo && bingo->GetScreen()) m_screens.push_back(bingo->GetScreen());
        return bingo;
    }
    // The page sends the object signed; the screen checks it and hands it on.
    // The host screen checks the page's messages under the room's machine
    // name, while the page is sent texts signed under "BINGO", the machine
    // name of its launch URL: the page signs under the one and checks under
    // the other.
    // A gap moves the page's stamp on (the machine loader drops repeated
    // out-of-currency events within two seconds).
    void PageSends(const std::string& json, int64_t gap = 0) {
        Page().setIdentity("Harbour Arcade", kUserId);
        if (gap > 0)
            Page().sendSignedWithStamp(json, Page().nextTimeStamp() + gap);
        else
            Page().sendSigned(json);
        Page().setIdentity("BINGO", kUserId);
        Page().flush();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    }
    // One machine_result event with the items given.
    void PageSendsItems(const std::string& items) {
        PageSends(R"({"event":"machine_result","param":[)" + items + "]}");
    }
    // The machine key a text sent to the page is signed under, as the page
    // computes it: "BINGO", the room's machine name, or empty for neither.
    static std::string SigningKey(const std::string& text) {
        const std::string marker = ",\"hashValue\":\"";
        const size_t at = text.find(marker);
        if (at == std::string::npos) return "";
        const size_t end = text.find('"', at + marker.size());
        const std::string hash = text.substr(at + marker.size(), end - at - marker.size());
        const std::string rest = text.substr(0, at) + text.substr(end + 1);
        for (const char* key : {"BINGO", "Harbour Arcade"})
            if (Page().sign(std::string(key) + "|" + rest) == hash) return key;
        return "";
    }
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        taken.swap(journaling.journal);
        return taken;
    }
    // The post messages the page received since the last call, as "name message".
    std::vector<std::string> TakePostMessages() {
        std::vector<std::string> posts;
        for (const webview::ReceivedText& text : Page().received()) {
            if (text.event != "post_message") continue;
            EXPECT_FALSE(SigningKey(text.text).empty()) << text.text;
            const Json::Value message = ParseJson(text.text);
            posts.push_back(message["name"].asString() + " " + message["message"].asString());
        }
        Page().clearReceived();
        return posts;
    }
    static std::vector<std::string> AnalyticsNamed(const std::string& prefix) {
        std::vector<std::string> names;
        for (const std::string& name : zbrtest::AnalyticsEventNames())
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }

    EnergyCasino journaling;
    std::vector<fennics::FennicBaseScreen*> m_screens;
    static int s_run;
};

int BingoMachineLoaderTest::s_run = 0;

// ---- Launch --------------------------------------------------------------------------------

TEST_F(BingoMachineLoaderTest, ARoomOpensThroughTheMachineLoaderWithItsURLAndRoomData) {
    BingoMachineLoader* bingo = Open();
    ASSERT_NE(bingo, nullptr);
    ASSERT_TRUE(bingo->HasMachineScreen());
    EXPECT_EQ(delegate->getActiveScreenName(), "LVB_HA");
    EXPECT_EQ(delegate->getActiveMachine()->machine_identifier, "LVB_HA");
    EXPECT_EQ(delegate->getCurrentMachineType(), whitelabel::kMachineTypeBingo);

    const fennics::FNMachineParams& params = bingo->GetScreen()->GetMachineParams();
    EXPECT_EQ(params.machineId, "harbour_arcade");
    EXPECT_EQ(params.machineName, "Harbour Arcade");
    EXPECT_EQ(params.machineType, 1);
    EXPECT_EQ(params.webGameType, 6);
    EXPECT_EQ(params.viewOption, 2);
    EXPECT_EQ(params.casinoName, "lorvane");
    EXPECT_TRUE(params.volumeOn);
    EXPECT_TRUE(params.useNativeAndroidWebView);
    ASSERT_NE(params.betList, nullptr);
    EXPECT_EQ(params.betList->count(), 0u);
    EXPECT_EQ(bingo->GetScreen()->GetGameFolder(), "FENNICS");
    EXPECT_EQ(bingo->GetScreen()->GetGameType(), fennics::kGameTypePoker);

    // The view the page was created in, and what the page reads of its URL.
    const webview::LaunchCheck launch = Page().launch();
    EXPECT_EQ(launch.url, params.launchUrl);
    EXPECT_EQ(launch.url.rfind("https://bingo.test/index.html?machineName=BINGO&coins=1500&userID=ZB_7&", 0),
              0u);
    EXPECT_TRUE(launch.signatureValid);
    ASSERT_TRUE(launch.machineDataIsObject);
    const Json::Value machineData = ParseJson(launch.machineData);
    EXPECT_EQ(machineData["machine_identifier"], "LVB_HA");
    EXPECT_EQ(machineData["machineLoadingBG"], "HA_LoadingBG");
    EXPECT_EQ(machineData["bingoConfigServerPath"], "config/LVB_HA.json");
    EXPECT_EQ(machineData["assetURL"], "https://assets.test/bingo/");
    EXPECT_EQ(machineData["machineFolder"], "HA_Room");
    EXPECT_EQ(machineData["commonFolder"], "BingoCommon");
    EXPECT_EQ(machineData["loadingAssetFolder"], "HA_Loading");
    EXPECT_EQ(machineData["primaryCurrency"], "energy");
    EXPECT_EQ(machineData["profile"]["firstName"], "Guest");
    EXPECT_DOUBLE_EQ(machineData["profile"]["coins"].asDouble(), 1500.0);
    EXPECT_EQ(Query(launch.url, "casino"), "BINGO");
    EXPECT_EQ(Query(launch.url, "loadingAssetFolder"), "HA_Loading");

    EXPECT_EQ(AnalyticsNamed("player_action|session_start|"),
              (std::vector<std::string>{"player_action|session_start|main_lobby"}));
    EXPECT_EQ(hud->getCartButtonController()->getInitiatingScreen(),
              "LVB_HA");  // the machine loader's last word
}

TEST_F(BingoMachineLoaderTest, RoomDataFollowsTheTutorialTheBackgroundAndTheSoundSwitches) {
    struct Case {
        const char* what;
        bool tutorialRunning, inBackground, tutorialRoom;
        const char* room;  // the machine_identifier the page is sent
        const char* volume;
        bool nativeHud;
    } cases[] = {
        {"a room", false, false, false, "LVB_HA", R"({"music":1,"effect":1,"vo":0})", true},
        {"pre-loaded: silent", false, true, false, "LVB_HA", R"({"music":0,"effect":0,"vo":0})", true},
        {"a tutorial running", true, false, false, "LVB_TL", R"({"music":1,"effect":1,"vo":0})", false},
        {"the tutorial room asked for", false, false, true, "LVB_TL", R"({"music":1,"effect":1,"vo":0})",
         false},
    };
    delegate->setNeedsNativeHUDInAndroid(true);
    for (const Case& c : cases) {
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(c.tutorialRunning);
        fennics::FNMachineParams params =
            BingoMachineLoader::GenerateRoomData("LVB_HA", c.inBackground, c.tutorialRoom);
        ASSERT_NE(params.betList, nullptr) << c.what;
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(params.betList->retainCount(), 1u) << c.what << ": the caller's one reference";
        params.betList->release();
        zbrtest::WebViewLoad load;
        load.launchURL = params.launchUrl;
        load.Run();
        const webview::LaunchCheck launch = Page().launch();
        EXPECT_TRUE(launch.signatureValid) << c.what;
        EXPECT_EQ(ParseJson(launch.machineData)["machine_identifier"].asString(), c.room) << c.what;
        EXPECT_EQ(ParseJson(launch.machineData).isMember("isTutorialEnabled"), c.tutorialRunning) << c.what;
        const std::string volume = Query(launch.url, "volume");
        EXPECT_EQ(params.needsNativeHud, c.nativeHud) << c.what;
        std::string decoded;
        {
            static const std::string alphabet =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            int bits = 0;
            unsigned value = 0;
            for (char ch : volume) {
                const size_t at = alphabet.find(ch);
                if (at == std::string::npos) break;
                value = (value << 6) | static_cast<unsigned>(at);
                bits += 6;
                if (bits >= 8) {
                    bits -= 8;
                    decoded += static_cast<char>((value >> bits) & 0xFF);
                }
            }
        }
        EXPECT_EQ(decoded, c.volume) << c.what;
    }
}

TEST_F(BingoMachineLoaderTest, AFacebookPlayersFirstNameReachesThePageAsOneTextWhateverItHolds) {
    constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
    const std::string name = R"(Jo "Jr", \ Smith","cheat":1,"x":")";
    jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(true));
    jni::hosttest::registerAnswer(kFacebookClass, "GetFirstName", "()Ljava/lang/String;", jni::Value(name));
    fennics::FNMachineParams params = BingoMachineLoader::GenerateRoomData("LVB_HA", false, false);
    engine::safeRelease(params.betList);
    jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(false));
    zbrtest::WebViewLoad load;
    load.launchURL = params.launchUrl;
    load.Run();
    const webview::LaunchCheck launch = Page().launch();
    ASSERT_TRUE(launch.machineDataIsObject) << launch.machineData;
    const Json::Value profile = ParseJson(launch.machineData)["profile"];
    EXPECT_EQ(profile["firstName"].asString(), name);
    EXPECT_EQ(profile["cheat"].asInt(), 0);
    EXPECT_EQ(profile.size(), 5u);
    EXPECT_TRUE(launch.signatureValid);
}

TEST_F(BingoMachineLoaderTest, WithATutorialRunningTheTutorialRoomOpensButTheRoomAskedForIsAnswered) {
    kestova::KSGame::GetTutorialManager()->setTutorialInProgress(true);
    BingoMachineLoader* bingo = Open("LVB_HA");
    ASSERT_TRUE(bingo && bingo->HasMachineScreen());
    EXPECT_EQ(delegate->getActiveScreenName(), "LVB_HA");
    EXPECT_EQ(bingo->GetMachineId(), "LVB_HA");
    EXPECT_EQ(ParseJson(Page().launch().machineData)["machine_identifier"], "LVB_TL");
    EXPECT_FALSE(bingo->GetScreen()->GetMachineParams().needsNativeHud);
}

TEST_F(BingoMachineLoaderTest, ARoomTheCatalogueLacksLaunchesNothing) {
    const int creates = webview::viewState().creates;
    BingoMachineLoader* bingo = Open("LVB_NOWHERE");
    ASSERT_NE(bingo, nullptr);
    EXPECT_FALSE(bingo->HasMachineScreen());
    EXPECT_EQ(webview::viewState().creates, creates);
    EXPECT_EQ(delegate->getActiveScreenName(), "");
    const auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, BingoMachineLoader::kRoomNotFoundTag);
    // Nothing to show, nothing to unload; the events still reach the product.
    MachineLoader::getInstance()->ShowMachineView();
    MachineLoader::getInstance()->UnloadMachine();
    MachineLoader::getInstance()->HandleMachineEvent(Parse(R"({"event":"machine_result","param":[
        {"category":"bingoCardStatus","subCategory":"badBingo","machine_identifier":"LVB_NOWHERE"}]})"));
    EXPECT_EQ(TakeJournal().back(), "kvhtml machine_result");
}

TEST_F(BingoMachineLoaderTest, APreLoadedRoomLoadsSilentInTheBackgroundAndKeepsNothing) {
    const int live = BingoMachineLoader::GetLiveCount();
    MachineLoader::getInstance()->PreLoadMachine(kestova::KSMachineCategoryBingo, "LVB_HA");
    const std::string url = webview::viewState().backgroundURL;
    EXPECT_EQ(url.rfind("https://bingo.test/index.html?machineName=BINGO&", 0), 0u) << url;
    EXPECT_EQ(Query(url, "volume"), "eyJtdXNpYyI6MCwiZWZmZWN0IjowLCJ2byI6MH0=");
    EXPECT_EQ(BingoMachineLoader::GetLiveCount(), live);
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);

    // The room's page reporting it loaded takes the hidden page down.
    Open();
    PageSends(R"({"event":"machine_loaded"})");
    EXPECT_EQ(webview::viewState().backgroundURL, "");

    // A room the catalogue lacks loads nothing.
    MachineLoader::getInstance()->PreLoadMachine(kestova::KSMachineCategoryBingo, "LVB_NOWHERE");
    EXPECT_EQ(webview::viewState().backgroundURL, "");
}

TEST_F(BingoMachineLoaderTest, ShowingAdvancesATutorialAndUnloadingHappensOnce) {
    BingoMachineLoader* bingo = Open();
    ASSERT_TRUE(bingo && bingo->HasMachineScreen());
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    zbrtest::InstallPlainTutorials(4);
    tutorials->StartTutorial(false, false, 0, nullptr);
    const int page = tutorials->getCurrentPage();
    bingo->ShowWebView();
    m_screens.clear();  // the loading screen has it now
    // The loader's page, then the machine launch's own for the "Machine" screen.
    EXPECT_EQ(tutorials->getCurrentPage(), page + 2);
    EXPECT_EQ(tutorials->getLastScreen(), "Machine");
    EXPECT_TRUE(webview::viewState().exists);

    fennics::FennicBaseScreen* screen = bingo->GetScreen();
    bingo->UnloadMachine();
    EXPECT_TRUE(screen->getContentUnloaded());
    EXPECT_FALSE(webview::viewState().exists);
    const int creates = webview::viewState().creates;
    bingo->UnloadMachine();  // a second unload does nothing
    EXPECT_EQ(webview::viewState().creates, creates);

    // Through the machine loader the loader goes once its room unloaded.
    const int live = BingoMachineLoader::GetLiveCount();
    MachineLoader::getInstance()->UnloadMachine();
    EXPECT_EQ(BingoMachineLoader::GetLiveCount(), live - 1);
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);
}

TEST_F(BingoMachineLoaderTest, AFacebookSyncUnloadsTheRoomAndReopensItTwoAndAHalfSecondsLater) {
    BingoMachineLoader* bingo = Open();
    ASSERT_TRUE(bingo && bingo->HasMachineScreen());
    kestova::KSMachineManager::GetInstance()->setCurrentMachineVO(delegate->getActiveMachine());
    fennics::FennicBaseScreen* first = bingo->GetScreen();
    const int live = BingoMachineLoader::GetLiveCount();

    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(BingoMachineLoader::kFBSyncWithoutReload);
    center->ProcessFiredNotifications();
    EXPECT_TRUE(first->getContentUnloaded());
    EXPECT_EQ(BingoMachineLoader::GetLiveCount(), live - 1) << "the unload released the loader";
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);

    // Trunc(now + 2.5): two whole seconds.
    g_now += 1;
    zobrin::ZBRTimer::UpdateTimer();
    center->ProcessFiredNotifications();
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), nullptr);
    g_now += 1;
    zobrin::ZBRTimer::UpdateTimer();
    center->ProcessFiredNotifications();
    auto* reopened = dynamic_cast<BingoMachineLoader*>(MachineLoader::getInstance()->GetCurrentLoader());
    ASSERT_NE(reopened, nullptr);
    // Reopened as a tap opens it, shown: the loading screen holds its screen.
    ASSERT_TRUE(reopened->HasMachineScreen());
    EXPECT_EQ(reopened->GetMachineId(), "LVB_HA");
    EXPECT_TRUE(webview::viewState().exists);

    // A room left by the back button no longer reloads on a sync.
    PageSendsItems(R"({"category":"back_button_clicked","machine_identifier":"LVB_HA"})");
    center->postNotification(BingoMachineLoader::kFBSyncWithoutReload);
    center->ProcessFiredNotifications();
    EXPECT_EQ(MachineLoader::getInstance()->GetCurrentLoader(), reopened);
}

// ---- Events --------------------------------------------------------------------------------

TEST_F(BingoMachineLoaderTest, EveryEventSignedByThePageReachesTheProductAfterTheLoadersShare) {
    Open();
    TakeJournal();
    for (const char* name : {"enable_hud", "exit_machine_now", "machine_loaded", "send_bingo_data_to_content",
                             "some_other_event"}) {
        PageSends(std::string(R"({"event":")") + name + "\"}");
        const std::vector<std::string> journal = TakeJournal();
        ASSERT_FALSE(journal.empty()) << name;
        EXPECT_EQ(journal.back(), std::string("kvhtml ") + name);
    }
    // A mis-signed or replayed message is not handed on.
    Page().setIdentity("Harbour Arcade", kUserId);
    Page().sendMisSigned(R"({"event":"machine_loaded"})");
    Page().sendReplay();
    Page().setIdentity("BINGO", kUserId);
    Page().flush();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    const std::vector<std::string> journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kvhtml machine_loaded"), 0);
}

TEST_F(BingoMachineLoaderTest, TheEventNamesTableMatchesByContainmentAndExitByEquality) {
    struct Case {
        const char* event;
        std::vector<std::string> posts;
        bool leftRoom;   // the back button reached the delegate
        int hudEnables;  // the host screen's, the machine loader's and the bingo loader's
    } cases[] = {
        {"enable_hud", {}, false, 3},
        {"x_enable_hud_y", {}, false, 3},
        {"disable_hud", {}, false, 0},
        {"exit_machine", {}, true, 0},
        {"exit_machine_later", {}, false, 0},
        {"send_bingo_data_to_content", {"PURCHASE_SUCESS_DATA result updated"}, false, 0},
    };
    Open();
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    auto* journalHud = new zbrtest::JournalingHud(&journaling.journal);
    manager->setHUD(journalHud);
    for (const Case& c : cases) {
        Pressed().clear();
        TakePostMessages();
        journaling.journal.clear();
        PageSends(std::string(R"({"event":")") + c.event + "\"}");
        EXPECT_EQ(TakePostMessages(), c.posts) << c.event;
        EXPECT_EQ(Pressed(), c.leftRoom ? std::vector<std::string>{"BackButton"} : std::vector<std::string>{})
            << c.event;
        if (c.leftRoom) {
            EXPECT_EQ(delegate->getActiveScreenName(), "BingoMachine");
        }
        EXPECT_EQ(std::count(journaling.journal.begin(), journaling.journal.end(), "enable"), c.hudEnables)
            << c.event;
    }
    manager->setHUD(hud);
    journalHud->release();
}

TEST_F(BingoMachineLoaderTest, ConnectionLossRetriesThenReportsTheLossFromTheFourthUntilAGainOrALoad) {
    Open();
    const std::string lost = R"({"category":"SMART_FOX_CONNECTION_LOST"})";
    const std::string retry = "KS_CONNECTION_RETRY NetworkRetry";
    const std::string gone = "KS_CONNECTION_LOST NetworkLost";
    struct Step {
        const char* what;
        std::string items;
        bool online;
        std::vector<std::string> posts;
        size_t popups;
    } steps[] = {
        {"first", lost, true, {retry}, 0},
        {"second and third in one message", lost + "," + lost, true, {retry, retry}, 0},
        {"fourth", lost, true, {retry, gone}, 1},
        {"fifth", lost, true, {retry, gone}, 2},
        {"offline: nothing", lost, false, {}, 2},
        {"gain resets", R"({"category":"SMART_FOX_CONNECTION_GAIN"})", true, {}, 2},
        {"first again", lost + "," + lost + "," + lost, true, {retry, retry, retry}, 2},
    };
    TakePostMessages();
    for (const Step& s : steps) {
        jni::hosttest::setNetworkConnected(s.online);
        PageSendsItems(s.items);
        EXPECT_EQ(TakePostMessages(), s.posts) << s.what;
        EXPECT_EQ(std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(),
                             "ConnectionLostPopupNoReload"),
                  static_cast<long>(s.popups))
            << s.what;
    }
    // A loaded report resets the count as a gain does.
    PageSends(R"({"event":"machine_loaded"})");
    PageSendsItems(lost);
    EXPECT_EQ(TakePostMessages(), (std::vector<std::string>{retry}));
}

TEST_F(BingoMachineLoaderTest, OutOfCurrencyOffersTheSaleTheCartOrTheCasinoAndTracksTheMoment) {
    struct Case {
        const char* what;
        const char* param;
        bool sale;
        bool oocMoment, locMoment;
        int64_t energy;
        std::vector<std::string> offers;
        std::vector<std::string> casinoCalls;  // besides "kvhtml out_of_currency"
        const char* moment;
    } cases[] = {
        {"energy at buy-back with a sale",
         R"({"currency":"energy","type":"buy_back","value":"5"})",
         true,
         false,
         false,
         0,
         {"sale ooc_sale harbour_arcade 0"},
         {},
         "ooe"},
        {"energy at buy-back without one",
         R"({"currency":"energy","type":"buy_back_card","value":"5"})",
         false,
         false,
         false,
         3,
         {"cart energy harbour_arcade 0"},
         {},
         "loe"},
        {"energy elsewhere: the casino",
         R"({"currency":"energy","type":"card_select","value":"40"})",
         true,
         false,
         false,
         3,
         {},
         {"sink card_select 40 LVB_HA ", "ooc 40 1 1"},
         "loe"},
        {"energy in an out-of-currency moment",
         R"({"currency":"energy","type":"other","value":"1"})",
         false,
         true,
         true,
         3,
         {},
         {"ooc 1 1 1"},
         "ooe"},
        {"energy in a low moment",
         R"({"currency":"energy","type":"other","value":"1"})",
         false,
         false,
         true,
         0,
         {},
         {"ooc 1 1 1"},
         "loe"},
        {"coins with a sale: the sale",
         R"({"currency":"coins","type":"other"})",
         true,
         false,
         false,
         3,
         {"sale ooc_sale harbour_arcade 0"},
         {},
         "ooc"},
        {"coins",
         R"({"currency":"coins","type":"other"})",
         false,
         false,
         false,
         3,
         {"cart coin harbour_arcade 0"},
         {},
         "ooc"},
        {"power-ups",
         R"({"currency":"powerups"})",
         false,
         false,
         false,
         3,
         {"cart powerup harbour_arcade 0"},
         {},
         "ooc"},
        {"another currency", R"({"currency":"gems"})", false, false, false, 3, {}, {}, "ooc"},
    };
    Open();
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    for (const Case& c : cases) {
        auto* sale = new kestova::KSSalesVO();
        sale->setTag("ooc_sale");
        sale->setIsAvailable(true);
        sale->setIsActive(true);
        sales->SetTaggedSale("ooc_sale", sale);
        sales->setActiveSaleTag(c.sale ? "ooc_sale" : "");
        ASSERT_EQ(sales->GetActiveSale() != nullptr, c.sale) << c.what;
        sales->setIsOOCMoment(c.oocMoment);
        sales->setIsLOCMoment(c.locMoment);
        journaling.energy = c.energy;
        sales->ClearOffersAsked();
        zbrtest::ClearAnalyticsRecords();
        TakeJournal();
        PageSends(std::string(R"({"event":"out_of_currency","param":)") + c.param + "}", 10);
        EXPECT_EQ(sales->GetOffersAsked(), c.offers) << c.what;
        std::vector<std::string> calls = TakeJournal();
        ASSERT_FALSE(calls.empty()) << c.what;
        EXPECT_EQ(calls.back(), "kvhtml out_of_currency") << c.what;
        calls.pop_back();
        // The machine loader's own share goes first; only the bingo loader's calls are compared.
        std::vector<std::string> mine;
        for (const std::string& call : calls)
            if (call.rfind("sink", 0) == 0 || call.rfind("ooc", 0) == 0) mine.push_back(call);
        EXPECT_EQ(mine, c.casinoCalls) << c.what;
        const std::vector<Json::Value> moments = zbrtest::AnalyticsRecordsNamed(c.moment);
        EXPECT_FALSE(moments.empty()) << c.what;
    }
}

TEST_F(BingoMachineLoaderTest, TutorialsShowTheFourCardTutorialOnceAndKeepSettingsClosed) {
    struct Step {
        const char* what;
        std::string items;
        bool tutorial;
        std::vector<std::string> posts;
        std::vector<std::string> popups;
    } steps[] = {
        {"two cards", R"({"category":"buyIn","subCategory":"2"})", false, {}, {}},
        {"four cards",
         R"({"category":"buyIn","subCategory":"4"})",
         false,
         {"Show_Four_Card_Tutorial Show_Four_Card_Tutorial"},
         {}},
        {"four cards again", R"({"category":"buyIn","subCategory":"4"})", false, {}, {}},
        {"settings in a tutorial", R"({"category":"settings_button_clicked"})", true, {}, {}},
        {"settings", R"({"category":"settings_button_clicked"})", false, {}, {"SettingsPopUp"}},
    };
    Open();
    TakePostMessages();
    for (const Step& s : steps) {
        kestova::KSGame::GetTutorialManager()->setTutorialInProgress(s.tutorial);
        delegate->popupsAsked.clear();
        PageSendsItems(s.items);
        EXPECT_EQ(TakePostMessages(), s.posts) << s.what;
        EXPECT_EQ(delegate->popupsAsked, s.popups) << s.what;
    }
    EXPECT_FALSE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("FourCardTutorial", true));

    // The home button during a tutorial is reported as the tutorial's.
    zbrtest::InstallPlainTutorials(5);
    kestova::KSGame::GetTutorialManager()->StartTutorial(false, false, 0, nullptr);
    zbrtest::ClearAnalyticsRecords();
    PageSendsItems(R"({"category":"back_button_clicked","machine_identifier":"LVB_HA"})");
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_FALSE(gui.empty());
    EXPECT_EQ(gui[0].rfind("gui|tutorial_gameplay|continue|home_button|", 0), 0u) << gui[0];
    EXPECT_NE(std::find(delegate->screensAsked.begin(), delegate->screensAsked.end(), "main_lobby"),
              delegate->screensAsked.end());
}

TEST_F(BingoMachineLoaderTest, RanksAreReportedPerValueWithTheFirstItemsRoomAndRoundCompleteRanksTwice) {
    Open();
    zbrtest::ClearAnalyticsRecords();
    PageSendsItems(R"({"subCategory":"rank","value":["1","3"],"param":"250","machine_identifier":"LVB_HA"},
                      {"category":"roundComplete","subCategory":"rank","value":["2"],"param":"90",
                       "machine_identifier":"LVB_PL"})");
    std::vector<std::string> ranks;
    for (const Json::Value& entry : zbrtest::AnalyticsRecords())
        if (entry.toStyledString().find("bingo_win_") != std::string::npos)
            ranks.push_back(entry.toStyledString());
    ASSERT_EQ(ranks.size(), 3u);
    for (const std::string& rank : ranks) EXPECT_NE(rank.find("harbour_arcade"), std::string::npos) << rank;
    EXPECT_NE(ranks[0].find("bingo_win_1"), std::string::npos);
    EXPECT_NE(ranks[2].find("bingo_win_2"), std::string::npos);
    EXPECT_NE(ranks[2].find("90"), std::string::npos);
}

TEST_F(BingoMachineLoaderTest, TheRoundsQuestActionIsBuiltAtQuestDataAndEndsTheRound) {
    BingoMachineLoader* bingo = Open();
    // Without quest data the round end only checks the low-on-energy moment.
    TakeJournal();
    delegate->events.clear();
    PageSendsItems(R"({"category":"game_action","action":"game_play_end"})");
    std::vector<std::string> journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "event CheckAndTriggerLOEMoment 0 0"), journal.end());
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "BINGO_GAMEPLAY_END"), 0);

    PageSendsItems(R"({"category":"quest_data","machine_identifier":"LVB_HA","value":{"QUEST_DATA":{
        "CARD_BUYIN":{"card_cost":"20","no_of_cards":"4"},"RANKS":{"ranks":["1","2"]},
        "DAUB_DETAILS":{"c1":{"daub_count":"5"},"c2":{"daub_count":"7"}},
        "USED_POWERUPS":{"powerups_used":["pu_double"]},
        "TOTAL_WIN":{"primaryCurrency":"300","secondaryCurrency":"12","powerup":"1","xp":"40"}}}})");
    kestova::KSBingoAction* action = bingo->GetRoundQuestAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->machineId, "LVB_HA");
    EXPECT_EQ(action->cardCost, 20);
    EXPECT_EQ(action->cardCount, 4);
    EXPECT_EQ(action->bingoCount, 2);
    EXPECT_EQ(action->hasBingo, 1);
    ASSERT_NE(action->rankList, nullptr);
    EXPECT_EQ(action->rankList->count(), 2u);
    ASSERT_NE(action->powerUpsUsed, nullptr);
    EXPECT_EQ(action->FindValueCount("BP", "pu_double"), 1);
    EXPECT_EQ(action->itemList, nullptr);
    EXPECT_EQ(action->daubCount, 12);
    EXPECT_EQ(action->coinsWon, 300);
    EXPECT_EQ(action->secondaryCurrencyWon, 12);
    EXPECT_EQ(action->xpWon, 40);
    EXPECT_EQ(action->powerUpsWon, 1);

    PageSendsItems(R"({"category":"game_action","action":"game_play_end"})");
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "BINGO_GAMEPLAY_END"), 1);
    // The next round's start drops it.
    PageSendsItems(R"({"category":"game_action","action":"game_play_start","card_count":"4",
                      "machine_identifier":"LVB_HA"})");
    EXPECT_EQ(bingo->GetRoundQuestAction(), nullptr);
    EXPECT_FALSE(zbrtest::AnalyticsRecordsNamed("load_time").empty());
}

TEST_F(BingoMachineLoaderTest, APowerUpUsedIsSunkCountedDownAndReportedWhenTheSheetKnowsIt) {
    Open();
    hud->SetPowerupsCountInHUD(3);
    zbrtest::ClearAnalyticsRecords();
    PageSendsItems(R"({"category":"gamePlay","currency":"powerups","subCategory":"pu_double",
                      "machine_identifier":"LVB_HA"})");
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 2);
    EXPECT_FALSE(zbrtest::AnalyticsRecordsNamed("double_daub").empty());
    PageSendsItems(R"({"category":"gamePlay","currency":"powerups","subCategory":"pu_unknown"})");
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 1);
    PageSendsItems(R"({"category":"gamePlay","currency":"coins","subCategory":"pu_double"})");
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 1) << "only power-ups are sunk";
}

TEST_F(BingoMachineLoaderTest, AMachineResultStampsTheFirstPlayAndItemsOfAnUnknownRoomAreStillHandled) {
    Open();
    PageSendsItems(
        R"({"category":"bingoCardStatus","subCategory":"bingoWin","machine_identifier":"LVB_GONE"})");
    EXPECT_GT(std::atoll(dynamic_cast<engine::String*>(record->GetBingoStats()->objectForKey("first_played"))
                             ->getCString()),
              1000000000LL);
    const auto& conditions = kestova::KSPlacementManager::GetInstance()->GetConditionTriggers();
    EXPECT_NE(std::find(conditions.begin(), conditions.end(), "Bingo"), conditions.end());
    // An empty or missing item list does nothing here and still reaches the product.
    TakeJournal();
    PageSends(R"({"event":"machine_result","param":[]})");
    PageSends(R"({"event":"machine_result"})");
    const std::vector<std::string> journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kvhtml machine_result"), 2);
}

// ---- Bingo data ----------------------------------------------------------------------------

TEST_F(BingoMachineLoaderTest, TheBingoDataReachesThePageSignedWithTheDauberLevelsAndCurrencies) {
    Open();
    journaling.energy = 25;
    Page().clearReceived();
    PageSendsItems(R"({"category":"levelData_request"})");
    PageSends(R"({"event":"send_bingo_data_after_purchase"})");
    std::vector<webview::ReceivedText> texts;
    for (const webview::ReceivedText& text : Page().received())
        if (text.event == "set_bingo_data") texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    for (const webview::ReceivedText& text : texts) {
        EXPECT_TRUE(text.signatureValid) << text.text;
        EXPECT_TRUE(text.timeStampRising) << text.text;
        const Json::Value data = ParseJson(text.text)["bingoData"];
        EXPECT_EQ(data["customDaub"]["id"], 7);
        EXPECT_EQ(data["customDaub"]["color"], "FF8800");
        EXPECT_EQ(data["primaryCurrency"], 25) << "the game's primary currency is energy";
        EXPECT_EQ(data["secondaryCurrency"], 1500);
        EXPECT_EQ(data["powerUps"]["pu_double"].asString(), "3");
        const Json::Value& levels = data["levelData"];
        EXPECT_GE(levels["currentLevel"].asInt(), 1);
        ASSERT_EQ(levels["levelData"].size(), 5u);
        EXPECT_TRUE(levels.isMember("currentLevelOffset"));
    }

    // At the last level a number holds the five levels stop there.
    record->SetUserLevel(std::numeric_limits<int64_t>::max());
    kestova::KSLevelManager::GetInstance()->Initialize(record);
    Page().clearReceived();
    PageSendsItems(R"({"category":"levelData_request"})");
    const Json::Value top = ParseJson(Page().received().back().text)["bingoData"]["levelData"];
    EXPECT_EQ(top["currentLevel"].asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(top["levelData"].size(), 5u);

    // An icon missing from the sheet leaves out "id" but keeps "color".
    record->GetActiveDaubSymbol()->setObject(zobrin::ZBRString::createWithString("custom_daub_9"),
                                             "daubIcon");
    Page().clearReceived();
    PageSendsItems(R"({"category":"levelData_request"})");
    const Json::Value data = ParseJson(Page().received().back().text)["bingoData"];
    EXPECT_FALSE(data["customDaub"].isMember("id"));
    EXPECT_EQ(data["customDaub"]["color"], "FF8800");
}

}  // namespace
