// The casino delegate's popup factory: settings, privacy consent, the
// sweepstakes notices, e-mail connect, level-up, the purchase-cancelled
// feedback, the weekly leaderboard reward, the generic reward, the sale popup
// and the delete-account steps, after the product's hook; and the buttons and
// timers of those popups.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/KSGenericHud.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "rewards/popups/GenericRewardWidgetModel.h"
#include "rewards/popups/GenericRewardWidgetView.h"
#include "sales/KSSalesVO.h"
#include "sales/PurchaseCancelledFeedbackWidget.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "store/KSSaleVO.h"
#include "support/settings/KSSettingsPopup.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace whitelabel {

namespace {

constexpr const char* kFeedbackFontConfig = "PurchaseCancelledFontConfig.json";
// This name and the two after it are handed to popups as their closeNotificationName. They have to
// stay distinct, so that a notice meant for one popup is not taken for another.
constexpr const char* kQuestionClose = "FeedbackQuestionPopup::ClosePopup";
constexpr const char* kThanksClose = "FeedbackThanksPopup::ClosePopup";
constexpr const char* kCongratulationsClose = "KSLeaderboardCongratulationsPopup::ClosePopup";

// The unnamed namespace gives this helper internal linkage, so it does not clash with a helper of
// the same name and signature in another source file.
bool Is(const std::string& id, const char* text) {
    return zobrin::ZBRString::isEqualToString(id, text);
}

// Gives an empty string when there is no text manager, so a popup is still built, with blank
// labels.
std::string PopupText(const std::string& key) {
    zobrin::KSPopupTextsManager* texts = kestova::KSGame::GetPopupTextsManager();
    return texts ? texts->GetPopupText(key) : std::string();
}

// The text is returned as a std::string, so the caller has no engine string to keep or release.
std::string Decimal(long long value) {
    return zobrin::ZBRString::createWithLongLong(value)->getString();
}

// Gives null in three cases: no dictionary, no such key, or a value that is not an engine string.
// The helpers below and the popup builders rely on this and pass in dictionaries that may be null
// without testing them first.
engine::String* TextAt(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
}

std::string ConfigText(const char* key) {
    engine::String* text = TextAt(kestova::KSGameDataManager::GetInstance()->getGameConfig(), key);
    return text ? text->getString() : std::string();
}

// A number as text read as a signed 64-bit integer; 0 when absent.
int64_t Int64At(engine::Dictionary* dictionary, const char* key) {
    engine::String* text = TextAt(dictionary, key);
    // strtoll stops at the first character that is not part of a number: "12abc" reads as 12 and
    // "abc" as 0. Values outside the 64-bit range are clamped to its ends, so later arithmetic has
    // to cope with extremes.
    return text ? std::strtoll(text->getCString(), nullptr, 10) : 0;
}

// The label is the key and the text the value, the reverse of the order that setObject takes them
// in.
void SetText(engine::Dictionary* texts, const std::string& label, const std::string& text) {
    texts->setObject(engine::String::create(text), label);
}

zobrin::KSCustomPopup* CustomPopup(bool tween, int size, const std::string& layout) {
    auto* popup = new zobrin::KSCustomPopup(tween);
    popup->size = size;
    popup->layoutName = layout;
    return popup;
}

// Two of the delete-account steps share one layout and differ only in the prefix, which tells
// their widget names apart. The last step has a layout of its own and an empty prefix.
zobrin::KSCustomPopup* DeleteAccountPopup(int size, const char* layout, const char* prefix) {
    zobrin::KSCustomPopup* popup = CustomPopup(true, size, layout);
    popup->widgetNamePrefix = prefix;
    popup->closeEnabled = true;
    return popup;
}

// The package's analytics name, or the sale's when a sale is being bought for it.
std::string PackageAnalyticsName(kestova::KSCoinPackageVO* package) {
    std::string name = package->analyticsName;
    // Sales are looked up by the package id. The cast gives null when there is no entry or it is
    // of another type, and then the package's own name stands. For a package named "pack_a" with a
    // sale named "sale_a" under its id, the result is "sale_a".
    if (auto* sale = dynamic_cast<kestova::KSSaleVO*>(
            kestova::KSInAppManager::GetInstance()->getSaleVOs()->objectForKey(package->id)))
        name = sale->analyticsName;
    return name;
}

}  // namespace

// Tries the product's hook first and then compares the name in full with the known ones, so the
// hook can replace any popup below. The result is a new popup that has not been queued; the caller
// shows it or releases it. An unknown name gives null, and some known names can too, such as a
// weekly reward without its coins.
zobrin::KSPopupScreen* WLGameDelegate::CreatePopupObject(const std::string& name,
                                                         engine::Dictionary* parameters) {
    if (zobrin::KSPopupScreen* popup = CreateWLPopupObject(name, parameters)) return popup;

    if (Is(name, "Settings"))
        return new kestova::KSSettingsPopup(nullptr, ConfigText("ToSURL"), ConfigText("privacyPolicyURL"),
                                            m_consumablePacksPresent);
    if (Is(name, "CCPAPopup")) {
        zobrin::KSCustomPopup* popup = CustomPopup(true, 1, "CCPAPopup");
        // Whether the player may close the consent popup comes from the game data, not from a
        // constant as in the delete-account popups.
        popup->closeEnabled = kestova::KSGameDataManager::GetInstance()->getDismissableCCPA();
        return popup;
    }
    for (const char* sweepstakes :
         {"SweepStakesConnectPopup", "SweepStakesConnectSuccessPopup", "SweepStakesWinPopup",
          "SweepStakesBLNTPopup", "SweepStakesCooldownPopup"})
        if (Is(name, sweepstakes)) return CustomPopup(true, 2, name);
    // Kept out of the loop above because it is created with the tween switched off; size and
    // layout naming are the same.
    if (Is(name, "SweepStakesLeaderBoardPopup")) return CustomPopup(false, 2, name);
    if (Is(name, kEmailConnectPopupId)) {
        // With parameters, the entry under this id is replaced. Without them, an entry left by an
        // earlier opening is removed, so the widget does not pick up old data. With no registry,
        // neither happens and the popup is still returned.
        zobrin::KSCustomPopup* popup = CustomPopup(true, 0, name);
        // Its widget reads (and removes) this entry; the registry itself stays.
        if (m_popupParams && parameters)
            m_popupParams->setObject(parameters, kEmailConnectPopupId);
        else if (m_popupParams)
            m_popupParams->removeObjectForKey(kEmailConnectPopupId);
        return popup;
    }
    if (Is(name, "LevelUp")) {
        kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
        // The level comes from the level manager and not from the parameters, so the event handler
        // can ask for this popup with null parameters.
        const int64_t level = levels->GetTriggeredLevelId();
        // A pair: the first value goes to the secondary reward and the second to the other one,
        // set below.
        const std::pair<int64_t, int64_t> rewards = levels->GetLevelUpRewardMultiple(true);
        auto* popup = new kestova::KSCasinoLevelUpPopup();
        popup->SetLevelUpParams(this, level, getActiveScreenName());
        popup->SetReward("SecondaryReward", rewards.first);
        popup->SetReward("TeritaryReward", rewards.second);
        return popup;
    }
    if (Is(name, "PurchaseCancelledFeedbackQuestion")) return CreateFeedbackQuestionPopup(parameters);
    if (Is(name, "PurchaseCancelledFeedback")) return CreateFeedbackSurveyPopup(parameters);
    if (Is(name, "PurchaseCancelledFeedbackThanks")) return CreateFeedbackThanksPopup();
    if (Is(name, "LeaderboardWeeklyReward")) return CreateLeaderboardWeeklyReward(parameters);
    if (Is(name, "GenericReward")) return CreateGenericRewardPopup(parameters);
    if (Is(name, "SalePopup")) return CreateSalePopup(parameters);
    if (Is(name, "GenericDeleteAccountPopup"))
        return DeleteAccountPopup(2, "GenericDeleteAccountPopup", "GenericDelete");
    if (Is(name, "DeleteConfirmationPopup"))
        return DeleteAccountPopup(2, "GenericDeleteAccountPopup", "DeleteConfirmation");
    if (Is(name, "DeleteMyAccountPopup")) return DeleteAccountPopup(0, "DeleteMyAccountPopup", "");
    return nullptr;
}

// Builds a two-button popup with no close button, so the player leaves it through one of the two
// answers. The parameters travel with the buttons, so the answer callbacks still know which
// purchase was cancelled. The analytics event comes last and does not affect the popup.
zobrin::KSPopupScreen* WLGameDelegate::CreateFeedbackQuestionPopup(engine::Dictionary* parameters) {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = false;
    configuration.size = 0;
    configuration.widgetLayoutName = "HavingFunPopup_layout_widget";
    configuration.fontConfigFileName = kFeedbackFontConfig;
    configuration.closeNotificationName = kQuestionClose;
    engine::Dictionary* texts = engine::Dictionary::create();
    SetText(texts, "Title", PopupText("purchaseCancelledSmilyPopupTitle"));
    configuration.labelTexts = texts;
    engine::Dictionary* buttons = engine::Dictionary::create();
    // Both buttons need the same wiring and differ only in name and callback. The lambda captures
    // by reference, which is fine because it is called only inside this method.
    auto addButton = [&](const char* button, void (WLGameDelegate::*callback)(engine::Object*)) {
        auto* data =
            new zobrin::KSGenericPopupButtonData(this, engine::callfuncO_selector(callback), parameters);
        buttons->setObject(data, button);
        // Gives up the reference from new once the dictionary holds the button data; without it
        // the data would leak.
        data->release();
    };
    addButton("SmileyBtn", &WLGameDelegate::PurchaseCancelledFeedbackHappyBtnPressed);
    addButton("SadBtn", &WLGameDelegate::PurchaseCancelledFeedbackSadBtnPressed);
    configuration.buttons = buttons;
    // Created only after texts and buttons are in the configuration, because the constructor is
    // given the address of the configuration.
    auto* popup = new zobrin::KSGenericPopup(&configuration);

    // Without the package there is nothing to report about.
    auto* package = parameters
                        ? dynamic_cast<kestova::KSCoinPackageVO*>(parameters->objectForKey("currentInAppVO"))
                        : nullptr;
    if (package) {
        const kestova::KSCasinoBalanceTexts balances =
            kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        // Source and product are joined into one field with a bar between them. A purchase started
        // from "store" for a package named "pack_a" is reported as "open_from_store|pack_a", or
        // with the sale's name when there is a sale for the package.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
            "having_trouble", "trigger",
            "open_from_" + package->purchaseInitiatedFrom + "|" + PackageAnalyticsName(package),
            balances.coins, balances.xp, balances.energy, 3, "", "");
    }
    return popup;
}

// The survey uses a custom widget, so a model and a view are created here along with the
// configuration. The model has to come first, because the option texts are read from its popup
// data.
zobrin::KSPopupScreen* WLGameDelegate::CreateFeedbackSurveyPopup(engine::Dictionary* parameters) {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.useCustomWidget = true;
    configuration.fontConfigFileName = kFeedbackFontConfig;
    configuration.widgetLayoutName = "PurchaseCancelledFeedBack_layout_widget";
    configuration.closeNotificationName = "PurchaseCancelledFeedbackWidgetView::ClosePopup";
    auto* model = new kestova::PurchaseCancelledFeedbackWidgetModel(&configuration, parameters);
    auto* view = new kestova::PurchaseCancelledFeedbackWidgetView("PurchaseCancelledFeedbackWidgetView");
    engine::Dictionary* texts = engine::Dictionary::create();
    // The options are keyed by the texts "1" to "6". A missing entry makes both lookups below null
    // and is skipped, like an entry that is not enabled, so gaps are allowed. An enabled entry
    // under "3" fills the label "SubTitle3", or leaves it blank when it has no option text.
    for (int priority = 1; priority <= 6; ++priority) {
        auto* entry =
            dynamic_cast<engine::Dictionary*>(model->GetPopupData()->objectForKey(std::to_string(priority)));
        engine::String* enabled = TextAt(entry, "enabled");
        engine::String* option = TextAt(entry, "option");
        if (enabled && enabled->boolValue())
            SetText(texts, "SubTitle" + std::to_string(priority), option ? option->getString() : "");
    }
    SetText(texts, "Title", PopupText("purchaseCancelledFeedbackPopupTitle"));
    configuration.labelTexts = texts;
    // View and model join the configuration before the popup is built from it; useCustomWidget
    // above tells the popup to expect them.
    configuration.customWidgetView = view;
    configuration.customWidgetModel = model;
    return new zobrin::KSGenericPopup(&configuration);
}

zobrin::KSPopupScreen* WLGameDelegate::CreateFeedbackThanksPopup() {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = false;
    configuration.size = 0;
    configuration.widgetLayoutName = "FeedBackThanksPopup_layout_widget";
    configuration.fontConfigFileName = kFeedbackFontConfig;
    configuration.closeNotificationName = kThanksClose;
    engine::Dictionary* texts = engine::Dictionary::create();
    SetText(texts, "Title", PopupText("feedbackThanksPopupTitle"));
    configuration.labelTexts = texts;
    auto* popup = new zobrin::KSGenericPopup(&configuration);
    // The tween serves as a timer: it runs on the delegate, not on anything drawn, and its
    // callback closes the popup. The popup has no close button, so this ends it without a tap.
    zobrin::Tweener::AddTween(
        zobrin::kTweenEaseNone, 0, 1, 100, this,
        engine::callfunc_selector<WLGameDelegate>(&WLGameDelegate::CloseFeedbackThanksPopup), nullptr, 0);
    return popup;
}

// Shows the weekly prize in one of two ways. Ranks below third get a popup with a coin reward; the
// others get the winner animation with a reward in the secondary currency. Both use the same rank
// and day texts in their reports, which is why those are worked out before the split.
zobrin::KSPopupScreen* WLGameDelegate::CreateLeaderboardWeeklyReward(engine::Dictionary* parameters) {
    const int64_t reward = Int64At(parameters, "coins");
    // A missing or unreadable amount also reads as 0 and is reported here. The report does not end
    // the method: an amount of "0" still goes on to the rank test.
    if (reward < 1) {
        const std::string json =
            parameters ? zobrin::ZBRJSONParser::GetJsonString(parameters) : std::string();
        // The parameters are encoded as base64, so the quotes and braces of the JSON do not appear
        // in the error message. With no parameters the encoded text is empty.
        kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
            "WeeklyWinnerCoinAmountZero",
            zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(json.data()),
                                            static_cast<unsigned int>(json.size())),
            kestova::KSInhouseErrorTracker::GetFrameworkOwner());
    }
    // Stays 0 when there is no start time, which makes the label "day1".
    int64_t days = 0;
    if (TextAt(parameters, "startTime")) {
        kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
        const int64_t now = users ? users->GetCurrentServerTime() : 0;
        // Whole days since the start; the saturating subtraction keeps extreme parsed values from
        // overflowing. With a start of 1000000 and a current time of 1200000, the difference of
        // 200000 divided by 86400 gives 2, and the label becomes "day3".
        days = zobrin::SaturatingSubtract(now, Int64At(parameters, "startTime")) / 86400;
    }
    const std::string dayLabel = "day" + Decimal(days + 1);
    const int64_t rank = Int64At(parameters, "rank");
    const std::string rankText = Decimal(rank);
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    // The balances are read when the lambda is called, not where it is defined, so the event
    // reports them as they stand at that moment. Both reward paths call it once.
    auto sendCollectEvent = [&] {
        const kestova::KSCasinoBalanceTexts balances =
            kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        analytics->TrackGUI("leaderboard", "win", "collect", balances.coins, balances.xp, balances.energy, 1,
                            rankText, dayLabel);
    };
    // Used only on the animation path, where the reward is in the secondary currency. The popup
    // path reports a coin source instead.
    auto sendCurrencySource = [&] {
        casino->TriggerMachineEventCurrencySource(kestova::kSourceFree, "secondary", "leaderboard_win",
                                                  reward, rankText, dayLabel);
    };

    // Rank 4 and beyond take the popup, rank 3 takes the animation below. A missing rank reads as
    // 0 and goes to the animation as well.
    if (rank > 3) {
        // Tests whether the entry exists, not its value: an amount of "0" passes. It stands before
        // any member is set or event sent, so leaving here does not mark a reward as pending.
        if (!TextAt(parameters, "coins")) return nullptr;
        // This flag and the amount set below are members because the popup closes long after this
        // method has returned, when its local values are gone.
        m_leaderboardRewardPending = true;
        zobrin::KSGenericPopupConfiguration configuration;
        configuration.showCloseButton = true;
        configuration.size = 1;
        configuration.widgetLayoutName = "KSLeaderboardCongratulationsPopup_layout_widget";
        configuration.fontConfigFileName = "KSLeaderboardCongratulationsPopupFontConfig.json";
        configuration.useCustomWidget = false;
        configuration.closeNotificationName = kCongratulationsClose;
        engine::Dictionary* texts = engine::Dictionary::create();
        // The same key names the label in the layout and the text to look up. The rank and the
        // amount are filled in separately because they are numbers, not stored texts.
        for (const char* key :
             {"KSLeaderboardCongratulationsTitleNew", "LeaderboardPositionTxtNew", "LeaderboardWinTxtNew"})
            SetText(texts, key, PopupText(key));
        SetText(texts, "LeaderboardWinNumberTxtNew", zobrin::ZBRUtils::FormatNumberWithComma(rank));
        SetText(texts, "LeaderboardWinAmountNew", zobrin::ZBRUtils::FormatNumberWithComma(reward));
        configuration.labelTexts = texts;
        m_leaderboardRewardAmount = reward;
        engine::Dictionary* buttons = engine::Dictionary::create();
        // Both buttons lead to the same callback, so a player who closes the popup is treated like
        // one who collects.
        for (const char* button : {"CollectBtn", "CloseBtn"}) {
            auto* data = new zobrin::KSGenericPopupButtonData(
                this,
                engine::callfuncO_selector<WLGameDelegate>(&WLGameDelegate::CloseLeaderboardWeeklyReward));
            buttons->setObject(data, button);
            data->release();
        }
        configuration.buttons = buttons;
        // The reward is coins: reported once here, and shown once, on the coin
        // display, when the popup closes (CloseLeaderboardWeeklyReward).
        sendCollectEvent();
        casino->TriggerMachineEventCoinSource(kestova::kSourceFree, "leaderboard_win",
                                              m_leaderboardRewardAmount, rankText, dayLabel);
        auto* popup = new zobrin::KSGenericPopup(&configuration);
        // A timer again, as in the thanks popup, but with twice the duration value. It ends in the
        // same closing method as the buttons, so either of them may get there first.
        zobrin::Tweener::AddTween(
            zobrin::kTweenEaseNone, 0, 1, 200, this,
            engine::callfunc_selector<WLGameDelegate>(&WLGameDelegate::CloseLeaderboardWeeklyReward), nullptr,
            0);
        return popup;
    }

    // The animation path does not touch the pending flag or the stored amount, which belong to the
    // popup path. The reward is handed to the secondary currency display right away, not when
    // something closes.
    casino->AddSecondaryCurrencyForDisplay(reward);
    kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
    // Amount and rank are set before PlayAnimation at the end, because LBAnimations is a shared
    // instance and could still hold the values of an earlier win.
    animations->SetRewardAmount(reward);
    animations->SetRank(rank);
    sendCollectEvent();
    sendCurrencySource();
    engine::AudioEngine::getInstance().playEffect("Winner.mp3", false);
    return animations->PlayAnimation(kestova::LBAnimations::kWeeklyWinner);
}

// Sets no labels or buttons of its own: the parameters go to the widget model, and the matching
// view is created next to it. There is no close button on the frame either.
zobrin::KSPopupScreen* WLGameDelegate::CreateGenericRewardPopup(engine::Dictionary* parameters) {
    zobrin::KSGenericPopupConfiguration configuration;
    configuration.showCloseButton = false;
    configuration.size = 1;
    configuration.useCustomWidget = true;
    configuration.widgetLayoutName = "GenericReward_layout_widget";
    configuration.fontConfigFileName = "GenericRewardFontConfig.json";
    configuration.closeNotificationName = "GenericRewardWidget::ClosePopup";
    configuration.customWidgetModel = new kestova::GenericRewardWidgetModel(&configuration, parameters);
    configuration.customWidgetView = new kestova::GenericRewardWidgetView("GenericRewardWidgetView");
    return new zobrin::KSGenericPopup(&configuration);
}

zobrin::KSPopupScreen* WLGameDelegate::CreateSalePopup(engine::Dictionary* parameters) {
    // The sale widget takes its parameters from the registry.
    if (m_popupParams && parameters) m_popupParams->setObject(parameters, "SalePopup");
    // Read back from the registry and not from the argument, so a call without parameters uses the
    // entry stored by an earlier call. The e-mail popup does the opposite and removes its old
    // entry.
    engine::Dictionary* entry =
        m_popupParams ? dynamic_cast<engine::Dictionary*>(m_popupParams->objectForKey("SalePopup")) : nullptr;
    // Null when there is no entry, no "salevo" in it, or an object of another type. The layout
    // name below is then empty; otherwise it comes from the sale, so each sale can bring its own
    // artwork.
    auto* sale = entry ? dynamic_cast<kestova::KSSalesVO*>(entry->objectForKey("salevo")) : nullptr;
    zobrin::KSCustomPopup* popup =
        CustomPopup(true, 1, sale ? sale->GetResourcePathForFileGroup("KSSalePopup") : "");
    popup->loadFrameLayout = false;
    return popup;
}

// ---- Buttons ----

void WLGameDelegate::CloseLeaderboardWeeklyReward(engine::Object*) {
    // Button callbacks take an object, timer callbacks take nothing, so there are two overloads.
    // This one ignores its argument and calls the one without parameters, which keeps the closing
    // work in one place.
    CloseLeaderboardWeeklyReward();
}

}  // namespace whitelabel
