// Test support for the game hub and the application classes: a product
// delegate that records what the hub asks of it and builds named test screens
// and popups, and a fixture that puts the hub, the engine's entry points, the
// sequencer, the screen stack, the popup queue, the analytics and the
// settings back to their state after library load around every test.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRGameScreen.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "product/LVBGameDelegate.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zbrtest {

// A screen that records its hooks; it reveals itself when loaded unless told not to.
class TestScreen : public zobrin::ZBRGameScreen {
public:
    explicit TestScreen(std::string name, std::vector<std::string>* journal = nullptr)
        : name(std::move(name)), journal(journal) {}
    ~TestScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void HandlePinchZoom(float zoom, engine::Point centre, int count) override;
    void HandleBackButton() override;

    std::string name;
    std::vector<std::string>* journal;
    bool revealOnLoad = true;
    // Shared record of the screens that were destroyed, by name.
    static std::vector<std::string>& Destroyed();

private:
    void Note(const std::string& what);
};

class TestPopup : public zobrin::KSPopupScreen {
public:
    // Untweened and silent: it opens and closes at once.
    explicit TestPopup(std::string name) : KSPopupScreen(false, false), name(std::move(name)) {}
    ~TestPopup() override;
    std::string name;
};

// The loading flow with a record of the hub's calls. Tests of the hub only
// count the loadings; tests of the whole loading set runFlow, and the flow
// then runs its groups as it does in the game.
class RecordingLoader : public kestova::KSPlayerLoginLoadingFlow {
public:
    void OnStartLoading() override {
        if (runFlow)
            KSPlayerLoginLoadingFlow::OnStartLoading();
        else
            ++m_loadingsStarted;
    }
    void OnStartFBLoadingWithoutReloadFlow() override {
        if (runFlow)
            KSPlayerLoginLoadingFlow::OnStartFBLoadingWithoutReloadFlow();
        else
            ++m_facebookLoadingsStarted;
    }
    void HandleFBLogin(bool loggedIn) override {
        fbLogins.push_back(loggedIn);
        if (runFlow) KSPlayerLoginLoadingFlow::HandleFBLogin(loggedIn);
    }
    void RestartProcess(const std::string& stepName) override {
        restarted.push_back(stepName);
        KSPlayerLoginLoadingFlow::RestartProcess(stepName);
    }
    bool runFlow = false;
    std::vector<bool> fbLogins;
    std::vector<std::string> restarted;
};

// The product delegate with a record of the hub's calls.
class RecordingDelegate : public lvb::LVBGameDelegate {
public:
    void HandleEvent(const std::string& name) override { events.push_back(name); }
    void HandleGameLayerOnUpdate() override { ++frameHooks; }
    void LoadingReinitiated() override { ++loadingsReinitiated; }
    void InitiliazeSDKs() override { ++sdkSetUps; }
    void XPBarUpdatedToNewLevel() override { ++xpBarUpdates; }
    void HandleWLHudButtons(const std::string& name) override { hudButtons.push_back(name); }
    // The hub's own crediting and reports, not the product's follow-ups.
    void WelcomeBonusCollected(int64_t coins, int64_t energy, int64_t tertiary, bool credited,
                               const std::string& source, int64_t amount, bool report) override {
        KSGameDelegate::WelcomeBonusCollected(coins, energy, tertiary, credited, source, amount, report);
    }
    // The base delegate's spinner (the Java loader), not the product's overlay
    // spinner; each show and hide is noted as "+tag" and "-tag".
    void OnShowLoadSpinner(const std::string& name) override {
        spinnerTags.push_back("+" + name);
        KSGameDelegate::OnShowLoadSpinner(name);
    }
    void OnHideLoadSpinner(const std::string& name) override {
        spinnerTags.push_back("-" + name);
        KSGameDelegate::OnHideLoadSpinner(name);
    }
    std::vector<std::string> spinnerTags;
    // The base delegate's loading bar, not the product's (which plays its intro music).
    zobrin::KSWidgetView* CreateLoadingWidget() override { return KSGameDelegate::CreateLoadingWidget(); }
    void HandlePurchaseSuccess(engine::Dictionary* purchase) override;
    // True once for a room marked due, in place of the player record's intro list.
    bool ShowNewGameTutorialForMachine(const std::string& machineId) override {
        return newGameTutorialsDue.erase(machineId) > 0;
    }
    void SetNewGameTutorialDue(const std::string& machineId) { newGameTutorialsDue.insert(machineId); }
    std::set<std::string> newGameTutorialsDue;
    kestova::KSUserData* CreateUserObject() override;
    kestova::KSGameLoader* CreateLoadingFlow() override { return new RecordingLoader(); }
    zobrin::ZBRGameScreen* CreateScreenObject(const std::string& name) override;
    zobrin::KSPopupScreen* CreatePopupObject(const std::string& name,
                                             engine::Dictionary* parameters) override;

    std::vector<std::string> events;
    int frameHooks = 0;
    int loadingsReinitiated = 0;
    int sdkSetUps = 0;
    int xpBarUpdates = 0;
    int userObjectsCreated = 0;
    // Purchase in progress as the hub reported it when the purchase arrived.
    std::vector<bool> purchaseInProgressSeen;
    // Names the factories build.
    std::set<std::string> screens;
    std::set<std::string> popups;
    std::vector<std::string> popupsAsked;
    // The parameters each popup asked for came with, as JSON ("null" for none).
    std::vector<std::string> popupParametersAsked;
    // The HUD buttons the casino delegate was asked to handle, oldest first.
    std::vector<std::string> hudButtons;
    std::vector<std::string> screensAsked;
    std::vector<std::string>* screenJournal = nullptr;
    // Popups not in `popups` are built by the product's own factories.
    bool productPopups = false;
};

// Resets everything the hub touches around each test. The documents folder
// and app package are fresh; the deployment settings are the committed ones.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a new recording delegate, or the one given (the hub owns it), and returns it.
    RecordingDelegate* InstallDelegate(RecordingDelegate* delegate = nullptr);
    // The hub's loading flow, made by the recording delegate.
    static RecordingLoader* Loader();
    // The hub's part of one frame without a game layer: the queued
    // notifications, the screen stack's update and drawing, the pool drain.
    static void Frame();
    // Frames until the loading transition has ended (at most `limit`).
    static void FinishTransition(int limit = 200);

    static void ResetAll();

    TempAppFolders folders;
    kestova::KSGame* hub = nullptr;
};

}  // namespace zbrtest
