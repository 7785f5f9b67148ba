/*
 * Shows the reward's icons and amounts for the model's type, then pays it out. Building the layout
 * fills rewardTexts through CreateCustomObject, so OnInitcompleted can arrange objects that
 * already exist, redirect the popup's close and start the countdown. The button, the redirected
 * close and the countdown all lead to CloseAction, where rewardCollected lets only the first
 * through. Arranging and paying read the same dictionary, which stays with the model.
 */
#include "rewards/popups/GenericRewardWidgetView.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "rewards/popups/GenericRewardWidgetModel.h"
#include "rewards/popups/KSGenericRewardDataDelegate.h"

#include <string>

namespace kestova {

namespace {

constexpr const char* kMachineField = "metagame";
constexpr const char* kDefaultSource = "url_scheme";
constexpr TrackingTarget kTarget = 3;

int64_t Amount(engine::Dictionary* reward, const char* key) {
    return GenericRewardWidgetModel::AmountOf(reward, key);
}

// For the single icons the frame picks the kind of reward: 0 coins, 1 power-ups, 2 energy.
// RewardIcon4 shows pairs and counts differently: 0 coins and energy, 1 coins and power-ups, 2
// energy and power-ups.
void ShowIcon(zobrin::ZBRBasicObject* icon, int frame) {
    if (!icon) return;
    icon->SetFrame(frame);
    icon->SetVisible(true);
}

}  // namespace

GenericRewardWidgetView::GenericRewardWidgetView(const std::string& name)
    : KSGenericPopupContainerView(name) {
    LoadFontConfig(kFontConfig, "");
}

// The pointer is borrowed, since the model holds the reference. It is null when there is no model
// or the model is of another kind.
engine::Dictionary* GenericRewardWidgetView::RewardDict() const {
    auto* model = dynamic_cast<GenericRewardWidgetModel*>(GetModel<zobrin::KSWidgetModel>());
    return model ? model->getRewardDict() : nullptr;
}

// Numbers start at 1, as in the layout names: 5 gives rewardTexts[4], while 0 and 6 give null.
zobrin::KSBMFontLabel* GenericRewardWidgetView::GetRewardText(int number) const {
    return number >= 1 && number <= kRewardTextCount ? rewardTexts[number - 1] : nullptr;
}

zobrin::ZBRDrawable* GenericRewardWidgetView::CreateCustomObject(engine::String* frameName,
                                                                 const zobrin::layoutData& entry,
                                                                 bool animated) {
    if (entry.type == "RewardLabel") {
        for (int i = 0; i < kRewardTextCount; ++i) {
            // Index 2 matches "RewardText3". A label whose name matches none of the five leaves
            // the loop and goes to the base class below.
            if (entry.name != "RewardText" + std::to_string(i + 1)) continue;
            // A repeated name makes no second label, so the stored pointer keeps naming the one
            // already in the display list.
            if (rewardTexts[i]) return nullptr;
            rewardTexts[i] = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
            return rewardTexts[i];
        }
    } else if (entry.type == "Animation") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    }
    return KSGenericPopupContainerView::CreateCustomObject(frameName, entry, animated);
}

void GenericRewardWidgetView::OnInitcompleted() {
    ArrangeLayoutObjects();
    // The countdown starts only here, once the objects are arranged; OnViewUpdate does nothing
    // before that.
    autoCloseActive = true;
    auto* model = dynamic_cast<zobrin::KSGenericPopupContainerModel*>(GetModel<zobrin::KSWidgetModel>());
    // The popup's own close now goes through HandleBackButton, so closing it still pays the
    // reward.
    if (zobrin::KSGenericPopup* popup = model ? model->getPopup() : nullptr)
        popup->SetCloseAction(this, engine::callfunc_selector(&GenericRewardWidgetView::HandleBackButton));
    KSGenericPopupContainerView::OnInitcompleted();
}

void GenericRewardWidgetView::ArrangeLayoutObjects() {
    auto icon = [this](const char* name) { return GetLayoutObjectByName<zobrin::ZBRBasicObject>(name); };
    for (const char* name :
         {"RewardIconCenter", "RewardIcon2", "RewardIcon1", "RewardIcon3", "RewardIcon4"}) {
        // All icons start hidden and stopped, so the switch below has to show only what its type
        // needs, and a frame it sets stays put.
        if (zobrin::ZBRBasicObject* object = icon(name)) {
            object->SetAnimSpeed(0);
            object->SetVisible(false);
        }
    }
    for (zobrin::KSBMFontLabel* label : rewardTexts)
        if (label) label->SetVisible(false);

    engine::Dictionary* reward = RewardDict();
    auto write = [this](int number, int64_t amount) {
        zobrin::KSBMFontLabel* label = GetRewardText(number);
        if (!label) return;
        label->SetText(zobrin::ZBRUtils::FormatNumberWithComma(amount));
        label->SetVisible(true);
    };
    auto showBackground = [&icon](const char* name) {
        if (zobrin::ZBRBasicObject* background = icon(name)) background->SetVisible(true);
    };
    const int64_t coins = Amount(reward, "coins");
    const int64_t powerUps = Amount(reward, "powerup");
    const int64_t energy = Amount(reward, "energy");
    // Two rewards share one picture and use texts 4 and 5. With 500 coins and 3 power-ups (type 4)
    // the icon gets frame 1, text 4 reads 500 and text 5 reads 3. For energy with power-ups,
    // energy comes first.
    auto pair = [&](int frame, int64_t first, int64_t second) {
        ShowIcon(icon("RewardIcon4"), frame);
        // Kept hidden, on the same frame.
        if (zobrin::ZBRBasicObject* twin = icon("RewardIcon3")) twin->SetFrame(frame);
        write(4, first);
        write(5, second);
    };
    // Without a model of this kind the type counts as 0: no icon or amount is shown, but the
    // button is still wired up.
    auto* model = dynamic_cast<GenericRewardWidgetModel*>(GetModel<zobrin::KSWidgetModel>());
    switch (model ? model->getRewardType() : 0) {
        case 1:
            ShowIcon(icon("RewardIconCenter"), 0);
            write(1, coins);
            showBackground("SingleRewardBg");
            break;
        case 2:
            ShowIcon(icon("RewardIconCenter"), 1);
            write(1, powerUps);
            showBackground("SingleRewardBg");
            break;
        case 3:
            ShowIcon(icon("RewardIconCenter"), 2);
            write(1, energy);
            break;
        case 4:
            pair(1, coins, powerUps);
            showBackground("CombinationsRewardBg");
            break;
        case 5:
            pair(0, coins, energy);
            break;
        case 6:
            pair(2, energy, powerUps);
            break;
        case 7:
            // Icon and text numbers do not line up here: RewardIcon2 (coins) goes with text 3 and
            // RewardIcon1 (power-ups) with text 2. Change them as pairs.
            ShowIcon(icon("RewardIconCenter"), 2);
            ShowIcon(icon("RewardIcon2"), 0);
            ShowIcon(icon("RewardIcon1"), 1);
            write(1, energy);
            write(3, coins);
            write(2, powerUps);
            break;
        default:
            break;
    }

    claimRewardButton = GetLayoutObjectByName<zobrin::KSButton>("ClaimRewardBtn");
    if (claimRewardButton) {
        claimRewardButton->SetCallback(this,
                                       engine::callfuncO_selector(&GenericRewardWidgetView::CloseAction));
        claimRewardButton->setCallbackValue(reward);
    }
}

void GenericRewardWidgetView::OnViewUpdate() {
    if (!autoCloseActive) return;
    // The count drops from 350 to 0 over 350 updates, and the next update collects. A tap does not
    // stop the countdown; its later call to CloseAction simply returns at the collected flag.
    if (autoCloseFrames <= 0) {
        autoCloseActive = false;
        CloseAction(RewardDict());
    } else {
        --autoCloseFrames;
    }
}

void GenericRewardWidgetView::HandleBackButton() {
    CloseAction(RewardDict());
}

void GenericRewardWidgetView::CloseAction(engine::Object* value) {
    if (rewardCollected) return;
    // Set before anything is paid, so a call that comes back in while the payout runs returns at
    // once and cannot pay twice.
    rewardCollected = true;
    if (claimRewardButton) claimRewardButton->DisableButton();
    auto* reward = dynamic_cast<engine::Dictionary*>(value);
    // Without a dictionary of its own (a button handing itself), the model's reward.
    if (!reward) reward = RewardDict();

    auto* sourceText =
        reward ? dynamic_cast<engine::String*>(reward->objectForKey("analyticsValue")) : nullptr;
    // A missing source and an empty one are treated alike: both report kDefaultSource.
    const std::string source =
        sourceText && !sourceText->getString().empty() ? sourceText->getString() : kDefaultSource;
    const int64_t coins = Amount(reward, "coins");
    const int64_t energy = Amount(reward, "energy");
    const int64_t powerUps = Amount(reward, "powerup");

    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    KSUserDataManager* users = KSGame::GetUserDataManager();
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    // Read anew at each call, so each event carries the balances as they stand when it is sent,
    // after the coins were credited.
    auto balances = [casino] { return casino->GetBalanceTexts(); };

    if (coins != 0) {
        casino->AddPrimaryCurrencyForDisplay(coins);
        casino->TriggerMachineEventCoinSource(kSourceFree, source, coins, kMachineField, "");
    }
    auto* update = engine::Dictionary::create();
    if (energy != 0) {
        // Local only: the server credits the reward, and the refresh brings its count.
        if (record) {
            record->UpdateAndSyncLocalEnergy(energy);
            // Holds the record's total after the credit, not the reward's amount, so it must be
            // read after UpdateAndSyncLocalEnergy.
            update->setObject(zobrin::ZBRString::createWithLongLong(record->GetSecondaryCurrency()),
                              "energy");
        }
        if (users) users->UserDataRefreshServer("");
        const KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySource(kSourceFree, "energy", source, kMachineField, "",
                                      std::to_string(energy), b.coins, b.xp,
                                      std::to_string(casino->GetCurrentLevel()), kTarget);
    }
    if (powerUps >= 1) {
        if (users) users->UserDataRefreshServer("");
        // Two keys differ by one letter: "powerup" is the amount that decides whether this block
        // runs, "powerups" the dictionary of counts used only for the analytics list.
        auto* counts = reward ? dynamic_cast<engine::Dictionary*>(reward->objectForKey("powerups")) : nullptr;
        const std::string list = record ? record->GetPowerAnalyticsList(counts, true) : std::string();
        const KSCasinoBalanceTexts b = balances();
        analytics->TrackEconomySource(kSourceFree, "powerups", source, kMachineField, "", list, b.coins, b.xp,
                                      std::to_string(casino->GetCurrentLevel()), kTarget);
    }
    if (KSUserData* user = KSGame::GetUserData()) user->UpdateParameterDict(update);

    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCloseNotification, nullptr,
                                                                                false);

    // Names the kinds that were paid, not how much: each value repeats its key. With 500 coins and
    // no energy or power-ups it holds just "coins" under "coins".
    auto* hudAmounts = engine::Dictionary::create();
    if (coins >= 1) hudAmounts->setObject(zobrin::ZBRString::createWithString("coins"), "coins");
    if (energy >= 1) hudAmounts->setObject(zobrin::ZBRString::createWithString("energy"), "energy");
    if (powerUps >= 1) hudAmounts->setObject(zobrin::ZBRString::createWithString("powerup"), "powerup");
    // The starting point for the HUD is the button's centre in world coordinates, cut to whole
    // numbers; without a button it stays 0, 0.
    int x = 0, y = 0;
    if (claimRewardButton) {
        x = GetWorldCoordinateX(static_cast<int>(claimRewardButton->GetCenterX()));
        y = GetWorldCoordinateY(static_cast<int>(claimRewardButton->GetCenterY()));
    }
    // A game delegate that does not implement this interface gets no HUD call; the payout above is
    // already done by then.
    if (auto* data = dynamic_cast<KSGenericRewardDataDelegate*>(KSGame::GetKSGameDelegate()))
        data->UpdateCurrencyInHudWith(hudAmounts, x, y);
    if (claimRewardButton) claimRewardButton->DisableButton();
}

}  // namespace kestova
