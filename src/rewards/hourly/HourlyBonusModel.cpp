/*
 * Fills the hourly bonus model and looks up its times in the game's user-data manager.
 * Construction and refresh both read the end time there; the caller supplies the remaining values.
 */
#include "rewards/hourly/HourlyBonusModel.h"

#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"

namespace zobrin {

HourlyBonusModel::HourlyBonusModel(int64_t amount, bool isAdAvailable, const std::string& layoutName,
                                   int32_t layoutCount)
    : amount(amount), isAdAvailable(isAdAvailable), layoutName(layoutName), layoutCount(layoutCount) {
    endTime = CurrentHBEndTime();
    AddLayout(layoutName, layoutCount);
}

void HourlyBonusModel::RefreshHBModel(int64_t newAmount, bool adAvailable) {
    // Read anew on each refresh, since a collect may have moved the end time after the model was
    // built.
    endTime = CurrentHBEndTime();
    amount = newAmount;
    isAdAvailable = adAvailable;
}

int64_t HourlyBonusModel::CurrentHBEndTime() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->getHBEndTime() : 0;
}

int64_t HourlyBonusModel::CurrentServerTime() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetCurrentServerTime() : 0;
}

}  // namespace zobrin
