/*
 * Defines the currency code shared by all controllers, registers the model's layout with its
 * count, and has the widget registry release the view's controller when the view unloads.
 */
#include "rewards/HourlyBonusWidget.h"

#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

int HourlyBonusController::biHourlyRewardCurrency = 0;

HourlyBonusModel::HourlyBonusModel(int64_t amount, bool watchAdAvailable, const std::string& layoutName,
                                   int layoutCount)
    : m_amount(amount), m_watchAdAvailable(watchAdAvailable), m_layoutName(layoutName) {
    AddLayout(layoutName, layoutCount);
}

void HourlyBonusView::OnViewUnload() {
    KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace zobrin
