// The network-lost popup driven the way the game drives it: the reachability
// poller notices the loss through the Java side stand-in, the hub raises the
// network-disabled event and the product delegate opens the popup by its id.
// While it is up the web games are hidden and the other popups are paused;
// retries while offline show the spinner until its countdown ends; the
// regained connection closes it without a tap; the back button does nothing;
// and the message comes from the message-text sheet or the built-in text.
#include "net/http/KSNetworkDisconnectPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameEvents.h"
#include "java/JavaSideControl.h"
#include "net/http/KSNetworkManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSGameEvents;
using zobrin::KSNetworkDisconnectPopup;
using zobrin::KSNetworkDisconnectPopupWidgetController;
using zobrin::KSNetworkDisconnectPopupWidgetModel;
using zobrin::KSNetworkDisconnectPopupWidgetView;
using zobrin::KSNetworkManager;

const char kRetryTag[] = "KSNetworkDisconnectRetry";
const char kTriggered[] = "gui|connection_lost||trigger|0|0|0||";
const char kRetried[] = "gui|connection_lost||retry|0|0|0||";
const char kClosed[] = "gui|connection_lost||close|0|0|0||";
const char kHidden[] = "[KSCasinoManager] web-game views hidden";
const char kShown[] = "[KSCasinoManager] web-game views shown";

// The product's part: the network-disabled event opens the popup by its id
// over whatever is open; the spinner calls are recorded.
class DisconnectDelegate : public zbrtest::RecordingDelegate {
public:
    void HandleEvent(const std::string& name) override {
        RecordingDelegate::HandleEvent(name);
        if (name == KSGameEvents::NetworkDisabled)
            kestova::KSGame::GetInstance()->LoadPopup(KSNetworkDisconnectPopup::kPopupId, true, false,
                                                      nullptr);
    }
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override {
        if (name == KSNetworkDisconnectPopup::kPopupId) return new KSNetworkDisconnectPopup();
        return RecordingDelegate::CreatePopupObject(name, parameters);
    }
    void OnShowLoadSpinner(const std::string& tag) override { spinner.push_back("show " + tag); }
    void OnHideLoadSpinner(const std::string& tag) override { spinner.push_back("hide " + tag); }
    size_t Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

    std::vector<std::string> spinner;
};

class KSNetworkDisconnectPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        zbrtest::RestartAnalytics();
        zbrtest::PackageUIFixtures(folders);
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(false);
        delegate = new DisconnectDelegate();
        kestova::KSGame::SetDelegate(delegate);
    }
    void TearDown() override {
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }

    // The frame as the game layer runs it, the poller's check left to the test.
    static void Frame() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        screens->Update(0);
        screens->Draw();
        engine::AutoreleasePool::shared().drain();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The poller's checks: a loss counts at the second failed check.
    static void SetNetwork(bool connected) {
        jni::hosttest::setNetworkConnected(connected);
        KSNetworkManager::updateStatus();
        if (!connected) KSNetworkManager::updateStatus();
        ASSERT_EQ(KSNetworkManager::IsConnected(), connected);
    }
    static KSNetworkDisconnectPopup* Popup() {
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < popups->GetPopupQueueSize(); ++i)
            if (auto* popup = dynamic_cast<KSNetworkDisconnectPopup*>(popups->GetQueuedPopup(i)))
                return popup;
        return nullptr;
    }
    static KSNetworkDisconnectPopupWidgetView* View() {
        KSNetworkDisconnectPopup* popup = Popup();
        KSNetworkDisconnectPopupWidgetController* controller = popup ? popup->GetController() : nullptr;
        return controller ? controller->GetView<KSNetworkDisconnectPopupWidgetView>() : nullptr;
    }
    static zobrin::KSButton* Button(const std::string& name) {
        KSNetworkDisconnectPopupWidgetView* view = View();
        return view ? view->GetLayoutObjectByName<zobrin::KSButton>(name) : nullptr;
    }
    // Loses the network and lets the popup open.
    void OpenByLosingTheNetwork() {
        SetNetwork(false);
        Frames(2);
        ASSERT_NE(Popup(), nullptr);
        ASSERT_NE(View(), nullptr);
    }
    static void SetMessageSheet(const std::string& body) {
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(zobrin::ZBRString::createWithString(KSNetworkDisconnectPopupWidgetModel::kMessageKey),
                       "messageKey");
        row->setObject(zobrin::ZBRString::createWithString(body), "messageBody");
        engine::Array* sheet = engine::Array::create();
        sheet->addObject(row);
        engine::Dictionary* sheets = engine::Dictionary::create();
        sheets->setObject(sheet, KSNetworkDisconnectPopupWidgetModel::kMessageSheet);
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    }

    // How often the analytics event was sent with the action's record.
    static size_t Tracked(const char* record) {
        const std::vector<std::string> events = zbrtest::GuiEvents();
        return std::count(events.begin(), events.end(), record);
    }

    DisconnectDelegate* delegate = nullptr;
    zbrtest::HookLog log;
};

TEST_F(KSNetworkDisconnectPopupTest, ALostConnectionOpensThePopupThatHidesTheWebGamesAndPausesTheOthers) {
    auto* shop = new zbrtest::RecordingPopup("Shop", &log, false);
    zobrin::KSPopupManager::GetInstance()->AddPopup(shop, false);
    Frames(2);
    engine::hosttest::LogCapture capture;
    OpenByLosingTheNetwork();
    EXPECT_EQ(delegate->Count(KSGameEvents::NetworkDisabled), 1u);
    EXPECT_EQ(Tracked(kTriggered), 1u);
    EXPECT_TRUE(capture.contains(kHidden));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shop:Pause"), 1);
    EXPECT_EQ(
        zobrin::KSWidgetsManager::GetController(KSNetworkDisconnectPopupWidgetController::kControllerName),
        Popup()->GetController());
    EXPECT_EQ(Popup()->GetController()->GetDelegate(), Popup());

    // A popup arriving meanwhile waits behind it.
    auto* offer = new zbrtest::RecordingPopup("Offer", &log, false);
    zobrin::KSPopupManager::GetInstance()->AddPopup(offer, false);
    Frames(40);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "Offer:LoadContent") == log.end());
    EXPECT_TRUE(std::find(log.begin(), log.end(), "Shop:Resume") == log.end());

    // The network comes back: the popup closes without a tap and undoes both.
    capture.clear();
    SetNetwork(true);
    Frame();
    EXPECT_EQ(delegate->Count(KSGameEvents::NetworkRetry), 1u) << "the hub still hears of the retry";
    EXPECT_EQ(Tracked(kRetried), 1u);
    EXPECT_TRUE(delegate->spinner.empty()) << "no spinner was up";
    Frames(10);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Tracked(kClosed), 1u);
    EXPECT_TRUE(capture.contains(kShown));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Shop:Resume"), 1);
    EXPECT_EQ(
        zobrin::KSWidgetsManager::GetController(KSNetworkDisconnectPopupWidgetController::kControllerName),
        nullptr);

    // Nothing of it is left listening: another regained notification reaches nobody.
    delegate->events.clear();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        zobrin::KSNetworkEvents::NetworkConnectionGain(), false);
    Frame();
    EXPECT_EQ(delegate->Count(KSGameEvents::NetworkRetry), 0u);
}

TEST_F(KSNetworkDisconnectPopupTest, BothButtonsRetryWhileOfflineWithTheSpinnerAndTheBackButtonDoesNothing) {
    OpenByLosingTheNetwork();
    Frames(40);
    for (const char* name : {"TryAgain", "CloseBtn"}) {
        SCOPED_TRACE(name);
        delegate->spinner.clear();
        delegate->events.clear();
        zobrin::KSButton* button = Button(name);
        ASSERT_NE(button, nullptr);
        button->ProcessButton();
        EXPECT_EQ(delegate->Count(KSGameEvents::NetworkRetry), 1u);
        EXPECT_EQ(delegate->spinner, std::vector<std::string>{std::string("show ") + kRetryTag});
        EXPECT_TRUE(View()->IsRetrying());
        Frames(3);
        ASSERT_NE(Popup(), nullptr) << "it stays while offline";
        EXPECT_FALSE(Popup()->getExitingPopUp());
    }
    EXPECT_EQ(Tracked(kRetried), 2u);
    Popup()->HandleBackButton();
    zobrin::EngineUtils::GetInstance()->screenManager->HandleBackButton();
    Frames(10);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->getExitingPopUp());
}

TEST_F(KSNetworkDisconnectPopupTest, AFailedRetrysSpinnerGoesAtTheFourthRefreshAfterIt) {
    OpenByLosingTheNetwork();
    Button("TryAgain")->ProcessButton();
    ASSERT_EQ(delegate->spinner.size(), 1u);
    KSNetworkDisconnectPopupWidgetController* controller = Popup()->GetController();
    for (int refresh = 1; refresh <= 3; ++refresh) {
        controller->RefreshUI();
        EXPECT_EQ(delegate->spinner.size(), 1u) << "refresh " << refresh;
        EXPECT_EQ(View()->GetRetryCountdown(), 3 - refresh);
    }
    controller->RefreshUI();
    EXPECT_EQ(delegate->spinner.back(), std::string("hide ") + kRetryTag);
    EXPECT_FALSE(View()->IsRetrying());
    EXPECT_EQ(View()->GetRetryCountdown(), 3);

    // The same through the popup's frames: a refresh every 60 updates.
    delegate->spinner.clear();
    Button("TryAgain")->ProcessButton();
    Frames(179);
    EXPECT_EQ(delegate->spinner.size(), 1u) << "at most three refreshes";
    Frames(61);
    ASSERT_EQ(delegate->spinner.size(), 2u);
    EXPECT_EQ(delegate->spinner.back(), std::string("hide ") + kRetryTag);
    ASSERT_NE(Popup(), nullptr);
}

TEST_F(KSNetworkDisconnectPopupTest, ARetryOnlineHidesTheSpinnerAndClosesOnceEvenWhenTheNotificationFollows) {
    OpenByLosingTheNetwork();
    Frames(40);
    Button("TryAgain")->ProcessButton();
    // Back online: the poller posts the regained notification; the player taps first.
    SetNetwork(true);
    delegate->spinner.clear();
    delegate->events.clear();
    Button("CloseBtn")->ProcessButton();
    EXPECT_EQ(delegate->spinner, std::vector<std::string>{std::string("hide ") + kRetryTag});
    EXPECT_TRUE(Popup()->getExitingPopUp());
    Frame();  // delivers the regained notification to the closing popup
    EXPECT_EQ(delegate->Count(KSGameEvents::NetworkRetry), 2u);
    EXPECT_EQ(delegate->spinner.size(), 1u);
    Frames(10);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->getVisiblePopUpCount(), 0);
}

TEST_F(KSNetworkDisconnectPopupTest, TheMessageComesFromTheSheetWithItsLineBreaksOrIsTheBuiltInText) {
    KSNetworkDisconnectPopupWidgetModel model;
    EXPECT_EQ(model.GetNetworkDisconnectText(),
              "Oops! Your connection to the internet \nwas temporarily lost.");
    SetMessageSheet("No network.\\nTrying again\\nsoon.");
    EXPECT_EQ(model.GetNetworkDisconnectText(), "No network.\nTrying again\nsoon.");
    SetMessageSheet("One line");
    EXPECT_EQ(model.GetNetworkDisconnectText(), "One line");

    SetMessageSheet("Lost\\nconnection");
    OpenByLosingTheNetwork();
    auto* label = View()->GetLayoutObjectByName<zobrin::KSBMFontLabel>("ConnectionLostText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Lost\nconnection");
    EXPECT_EQ(View()->GetLayoutObjectByName("Shade"), nullptr) << "other entries are not built";
}

}  // namespace
