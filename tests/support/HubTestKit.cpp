/*
 * Records what the hub asks of its product and gives each test a freshly reset hub. The delegate's
 * factories note a request before they decide whether to build, so refused names are on record
 * too. The screens they build write their hooks to a journal the test owns, and screens and popups
 * share one list of destroyed names. The fixture empties folders and resets library state before
 * the hub is fetched, and on the way out waits for pending server calls before resetting again. A
 * test moves the game on through Frame, since no game layer runs here.
 */
#include "support/HubTestKit.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioRecorder.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/NativeEntryControl.h"
#include "framework/app/ZBRApplication.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/NBGiftingManager.h"
#include "net/http/KSNetworkManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/JsonRpcTestKit.h"

#include <chrono>
#include <thread>

namespace zbrtest {

// ---- Screens ------------------------------------------------------------------------

std::vector<std::string>& TestScreen::Destroyed() {
    // Lives from its first use to the end of the process, so a screen destroyed between tests can
    // still add its name. SetUp empties it for the next test.
    static std::vector<std::string> destroyed;
    return destroyed;
}

TestScreen::~TestScreen() {
    Destroyed().push_back(name);
}

void TestScreen::Note(const std::string& what) {
    // The journal belongs to the test and must outlive the screen; without one nothing is noted. A
    // screen named "Lobby" that is loaded adds "Lobby load".
    if (journal) journal->push_back(name + " " + what);
}

void TestScreen::LoadContent() {
    Note("load");
    // "load" is already in the journal when the reveal runs, so entries the reveal causes come
    // after it. With revealOnLoad off the test has to reveal the screen itself.
    if (revealOnLoad) RevealScreen();
}

void TestScreen::UnloadContent() {
    Note("unload");
}

bool TestScreen::HandleTouchAtX(int x, int y) {
    Note("down " + std::to_string(x) + "," + std::to_string(y));
    return true;
}

bool TestScreen::HandleTouchMoveAtX(int x, int y) {
    Note("move " + std::to_string(x) + "," + std::to_string(y));
    return true;
}

bool TestScreen::HandleTouchEndAtX(int x, int y) {
    Note("up " + std::to_string(x) + "," + std::to_string(y));
    return true;
}

void TestScreen::HandlePinchZoom(float zoom, engine::Point centre, int count) {
    char text[96];
    // A zoom of 1.5 around (10, 20) with a count of 2 gives "pinch 1.500 10.0,20.0 2". A longer
    // text would be cut at 95 characters.
    snprintf(text, sizeof text, "pinch %.3f %.1f,%.1f %d", zoom, centre.x, centre.y, count);
    Note(text);
}

void TestScreen::HandleBackButton() {
    Note("back");
}

TestPopup::~TestPopup() {
    TestScreen::Destroyed().push_back(name);
}

// ---- Delegate -----------------------------------------------------------------------

void RecordingDelegate::HandlePurchaseSuccess(engine::Dictionary*) {
    // Read while the hub is still making the call, so the record keeps the flag as it stood at
    // that moment.
    purchaseInProgressSeen.push_back(kestova::KSGame::GetInstance()->getPurchaseInProgress());
}

kestova::KSUserData* RecordingDelegate::CreateUserObject() {
    ++userObjectsCreated;
    return lvb::LVBGameDelegate::CreateUserObject();
}

zobrin::ZBRGameScreen* RecordingDelegate::CreateScreenObject(const std::string& name) {
    screensAsked.push_back(name);
    if (!screens.count(name)) return nullptr;
    return new TestScreen(name, screenJournal);
}

zobrin::KSPopupScreen* RecordingDelegate::CreatePopupObject(const std::string& name,
                                                            engine::Dictionary* parameters) {
    popupsAsked.push_back(name);
    // One entry is added for each name in popupsAsked, so the same index in both lists means the
    // same request.
    popupParametersAsked.push_back(parameters ? zobrin::ZBRJSONParser::GetJsonString(parameters) : "null");
    // A listed name gets the test popup even when productPopups is on; the product's factories see
    // only the names not listed.
    if (!popups.count(name))
        return productPopups ? lvb::LVBGameDelegate::CreatePopupObject(name, parameters) : nullptr;
    return new TestPopup(name);
}

// ---- Fixture ------------------------------------------------------------------------

void HubTest::ResetAll() {
    zobrin::ZBRProcessState::Reset();
    // The platform stand-ins hold no library state; they are reset after it.
    engine::hosttest::resetEngine();
    engine::hosttest::resetAudio();
    // Drained last, so that objects the resets left to the pool are gone as well.
    engine::AutoreleasePool::shared().drain();
}

void HubTest::SetUp() {
    // Settings still held from the last test would be written into the fresh
    // documents folder when dropped: drop them before it is emptied.
    zobrin::ZBRUserDefaults::Purge();
    folders.Reset();
    folders.SetPackagedAssets({{"cacert.pem", "certificates"}});
    ResetAll();
    // After the reset, which unloads the settings as at library load.
    zobrin::ZBRDeploymentSettings::LoadFromFile(DeploymentSettingsPath());
    // Cleared after the reset, so names of screens destroyed by it don't count towards this test.
    TestScreen::Destroyed().clear();
    hub = kestova::KSGame::GetInstance();
}

void HubTest::TearDown() {
    // A loading the test started may still have a server call on its way (the
    // game's endpoint is not served in these tests); its worker must be done
    // before the hub goes, and before the process ends. A failed call's retry
    // follows the sequencer's rules, so this ends after a few answers.
    if (zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance()) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Replies reach their targets through the notification queue, so it has to be run here for
        // a retry to be sent or given up. After ten seconds the teardown goes on regardless.
        while (client->GetPendingCallCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ResetAll();
}

RecordingDelegate* HubTest::InstallDelegate(RecordingDelegate* delegate) {
    if (!delegate) delegate = new RecordingDelegate();
    kestova::KSGame::SetDelegate(delegate);
    return delegate;
}

RecordingLoader* HubTest::Loader() {
    // Null when the hub's loader is of another kind, for instance under a delegate that doesn't
    // build the recording one.
    return dynamic_cast<RecordingLoader*>(kestova::KSGame::GetGameLoader());
}

void HubTest::Frame() {
    // Notifications go first, so what they change is updated and drawn in this same frame. The
    // pool is drained last, when nothing in the frame needs its objects any more.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    screens->Update(0);
    screens->Draw();
    engine::AutoreleasePool::shared().drain();
}

void HubTest::FinishTransition(int limit) {
    zobrin::ZBRLoadingScreen* loading = zobrin::ZBRLoadingScreen::GetInstance();
    // Runs no frame when nothing is loading. Reaching the limit ends the loop without failing the
    // test, so a caller that depends on the end of the transition must check for it.
    for (int i = 0; i < limit && loading->IsLoadingSomething(); ++i) Frame();
}

}  // namespace zbrtest
