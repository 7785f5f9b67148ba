// The daily bonus screen from its final step on: the payout to the game
// server (through the outbox), the record refresh, the collect buttons with the coin fly, the
// purchase and ad re-runs, and the close to the main lobby.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "analytics/KSCustomPlatformDelegate.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformMediator.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "net/http/KSHTTPResponse.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"
#include "rewards/dailybonus/DailyBonusConfigVO.h"
#include "rewards/dailybonus/DailyBonusPayout.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"
#include "rewards/dailybonus/FriendBonusWidgetView.h"
#include "rewards/dailybonus/RetentionBonusWidgetView.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppEvents.h"
#include "store/KSInAppManager.h"

#include <string>

namespace kestova {

namespace {

constexpr const char* kRefreshTag = "DailyBonusScreen";
constexpr const char* kAdPlacement = "daily_bonus";
constexpr int kCoinFlyParticles = 70;

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

void ShowSpinner() {
    if (KSGameDelegate* game = KSGame::GetKSGameDelegate())
        game->ShowLoadSpinner(DailyBonusScreen::kSpinnerName);
}

void HideSpinner() {
    if (KSGameDelegate* game = KSGame::GetKSGameDelegate())
        game->HideLoadSpinner(DailyBonusScreen::kSpinnerName);
}

std::string JsonText(engine::Object* reply) {
    return reply ? zobrin::ZBRJSONParser::GetJsonString(reply) : std::string();
}

// A failed call's reply as text: the error the server answered, or the net
// layer's failure code; empty when nothing came.
std::string FailureText(engine::Object* reply) {
    if (auto* response = dynamic_cast<zobrin::KSHTTPResponse*>(reply)) return response->getResponseText();
    if (auto* text = dynamic_cast<engine::String*>(reply)) return text->getString();
    if (dynamic_cast<engine::Dictionary*>(reply)) return JsonText(reply);
    return std::string();
}

// A null flag or one that is not a string counts as failure, and the comparison is exact: "1" and
// "true" pass, "TRUE" does not.
bool SuccessFlag(engine::Object* flag) {
    auto* text = dynamic_cast<engine::String*>(flag);
    if (!text) return false;
    const std::string value = text->getString();
    return value == "1" || value == "true";
}

}  // namespace

// ---- Payout ------------------------------------------------------------------------------------

void DailyBonusScreen::NotifyServer(int64_t amount, zobrin::KSCurrencyType currency) {
    // The final step runs again whenever the step machine advances past it;
    // one spin is paid once.
    if (closing || spinPaid) return;
    // Looked up before the flags are set: without a manager the spin stays unpaid and a later call
    // can still send it.
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    // Both flags are set before Send, so a reply that came back inside the call would find them in
    // place and its reset of serverCallPending would last.
    spinPaid = true;
    serverCallPending = true;
    // Through the outbox: the screen hears of the first try only, and the
    // payout is sent again until the server settles it.
    DailyBonusPayout::Send(this, amount, currency);
}

void DailyBonusScreen::ServerNotificationSuccess(engine::Object* reply) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    // The bonus stops being due on an accepted payout even if the reply is no dictionary or the
    // screen is already closing.
    if (users) users->setDailyBonusDue(false);
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    if (closing) {
        // The screen has closed meanwhile: the payout still counts and its balances still come.
        if (answer) {
            setServerResponse(answer);
            TrackAnalyticsEventsOnCollection();
        }
        serverCallPending = false;
        if (users) users->UserDataRefreshServer(kRefreshTag);
        return;
    }
    if (!answer) {
        // Nothing to refresh from: nothing stays pending, and a collect already made goes on to the exit.
        serverCallPending = false;
        HideSpinner();
        if (collectPressed) InitExiting();
        return;
    }
    engine::log("ServerNotificationSuccess : %s", JsonText(answer).c_str());
    // The flag keeps the screen from registering twice, and registering comes before the refresh
    // request so that its notification is not missed. serverCallPending stays true here; it is
    // UserDataRefreshCompleted that ends the wait.
    if (!refreshObserved) {
        Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::UserDataRefreshCompleted),
                              KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
        refreshObserved = true;
    }
    refreshRetries = 0;
    if (users) users->UserDataRefreshServer(kRefreshTag);
    // The reply has to be stored first because the tracking reads its "data" entry.
    setServerResponse(answer);
    TrackAnalyticsEventsOnCollection();
}

void DailyBonusScreen::ServerNotificationFailed(engine::Object* reply) {
    HideSpinner();
    // Refused, or not settled at its first try (the outbox sends it again
    // and a later confirmation reads the record): the screen waits no more.
    serverCallPending = false;
    const std::string text = FailureText(reply);
    if (!text.empty()) {
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "DailyBonusServerNotificationFailed", text, KSInhouseErrorTracker::GetFrameworkOwner());
        engine::log("ServerNotificationFailed : %s", text.c_str());
    }
    // Goes to DelayedScreenExit rather than InitExiting, so a press of the ad button also ends in
    // closing, without an ad. If nothing was pressed yet, the screen stays and the player can
    // still collect.
    if (collectPressed) DelayedScreenExit();
}

// Ends the wait that NotifyServer began. A failed refresh is asked for again; a good one either
// continues an exit the player has already asked for or leaves the screen open for a button.
void DailyBonusScreen::UserDataRefreshCompleted(engine::Object* success) {
    if (!refreshObserved) return;
    if (!SuccessFlag(success)) {
        // With a limit of 3, failures one to three each ask again and the fourth closes the
        // screen, button pressed or not, so the log then says 4.
        if (refreshRetries < kMaxRefreshRetries) {
            ++refreshRetries;
            if (KSUserDataManager* users = KSGame::GetUserDataManager())
                users->UserDataRefreshServer(kRefreshTag);
            return;
        }
        // The payout is in; the balances come with the next refresh elsewhere.
        engine::log("[DailyBonusScreen] the record refresh failed %d times; closing", refreshRetries + 1);
        StopObservingRefresh();
        serverCallPending = false;
        DelayedScreenExit();
        return;
    }
    StopObservingRefresh();
    // A pressed button means the exit has been waiting for the balances, so it goes on from here.
    // Otherwise only the spinner goes, and with serverCallPending cleared below,
    // EmitterCompletedCallback can start the exit itself after a later collect.
    if (collectPressed)
        InitExiting();
    else
        HideSpinner();
    serverCallPending = false;
}

// ---- Collect buttons ---------------------------------------------------------------------------

void DailyBonusScreen::CollectBtnPressed(float x, float y) {
    // All three buttons share collectPressed, so the first press wins and, until InitExiting
    // clears the flag, a second tap does not report the total to the delegate again.
    if (closing || collectPressed) return;
    engine::log("Collect Btn Pressed!!!");
    TrackGUIEvent("collect");
    if (delegate) delegate->DailyBonusCollected(panelTotal, x, y);

    std::string animation = DailyBonusLayoutConfig::coinAnimationName;
    if (payoutCurrency == zobrin::KSCurrencyTypeSecondary)
        animation = DailyBonusLayoutConfig::energyAnimationName;
    else if (payoutCurrency == zobrin::KSCurrencyTypeTertiary)
        animation = DailyBonusLayoutConfig::powerUpAnimationName;
    // Cuts off the last path part to get the sheet name; if nothing comes back, the whole
    // animation name is used. The sheet is loaded before the emitter that plays it is built.
    engine::String* sheetName =
        zobrin::ZBRString::GetStringByRemovingLastPathComponent(engine::String::create(animation));
    const std::string sheet = sheetName ? sheetName->getString() : animation;
    zobrin::ZBRTextureCache::LoadTexture(sheet, false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheet, false);

    // Starts from default values so that nothing set for an earlier fly carries over.
    coinFlyParams = KSEmitterParticleParams();
    coinFlyParams.animationName = animation;
    coinFlyParams.animationSpeed = 0.5f;
    coinFlyParams.animationSpeedVariance = 0.2f;
    coinFlyParams.startPoint = {x, y};
    coinFlyParams.arcHeight = 150;
    coinFlyParams.arcHeightVariance = 50;
    coinFlyParams.endOffsetVariance = {400, 0};
    coinFlyParams.speed = 3;
    coinFlyParams.speedVariance = 1;
    coinFlyParams.startScale = 0.3f;
    coinFlyParams.endScale = 1.5f;
    coinFlyParams.endScaleVariance = 1;
    coinFlyParams.further1 = 60;
    coinFlyParams.further2 = 10;
    coinFlyParams.further3 = 10;
    delete coinFlyEmitter;
    coinFlyEmitter =
        new KSCustomAnimationEmitter(&coinFlyParams, false, kCustomEmitterFountain, kCoinFlyParticles, this);
    coinFlyEmitter->StartEmitter();
    PlaySoundEffectSimple(DailyBonusSoundConfig::kCoinAnimationSound, false);
    collectPressed = true;
    // A plain collect ends the round of spins: even after a bought one, InitExiting now finds
    // reRun false and closes the screen.
    reRun = false;
}

void DailyBonusScreen::EmitterCompletedCallback() {
    if (closing) return;
    // If the payout is still out, nothing more happens here: the reply or refresh handler sees
    // collectPressed and goes on, and the spinner covers the wait.
    ShowSpinner();
    if (!serverCallPending) InitExiting();
}

void DailyBonusScreen::CollectAndBuyBtnPressed(float x, float y) {
    if (closing || collectPressed) return;
    engine::log("Collect and buy Btn Pressed!!!");
    TrackGUIEvent("buy_again");
    if (auto* panel = PanelView()) panel->DisableWidget();
    if (delegate) delegate->DailyBonusCollected(panelTotal, x, y);
    collectPressed = true;
    const std::string packId = configVO ? configVO->purchasePackID : std::string();
    KSCoinPackageVO* package = KSInAppManager::GetInstance()->GetInAppVOWithOutPackName(packId);
    if (!package) {
        // Nothing to buy: the purchase counts as failed, not as a purchase of nothing.
        engine::log("[DailyBonusScreen] no store package \"%s\"", packId.c_str());
        // PurchaseFailed returns at once unless this flag is set, so it is raised even though no
        // observer was added.
        purchaseObserved = true;
        PurchaseFailed(nullptr);
        return;
    }
    // Set before the purchase starts. The payout's refresh may finish while the store is busy and
    // call InitExiting, which would close the screen if reRun were still false; outside ad mode
    // with reRun true it leaves the screen open for the purchase result.
    reRun = true;
    purchaseObserved = true;
    Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::PurchaseSuccess),
                          KSInAppEvents::PurchaseValidatingCompleted(), nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::PurchaseFailed),
                          KSInAppEvents::PurchaseValidatingFailed(), nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::PurchaseCancelled),
                          KSInAppEvents::PurchaseCancelled(), nullptr);
    // Called last, after the three observers are in place, so an immediate result is not lost.
    KSInAppManager::GetInstance()->BuyProduct(package, "DailyBonusScreen");
}

void DailyBonusScreen::CollectAndShowAd(float x, float y) {
    if (closing || collectPressed) return;
    engine::log("Collect and show ad Btn Pressed!!!");
    TrackGUIEvent("watch_ad");
    if (auto* panel = PanelView()) panel->DisableWidget();
    if (delegate) delegate->DailyBonusCollected(panelTotal, x, y);
    collectPressed = true;
    // Sends InitExiting down its ad branch. The ad itself is requested there and not here, so that
    // it starts only once the payout is no longer pending.
    reRun = true;
    // Only the refresh of a payout still out would start the exit: without one it starts now.
    if (!serverCallPending) InitExiting();
}

// ---- Purchase and ad results -------------------------------------------------------------------

void DailyBonusScreen::StopObservingPurchase() {
    if (!purchaseObserved) return;
    // Cleared with the first result, which makes the flag double as a guard: a second purchase
    // notice finds it false and returns.
    purchaseObserved = false;
    Center()->removeObserver(this, KSInAppEvents::PurchaseValidatingCompleted());
    Center()->removeObserver(this, KSInAppEvents::PurchaseValidatingFailed());
    Center()->removeObserver(this, KSInAppEvents::PurchaseCancelled());
}

void DailyBonusScreen::StopObservingAd() {
    // Zeroed ahead of the check, so the countdown stops even if nothing was observed.
    adWaitFrames = 0;
    if (!adObserved) return;
    adObserved = false;
    Center()->removeObserver(this, KSPlatformMediator::PLATFORM_AD_REQUEST_COMPLETED);
    Center()->removeObserver(this, KSPlatformMediator::PLATFORM_AD_REQUEST_FAILED);
}

void DailyBonusScreen::StopObservingRefresh() {
    if (!refreshObserved) return;
    refreshObserved = false;
    Center()->removeObserver(this, KSUserDataManager::kRefreshUserDataSuccessNotification);
}

void DailyBonusScreen::PurchaseSuccess(engine::Object*) {
    // A second notice of the same purchase re-runs nothing.
    if (!purchaseObserved) return;
    engine::log("DailyBonus purchase success!");
    StopObservingPurchase();
    ReconfigureDailyBonusOnReRun();
}

void DailyBonusScreen::PurchaseFailed(engine::Object*) {
    if (!purchaseObserved) return;
    engine::log("DailyBonus purchase failed!");
    StopObservingPurchase();
    DelayedScreenExit();
}

void DailyBonusScreen::PurchaseCancelled(engine::Object*) {
    if (!purchaseObserved) return;
    engine::log("DailyBonus purchase cancelled!");
    StopObservingPurchase();
    DelayedScreenExit();
}

void DailyBonusScreen::AdRequestCompleted(engine::Object*) {
    if (!adObserved) return;
    engine::log("Ad request completed!!!");
    StopObservingAd();
    ReconfigureDailyBonusOnReRun();
}

void DailyBonusScreen::AdRequestFailed(engine::Object*) {
    if (!adObserved) return;
    engine::log("Ad request failed!!!");
    StopObservingAd();
    DelayedScreenExit();
}

void DailyBonusScreen::AdRequestTimedOut() {
    if (!adObserved) return;
    engine::log("[DailyBonusScreen] no ad result after %d frames", kAdResultWaitFrames);
    AdRequestFailed(nullptr);
}

void DailyBonusScreen::ReconfigureDailyBonusOnReRun() {
    // A result that arrives once the close has begun must not start the wheel again.
    if (closing) return;
    // The retention and friend bonuses count for the first spin only, matching the analytics,
    // which leave both out on a re-run.
    if (auto* retention =
            retentionController ? retentionController->GetView<zobrin::RetentionBonusWidgetView>() : nullptr)
        retention->DisableWidget();
    if (auto* friends =
            friendController ? friendController->GetView<zobrin::FriendBonusWidgetView>() : nullptr)
        friends->DisableWidget();
    if (auto* wheel = WheelView()) wheel->StartSpinIn(30, 600);
}

// ---- Exit ----------------------------------------------------------------------------------------

void DailyBonusScreen::InitExiting() {
    if (closing) return;
    // Released so that the buttons respond again after a second spin.
    collectPressed = false;
    // Three cases: without a re-run the screen closes; in ad mode the ad is requested and its
    // result decides; otherwise a purchase is under way and its notices decide, so nothing is
    // started here.
    if (!reRun) {
        DelayedScreenExit();
    } else if (adMode) {
        KSCustomPlatformDelegate* platform = KSPlatformMediator::GetInstance()->getKSPlatformDelegate();
        // Raised before the platform check because AdRequestFailed ignores calls while it is
        // false.
        adObserved = true;
        if (platform) {
            Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::AdRequestCompleted),
                                  KSPlatformMediator::PLATFORM_AD_REQUEST_COMPLETED, nullptr);
            Center()->addObserver(this, engine::callfuncO_selector(&DailyBonusScreen::AdRequestFailed),
                                  KSPlatformMediator::PLATFORM_AD_REQUEST_FAILED, nullptr);
            // An ad that never reports back counts as failed.
            adWaitFrames = kAdResultWaitFrames;
            // The observers and the countdown of 60 * 60 = 3600 frames are set up first, so an
            // answer given during this call is handled and stops the countdown.
            platform->AdRequested(kAdPlacement);
        } else {
            // No one to show the ad: it counts as failed.
            AdRequestFailed(nullptr);
        }
    }
    // Runs after each of the branches above, also when the close has just begun. A delegate that
    // answers true suppresses the event; without a delegate it is sent.
    if (!delegate || !delegate->CheckDQSurfacingCanBeShown())
        KSPlatformEventManager::GetInstance()->TriggerBonusCollect(KSPlatformEvents::BonusType::DAILY);
}

void DailyBonusScreen::DelayedScreenExit() {
    if (closing) return;
    // From here a late reply takes the short path in ServerNotificationSuccess, NotifyServer sends
    // nothing, and the buttons and re-runs return early.
    closing = true;
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, 0.0f, 1.0f, 0, this,
                              engine::callfunc_selector(&DailyBonusScreen::DailyBonusClose), nullptr, 0);
}

void DailyBonusScreen::DailyBonusClose() {
    // EmitterCompletedCallback may have left the spinner up, and this is the last step that can
    // take it down.
    HideSpinner();
    if (!skipLobbyOnClose) {
        KSGame* hub = KSGame::GetInstance();
        hub->LoadScreen("main_lobby", !hub->getLoadLobbyDirectly());
    }
    ExitScreen();
}

}  // namespace kestova
