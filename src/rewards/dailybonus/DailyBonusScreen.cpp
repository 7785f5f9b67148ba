/*
 * Builds the daily bonus screen's starting state and works out from the game-data sheets what its
 * stages pay and offer. The constructor stores its arguments and creates the layout and sound
 * helpers; amounts, button label and ad mode keep their defaults until FetchWidgetValues fills
 * them, so that has to run before anything reads them. A sheet without rows leaves a neutral
 * value, such as a bonus of 0 or a multiplier of 1. The payout and the analytics read the same
 * members, so a value changed here shows up there too.
 */
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/PlatformSoundManager.h"
#include "framework/core/ZBRSaturating.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"
#include "rewards/dailybonus/DailyBonusConfigVO.h"
#include "rewards/dailybonus/DailyBonusLevelMultiplierVO.h"
#include "rewards/dailybonus/FriendRewardVO.h"
#include "rewards/dailybonus/RetentionRewardVO.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"

#include <cstdint>

namespace kestova {

const std::string DailyBonusScreen::DailyBonusLayoutConfig::kScreenLayout = "DailyBonusScreen";
const std::string DailyBonusScreen::DailyBonusLayoutConfig::kWheelWidgetLayout =
    "DailyBonusWheelWidget_layout_widget";
const std::string DailyBonusScreen::DailyBonusLayoutConfig::kBaseWidgetLayout =
    "DailyBonusBaseWidget_layout_widget";
const std::string DailyBonusScreen::DailyBonusLayoutConfig::kRetentionWidgetLayout =
    "RetentionBonusWidget_layout_widget";
const std::string DailyBonusScreen::DailyBonusLayoutConfig::kVipWidgetLayout = "VipBonusWidget_layout_widget";
const std::string DailyBonusScreen::DailyBonusLayoutConfig::kFriendWidgetLayout =
    "FriendBonusWidget_layout_widget";
// The part before the last slash is the sprite sheet: CollectBtnPressed cuts
// "CoinFallAnimation_00/CoinCollectionAnim" down to "CoinFallAnimation_00", loads that sheet and
// then plays the full name. A replacement value needs the same form.
std::string DailyBonusScreen::DailyBonusLayoutConfig::coinAnimationName =
    "CoinFallAnimation_00/CoinCollectionAnim";
std::string DailyBonusScreen::DailyBonusLayoutConfig::energyAnimationName =
    "CoinFallAnimation_00/EnergyCollectionAnim";
std::string DailyBonusScreen::DailyBonusLayoutConfig::powerUpAnimationName =
    "CoinFallAnimation_00/PowerupCollectionAnim";
const std::string DailyBonusScreen::DailyBonusSoundConfig::kCoinAnimationSound = "Coin_Animation.mp3";
const std::string DailyBonusScreen::kWheelSheetName = "dailyBonusSpinWheel";

DailyBonusScreen::DailyBonusLayoutConfig::DailyBonusLayoutConfig() {
    ResetLayoutConfig();
}

DailyBonusScreen::DailyBonusLayoutConfig::DailyBonusLayoutConfig(const std::map<std::string, int>& counts) {
    ResetLayoutConfig();
    // The defaults are already in, so a partial map works: passing only the wheel layout with 3
    // leaves the other five at 1. A name outside the six is stored too, and a given 0 is kept as
    // 0.
    for (const auto& entry : counts) m_atlasCounts[entry.first] = entry.second;
}

void DailyBonusScreen::DailyBonusLayoutConfig::ResetLayoutConfig() {
    m_atlasCounts.clear();
    for (const std::string* name : {&kScreenLayout, &kWheelWidgetLayout, &kBaseWidgetLayout,
                                    &kRetentionWidgetLayout, &kVipWidgetLayout, &kFriendWidgetLayout})
        m_atlasCounts[*name] = 1;
}

int DailyBonusScreen::DailyBonusLayoutConfig::GetAtlasCountForLayout(const std::string& layoutName) const {
    auto found = m_atlasCounts.find(layoutName);
    return found == m_atlasCounts.end() ? 1 : found->second;
}

DailyBonusScreen::DailyBonusScreen(DailyBonusDelegate* delegate, const std::string& fontConfigFile,
                                   int retentionDay, int64_t dailyBonusPickedCount, bool reRun,
                                   int vipMultiplier, bool skipLobbyOnClose,
                                   const std::string& backgroundImage, float vipBonusPercent,
                                   bool useVipPercent)
    : delegate(delegate),
      fontConfigFile(fontConfigFile),
      retentionDay(retentionDay),
      dailyBonusPickedCount(dailyBonusPickedCount),
      reRun(reRun),
      vipMultiplier(vipMultiplier),
      skipLobbyOnClose(skipLobbyOnClose),
      backgroundImage(backgroundImage),
      vipBonusPercent(vipBonusPercent),
      useVipPercent(useVipPercent),
      layoutConfig(new DailyBonusLayoutConfig()),
      soundManager(new zobrin::PlatformSoundManager()) {}

DailyBonusScreen::~DailyBonusScreen() {
    // A screen destroyed without being unloaded still gives back what it holds.
    engine::safeRelease(configVO);
    engine::safeRelease(serverResponse);
    // The emitter was given the address of coinFlyParams, a member, so it is deleted here while
    // that member still exists. The widget controllers are left alone because the widget registry
    // deletes them.
    delete coinFlyEmitter;
}

void DailyBonusScreen::setConfigVO(zobrin::DailyBonusConfigVO* value) {
    engine::assignRetained(configVO, value);
}

void DailyBonusScreen::SetLayoutConfigurations(const std::map<std::string, int>& counts) {
    // Swaps the whole object, so a reference obtained earlier from GetLayoutConfig is dangling
    // after this call.
    layoutConfig.reset(new DailyBonusLayoutConfig(counts));
}

// LoadContent and UnloadContent are with the stages (DailyBonusScreenStages.cpp).

namespace {

// A missing user record, parameter dictionary or key, or a value not stored as a string, gives 0,
// which FetchWidgetValues treats like a real factor of 0: the player may get the ad offer.
float MonetizationFactor() {
    KSUserData* record = KSGame::GetUserData();
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    auto* factor =
        parameters ? dynamic_cast<engine::String*>(parameters->objectForKey("monetization_factor")) : nullptr;
    return factor ? factor->floatValue() : 0.0f;
}

}  // namespace

void DailyBonusScreen::FetchWidgetValues() {
    engine::Array* configRows =
        KSGameDataManager::GetVOArray<zobrin::DailyBonusConfigVO>(zobrin::DailyBonusConfigVO::kSheetName);
    if (configRows->count() > 0)
        setConfigVO(static_cast<zobrin::DailyBonusConfigVO*>(configRows->objectAtIndex(0)));
    else
        engine::log("[DailyBonusScreen] no \"dailyBonusConfig\" row: no purchase offer, no ad threshold");

    // An empty friend sheet counts as a missing one: the friend stage gives nothing.
    engine::Array* friendRows =
        KSGameDataManager::GetVOArray<zobrin::FriendRewardVO>(zobrin::FriendRewardVO::kSheetName);
    if (friendRows->count() > 0) {
        auto* reward = static_cast<zobrin::FriendRewardVO*>(friendRows->objectAtIndex(0));
        KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
        if (facebook->IsLoggedIn()) {
            friendCount = facebook->GetFriendsCount();
            // The floor is applied before the cap, so the cap has the last word. With a cap of 50
            // and 100 coins per friend, 80 friends pay 50 * 100 = 5000, and a logged-in player
            // without friends is paid for one.
            if (friendCount < 1) friendCount = 1;
            if (friendCount > reward->friendsCap) friendCount = reward->friendsCap;
        } else {
            friendCount = 1;
        }
        friendsBonus = zobrin::SaturatingMultiply(friendCount, reward->perFriendRwrd);
        perFriendReward = reward->perFriendRwrd;
        engine::log("_friendsBonus : %lld", static_cast<long long>(friendsBonus));
    }

    // The lowered day is written back to the member, so the analytics report the day that was
    // paid, not the one passed in. With 7 rows, day 9 becomes 7 and reads index 6; day 0 skips the
    // block and the bonus stays 0.
    if (retentionDay != 0) {
        engine::Array* retentionRows =
            KSGameDataManager::GetVOArray<zobrin::RetentionRewardVO>(zobrin::RetentionRewardVO::kSheetName);
        const unsigned int rows = retentionRows->count();
        // Compared unsigned, so that a day not yet known (-1) also takes the last row.
        if (static_cast<unsigned int>(retentionDay) > rows) retentionDay = static_cast<int>(rows);
        // Without rows there is no day to pay: the stage shows and adds nothing.
        if (retentionDay > 0) {
            auto* reward =
                static_cast<zobrin::RetentionRewardVO*>(retentionRows->objectAtIndex(retentionDay - 1));
            retentionBonus = reward->coins;
        }
        engine::log("_retentionBonus : %lld", static_cast<long long>(retentionBonus));
    }

    const std::string packId = configVO ? configVO->purchasePackID : std::string();
    if (KSCoinPackageVO* package = KSInAppManager::GetInstance()->GetInAppVOWithOutPackName(packId))
        btnLabelText = package->GetDisplayPrice();

    const int minDaysToAd = configVO ? configVO->minDaysToAd : 0;
    // The count must exceed the minimum: with a minimum of 3, a count of 3 gives no ad and 4 does,
    // provided the factor is exactly 0. If purchases are disabled, the ad is offered whatever
    // these two say.
    bool showAd = dailyBonusPickedCount > minDaysToAd && MonetizationFactor() == 0.0f;
    if (!showAd) showAd = !KSGameDataManager::GetInstance()->isPurchaseEnabled();
    if (showAd) {
        adMode = true;
        btnLabelText = zobrin::DailyBonusBaseWidgetModel::WATCH_AD_LABEL;
    }
}

// Level n reads row n - 1, and a level past the table takes its last row: with 50 rows, level 7
// reads index 6 and level 73 reads index 49. No sheet, no rows or a level below 1 gives 1.
int DailyBonusScreen::GetLevelMultiplier() {
    if (!KSGameDataManager::GetInstance()->getSheetData(DailyBonusLevelMultiplierVO::kSheetName)) return 1;
    engine::Array* rows =
        KSGameDataManager::GetVOArray<DailyBonusLevelMultiplierVO>(DailyBonusLevelMultiplierVO::kSheetName);
    const int64_t level = KSCasinoManager::GetInstance()->GetCurrentLevel();
    if (level < 1) return 1;
    const unsigned int count = rows->count();
    // An empty table also lands here, since a level of at least 1 exceeds 0; the check on count
    // has to come before count - 1, which would wrap around as unsigned.
    if (level > static_cast<int64_t>(count)) {
        if (count == 0) return 1;
        return static_cast<DailyBonusLevelMultiplierVO*>(rows->objectAtIndex(count - 1))->multiplier;
    }
    return static_cast<DailyBonusLevelMultiplierVO*>(
               rows->objectAtIndex(static_cast<unsigned int>(level - 1)))
        ->multiplier;
}

}  // namespace kestova
