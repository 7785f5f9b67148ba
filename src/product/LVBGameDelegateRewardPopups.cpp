// The product popup factory's reward, gift, promotion and leaderboard entries:
// the losing-streak gift, the welcome and migration bonuses, the gift center
// and gift collection, the launch-link promotion rewards, the sign-in reward,
// reimbursements, the leaderboard and its weekly winner reward. These popups
// only show and report amounts; crediting them is left to the systems that
// hand them out (the rewarding system, the leaderboard and its close handler).
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "bingo/data/RewardVO.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/GiftCenterPopup.h"
#include "gifting/GiftCollectPopup.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/LVBGenericRewardPopup.h"
#include "rewards/popups/LosingStreakBonusVO.h"
#include "rewards/popups/LosingStreakGiftPopup.h"
#include "rewards/welcome/WelcomeBonus.h"
#include "rewards/welcome/WelcomePopup.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace lvb {

namespace {

// Written by CreateWelcomeBonusPopup() as soon as it has built the popup, and read there to refuse
// a second one.
constexpr const char* kWelcomePopupShownKey = "WelcomePopupShown";
// The error text in CreateSignInRewardPopup() spells this id out, so the two have to be changed
// together.
constexpr const char* kSignInRewardId = "r_80";
constexpr kestova::TrackingTarget kReportTarget = 3;
constexpr int kWeeklyRewardCloseFrames = 200;

// Null stands for "not given": no dictionary, no such key, or a value that is not text, such as a
// nested dictionary. Callers test for null before using the text.
engine::String* TextAt(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
}

// A number as text read as a signed 64-bit integer; 0 when absent.
int64_t Int64At(engine::Dictionary* dictionary, const char* key) {
    // strtoll stops at the first character that is not a digit, so "12x" reads as 12 and "x" as 0,
    // and a number too large is held at the 64-bit limit. A result of 0 does not tell an absent
    // value from a given "0"; where that matters, callers ask TextAt() as well.
    engine::String* text = TextAt(dictionary, key);
    return text ? std::strtoll(text->getCString(), nullptr, 10) : 0;
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

kestova::KestovaAnalyticsManager* Analytics() {
    return kestova::KestovaAnalyticsManager::GetInstance();
}

void ReportError(const char* tag, const std::string& message) {
    kestova::KSInhouseErrorTracker::GetInstance()->TrackErrorMessage(
        tag, message, kestova::KSInhouseErrorTracker::GetFrameworkOwner());
}

std::string PopupText(const std::string& key) {
    zobrin::KSPopupTextsManager* texts = kestova::KSGame::GetPopupTextsManager();
    // Without a texts manager the label is set to an empty text and the popup is still built.
    return texts ? texts->GetPopupText(key) : std::string();
}

// A reward status to be handed to the reward popup; the builder holds one
// reference and gives it up once the popup holds its own.
engine::Dictionary* NewRewardStatus(const char* promoStatus) {
    auto* status = new engine::Dictionary();
    status->setObject(zobrin::ZBRString::createWithString(promoStatus), "promoStatus");
    return status;
}

// Uses up the builder's reference from NewRewardStatus(). The status has to be complete before
// this call and must not be touched after it. The release comes after the constructor, because
// before it the builder's reference may be the only one and the status would be gone.
zobrin::KSPopupScreen* RewardPopup(engine::Dictionary* status, int type, bool flag) {
    auto* popup = new LVBGenericRewardPopup(status, type, 0, flag);
    status->release();
    return popup;
}

// A launch-link reward of one kind: the amount goes into the status, and the
// grant is reported as an economy source and a gifting event. The player's
// balances are not touched: the rewarding system credits what the server confirms.
void AddLinkReward(engine::Dictionary* status, const char* statusKey, engine::String* text,
                   const char* sourceName, const char* giftingName, const std::string& amount) {
    // The popup shows the link's text as it stands, while the reports carry the separate amount.
    // The two are the same for coins and energy; for power-ups the amount is the list the player's
    // record builds from the counts.
    status->setObject(zobrin::ZBRString::createWithString(text->getString()), statusKey);
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    Analytics()->TrackEconomySource(0, sourceName, "url_scheme", kestova::KestovaAnalyticsManager::metagame,
                                    "", amount, b.coins, b.xp, b.energy, kReportTarget);
    Analytics()->TrackAnalyticsEvent(kestova::KestovaAnalyticsManager::gifting, "url_scheme", giftingName,
                                     amount, "", "", b.coins, b.xp, b.energy, kReportTarget);
}

// Whole days since the start, counting a started day as a full one ("day1"
// during the first day); empty without a start.
std::string WeeklyRewardDay(engine::Dictionary* parameters) {
    if (!TextAt(parameters, "startTime")) return std::string();
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    const int64_t now = users ? users->GetCurrentServerTime() : 0;
    const int64_t elapsed = now - Int64At(parameters, "startTime");
    // Integer division truncates toward zero, which already rounds a negative span up.
    const int64_t days = elapsed / 86400 + (elapsed > 0 && elapsed % 86400 != 0 ? 1 : 0);
    // A span of 1 second gives "day1", exactly 86400 seconds still "day1", and 86401 seconds
    // "day2"; a span of 0 gives "day0".
    return "day" + Decimal(days);
}

}  // namespace

// Puts the popup into the popup manager's queue itself, where the Create methods below return
// theirs to the caller. Only the first row of the sheet is used.
void LVBGameDelegate::QueueLosingStreakGiftPopup() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<zobrin::LosingStreakBonusVO>(
        zobrin::LosingStreakBonusVO::kSheetName);
    // Null covers a missing sheet, an empty one and a row of another type; all three are reported
    // the same way and no popup is queued.
    auto* bonus = rows && rows->count() > 0
                      ? dynamic_cast<zobrin::LosingStreakBonusVO*>(rows->objectAtIndex(0))
                      : nullptr;
    if (!bonus) {
        ReportError("LosingStreakWithoutBonus", "no row in the \"losingStreakBonus\" sheet");
        return;
    }
    // The sheet's value is used as a plain factor, without a division by 100, and the cast drops
    // the fraction: 0.25 with 50 energy gives 12.5 and so a gift of 12.
    const auto amount = static_cast<int64_t>(bonus->rewardPercent * static_cast<float>(GetEnergyPurchased()));
    zobrin::KSPopupManager::GetInstance()->AddPopup(new lvb::LosingStreakGiftPopup(amount, false), false);
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateWelcomeBonusPopup() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // Null tells the caller that there is nothing to show.
    if (settings->getBool(kWelcomePopupShownKey, false)) return nullptr;
    auto* popup = new whitelabel::WelcomeBonus(false, "", 2);
    popup->setPopupTweenSoundsEnabled(false);
    // Marked when the popup is built, not when the player closes it, so every later call returns
    // null even if this popup is never seen.
    settings->setBool(true, kWelcomePopupShownKey);
    return popup;
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateMigrationSuccessPopup() {
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    // Sent while the popup is being built, so each call to this method counts as one trigger.
    Analytics()->TrackGUI("migration_popup", "trigger", "", b.coins, b.xp, b.energy, kReportTarget, "", "");
    return new lvb::WelcomePopup("MigrationBonus");
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateGiftCollectPopup() {
    return new lvb::GiftCollectPopup(true);
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateGiftingCenterPopup() {
    auto* popup = new zobrin::KSCustomPopup(true);
    popup->size = 0;
    popup->layoutName = "KSGiftingCenterPopup";
    return popup;
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateSendGiftPopup(const std::string& kind,
                                                            const std::string& giftParameters) {
    // Every kind other than "send" opens the request tab, an empty one included.
    const char* tab = kind == "send" ? "SentTabBtn" : "RequestTabBtn";
    return new lvb::GiftCenterPopup(tab, "SentGiftsPopup", giftParameters, true);
}

zobrin::KSPopupScreen* LVBGameDelegate::CreatePromoRewardAvailablePopup() {
    engine::Dictionary* link = getUrlRewardDataDict();
    auto* data = link ? dynamic_cast<engine::Dictionary*>(link->objectForKey("data")) : nullptr;
    // Checked before the status is created, so this return leaves no status behind that would need
    // releasing.
    if (!data) {
        // Without the link's amounts the popup would announce a reward of nothing.
        ReportError("PromoRewardWithoutData",
                    link ? "the launch link's reward has no \"data\"" : "no launch-link reward data");
        return nullptr;
    }
    engine::Dictionary* status = NewRewardStatus("available");
    // Counts the kinds found in the link, not their amounts: a link with "coins" and "energy" but
    // no "powerup" gives 2. Only presence is tested, so a given "0" counts as well.
    int awards = 0;
    if (engine::String* coins = TextAt(data, "coins")) {
        AddLinkReward(status, "coins", coins, "coins", "coins", coins->getString());
        ++awards;
    }
    // Two keys that differ by one letter are at work: "powerup" is the text the popup shows, and
    // "powerups" is the dictionary of counts from which the analytics list is made. The status
    // stores the text under a third spelling, "powerUps".
    if (engine::String* powerUps = TextAt(data, "powerup")) {
        auto* counts = dynamic_cast<engine::Dictionary*>(data->objectForKey("powerups"));
        auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
        // Without a player record the reports carry an empty list, but the award is still shown
        // and counted.
        const std::string list = record ? record->GetPowerAnalyticsList(counts, true) : std::string();
        AddLinkReward(status, "powerUps", powerUps, "powerups", "power_up", list);
        ++awards;
    }
    if (engine::String* energy = TextAt(data, "energy")) {
        AddLinkReward(status, "energy", energy, "energy", "energy", energy->getString());
        ++awards;
    }
    // Written last, once all three kinds have been looked at.
    status->setObject(zobrin::ZBRString::createWithInt(awards), "awardCount");
    return RewardPopup(status, 0, true);
}

// The caller's status text tells why there is no reward. Nothing is granted, so the count is 0 and
// no economy source is reported.
zobrin::KSPopupScreen* LVBGameDelegate::CreatePromoRewardEndedPopup(const char* promoStatus) {
    engine::Dictionary* status = NewRewardStatus(promoStatus);
    status->setObject(zobrin::ZBRString::createWithInt(0), "awardCount");
    return RewardPopup(status, 0, false);
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateSignInRewardPopup() {
    whitelabel::RewardVO* reward = GetRewardVO(kSignInRewardId);
    if (!reward) {
        // A popup without the reward's row would announce zero coins and energy.
        ReportError("SSORewardWithoutReward", "no reward \"r_80\" in the rewards sheet");
        return nullptr;
    }
    engine::Dictionary* status = NewRewardStatus("available");
    // Stands for the two entries below, coins and energy, and has to change if one is added or
    // removed. It stays 2 even when the row gives 0 for one of them.
    status->setObject(zobrin::ZBRString::createWithInt(2), "awardCount");
    status->setObject(zobrin::ZBRString::createWithInt(reward->coins), "coins");
    status->setObject(zobrin::ZBRString::createWithInt(reward->energy), "energy");
    return RewardPopup(status, 1, true);
}

zobrin::KSPopupScreen* LVBGameDelegate::CreateReimbursementPopup(const std::string& name) {
    // The amount travels in the popup's name: "Reimbursement:250" leaves "250" and so 250 energy.
    // A name with nothing after the colon leaves an empty text, which reads as 0.
    const std::string argument = zobrin::ZBRString::replaceString(name, "Reimbursement:", "");
    const int64_t energy = std::strtoll(argument.c_str(), nullptr, 10);
    engine::Dictionary* status = NewRewardStatus("Reimbursement");
    status->setObject(zobrin::ZBRString::createWithLongLong(energy), "energy");
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    // Reported when the popup is built, so building it twice for one reimbursement would report
    // the amount twice.
    Analytics()->TrackEconomySource(0, Analytics()->GetSecondaryCurrencyName(), "reimbursement", "", "",
                                    Decimal(energy), b.coins, b.xp, b.energy, kReportTarget);
    return RewardPopup(status, 0, true);
}

void LVBGameDelegate::ShowLeaderboardFromPopupRequest() {
    if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager())
        boards->ShowLeaderboard(true);
    if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>())
        record->SetLeaderBoardSurfacingShown(true);
    // Saving comes last so that the flag set on the record just above is part of what is saved.
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

// Shows the reward in one of two ways: ranks up to 3 play the winner animation, lower places get a
// congratulation popup with texts. Both ways raise the displayed energy, send the same reports and
// set up the delayed close; they differ only in what is returned.
zobrin::KSPopupScreen* LVBGameDelegate::CreateWeeklyWinnerRewardPopup(engine::Dictionary* parameters) {
    const int64_t reward = Int64At(parameters, "energy");
    const int64_t rank = Int64At(parameters, "rank");
    if (reward < 1) {
        // The parameters go into the report as base64 of their JSON, so that quotes and line
        // breaks in them cannot disturb the message; without parameters the message is empty.
        const std::string json =
            parameters ? zobrin::ZBRJSONParser::GetJsonString(parameters) : std::string();
        // Reported, and the reward is still shown.
        ReportError("WeeklyWinnerCoinAmountZero",
                    zobrin::ZBRUtils::base64_encode(reinterpret_cast<const unsigned char*>(json.data()),
                                                    static_cast<unsigned int>(json.size())));
    }
    const std::string day = WeeklyRewardDay(parameters);
    const std::string rankText = Decimal(rank);
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // Reads the balances when it is called, not here. Both branches call it after
    // AddSecondaryCurrencyForDisplay(), and that order decides which energy figure the reports can
    // carry. It captures by reference, so it must not be kept beyond this method.
    auto report = [&] {
        const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
        Analytics()->TrackGUI("leaderboard", "win", "collect", b.coins, b.xp, b.energy, 1, rankText, day);
        Analytics()->TrackEconomySource(0, "energy", "leaderboard_win", rankText, day, Decimal(reward),
                                        b.coins, b.xp, "", kReportTarget);
    };
    // The tween serves as a timer here: when it has run, it calls CloseLeaderboardWeeklyReward().
    // It captures only the delegate, which has to be alive at that time.
    auto closeLater = [this] {
        zobrin::Tweener::AddTween(
            zobrin::kTweenEaseNone, 0, 1, kWeeklyRewardCloseFrames, this,
            engine::callfunc_selector<LVBGameDelegate>(&LVBGameDelegate::CloseLeaderboardWeeklyReward),
            nullptr, 0);
    };

    if (rank <= 3) {
        casino->AddSecondaryCurrencyForDisplay(reward);
        // The animations object is shared, so the amount and the rank have to be set before
        // PlayAnimation(), or it would still hold the values of an earlier win.
        kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
        animations->SetRewardAmount(reward);
        animations->SetRank(rank);
        report();
        engine::AudioEngine::getInstance().playEffect("Winner.mp3", false);
        closeLater();
        return animations->PlayAnimation(kestova::LBAnimations::kWeeklyWinner);
    }
    // The numbers read above cannot show that a text was missing: with rank 12 and no "energy" the
    // reward is simply 0. Returning here, before the steps below, means that no energy is added to
    // the display, no win is reported and no close is scheduled.
    engine::String* rankGiven = TextAt(parameters, "rank");
    if (!rankGiven || !TextAt(parameters, "energy")) return nullptr;

    zobrin::KSGenericPopupConfiguration configuration;
    configuration.widgetLayoutName = "KSLeaderboardCongratulationsPopup_layout_widget";
    configuration.fontConfigFileName = "KSLeaderboardCongratulationsPopupFontConfig.json";
    configuration.closeNotificationName = "KSLeaderboardCongratulationsPopup::ClosePopup";
    configuration.useCustomWidget = false;
    engine::Dictionary* texts = engine::Dictionary::create();
    // Holds a copy of the pointer, so all calls fill the same dictionary that is handed to the
    // configuration below.
    auto setText = [texts](const char* label, const std::string& text) {
        texts->setObject(engine::String::create(text), label);
    };
    setText("KSLeaderboardCongratulationsTitle", PopupText("KSLeaderboardCongratulationsTitle"));
    // The rank is put in as the text that was given: "Place {value}" with rank "12" becomes "Place
    // 12".
    setText("LeaderboardPositionTxt", zobrin::ZBRString::replaceString(PopupText("LeaderboardPositionTxt"),
                                                                       "{value}", rankGiven->getString()));
    setText("LeaderboardWinTxt", PopupText("LeaderboardWinTxt"));
    setText("LeaderboardWinAmount", zobrin::ZBRUtils::FormatNumberWithComma(reward));
    configuration.labelTexts = texts;
    // The popup is built from the configuration as it stands here, so the layout names and all
    // label texts have to be set before this line.
    auto* popup = new zobrin::KSGenericPopup(&configuration);
    closeLater();
    casino->AddSecondaryCurrencyForDisplay(reward);
    report();
    return popup;
}

}  // namespace lvb
