/*
 * Shows the amounts of one reward row and claims the reward when the button is tapped.
 * CloseClicked retains the view, starts the reward flights and sends the claim through the outbox,
 * noting the view under the request key. The outbox answers through handlers shared by both claim
 * kinds, which look the view up by that key and pass the reply on. A paid claim then reads the
 * user record again, and the refresh notification updates the HUD and lets the view go. The
 * flights run independently of the claim: their end, not the server's answer, asks the popup to
 * close.
 */
#include "rewards/welcome/WelcomePopupWidgetView.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "bingo/data/RewardVO.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "product/LVBGameDelegate.h"
#include "support/tutorials/KSTutorialManager.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace lvb {

namespace {

const char kTag[] = "[WelcomePopupWidgetView]";

// Gives empty text for null and for a value that is not an engine string, so callers can pass a
// missing key's result straight in.
std::string TextOf(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? text->getString() : std::string();
}

// Adds up the counts of all kinds of power-up: entries "2" and "3" give 5. Values that are not
// strings are skipped, and text that does not start with a number counts as 0.
int64_t PowerUpTotal(engine::Dictionary* powerUps) {
    int64_t total = 0;
    if (!powerUps) return total;
    for (const auto& entry : *powerUps) {
        auto* text = dynamic_cast<engine::String*>(entry.object);
        // SaturatingAdd rather than a plain +, because overflow of a signed sum is undefined.
        if (text) total = zobrin::SaturatingAdd(total, std::atoll(text->getCString()));
    }
    return total;
}

// The list comes from the user record, so without a record, or without power-ups, the text is
// empty; the event that carries it is still sent.
std::string PowerUpList(engine::Dictionary* powerUps) {
    auto* record = dynamic_cast<whitelabel::WLUserData*>(kestova::KSGame::GetUserData());
    return record && powerUps ? record->GetPowerAnalyticsList(powerUps, true) : std::string();
}

void TrackSource(const char* currency, const char* source, const std::string& amount, int target) {
    // The balances are read at the moment of the call, so an event reports what the casino manager
    // holds then, which may be before the refreshed record has arrived.
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        0, currency, source, "onetime_bonus", "", amount, b.coins, b.xp, b.energy, target);
}

// The view of this process waiting for each claim, by request key; a claim
// read back after a restart has none.
std::map<std::string, WelcomePopupWidgetView*>& WaitingViews() {
    // A local static is built on first use, so it does not depend on the order in which globals of
    // different sources are initialised. The pointers own nothing: a view's reference comes from
    // KeepAlive, and its destructor takes its entries out.
    static std::map<std::string, WelcomePopupWidgetView*> views;
    return views;
}

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "WelcomePopupWidgetView",
                                   [] { WelcomePopupWidgetView::ForgetWaitingViews(); });

// The view waiting for the claim the outbox is settling, or null; taken off
// the waiting list when the claim is settled.
WelcomePopupWidgetView* ViewOfSettlingClaim(bool settled) {
    // Handlers receive only the reply, so the key that leads to the view has to come from the
    // entry being settled.
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (!entry) return nullptr;
    auto found = WaitingViews().find(entry->key);
    if (found == WaitingViews().end()) return nullptr;
    WelcomePopupWidgetView* view = found->second;
    if (settled) WaitingViews().erase(found);
    return view;
}

// Both kinds share the same handlers; this is how a handler tells which claim it is answering.
// Without a settling entry the answer is false, which the handlers treat as a welcome claim.
bool SettlingKindIs(const char* kind) {
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    return entry && entry->kind == kind;
}

// Sends one event for each part the answer contains: a reward with only "coins" of "500" gives a
// single coins event with amount "500". A null answer or one without a "reward" dictionary sends
// nothing.
void TrackMigrationReward(engine::Dictionary* answer) {
    auto* reward = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("reward")) : nullptr;
    if (reward && reward->objectForKey("coins"))
        TrackSource("coins", "migration_reward", TextOf(reward->objectForKey("coins")), 3);
    if (reward && reward->objectForKey("energy"))
        TrackSource("energy", "migration_reward", TextOf(reward->objectForKey("energy")), 3);
    if (reward && reward->objectForKey("powerUps_")) {
        auto* powerUps = dynamic_cast<engine::Dictionary*>(reward->objectForKey("powerUps_"));
        TrackSource("powerups", "migration_reward", PowerUpList(powerUps), 3);
    }
}

void RefreshRecord() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
}

}  // namespace

WelcomePopupWidgetView::WelcomePopupWidgetView(const std::string& viewId) : KSWidgetView(viewId) {}

// The observer is removed only if the refresh is still awaited; RefreshUserDataAfterSaving clears
// the flag once it has removed it itself.
WelcomePopupWidgetView::~WelcomePopupWidgetView() {
    if (m_observingRefresh)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, kestova::KSUserDataManager::kRefreshUserDataSuccessNotification);
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns. A claim
    // answered after this finds no view and takes the path for a view that is gone.
    for (auto waiting = WaitingViews().begin(); waiting != WaitingViews().end();)
        waiting = waiting->second == this ? WaitingViews().erase(waiting) : std::next(waiting);
}

// The handlers belong to the kind and not to a view, so a claim can be settled when no view
// exists. A further claim kind has to be added to this list, and to the tests with SettlingKindIs.
void WelcomePopupWidgetView::RegisterWithOutbox() {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const char* kind : {kMigrationKind, kWelcomeKind})
        outbox->RegisterKind(kind,
                             {&WelcomePopupWidgetView::ClaimConfirmed, &WelcomePopupWidgetView::ClaimRefused,
                              &WelcomePopupWidgetView::ClaimNotSettled});
}

void WelcomePopupWidgetView::ForgetWaitingViews() {
    // The entries are moved out first, so the loop walks a local map that a view's destructor,
    // which edits the shared one, cannot change under it.
    std::map<std::string, WelcomePopupWidgetView*> waiting = std::move(WaitingViews());
    WaitingViews().clear();
    for (auto& entry : waiting) entry.second->LetGo();
}

void WelcomePopupWidgetView::ClaimConfirmed(engine::Object* result) {
    const bool migration = SettlingKindIs(kMigrationKind);
    // Passing true takes the view off the list, so a settled claim reaches its view once. The view
    // keeps its own reference until the refreshed record arrives.
    WelcomePopupWidgetView* view = ViewOfSettlingClaim(true);
    if (view) {
        if (migration)
            view->MigrationFromServerSuccess(result);
        else
            view->BonusSuccess(result);
        return;
    }
    // Paid for a view that is gone (or of an earlier process): reported once
    // here, and the record read again so that the balances shown are the server's.
    if (migration) TrackMigrationReward(dynamic_cast<engine::Dictionary*>(result));
    RefreshRecord();
}

void WelcomePopupWidgetView::ClaimRefused(engine::Object* result) {
    const bool migration = SettlingKindIs(kMigrationKind);
    WelcomePopupWidgetView* view = ViewOfSettlingClaim(true);
    if (!view) return;
    // A refusal is a well-formed "failed" answer: the migration's own reply handling covers it.
    if (migration) {
        view->MigrationFromServerSuccess(result);
        return;
    }
    // A refused welcome claim starts no refresh, so the reference that a refresh would have
    // dropped is dropped here.
    view->BonusFailed(result);
    view->LetGo();
}

void WelcomePopupWidgetView::ClaimNotSettled(engine::Object* failure) {
    // The player waits for the first try at most; the outbox sends the claim again.
    WelcomePopupWidgetView* view = ViewOfSettlingClaim(false);
    // The view stays listed and retained, because the resent claim must still find it when it is
    // settled.
    if (!view) return;
    if (SettlingKindIs(kMigrationKind))
        view->MigrationFromServerFailed(failure);
    else
        view->BonusFailed(failure);
}

// Safe to call repeatedly: a first try that fails hides the spinner and clears the name, and the
// later success then does nothing here.
void WelcomePopupWidgetView::HideClaimSpinner() {
    if (!m_claimSpinner) return;
    if (kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate())
        delegate->HideLoadSpinner(m_claimSpinner);
    m_claimSpinner = nullptr;
}

// Holds one extra reference while a claim is open, since the popup and its display list may be
// gone before the answer comes. The flag keeps retain and release paired, however often either
// method is called.
void WelcomePopupWidgetView::KeepAlive() {
    if (m_keptAlive) return;
    m_keptAlive = true;
    retain();
}

void WelcomePopupWidgetView::LetGo() {
    if (!m_keptAlive) return;
    m_keptAlive = false;
    // The release is deferred, so the method that called LetGo can still finish on a live object.
    autorelease();
}

// The first name in the widget's model picks the row. Null comes back for a model of another type,
// an empty list, a missing product delegate or an unknown name, so every caller has to handle it.
whitelabel::RewardVO* WelcomePopupWidgetView::RewardRow() const {
    auto* model = GetModel<zobrin::KSWidgetModel>();
    auto* names = dynamic_cast<zobrin::KSGenericWidgetModel<std::vector<std::string>>*>(model);
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    if (!names || names->value.empty() || !product) return nullptr;
    const std::map<std::string, whitelabel::RewardVO*> sheet = product->GetRewardSheetWithName();
    auto found = sheet.find(names->value.front());
    return found == sheet.end() ? nullptr : found->second;
}

void WelcomePopupWidgetView::OnInitcompleted() {
    auto* model = GetModel<zobrin::KSWidgetModel>();
    if (model) LoadFontConfig(model->fontConfigFile, "");
}

// Called for a layout entry: it builds the button and the three amount labels and answers null for
// anything else. Null is also returned after a label is made, so the result does not tell whether
// an entry was handled.
zobrin::ZBRDrawable* WelcomePopupWidgetView::CreateCustomObject(engine::String* frameName,
                                                                const zobrin::layoutData& entry,
                                                                bool animated) {
    if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&WelcomePopupWidgetView::CloseClicked));
        addDisplayChild(button);
        AddToInteractiveList(button);
        m_collectButton = button;
        return button;
    }
    if (entry.type != "Label") return nullptr;
    if (entry.name != "CoinAmount" && entry.name != "EnergyAmount" && entry.name != "PowerupAmount")
        return nullptr;
    whitelabel::RewardVO* row = RewardRow();
    // Without a row the label is still made and shows 0; the error is reported for each amount
    // label that meets this.
    if (!row) {
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "WelcomeRewardWithoutRow", "the rewards sheet has no row for the welcome view " + GetWidgetId(),
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    }
    int64_t amount = 0;
    if (entry.name == "CoinAmount") {
        amount = row ? row->coins : 0;
    } else if (entry.name == "EnergyAmount") {
        amount = row ? row->energy : 0;
    } else {
        engine::Dictionary* powerUps = row ? row->powerup : nullptr;
        amount = PowerUpTotal(powerUps);
        if (powerUps)
            engine::log("%s power-ups %s", kTag, zobrin::ZBRJSONParser::GetJsonString(powerUps).c_str());
    }
    LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(zobrin::ZBRUtils::FormatNumberWithComma(amount),
                                                     frameName, entry);
    return nullptr;
}

// Starts the three flights from one point with this view as their listener, so OnTweenComplete can
// be called several times for one tap.
void WelcomePopupWidgetView::FlyRewardFrom(engine::Point origin) {
    zobrin::ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    // The overlay keeps one "coinFly" until the product takes it off after a flight.
    auto* fly = dynamic_cast<HUDCoinFlyAnim*>(overlay->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName));
    // An animation left from an earlier flight is used again; a new one is registered under the
    // same name so that the next lookup finds it.
    if (!fly) {
        fly = new HUDCoinFlyAnim(HUDCoinFlyAnim::kOverlayName);
        overlay->AddZBRUpdatable(fly, HUDCoinFlyAnim::kOverlayName, false);
    }
    fly->CollectCoinsFrom(origin, this, kFlyTag);
    fly->CollectEnergyFrom(origin, this, kFlyTag);
    fly->CollectPowerupFrom(origin, this, kFlyTag);
}

void WelcomePopupWidgetView::CloseClicked(engine::Object*) {
    // One claim per view: the button stays off after the first tap.
    if (m_keptAlive) return;
    if (m_collectButton) m_collectButton->DisableButton();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const std::string user = users ? users->GetUserIdWithPrefix() : std::string();
    kestova::KSGenericUtils* platform = kestova::KSGenericUtils::GetInstance();
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    // Taken before the claim is sent and the flights start, as either may outlast the popup that
    // shows this view.
    KeepAlive();
    if (IsMigration()) {
        zobrin::ZBRBasicObject* play = GetLayoutObjectByName("Play");
        // The flight starts at the layout's "Play" object, else at the collect button, else at 0,
        // 0. The cast gives both branches one pointer type.
        zobrin::ZBRDrawable* from = play ? static_cast<zobrin::ZBRDrawable*>(play) : m_collectButton;
        FlyRewardFrom(from ? engine::Point{from->GetCenterX(), from->GetCenterY()} : engine::Point{0, 0});
        if (delegate) delegate->ShowLoadSpinner(kMigrationSpinner);
        m_claimSpinner = kMigrationSpinner;
        // Send returns the request key, under which the handlers later find this view. The
        // parameters are a variable list closed by kParamsEnd, so a new one goes before it. This
        // claim names no amounts, unlike the welcome claim below.
        WaitingViews()[zobrin::ServerOutbox::GetInstance()->Send(
            kMigrationKind, kMigrationMethod, user, platform->GetPlatform(), platform->GetGameVersion(),
            zobrin::JSONRPCClient::kParamsEnd)] = this;
        return;
    }
    whitelabel::RewardVO* row = RewardRow();
    // The welcome claim carries its amounts as JSON. Without a row it is sent all the same, with 0
    // coins, 0 energy and an empty power-up dictionary.
    auto* bonus = engine::Dictionary::create();
    bonus->setObject(zobrin::ZBRString::createWithInt(row ? row->coins : 0), "coins");
    bonus->setObject(zobrin::ZBRString::createWithInt(row ? row->energy : 0), "energy");
    bonus->setObject(
        row && row->powerup ? static_cast<engine::Object*>(row->powerup) : engine::Dictionary::create(),
        "powerups");
    WaitingViews()[zobrin::ServerOutbox::GetInstance()->Send(
        kWelcomeKind, kWelcomeMethod, user, zobrin::ZBRJSONParser::GetJsonString(bonus),
        platform->GetPlatform(), platform->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd)] = this;
    if (delegate) delegate->ShowLoadSpinner(kWelcomeSpinner);
    m_claimSpinner = kWelcomeSpinner;
    zobrin::ZBRBasicObject* button = GetLayoutObjectByName("CollectBtn");
    zobrin::ZBRDrawable* from = button ? static_cast<zobrin::ZBRDrawable*>(button) : m_collectButton;
    FlyRewardFrom(from ? engine::Point{from->GetCenterX(), from->GetCenterY()} : engine::Point{0, 0});
    // Raised on the tap, for the welcome claim only, without waiting for the server's answer.
    kestova::KSPlatformEventManager::GetInstance()->TriggerBonusCollect(
        kestova::KSPlatformEvents::BonusType::WELCOME);
}

void WelcomePopupWidgetView::RefreshRecordAndStartTutorial() {
    // The observer is added before the refresh is requested, so an answer that comes at once is
    // not missed. The flag lets the destructor remove the observer if no answer ever comes.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&WelcomePopupWidgetView::RefreshUserDataAfterSaving),
        kestova::KSUserDataManager::kRefreshUserDataSuccessNotification, nullptr);
    m_observingRefresh = true;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
    if (kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager()) {
        tutorials->setPulsateAnimation(true);
        tutorials->StartTutorial(true, false, 0, nullptr);
    }
}

void WelcomePopupWidgetView::MigrationFromServerSuccess(engine::Object* reply) {
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    engine::log("MigrationFromServerSuccess is %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    // Only a "status" of exactly "failed" counts as a refusal; a missing status counts as paid.
    const bool failed = answer && TextOf(answer->objectForKey("status")) == "failed";
    if (!failed) {
        RefreshRecordAndStartTutorial();
        TrackMigrationReward(answer);
    }
    HideClaimSpinner();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->GetDailyBonusStatus();
    // A paid claim keeps the reference until RefreshUserDataAfterSaving runs; a refused one waits
    // for no refresh and ends here.
    if (failed) LetGo();
}

void WelcomePopupWidgetView::MigrationFromServerFailed(engine::Object*) {
    // The claim waits in the outbox for its resend; the view hears of its settling.
    HideClaimSpinner();
}

void WelcomePopupWidgetView::BonusSuccess(engine::Object* reply) {
    // The amounts reported come from the reward row, not from the reply, which is only logged.
    whitelabel::RewardVO* row = RewardRow();
    TrackSource("coins", "welcome_bonus", std::to_string(row ? row->coins : 0), 1);
    TrackSource("energy", "welcome_bonus", std::to_string(row ? row->energy : 0), 1);
    TrackSource("powerups", "welcome_bonus", PowerUpList(row ? row->powerup : nullptr), 1);
    engine::log("Welcome Bonus data:- %s", zobrin::ZBRJSONParser::GetJsonString(reply).c_str());
    HideClaimSpinner();
    RefreshRecordAndStartTutorial();
}

// Serves both a refusal and a try that is not settled yet, so it must not let the view go;
// ClaimRefused does that itself.
void WelcomePopupWidgetView::BonusFailed(engine::Object*) {
    HideClaimSpinner();
}

void WelcomePopupWidgetView::RefreshUserDataAfterSaving(engine::Object*) {
    if (IsMigration()) {
        // Set after the refresh, on the record as it stands once the server's data has been read.
        if (auto* record = dynamic_cast<whitelabel::WLUserData*>(kestova::KSGame::GetUserData()))
            record->SetWelcomeBonusAwarded(true);
    }
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(true);
    // Unhooked so that later refreshes of the record, which other code can request too, do not run
    // this again. LetGo comes last because it may give up the view's final reference.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kestova::KSUserDataManager::kRefreshUserDataSuccessNotification);
    m_observingRefresh = false;
    LetGo();
}

// Runs at the end of each flight. The product hears of every one, while the popup closes on the
// first; the delegate is null once the popup has unloaded, so a late flight only reaches the
// product.
void WelcomePopupWidgetView::OnTweenComplete(std::string name) {
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        product->OnTweenComplete(name);
    if (m_delegate) m_delegate->NotifyClose();
    DisableTouch();
}

}  // namespace lvb
