/*
 * Passes the request to switch off the collect buttons on to the panel's view, and does nothing
 * when GetView gives no view.
 */
#include "rewards/dailybonus/DailyBonusBaseWidgetController.h"

#include "rewards/dailybonus/DailyBonusBaseWidgetView.h"

namespace zobrin {

DailyBonusBaseWidgetController::DailyBonusBaseWidgetController(KSWidgetModel* model, KSWidgetView* view,
                                                               const std::string& name)
    : KSWidgetController(model, view, name) {}

void DailyBonusBaseWidgetController::DisableBuyAndCollectBtn() {
    if (auto* view = GetView<DailyBonusBaseWidgetView>()) view->DisableWidget();
}

}  // namespace zobrin
