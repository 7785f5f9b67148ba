/*
 * Holds the hourly bonus widget's out-of-line parts: a refresh carries the amount and ad offer
 * into the model and then updates the view, and unloading releases the controller.
 */
#include "rewards/hourly/HourlyBonusWidget.h"

#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

int HourlyBonusController::biHourlyRewardCurrency = 0;

HourlyBonusModel::HourlyBonusModel(int64_t amount, bool watchAdAvailable, const std::string& layoutName,
                                   int layoutCount)
    : m_amount(amount), m_watchAdAvailable(watchAdAvailable), m_layoutName(layoutName) {
    AddLayout(layoutName, layoutCount);
}

void HourlyBonusView::RefreshHourlyBonus(int64_t amount, bool canWatchAd) {
    // Without a bonus model the view's own state is still refreshed.
    if (auto* bonus = dynamic_cast<HourlyBonusModel*>(GetModel<KSWidgetModel>())) {
        bonus->SetAmount(amount);
        bonus->setAdAvailable(canWatchAd);
    }
    SwitchTimerView(canWatchAd);
    UpdateViewState();
}

void HourlyBonusView::OnViewUnload() {
    KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace zobrin
