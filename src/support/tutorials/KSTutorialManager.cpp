/*
 * Runs a configured tutorial from its start popup to its reward. StartTutorial picks a row and its
 * pages, then shows the start popup or goes straight to ShowTutorialScreen. Pages advance in two
 * steps: CreateTutorialWidget takes down the old page widget and builds the next, and
 * AddTutorialWidgetForScreen puts it on the overlay or, once the pages have run out, carries out
 * the ending. That ending is a hub event under the completion key, or a request for the lobby,
 * after which ShowRewardPopup can offer the coins and CollectReward pays them. The flags
 * showEndPopup, skipEndPopup, skipTutorial and showRewardPopup carry the decision between these
 * calls.
 */
#include "support/tutorials/KSTutorialManager.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "support/tutorials/KSTutorialDataVO.h"
#include "support/tutorials/KSTutorialWidgetView.h"

#include <cstdio>

namespace kestova {

namespace {

constexpr const char* kPopupFrameLayout = "KSCustomizedPopup_Tutorial";
// Tutorial records go to the in-house tracker only.
constexpr TrackingTarget kInHouse = 1;
constexpr TrackingTarget kInHouseEconomy = 3;

// Null when the current HUD is of another class, so callers test the result before use.
KSGenericHud* GenericHud() {
    return dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD());
}

// Null while there is no screen manager; callers then skip their overlay work.
zobrin::ZBROverlayScreen* Overlay() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    return utils->screenManager ? utils->screenManager->GetOverlay() : nullptr;
}

engine::Dictionary* Texts(const std::string& title, const std::string& message) {
    engine::Dictionary* texts = engine::Dictionary::create();
    texts->setObject(zobrin::ZBRString::createWithString(title), "Title");
    texts->setObject(zobrin::ZBRString::createWithString(message), "Text1");
    return texts;
}

void AddButton(engine::Dictionary* buttons, const char* name, engine::Object* target,
               engine::SEL_CallFuncO callback) {
    // The data starts with the one reference from new; releasing it after setObject leaves the
    // dictionary as its holder.
    auto* data = new zobrin::KSGenericPopupButtonData(target, callback);
    buttons->setObject(data, name);
    data->release();
}

}  // namespace

// The destructor removes these observers under the same two names, so a name added here needs its
// removal there.
KSTutorialManager::KSTutorialManager() {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, engine::callfuncO_selector(&KSTutorialManager::ShowEndPopupNotified),
                        NotifyShowEndPopup, nullptr);
    center->addObserver(this, engine::callfuncO_selector(&KSTutorialManager::ScreenRevealed),
                        zobrin::ZBRGameScreen::kRevealedScreenNotification, nullptr);
}

// A pending tween or a popup still in the queue could call back into the manager after it is gone.
// The tweens are therefore removed and the popup's close action is cleared before the references
// are dropped.
KSTutorialManager::~KSTutorialManager() {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, NotifyShowEndPopup);
    center->removeObserver(this, zobrin::ZBRGameScreen::kRevealedScreenNotification);
    zobrin::Tweener::RemoveTweensInAScreen(this);
    if (tutorialPopup) tutorialPopup->SetCloseAction(nullptr, nullptr);
    engine::safeRelease(tutorialPopup);
    setConfigVO(nullptr);
    setTutorialDataVO(nullptr);
}

KSTutorialManager* KSTutorialManager::GetInstance() {
    return KSGame::GetTutorialManager();
}

void KSTutorialManager::setConfigVO(KSTutorialConfigVO* config) {
    engine::assignRetained(configVO, config);
}

void KSTutorialManager::setTutorialDataVO(engine::Array* pages) {
    engine::assignRetained(tutorialDataVO, pages);
}

// ---- Selecting -------------------------------------------------------------------------------

void KSTutorialManager::LoadPages() {
    // `configVO` must be set before this runs; both callers assign it first. A missing sheet gives
    // a page count of 0, so the first CreateTutorialWidget of the run goes straight to its ending
    // branch.
    engine::Array* pages = KSGameDataManager::GetVOArray<KSTutorialDataVO>(configVO->sheetName);
    setTutorialDataVO(pages);
    pageCount = pages ? static_cast<int>(pages->count()) : 0;
}

void KSTutorialManager::InitializeTutorial() {
    engine::Array* rows = KSGameDataManager::GetVOArray<KSTutorialConfigVO>(kConfigSheet);
    // A missing or empty sheet leaves the current row and pages as they were.
    if (!rows || rows->count() == 0) return;
    setConfigVO(static_cast<KSTutorialConfigVO*>(rows->objectAtIndex(0)));
    LoadPages();
}

bool KSTutorialManager::SetTutorialValues(int row) {
    engine::Array* rows = KSGameDataManager::GetVOArray<KSTutorialConfigVO>(kConfigSheet);
    // These tests come before the first assignment, so a bad row leaves the earlier selection
    // whole.
    if (!rows || row < 0 || row >= static_cast<int>(rows->count())) return false;
    completionKey = kCompletionKey;
    // Row 0 keeps the plain key and later rows add their number, padded to two digits: row 3 gives
    // "TutorialCompleted03" and row 12 "TutorialCompleted12". Changing this format would orphan
    // the completions already stored in the settings.
    if (row > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", row);
        completionKey += digits;
    }
    setConfigVO(static_cast<KSTutorialConfigVO*>(rows->objectAtIndex(row)));
    LoadPages();
    // currentPage is the index of the next page to build, so a new selection starts from the first
    // one.
    currentPage = 0;
    return true;
}

// ---- Starting --------------------------------------------------------------------------------

void KSTutorialManager::StartTutorial(bool startPopup, bool endPopup, int row,
                                      const zobrin::KSGenericPopupConfiguration* configuration) {
    if (!SetTutorialValues(row)) return;
    // A skip belongs to the run it ended; a new run ends under its plain key
    // unless it is skipped itself.
    skipTutorial = false;
    if (startPopup)
        ShowStartPopup(configuration);
    else
        ShowTutorialScreen();
    skipEndPopup = !endPopup;
}

void KSTutorialManager::ShowStartPopup(const zobrin::KSGenericPopupConfiguration* configuration) {
    // A row already completed or declined gets no popup, and its pages do not start either, since
    // they wait for the popup's button. StartTutorial without a start popup does not make this
    // test.
    if (zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(completionKey, false)) return;
    zobrin::KSGenericPopupConfiguration popup;
    if (configuration) {
        popup = *configuration;
    } else {
        popup.showCloseButton = false;
        popup.fontConfigFileName = kFontConfig;
        popup.widgetLayoutName = "TutorialStartPopup_layout_widget";
        popup.popupLayoutName = kPopupFrameLayout;
    }
    // Texts and buttons are filled in for a caller's configuration as well, replacing what it held
    // there, so the buttons lead back to this manager in both cases.
    popup.labelTexts = Texts(configVO->startTitleText, configVO->startMsgText);
    engine::Dictionary* buttons = engine::Dictionary::create();
    AddButton(buttons, "TakeTheTour", this,
              engine::callfuncO_selector(&KSTutorialManager::TakeTheTourPressed));
    AddButton(buttons, "NoThanks", this, engine::callfuncO_selector(&KSTutorialManager::NoThanksPressed));
    popup.buttons = buttons;

    // An earlier popup must go before the pointer is overwritten, or the reference held on it
    // would be lost.
    ClosePopup();
    tutorialPopup = new zobrin::KSGenericPopup(&popup);
    // Ours while it is up: the queue may let it go before we do.
    tutorialPopup->retain();
    TrackTutorialEvent("tutorial_popup", "trigger", "");
    zobrin::KSPopupManager::GetInstance()->AddPopup(tutorialPopup, false);
    if (pulsateAnimation) tutorialPopup->EnablePulsatingAnimationInButtons("TakeTheTour");
}

void KSTutorialManager::ShowTutorialScreen() {
    if (tutorialPopup) {
        ClosePopup();
        TrackTutorialEvent("tutorial_popup", "play", "");
    }
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    // Set before the page is built, because CreateTutorialWidget returns at once while no tutorial
    // is in progress.
    tutorialInProgress = true;
    CreateTutorialWidgetForScreen("LobbyScreen");
    AddTutorialWidgetForScreen();
    TrackTutorialEvent("tutorial_gameplay", "start", configVO ? configVO->tutorialInitatedFrom : "");
}

void KSTutorialManager::TakeTheTourPressed(engine::Object*) {
    ShowTutorialScreen();
}

void KSTutorialManager::NoThanksPressed(engine::Object*) {
    SkipTutorial();
}

// Declining the start popup stores the completion key, so ShowStartPopup stays quiet for this row
// from then on. With no popup up there is nothing to decline, and nothing is stored.
void KSTutorialManager::SkipTutorial() {
    if (!tutorialPopup) return;
    ClosePopup();
    TrackTutorialEvent("tutorial_popup", "skip", "");
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setBool(true, completionKey);
    settings->synchronize();
}

void KSTutorialManager::SkipTutorialFromTutorialScreen() {
    if (tutorialPopup) return;
    showEndPopup = true;
    skipEndPopup = true;
    skipTutorial = true;
    // Moving the counter to the end sends CreateTutorialWidget into its ending branch, which takes
    // the page down without building another. AddTutorialWidgetForScreen then finds both skip
    // flags set and sends the completion key with "_skip" added, in place of the end popup.
    currentPage = pageCount;
    CreateTutorialWidget("");
    AddTutorialWidgetForScreen();
}

// ---- Pages -----------------------------------------------------------------------------------

void KSTutorialManager::CreateTutorialWidget(const std::string& screen) {
    if (!tutorialInProgress) return;
    zobrin::ZBROverlayScreen* overlay = Overlay();
    if (!currentScreen.empty()) {
        if (tutorialView) {
            // The widget can stay in the overlay until the frame ends, so it is hidden, its mask
            // made transparent and its touches cut off right away.
            tutorialView->SetVisibility(false);
            tutorialView->ClearColor();
            if (overlay) overlay->RemoveInteractiveList(tutorialView);
        }
        if (overlay && tutorialView && overlay->GetZBRUpdatable(currentScreen) == tutorialView) {
            // Pooled, not destroyed at once: the page's own button may be
            // the caller, still inside its touch.
            overlay->RemoveZBRUpdatable(currentScreen, false);
            m_leavingView = static_cast<zobrin::ZBRUpdatable*>(tutorialView);
        } else if (tutorialView) {
            // Never handed to the overlay: still the manager's.
            tutorialView->Destroy();
        }
        tutorialView = nullptr;
        currentScreen.clear();
    }
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    // Buttons are enabled first and disabled again below if a page is left, so the end of the run
    // leaves them enabled.
    casino->EnableAllHUDButtons();
    // With 3 pages, the first call builds page 0 and leaves currentPage at 1, the third builds
    // page 2 and leaves it at 3, and the fourth finds no page and ends the run.
    if (currentPage < pageCount && tutorialDataVO &&
        currentPage < static_cast<int>(tutorialDataVO->count())) {
        auto* page = static_cast<KSTutorialDataVO*>(tutorialDataVO->objectAtIndex(currentPage));
        casino->DisableAllHUDButtons();
        // A page without a layout, or one already shown, builds no widget but still uses up its
        // turn, since currentPage advances below either way.
        if (!page->layout.empty() && !page->shown) {
            auto* model = new KSTutorialWidgetModel();
            model->AddLayout(page->layout, 0);
            model->AddTweenTimer(page->bubbleTweenTimer);
            model->setTutorialText(page->message);
            engine::log("Tutorial Text: %s", page->message.c_str());
            tutorialView = new KSTutorialWidgetView(configVO->layoutName, configVO->alpha);
            tutorialView->LoadFontConfig(kFontConfig, "");
            tutorialView->initWithModel(model);
            // This is the widget's name on the overlay; a non-empty value is also what makes the
            // next call take the widget down.
            currentScreen = screen;
            page->shown = true;
            if (!page->tutorialProceedingPoint.empty())
                TrackTutorialEvent("tutorial_gameplay", "continue", page->tutorialProceedingPoint);
            else if (std::string("_LOBBY").find(screen) != std::string::npos)
                TrackTutorialEvent("tutorial_gameplay", "continue", "");
        }
        ++currentPage;
    } else {
        // The ending is just marked here; AddTutorialWidgetForScreen acts on it.
        tutorialInProgress = false;
        showEndPopup = true;
    }
}

void KSTutorialManager::CreateTutorialWidgetForScreen(const std::string& screen) {
    CreateTutorialWidget(screen);
    // Remembered so that ProceedToNextPage can put the following page under the same name.
    lastScreen = screen;
}

// Once the pages have run out, this same pair of calls carries out the ending.
void KSTutorialManager::ProceedToNextPage() {
    CreateTutorialWidget(lastScreen);
    AddTutorialWidgetForScreen();
}

void KSTutorialManager::AddTutorialWidgetForScreen() {
    if (showEndPopup) {
        // Cleared before it is acted on: ScreenRevealed calls this method again on later reveals,
        // and one run must not complete twice.
        showEndPopup = false;
        TrackTutorialEvent("tutorial_gameplay", "complete", configVO ? configVO->tutorialInitatedFrom : "");
        if (!skipEndPopup) {
            // HUD updates stay off until CollectReward turns them on again and refreshes the HUD.
            if (KSGenericHud* hud = GenericHud()) hud->setDisableUpdate(true);
            ShowEndPopup();
        } else if (skipTutorial) {
            KSGame::GetInstance()->HandleEvent(completionKey + "_skip");
        } else {
            KSGame::GetInstance()->HandleEvent(completionKey);
        }
    }
    PutUpPage();
}

void KSTutorialManager::PutUpPage() {
    zobrin::ZBROverlayScreen* overlay = Overlay();
    if (!tutorialView || !overlay) return;
    zobrin::ZBRUpdatable* there = overlay->GetZBRUpdatable(currentScreen);
    // A free name takes the widget at once. If this very widget is already there, as after a
    // repeated ScreenRevealed, nothing is done. If another widget holds the name, a wait starts
    // just for the page that is leaving.
    if (!there) {
        m_leavingView = nullptr;
        overlay->AddZBRUpdatable(tutorialView, currentScreen, true);
    } else if (there == m_leavingView && there != static_cast<zobrin::ZBRUpdatable*>(tutorialView) &&
               !m_pageWaiting) {
        // The page before still holds the name until the overlay lets it go
        // at the end of the frame (it may be the caller, inside its own
        // touch); this page goes up then.
        m_pageWaiting = true;
        // The tween animates nothing: its completion callback serves as a timer, and m_pageWaiting
        // keeps a second call from starting another.
        zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 1, this,
                                  engine::callfunc_selector(&KSTutorialManager::PutUpWaitingPage), nullptr,
                                  0);
    }
}

void KSTutorialManager::PutUpWaitingPage() {
    // Cleared first, so PutUpPage can start a new wait if the name is still held.
    m_pageWaiting = false;
    PutUpPage();
}

// A reveal gives another try to a page that could not go up earlier, for want of an overlay or a
// free name, and carries out an ending that is still marked.
void KSTutorialManager::ScreenRevealed(engine::Object*) {
    AddTutorialWidgetForScreen();
}

// ---- The end ---------------------------------------------------------------------------------

void KSTutorialManager::ShowEndPopup() {
    // Nothing is displayed here. The flag lets a later ShowRewardPopup through, and the hub event
    // asks for the lobby.
    showRewardPopup = true;
    KSGame::GetInstance()->HandleEvent("ShowLobby");
}

void KSTutorialManager::ShowEndPopupNotified(engine::Object*) {
    ShowEndPopup();
}

void KSTutorialManager::ShowRewardPopup() {
    // Without the flag, which ShowEndPopup sets, the call does nothing. It is cleared once the
    // popup is queued, so one ending does not produce two popups.
    if (!showRewardPopup || !configVO) return;
    zobrin::KSGenericPopupConfiguration popup;
    popup.fontConfigFileName = kFontConfig;
    popup.widgetLayoutName = "TutorialEndPopup_layout_widget";
    popup.popupLayoutName = kPopupFrameLayout;
    popup.labelTexts = Texts(configVO->endTitleText, configVO->endMsgText);
    engine::Dictionary* buttons = engine::Dictionary::create();
    AddButton(buttons, "Collect", this, engine::callfuncO_selector(&KSTutorialManager::CollectPressed));
    // Leaving through "CloseBtn" pays the reward just like "Collect".
    AddButton(buttons, "CloseBtn", this, engine::callfuncO_selector(&KSTutorialManager::CollectPressed));
    popup.buttons = buttons;

    ClosePopup();
    tutorialPopup = new zobrin::KSGenericPopup(&popup);
    tutorialPopup->retain();
    // The frame's own close button closes first, then collects like "Collect".
    tutorialPopup->SetCloseAction(this, engine::callfunc_selector(&KSTutorialManager::EndPopupClosing));
    zobrin::KSPopupManager::GetInstance()->AddPopup(tutorialPopup, true);
    if (pulsateAnimation) tutorialPopup->EnablePulsatingAnimationInButtons("Collect");
    showRewardPopup = false;
}

void KSTutorialManager::CollectPressed(engine::Object*) {
    CollectReward();
}

void KSTutorialManager::EndPopupClosing() {
    // A null pointer means the popup was already let go, so no reward is paid for it again.
    if (!tutorialPopup) return;
    // Tells CollectReward that the close is under way, so that it does not ask the popup to close
    // a second time.
    m_endPopupClosing = true;
    CollectReward();
    m_endPopupClosing = false;
}

void KSTutorialManager::CollectReward() {
    const int64_t reward = configVO ? configVO->tutorialReward : 0;
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    // No call carries the reward: the record's next offset save does, and
    // the player's note keeps it until that save is in the outbox.
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->NoteCreditForNextSave(reward, 0);
    casino->AddPrimaryCurrency(reward);
    // Read after the coins are added, so the record goes out with the balances that follow the
    // reward.
    const KSCasinoBalanceTexts balances = casino->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        kSourceFree, "coins", "tutorial_casino", "metagame", "", std::to_string(reward), balances.coins,
        balances.xp, balances.energy, kInHouseEconomy);
    // The popup must still be held here, because the HUD collects the coins from the centre of its
    // "Collect" button: the widget's origin plus the button's own centre. An origin of (100, 50)
    // and a centre of (40, 20) give (140, 70).
    if (tutorialPopup) {
        auto* holder = dynamic_cast<zobrin::KSWidgetView*>(tutorialPopup->GetWidgetView());
        auto* collect = holder ? holder->GetLayoutObjectByName<zobrin::KSButton>("Collect") : nullptr;
        if (holder && collect) {
            const engine::Point origin = holder->GetOrigin();
            if (KSCasinoHUD* hud = casino->getHUD())
                hud->CollectCoinsFrom(
                    engine::Point{origin.x + collect->GetCenterX(), origin.y + collect->GetCenterY()});
        }
        if (m_endPopupClosing) {
            // Closing already: only let go of it.
            tutorialPopup->SetCloseAction(nullptr, nullptr);
            engine::safeRelease(tutorialPopup);
        } else {
            ClosePopup();
        }
    }
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Stored before the hub event is sent, so a handler that reads the setting finds the tutorial
    // completed.
    settings->setBool(true, completionKey);
    settings->synchronize();
    if (KSGenericHud* hud = GenericHud()) {
        hud->setDisableUpdate(false);
        hud->RefreshHUD(true);
    }
    KSGame::GetInstance()->HandleEvent(completionKey);
}

// ---- Helpers ---------------------------------------------------------------------------------

void KSTutorialManager::ClosePopup() {
    if (!tutorialPopup) return;
    zobrin::KSGenericPopup* popup = tutorialPopup;
    // The member is cleared and the close action removed before ClosePopUp runs; otherwise closing
    // the end popup could reach EndPopupClosing and collect again. A popup already on its way out
    // is not closed twice, but the reference taken when it was shown is dropped in both cases.
    tutorialPopup = nullptr;
    popup->SetCloseAction(nullptr, nullptr);
    if (!popup->getExitingPopUp()) popup->ClosePopUp();
    popup->release();
}

void KSTutorialManager::TrackTutorialEvent(const std::string& category, const std::string& action,
                                           const std::string& label) {
    // Balances are read at the moment of the call, so where a call stands relative to a credit
    // decides what is recorded.
    const KSCasinoBalanceTexts balances = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(category, action, label, balances.coins, balances.xp,
                                                     balances.energy, kInHouse, "", "");
}

}  // namespace kestova
