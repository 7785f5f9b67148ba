// The free-coins offers: the carousel selection over Facebook, sign-on and
// disabled states; the widget built from the sheet's rows with the app's or
// the downloaded layout; the Facebook, sign-on and video flows against the
// local game server with their reward popup, fly and close, also when a
// reload cuts their pauses short; and the claim going through the server
// outbox: under every fault of its exchange the reward reaches the server's
// record once and is shown once, a claim waiting is not made again, a
// refused one stays claimable, and the claim is marked on the record only
// once the server confirmed it, also when that comes only after a restart.
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"

#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSCustomPlatformDelegate.h"
#include "analytics/KSPlatformMediator.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "rewards/freecoins/GetFreeCoinsWidgetModel.h"
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"
#include "rewards/freecoins/ZBRRewardVideoAdsEvents.h"
#include "sales/KSSalesManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/OutboxFaultKit.h"
#include "support/SocialLoginTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zobrin::FreeCoinsWidgetType;
using zobrin::GetFreeCoinsWidgetController;
using Controller = GetFreeCoinsWidgetController;

// Runs the free-coins controller through whole claims, with the Java side answered from registered
// values and a local server keeping the credits. FreeCoinsThreads sets up the player record, the
// offer rows, a host popup and recorders for platform and HUD calls. A rewarded login goes from
// the connect button through the link call to InGamePurchase.updateReward, then through a pause to
// the reward popup and its collection. Tests move time themselves: Step runs one frame, and
// Deliver steps until the server calls settle. The parameterised fixtures repeat these flows with
// reloads, closings and exchange faults.
constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kText = "()Ljava/lang/String;";

// EMAIL_RWRD appears twice, with 15 and then 20, to show which row wins, and no row lacks a type.
// The doubled backslash in infoText reaches the model as a backslash and an n, which the model is
// expected to hold as a real line break.
const char kRows[] = R"([
  {"type": "FB_RWRD", "rewardType": "ENERGY", "rewardValue": 25, "dollarWorth": 1.5, "offerId": "o1",
   "infoText": "Connect\\nnow"},
  {"type": "EMAIL_RWRD", "rewardType": "ENERGY", "rewardValue": 15, "dollarWorth": 1},
  {"type": "AD_RWRD", "rewardType": "ENERGY", "rewardValue": 0},
  {"type": "EMAIL_RWRD", "rewardType": "ENERGY", "rewardValue": 20, "dollarWorth": 2}
])";

const std::vector<zbrtest::LayoutEntry> kWidget = {
    {"FBConnect", "Button", 40, 40}, {"SocialLoginConnect", "Button", 40, 40}, {"WatchAd", "Button", 40, 40},
    {"CoinAmount", "Label", 80, 20}, {"Claimed", "Claimed", 40, 40},
};

// The platform delegate the main lobby installs, recorded.
class RecordingPlatform : public kestova::KSCustomPlatformDelegate {
public:
    void OnFBSignedIn(const std::string& source) override { calls.push_back("fb signed in " + source); }
    void OnEmailShared() override { calls.push_back("email shared"); }
    void AdRequested(const std::string& source) override { calls.push_back("ad requested " + source); }
    void AdRewardCompleted() override { calls.push_back("ad reward completed"); }
    std::string RewardPopupSize() override { return size; }
    std::vector<std::string> calls;
    std::string size;
};

// The product's HUD fly, recorded.
class FreeCoinsDelegate : public zbrtest::RecordingDelegate {
public:
    void UpdateCurrencyInHudWith(engine::Dictionary* amounts, int x, int y) override {
        // A missing dictionary or a missing "energy" entry is recorded as "?", so an unexpected
        // fly shows up in the comparison and does not crash the recorder.
        auto* energy = amounts ? dynamic_cast<engine::String*>(amounts->objectForKey("energy")) : nullptr;
        flies.push_back((energy ? energy->getString() : std::string("?")) + " from " + std::to_string(x) +
                        "," + std::to_string(y));
    }
    std::vector<std::string> flies;
};

// Makes an object with one member: Action("failed") is {"failed": true} and Action("link_outcome",
// 3) is {"link_outcome": 3}.
Json::Value Action(const char* member, const Json::Value& value = true) {
    Json::Value action;
    action[member] = value;
    return action;
}

class FreeCoinsThreads : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        delegate = new FreeCoinsDelegate();
        InstallDelegate(delegate);
        // The offers live in the lobby: start-up loading is over, so a link does not reload.
        hub->setGameLoadingCompleted(true);
        // The bundle first: it replaces the package, which the fixtures then fill.
        zbrtest::InstallCertificateBundle(folders);
        std::ifstream bundle(zbrtest::LocalGameServer::CABundlePath(), std::ios::binary);
        std::ostringstream bundleText;
        bundleText << bundle.rdbuf();
        zbrtest::Assets assets = zbrtest::ScreenLayout("GetFreeCoinsWidget", kWidget);
        // The certificate bundle is packaged again with the other assets, as the fixtures fill the
        // package anew. It was read in binary mode so that its bytes stay as they are.
        assets.emplace_back("cacert.pem", bundleText.str());
        assets.emplace_back("GetFreeCoinsWidgetFontConfig.json",
                            R"({"labels": {"CoinAmount": "f"},
                                "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true}]})");
        std::vector<std::string> frames;
        // Each layout entry also needs a picture of its own name, so the frame list is taken from
        // the same table and cannot drift from it.
        for (const auto& entry : kWidget) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
        zbrtest::UseDeploymentSettings();
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        namespace control = jni::hosttest;
        // These two answers travel with each claim: the platform is the third parameter of the
        // reward call and the version the fourth.
        control::registerAnswer(kUtilsClass, "GetGameVersion", kText, jni::Value("7.1.0"));
        control::registerAnswer(kUtilsClass, "GetPlatform", kText, jni::Value("android"));
        control::registerAnswer(kFacebookClass, "GetEmail", kText, jni::Value("pat@example.com"));
        control::registerAnswer(kFacebookClass, "GetUserID", kText, jni::Value("fb-77"));
        // The link's proof of the Facebook login.
        control::registerAnswer(kFacebookClass, "GetFBAccessToken", kText, jni::Value("fb-token-77"));
        control::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(false));
        record = new lvb::LVBUserData();
        record->setParameters(engine::Dictionary::create());
        record->InitUserData();
        kestova::KSGame::SetUserData(record);
        kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_5000001");
        // The player the outbox sends the claims of, as the game names it once signed in.
        zobrin::ServerOutbox::GetInstance()->SetPlayer("Lorvane_5000001");
        kestova::KSPlatformMediator::GetInstance()->setKSPlatformDelegate(&platform);
        kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(false);
        Sheets("[]");
        rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(kRows));
        // The parsed rows are kept over many frames and passed to each widget made, so the fixture
        // holds its own reference until TearDown.
        rows->retain();
        host = new zbrtest::TestPopup("sale");
        // Whatever set-up reported is dropped, so a test that looks through the error reports
        // finds those of its own flow.
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // The order matters: controllers go first, then the queued popups, then frames and open
        // server calls run out while the host, the rows and the recorders still exist. Only after
        // that are the host and rows released.
        for (Controller* controller : made) zobrin::KSWidgetsManager::RemoveController(controller);
        made.clear();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Steps(3);
        Deliver();
        engine::safeRelease(host);
        engine::safeRelease(rows);
        Controller::ks_popupcontainer = nullptr;
        // The mediator holds a plain pointer to a member of this fixture, so it is cleared before
        // the fixture dies.
        kestova::KSPlatformMediator::GetInstance()->setKSPlatformDelegate(nullptr);
        kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(false);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }

    static void Step() {
        // Notifications come before tweens and the frame, so a notice posted by a test is handled
        // at the start of the next Step.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Frames until every server call has answered and its follow-ups ran (a
    // reply that arrived during a frame waits for the next).
    void Deliver() { ASSERT_TRUE(zbrtest::FrameUntilCallsSettle(&Step, 6)); }
    // The argument is pasted in as JSON text and must be a whole array: "[]" gives
    // {"platformDataConfig":[]}. The call replaces the entire game data, not just this table.
    static void Sheets(const std::string& platformRows) {
        kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData("{\"platformDataConfig\":" + platformRows + "}")));
    }
    // Gives null when the rows hold nothing for the kind. A controller that was made is noted in
    // made, so TearDown takes it out of the registry even when a test stops early.
    Controller* Make(FreeCoinsWidgetType kind, const std::string& source = "sales_popup") {
        Controller* controller = Controller::CreateAndAddFreeCoinsWidget(
            host, 10, 20, Controller::FREE_COINS_WIDGET_FONT_CONFIG_FILE, rows, source, kind);
        if (controller) made.push_back(controller);
        return controller;
    }
    // Drops the pointer from the clean-up list and does nothing to the controller. It belongs
    // beside each RemoveController a test calls itself, or TearDown would remove the same
    // controller again. It only compares pointers, so it may come before or after the removal.
    void Forget(Controller* controller) {
        made.erase(std::remove(made.begin(), made.end(), controller), made.end());
    }
    // Reads the parameters of the reward calls out of the server's request log, in the order they
    // came. A resend is a request of its own here, so this counts sends and not credits. Bodies
    // that are not JSON objects are passed over.
    std::vector<Json::Value> RewardCalls() {
        std::vector<Json::Value> found;
        for (const Json::Value& request : server.Requests()) {
            Json::Value body = zbrtest::ParseJsonText(request["body"].asString());
            if (body.isObject() && body["method"].asString() == "InGamePurchase.updateReward")
                found.push_back(body["params"]);
        }
        return found;
    }
    // The rule applies to the named method for the given number of calls, one by default, so later
    // calls get the server's usual answer.
    void ScriptNext(const std::string& method, const Json::Value& action, int times = 1) {
        Json::Value rule;
        rule["match"]["kvcall"] = method;
        rule["action"] = action;
        rule["times"] = times;
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with the failure recorded.
        ASSERT_TRUE(server.Script(rule));
    }
    // The energy the server credited to the player under the key (0: none).
    int64_t Credited(const std::string& key) {
        Json::Value credited = server.Kept("rewards_credited");
        return credited["Lorvane_5000001"].get(key, 0).asInt64();
    }
    // A flag of the record as the server stores it ("true", "false"; empty: never saved).
    std::string StoredFlag(const std::string& name) {
        std::string found;
        // Fields are stored under their name with an underscore added and a typed value below it,
        // so "isSSOLoginBonusAwarded" is looked up as "isSSOLoginBonusAwarded_" and its "S" text.
        // If several records carry the field, the last one read wins.
        const Json::Value records = server.Kept("player")["records"];
        for (const Json::Value& stored : records)
            if (stored.isMember(name + "_")) found = stored[name + "_"]["S"].asString();
        return found;
    }
    // The Facebook side logs in and hands over the profile; the adapter links it.
    void FacebookLogsIn() {
        // As the Java side reports them: the session with its "true", then the profile.
        zbrtest::AnswerFacebookLogin(true);
        Step();
        zbrtest::AnswerFacebookProfile(true);
        Step();
        Deliver();
    }
    // The sign-on popup's last act: the account's e-mail login linked on the server.
    void SignOnCompletes() {
        // The address proves itself by its sign-up first; only then is it linked.
        kestova::KSGame::GetUserDataManager()->EmailSignUp("pat@example.com", "secret-1", "", nullptr);
        Deliver();
        kestova::KSGame::GetUserDataManager()->UpdateSocialLogin("email", "", "pat@example.com", nullptr);
        Deliver();
    }
    // The reward popup's button as the container posts it, then its tap.
    void CollectAt(Controller* controller, const char* x, const char* y, bool facebook) {
        engine::Dictionary* point = engine::Dictionary::create();
        point->setObject(zobrin::ZBRString::createWithString(x), "XValue");
        point->setObject(zobrin::ZBRString::createWithString(y), "YValue");
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            Controller::kCoinFlyCoordinates, point);
        // The step lets the controller take in the posted point before the collect call below uses
        // it.
        Step();
        facebook ? controller->FBRewardCollected() : controller->EmailRewardCollected();
    }
    int QueuedRewardPopups() const {
        int count = 0;
        // The queue is walked until it gives null, and popups of other classes are passed over, so
        // a different popup in the queue does not disturb the count.
        for (int i = 0; zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(i); ++i)
            count += dynamic_cast<zobrin::KSGenericPopup*>(
                         zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(i))
                         ? 1
                         : 0;
        return count;
    }

    static zobrin::ServerOutbox* Outbox() { return zobrin::ServerOutbox::GetInstance(); }

    zbrtest::OutboxFaultKit kit;
    zbrtest::LocalGameServer server;
    FreeCoinsDelegate* delegate = nullptr;
    RecordingPlatform platform;
    lvb::LVBUserData* record = nullptr;
    engine::Array* rows = nullptr;
    zbrtest::TestPopup* host = nullptr;
    // Controllers that TearDown still has to remove from the widgets manager.
    std::vector<Controller*> made;
};

// ---- Selection -------------------------------------------------------------------------

struct SelectionCase {
    const char* name;
    bool fbLinked;
    bool fbRewarded;  // sets the sign-on flag too
    bool ssoRewarded;
    bool fbDisabled;
    // This and the two fields below hold FreeCoinsWidgetType values as plain numbers. The second
    // holder's kind depends on what the first one got, which is why it is asked for twice: after
    // the real first kind and after 7.
    int first;
    int second;
    int secondAfter7;  // GetWidgetTypeToCarousel2(7)
};

// Takes the whole fixture along because the selection reads the player record, the login adapter
// and the game data.
class FreeCoinsSelection : public FreeCoinsThreads, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(FreeCoinsSelection, TheCarouselHoldersGetTheirKinds) {
    const SelectionCase& c = GetParam();
    kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(c.fbLinked);
    if (c.fbRewarded) record->UpdateFBRewardedStatus();
    if (c.ssoRewarded) record->UpdateSSORewardedStatus();
    // The two records contradict each other on purpose: the expected kinds come out only if the
    // first one decides.
    Sheets(c.fbDisabled ? R"([{"disableFbLogin": true}, {"disableFbLogin": false}])" : "[]");
    const FreeCoinsWidgetType first = Controller::GetWidgetTypeToCarousel();
    EXPECT_EQ(static_cast<int>(first), c.first);
    EXPECT_EQ(static_cast<int>(Controller::GetWidgetTypeToCarousel2(first)), c.second);
    EXPECT_EQ(static_cast<int>(Controller::GetWidgetTypeToCarousel2(zobrin::kFreeCoinsWatchAd)),
              c.secondAfter7);
}

// With Facebook open the first holder gets 5, and the second gets 6, or 7 once the sign-on reward
// is given. With Facebook linked, rewarded or disabled the first gets 6 and the second 7. The
// first stays 6 even when both rewards are given, so that holder is not left without a kind.
const SelectionCase kSelections[] = {
    {"FacebookOpenNoSignOnYet", false, false, false, false, 5, 6, 5},
    {"FacebookOpenSignOnGiven", false, false, true, false, 5, 7, 5},
    {"AfterTheFacebookReward", false, true, false, false, 6, 7, 6},
    {"FacebookLinkedElsewhere", true, false, false, false, 6, 7, 6},
    {"FacebookDisabledInTheFirstRecord", false, false, false, true, 6, 7, 6},
    {"EverythingGiven", true, true, true, false, 6, 7, 6},
};

INSTANTIATE_TEST_SUITE_P(States, FreeCoinsSelection, ::testing::ValuesIn(kSelections),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// ---- Creation --------------------------------------------------------------------------

TEST_F(FreeCoinsThreads, AWidgetIsMadeOnlyForAKindWithARowAndTakesTheLaterRowOfAType) {
    // The controller is called directly here because Make fills in the host and the rows, and
    // these two calls need one of them to be null.
    EXPECT_EQ(Controller::CreateAndAddFreeCoinsWidget(nullptr, 0, 0, "f.json", rows, "s",
                                                      zobrin::kFreeCoinsWatchAd),
              nullptr);
    EXPECT_EQ(Controller::CreateAndAddFreeCoinsWidget(host, 0, 0, "f.json", nullptr, "s",
                                                      zobrin::kFreeCoinsWatchAd),
              nullptr);
    for (FreeCoinsWidgetType kind :
         {zobrin::kFreeCoinsLevelUp, zobrin::kFreeCoinsSaleWidget, zobrin::kFreeCoinsPopupFacebookHolder,
          zobrin::kFreeCoinsPopupEmailHolder})
        EXPECT_EQ(Make(kind), nullptr) << "no row without a type";

    Controller* signOn = Make(zobrin::kFreeCoinsSignOnConnect, "level_up");
    ASSERT_NE(signOn, nullptr);
    auto* model = signOn->GetModel<zobrin::GetFreeCoinsWidgetModel>();
    EXPECT_EQ(model->rewardValue, 20) << "the later EMAIL_RWRD row";
    EXPECT_FLOAT_EQ(model->dollarWorth, 2);
    EXPECT_EQ(signOn->GetControllerName(), "EMAIL_RWRD");
    EXPECT_EQ(signOn->GetSourceName(), "level_up");
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController<Controller>("EMAIL_RWRD"), signOn);
    // The static container pointer follows the host of the widget made last, and TearDown resets
    // it so that it does not outlive the host.
    EXPECT_EQ(Controller::ks_popupcontainer, host);
    auto* view = signOn->GetView<zobrin::GetFreeCoinsWidgetView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(host->getChildren().back(), static_cast<zobrin::ZBRDrawable*>(view));
    EXPECT_EQ(view->GetOrigin().x, 10);
    EXPECT_EQ(view->GetOrigin().y, 20);
    ASSERT_NE(view->GetSocialLoginButton(), nullptr) << "the app's layout";
    EXPECT_EQ(view->GetFBConnectButton(), nullptr) << "entries of other kinds make nothing";

    Controller* facebook = Make(zobrin::kFreeCoinsFacebookConnect);
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(facebook->GetModel<zobrin::GetFreeCoinsWidgetModel>()->infoText, "Connect\nnow");

    // A sheet row with an empty type serves the kinds without an offer of their own.
    engine::Array* withEmpty = dynamic_cast<engine::Array*>(
        zobrin::ZBRJSONParser::ParseData(R"([{"rewardType": "COINS", "rewardValue": 5}])"));
    // Make passes the fixture's rows, so a widget from other rows is made directly and then added
    // to made by hand for TearDown.
    Controller* levelUp = Controller::CreateAndAddFreeCoinsWidget(
        host, 0, 0, Controller::LEVEL_UP_FREE_COINS_WIDGET_FONT_CONFIG_FILE, withEmpty, "level_up",
        zobrin::kFreeCoinsLevelUp);
    ASSERT_NE(levelUp, nullptr);
    made.push_back(levelUp);
    EXPECT_EQ(levelUp->GetModel<zobrin::GetFreeCoinsWidgetModel>()->rewardValue, 5);
}

TEST_F(FreeCoinsThreads, ADownloadedLayoutIsUsedOnlyWhenBothDeviceFilesArePresent) {
    const std::string machine =
        R"({"casinoAssets": [{"id": "GetFreeCoins", "fileDestination": "Assets/FreeCoins",
      "assetURL": "p/f.zip", "md5": "x", "version": 1}]})";
    // The machine data names the folder for the GetFreeCoins asset, so it is set before the
    // download manager is initialised and before any file is written there.
    kestova::KSGameDataManager::GetInstance()->setMachineData(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(machine)));
    zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
    const std::string folder = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/FreeCoins");
    std::filesystem::create_directories(folder);
    // The downloaded layout has the claimed marker only.
    const std::string downloaded = zbrtest::LayoutJson({{"Claimed", "Claimed", 40, 40}});
    std::ofstream(folder + "/GetFreeCoinsWidget_layout_iPhone5.json") << downloaded;
    Controller* appLayout = Make(zobrin::kFreeCoinsSignOnConnect);
    ASSERT_NE(appLayout, nullptr);
    // The sign-on button tells the two layouts apart: the app's layout has it and the downloaded
    // one does not.
    EXPECT_NE(appLayout->GetView<zobrin::GetFreeCoinsWidgetView>()->GetSocialLoginButton(), nullptr)
        << "one device file is not enough";

    std::ofstream(folder + "/GetFreeCoinsWidget_layout_iPad.json") << downloaded;
    for (const char* device : {"iPhone4", "iPhoneX"})
        std::ofstream(folder + "/GetFreeCoinsWidget_layout_" + std::string(device) + ".json") << downloaded;
    Controller* downloadedLayout = Make(zobrin::kFreeCoinsSignOnConnect);
    ASSERT_NE(downloadedLayout, nullptr);
    auto* view = downloadedLayout->GetView<zobrin::GetFreeCoinsWidgetView>();
    EXPECT_EQ(view->GetSocialLoginButton(), nullptr);
    EXPECT_NE(view->GetClaimedMarker(), nullptr);
    // The second widget of the kind replaced the first in the registry.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController<Controller>("EMAIL_RWRD"), downloadedLayout);
    // By now the key belongs to the second widget, yet removing the first one empties it. Code
    // that looks a controller up by key after such a removal gets null although a widget of the
    // kind is still alive. The second one stays in made for TearDown.
    zobrin::KSWidgetsManager::RemoveController(appLayout);
    Forget(appLayout);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController<Controller>("EMAIL_RWRD"), nullptr)
        << "removing either erases the key's entry";
    kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
}

// ---- Flows -----------------------------------------------------------------------------

TEST_F(FreeCoinsThreads, TheFacebookOfferLinksTellsTheServerShowsTheRewardFliesItAndExitsTheHost) {
    Controller* controller = Make(zobrin::kFreeCoinsFacebookConnect);
    ASSERT_NE(controller, nullptr);
    auto* view = controller->GetView<zobrin::GetFreeCoinsWidgetView>();
    view->OnFacebookConnectBtnTap();
    // From the tap on, the game is not ready to reload and the button is disabled, while no reward
    // call has gone out: the claim waits for the login to be linked.
    EXPECT_FALSE(kestova::KSGame::GetInstance()->getIsReadyToReload());
    EXPECT_EQ(view->GetFBConnectButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_TRUE(RewardCalls().empty());

    FacebookLogsIn();
    EXPECT_TRUE(record->GetFBRewardedStatus());
    EXPECT_TRUE(record->GetSSORewardedStatus()) << "the Facebook reward sets the sign-on flag too";
    const std::vector<Json::Value> calls = RewardCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].asString(), "Lorvane_5000001");
    EXPECT_EQ(calls[0][1].asString(), "FB_RWRD");
    EXPECT_EQ(calls[0][2].asString(), "android");
    EXPECT_EQ(calls[0][3].asString(), "7.1.0");
    // The server credits its own 500 for the key, while the popup below shows the 25 of the
    // sheet's row. The two numbers are independent, so neither check can stand in for the other.
    EXPECT_EQ(Credited("FB_RWRD"), 500);
    EXPECT_TRUE(controller->GetPendingReward().empty());

    // The success pause behind its spinner, then the reward popup.
    Steps(62);
    ASSERT_NE(controller->GetRewardPopup(), nullptr);
    EXPECT_EQ(QueuedRewardPopups(), 1);
    const std::vector<std::string>& spinners = delegate->spinnerTags;
    EXPECT_NE(std::find(spinners.begin(), spinners.end(), "+EmailConnect"), spinners.end());
    // The last entry must be the removal of the pause's spinner: the popup's button could not be
    // used under it.
    EXPECT_EQ(spinners.back(), "-EmailConnect");
    const zobrin::KSGenericPopupConfiguration& shown = controller->GetRewardPopup()->GetConfiguration();
    EXPECT_EQ(shown.size, 1);
    EXPECT_EQ(shown.widgetLayoutName, "CarouselRewardPopup_layout_widget");
    auto* amount = dynamic_cast<engine::String*>(shown.labelTexts->objectForKey("CoinAmount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "25");

    CollectAt(controller, "120", "200", true);
    EXPECT_EQ(delegate->flies, std::vector<std::string>{"energy from 120,200"});
    // A second pause follows the collection, and only after it are the platform's report and the
    // exit of the host expected.
    Steps(76);
    EXPECT_EQ(platform.calls.back(), "fb signed in sales_popup");
    EXPECT_TRUE(host->getExited());
    // Calls still open are settled before counting again, so a second claim set off by the
    // collection would be seen.
    Deliver();
    EXPECT_EQ(RewardCalls().size(), 1u);
    EXPECT_EQ(Credited("FB_RWRD"), 500);
}

// What ends the success pause before its tween completes.
enum class PauseCut { kPopupCloses, kReloadWithoutLoadingScreen };

struct PauseCutCase {
    const char* name;
    PauseCut cut;
};

// Both cuts end the pause from outside its tween, so what the tween's completion would have
// cleaned up has to happen some other way.
class FreeCoinsPauseCuts : public FreeCoinsThreads, public ::testing::WithParamInterface<PauseCutCase> {};

TEST_P(FreeCoinsPauseCuts, TheSuccessPausesSpinnerDoesNotOutliveItsTween) {
    Controller* controller = Make(zobrin::kFreeCoinsFacebookConnect);
    ASSERT_NE(controller, nullptr);
    controller->DoFBSignIn();
    FacebookLogsIn();
    EXPECT_EQ(Credited("FB_RWRD"), 500);
    const std::vector<std::string>& spinners = delegate->spinnerTags;
    ASSERT_FALSE(spinners.empty());
    ASSERT_EQ(spinners.back(), "+EmailConnect") << "the success pause";
    // Touches are off while the spinner is up. Left that way after the tween is gone, the game
    // would take no input at all, which is why both are checked again at the end.
    EXPECT_FALSE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());

    if (GetParam().cut == PauseCut::kPopupCloses) {
        // The popup closes (the back key) before the pause ends.
        Forget(controller);
        zobrin::KSWidgetsManager::RemoveController(controller);
    } else {
        // The Facebook sign-in reloads the game without its loading screen:
        // every tween goes, the pause's with them, while the popup stays.
        hub->InitiateLoading(true, true);
    }
    // Longer than the 62 steps after which other tests find the reward popup, so an empty queue
    // means that the popup was not merely late.
    Steps(70);
    if (GetParam().cut == PauseCut::kReloadWithoutLoadingScreen) {
        // The reload leaves the widget registered, so in this case the spinner's removal cannot be
        // put down to the controller's own end.
        EXPECT_EQ(zobrin::KSWidgetsManager::GetController<Controller>("FB_RWRD"), controller);
    }
    EXPECT_EQ(spinners.back(), "-EmailConnect");
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(QueuedRewardPopups(), 0);
    EXPECT_EQ(Credited("FB_RWRD"), 500);
    // The kept amount and the ledger total are read separately: a credit applied twice would show
    // in the sum as 1000.
    EXPECT_EQ(server.LedgerTotal("Lorvane_5000001", "rewardsCredited.FB_RWRD"), 500);
}

const PauseCutCase kPauseCuts[] = {
    {"ThePopupCloses", PauseCut::kPopupCloses},
    {"AReloadWithoutTheLoadingScreen", PauseCut::kReloadWithoutLoadingScreen},
};

INSTANTIATE_TEST_SUITE_P(Cuts, FreeCoinsPauseCuts, ::testing::ValuesIn(kPauseCuts),
                         [](const ::testing::TestParamInfo<PauseCutCase>& info) { return info.param.name; });

struct CollectCutCase {
    const char* name;
    bool facebook;  // the Facebook offer, else the sign-on offer
};

// Both offers run through the same test, as each has a collect function of its own that must get
// past the reload.
class FreeCoinsCollectCuts : public FreeCoinsThreads, public ::testing::WithParamInterface<CollectCutCase> {};

TEST_P(FreeCoinsCollectCuts, AReloadDuringTheCollectPauseStillClosesTheRewardPopup) {
    const CollectCutCase& c = GetParam();
    Controller* controller =
        Make(c.facebook ? zobrin::kFreeCoinsFacebookConnect : zobrin::kFreeCoinsSignOnConnect);
    ASSERT_NE(controller, nullptr);
    if (c.facebook) {
        controller->DoFBSignIn();
        FacebookLogsIn();
    } else {
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString("email", "LOGIN_TYPE");
        controller->GetView<zobrin::GetFreeCoinsWidgetView>()->OnEmailConnectBtnTap();
        SignOnCompletes();
    }
    const std::string reward = c.facebook ? "FB_RWRD" : "EMAIL_RWRD";
    // Lets the success pause end by itself, so that the reload further down meets the collect
    // pause and not this one.
    Steps(62);
    ASSERT_NE(controller->GetRewardPopup(), nullptr);
    ASSERT_EQ(QueuedRewardPopups(), 1);

    // A Facebook sign-in started elsewhere; the server answers its link with
    // the outcome that reloads the game without the loading screen.
    ScriptNext("Game.updateSocialLogin", Action("link_outcome", 3));
    // The sign-in is started before the collection and answered only later, which lets the test
    // place the reload inside the pause. It has its own source name and no listener, so it is not
    // the widget's login.
    kestova::KSSocialLoginAdapter::GetInstance()->ShowFacebookLogin("", "settings", nullptr);
    CollectAt(controller, "120", "200", c.facebook);
    // Well short of the 76 steps other tests allow for the collect pause. The two assertions after
    // it prove that the pause is still open, as the test would show nothing otherwise.
    Steps(30);
    ASSERT_EQ(QueuedRewardPopups(), 1) << "the collect pause runs";
    ASSERT_FALSE(host->getExited());
    // The Java side answers the sign-in halfway through the collect pause.
    const int reloadsBefore = delegate->loadingsReinitiated;
    FacebookLogsIn();
    ASSERT_EQ(delegate->loadingsReinitiated, reloadsBefore + 1) << "the reload came during the pause";
    Steps(80);

    EXPECT_EQ(QueuedRewardPopups(), 0) << "the popup with its buttons off did not stay";
    EXPECT_TRUE(host->getExited());
    const char* closed = c.facebook ? "fb signed in sales_popup" : "email shared";
    // Exactly one report: the reload may neither swallow the closing step nor let it run a second
    // time.
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), closed), 1);
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    Deliver();
    // The foreign Facebook login must not set off another claim, so the count stays at the one
    // made before the popup.
    EXPECT_EQ(RewardCalls().size(), 1u);
    EXPECT_EQ(Credited(reward), 500);
    EXPECT_EQ(server.LedgerTotal("Lorvane_5000001", "rewardsCredited." + reward), 500);
}

const CollectCutCase kCollectCuts[] = {
    {"TheFacebookOffer", true},
    {"TheSignOnOffer", false},
};

INSTANTIATE_TEST_SUITE_P(Offers, FreeCoinsCollectCuts, ::testing::ValuesIn(kCollectCuts),
                         [](const ::testing::TestParamInfo<CollectCutCase>& info) {
                             return info.param.name;
                         });

TEST_F(FreeCoinsThreads, TheSignOnOfferIsRewardedOnceTheAccountIsConnected) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("email", "LOGIN_TYPE");
    Controller* controller = Make(zobrin::kFreeCoinsSignOnConnect);
    ASSERT_NE(controller, nullptr);
    controller->GetView<zobrin::GetFreeCoinsWidgetView>()->OnEmailConnectBtnTap();
    EXPECT_NE(std::find(delegate->popupsAsked.begin(), delegate->popupsAsked.end(), "SingleSignOnPopup"),
              delegate->popupsAsked.end());
    SignOnCompletes();
    EXPECT_TRUE(record->GetSSORewardedStatus());
    // The flags work in one direction: the Facebook reward also sets the sign-on flag, but the
    // sign-on reward leaves the Facebook offer open.
    EXPECT_FALSE(record->GetFBRewardedStatus());
    ASSERT_EQ(RewardCalls().size(), 1u);
    EXPECT_EQ(RewardCalls()[0][1].asString(), "EMAIL_RWRD");
    Steps(62);
    ASSERT_NE(controller->GetRewardPopup(), nullptr);
    // One zero coordinate is enough to stop the fly; the y of 200 does not save it. The collection
    // itself still goes through.
    CollectAt(controller, "0", "200", false);
    EXPECT_TRUE(delegate->flies.empty()) << "a point with a zero coordinate flies nothing";
    // Reported at the collection itself, before any further step, while the popup and the host
    // wait for the pause below.
    EXPECT_EQ(platform.calls.back(), "email shared");
    Steps(76);
    EXPECT_EQ(controller->GetRewardPopup(), nullptr);
    EXPECT_TRUE(host->getExited());

    // A second connection answer reaches nobody: the registration was told once.
    SignOnCompletes();
    // The same answer as before arrives again, and a controller still listening would have made a
    // second reward call.
    EXPECT_EQ(RewardCalls().size(), 1u);
}

TEST_F(FreeCoinsThreads, EveryLiveVideoOfferReactsToEveryCollectedVideoWithoutAServerCall) {
    kestova::KSSalesManager::GetInstance();
    Controller* first = Make(zobrin::kFreeCoinsWatchAd);
    zbrtest::TestPopup* other = new zbrtest::TestPopup("other");
    Controller* second = Controller::CreateAndAddFreeCoinsWidget(other, 0, 0, "f.json", rows, "level_up",
                                                                 zobrin::kFreeCoinsWatchAd);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Made without Make because it needs a second host, so it is noted by hand to be removed even
    // if an assertion ends the test early.
    made.push_back(second);
    first->GetView<zobrin::GetFreeCoinsWidgetView>()->OnWatchAdBtnTap();
    EXPECT_EQ(platform.calls, std::vector<std::string>{"ad requested sales_popup"});
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::ZBRRewardVideoAdsEvents::RewardBasedVideoAdsRewardCollected());
    Steps(63);
    // Only the first widget asked for the video, but the notice carries no sender, so both
    // controllers report completion: one posting, two entries.
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "ad reward completed"), 2);
    EXPECT_TRUE(RewardCalls().empty());
    // The second widget lives in the other host, so its controller is taken down before that host
    // is released.
    zobrin::KSWidgetsManager::RemoveController(second);
    Forget(second);
    other->release();
}

// ---- The claim through the outbox and paying once --------------------------------------

class FreeCoinsFaults : public FreeCoinsThreads,
                        public ::testing::WithParamInterface<zbrtest::OutboxFaultKit::Fault> {};

// One flow for each entry of the fault list: claim, first try, optional restart, then draining the
// outbox. The claims about credit, marking and the popup are the same for all of them, so the
// fault may change the route but not the end.
TEST_P(FreeCoinsFaults, TheClaimEndsCreditedOnceShownOnceAndMarkedOnlyOnceConfirmed) {
    const zbrtest::OutboxFaultKit::Fault& fault = GetParam();
    // The link's own calls go through: only the claim's exchange has the fault.
    const zbrtest::OutboxFaultKit::Fault onTheClaim{
        fault.what, fault.action ? fault.action : R"({"drop_request":true})", fault.restart};
    ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "InGamePurchase.updateReward", onTheClaim));
    // The user data manager needs the record as its user object for the confirmed claim to be
    // marked on it. The pointer is set back to null at the end so that it does not reach into the
    // next test.
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    Controller* controller = Make(zobrin::kFreeCoinsFacebookConnect);
    controller->DoFBSignIn();
    FacebookLogsIn();
    ASSERT_EQ(RewardCalls().size(), 1u);
    const std::vector<std::string>& spinners = delegate->spinnerTags;
    // Counted right after the first try and again after the drain. The value staying at 1 shows
    // that later resends leave the spinner alone.
    EXPECT_EQ(std::count(spinners.begin(), spinners.end(), "-RewardInGameCurrecny"), 1)
        << "the spinner waited for the first try only";
    // Compares two conditions: the outbox is empty exactly when the case is "no fault". With any
    // other entry of the list the claim must still be in it.
    EXPECT_EQ(Outbox()->GetEntries().empty(), std::string(fault.what) == "no fault")
        << "a faulty first try leaves the claim waiting";
    if (!Outbox()->GetEntries().empty()) {
        EXPECT_FALSE(record->GetFBRewardedStatus()) << "not marked before the server confirmed it";
        EXPECT_EQ(controller->GetPendingReward(), "FB_RWRD");
        // The player links again while the claim waits: nothing more is asked.
        controller->NotifyServerOfReward("FB_RWRD");
        EXPECT_EQ(Outbox()->GetEntries().size(), 1u);
    }
    if (fault.restart) {
        // A restart proves something only if a claim is left to be read back, so that is asserted
        // first.
        ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
        zbrtest::OutboxFaultKit::KillAndRestartAs("Lorvane_5000001");
    }
    // The outbox is given Deliver as its way to pass time, so answers and their follow-ups run in
    // frames as in the rest of the test.
    kit.Drain([this] { Deliver(); });
    EXPECT_TRUE(Outbox()->GetEntries().empty());
    EXPECT_EQ(std::count(spinners.begin(), spinners.end(), "-RewardInGameCurrecny"), 1)
        << "a resend's outcome takes down no spinner it did not put up";
    EXPECT_EQ(Credited("FB_RWRD"), 500);
    EXPECT_EQ(server.LedgerTotal("Lorvane_5000001", "rewardsCredited.FB_RWRD"), 500);
    // RewardCalls may hold several sends by now, while the server has granted one request. That
    // difference is what keeps the credit at 500.
    EXPECT_EQ(server.Kept("rewards_granted").size(), 1u) << "a resend is the same request, applied once";
    for (const Json::Value& params : RewardCalls()) EXPECT_EQ(params[1].asString(), "FB_RWRD");
    EXPECT_TRUE(controller->GetPendingReward().empty());
    EXPECT_TRUE(record->GetFBRewardedStatus());
    Steps(62);
    EXPECT_NE(controller->GetRewardPopup(), nullptr);
    EXPECT_EQ(QueuedRewardPopups(), 1) << "shown once";
    // Calls the fault holds back are let run out inside the test, before the server and the
    // fixture go.
    zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    kestova::KSGame::GetUserDataManager()->setKSUserObject(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, FreeCoinsFaults, ::testing::ValuesIn(zbrtest::OutboxFaultKit::Faults()),
                         [](const ::testing::TestParamInfo<zbrtest::OutboxFaultKit::Fault>& info) {
                             std::string name = info.param.what;
                             // A parameter name in gtest may hold letters, digits and underscores
                             // only, so "no fault" becomes "no_fault". The cast keeps a negative
                             // char away from isalnum, for which it would be undefined.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Both offers go through one test body, with a fresh server state and a fresh record for each, so
// that the second case cannot pass on the marks or credits of the first.
TEST_F(FreeCoinsThreads, AClaimConfirmedOnlyAfterARestartIsMarkedOnTheRecordLikeOneConfirmedAtOnce) {
    const struct {
        const char* reward;
        FreeCoinsWidgetType kind;
        bool facebook;  // the Facebook reward sets the sign-on flag too
    } cases[] = {{"EMAIL_RWRD", zobrin::kFreeCoinsSignOnConnect, false},
                 {"FB_RWRD", zobrin::kFreeCoinsFacebookConnect, true}};
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        // Without the reset the ledger and the granted requests of the first case would still be
        // there, and the count of one grant would fail in the second.
        ASSERT_TRUE(server.Reset());
        record->setParameters(engine::Dictionary::create());
        record->InitUserData();
        ASSERT_FALSE(record->GetSSORewardedStatus());
        // The first try is not settled; the claim waits in the outbox's file.
        Json::Value busy;
        // An error answer of this kind leaves the claim waiting in the outbox, unlike the "failed"
        // answer of the refusal test, which settles it.
        busy["code"] = -32000;
        busy["message"] = "Server busy.";
        ScriptNext("InGamePurchase.updateReward", Action("rpc_error", busy));
        Controller* controller = Make(c.kind);
        if (c.facebook) {
            controller->DoFBSignIn();
            FacebookLogsIn();
        } else {
            controller->GetView<zobrin::GetFreeCoinsWidgetView>()->OnEmailConnectBtnTap();
            SignOnCompletes();
        }
        // The waiting entry is the premise of the rest: with an empty outbox the restart would
        // have nothing to send.
        ASSERT_EQ(Outbox()->GetEntries().size(), 1u);
        EXPECT_FALSE(record->GetSSORewardedStatus()) << "not marked before the server confirmed it";

        // The process ends: its screens go, the outbox keeps only its file.
        zobrin::KSWidgetsManager::RemoveController(controller);
        Forget(controller);
        zbrtest::OutboxFaultKit::KillAndRestartAs("Lorvane_5000001");
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Outbox()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal("Lorvane_5000001", std::string("rewardsCredited.") + c.reward), 500);
        EXPECT_EQ(server.Kept("rewards_granted").size(), 1u);
        EXPECT_TRUE(record->GetSSORewardedStatus()) << "the offer is not shown again";
        // For EMAIL_RWRD only the sign-on flag may be set; for FB_RWRD both are.
        EXPECT_EQ(record->GetFBRewardedStatus(), c.facebook);
        // The mark reaches the server's record, also when the refresh's own
        // full save is still in flight as the mark is saved.
        Deliver();
        EXPECT_EQ(StoredFlag("isSSOLoginBonusAwarded"), "true");
        EXPECT_EQ(StoredFlag("isFBLoginBonusCollected"), c.facebook ? "true" : "false");
    }
    kestova::KSGame::GetUserDataManager()->setKSUserObject(nullptr);
}

TEST_F(FreeCoinsThreads, ARefusedClaimReportsTheErrorShowsNoRewardStaysClaimableAndIsPaidOnceLater) {
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    // The server answers this one claim with a refusal. The limit of one lets the second claim,
    // made later in this test, succeed.
    ScriptNext("InGamePurchase.updateReward", Action("failed"), 1);
    Controller* controller = Make(zobrin::kFreeCoinsFacebookConnect);
    controller->DoFBSignIn();
    FacebookLogsIn();
    kit.Drain([this] { Deliver(); });
    // Past the 62 steps in which a confirmed claim shows its popup, so a missing popup means there
    // is none to come.
    Steps(70);
    EXPECT_TRUE(Outbox()->GetEntries().empty()) << "settled for good";
    EXPECT_EQ(RewardCalls().size(), 1u) << "a refused claim is not sent again";
    EXPECT_EQ(controller->GetRewardPopup(), nullptr);
    // The pending reward outlives the settled outbox entry. It does not block a new claim, because
    // nothing is waiting any more, and that is how the offer stays open.
    EXPECT_EQ(controller->GetPendingReward(), "FB_RWRD");
    EXPECT_FALSE(record->GetFBRewardedStatus()) << "a claim the server never confirmed stays claimable";
    EXPECT_FALSE(record->GetSSORewardedStatus());
    // Checked as "not true" because both "false" and a record that was never saved are acceptable
    // here.
    EXPECT_NE(StoredFlag("isFBLoginBonusCollected"), "true") << "no claim saved to the server's record";
    EXPECT_EQ(Credited("FB_RWRD"), 0);
    bool reported = false;
    // Other reports may be queued as well, so the loop looks for one with this tag and message and
    // does not count them.
    for (const auto& report : zbrtest::QueuedErrorReports())
        reported = reported ||
                   (report.tag == "OOCError" && report.message == "InGamePurchase.updateReward call failed");
    EXPECT_TRUE(reported);

    // The player links again: the server confirms, and only now is the claim marked and saved.
    controller->DoFBSignIn();
    FacebookLogsIn();
    Steps(70);
    Deliver();
    // The refused claim and the new one. The credit below is 500 and not 1000 because the first
    // was never applied.
    EXPECT_EQ(RewardCalls().size(), 2u);
    EXPECT_TRUE(record->GetFBRewardedStatus());
    EXPECT_TRUE(record->GetSSORewardedStatus());
    EXPECT_NE(controller->GetRewardPopup(), nullptr);
    EXPECT_EQ(Credited("FB_RWRD"), 500);
    EXPECT_EQ(server.LedgerTotal("Lorvane_5000001", "rewardsCredited.FB_RWRD"), 500);
    kestova::KSGame::GetUserDataManager()->setKSUserObject(nullptr);
}

TEST_F(FreeCoinsThreads, ASecondSuccessNoticeAndARepeatedFlowPayNothingMore) {
    Controller* controller = Make(zobrin::kFreeCoinsFacebookConnect);
    controller->DoFBSignIn();
    FacebookLogsIn();
    EXPECT_EQ(Credited("FB_RWRD"), 500);

    // A second success notice after the first: the controller no longer listens.
    Steps(62);
    ASSERT_NE(controller->GetRewardPopup(), nullptr);
    // An empty answer is enough, since a controller that still listened would react to the notice
    // itself.
    engine::Dictionary* answer = engine::Dictionary::create();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSPlatformMediator::IN_GAME_REWARD_SUCCESS, answer);
    // Long enough for another success pause to run out, so a second popup would be in the queue by
    // now.
    Steps(70);
    EXPECT_EQ(QueuedRewardPopups(), 1) << "one reward popup";

    // The player links again: a new claim, which the server credits nothing more.
    controller->DoFBSignIn();
    FacebookLogsIn();
    // The second call does go out, as the earlier claim was settled and no longer waits. That the
    // player is not paid twice rests here on the server, which keeps the credit for the key at
    // 500.
    EXPECT_EQ(RewardCalls().size(), 2u);
    EXPECT_EQ(Credited("FB_RWRD"), 500);
}

}  // namespace
