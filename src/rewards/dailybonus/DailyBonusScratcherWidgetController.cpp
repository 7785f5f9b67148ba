/*
 * Passes the scratcher's model, view and name straight to the base controller; the parameter types
 * admit only a scratcher's model and view.
 */
#include "rewards/dailybonus/DailyBonusScratcherWidgetController.h"

#include "rewards/dailybonus/DailyBonusScratcherWidgetModel.h"
#include "rewards/dailybonus/DailyBonusScratcherWidgetView.h"

namespace zobrin {

DailyBonusScratcherWidgetController::DailyBonusScratcherWidgetController(
    DailyBonusScratcherWidgetModel* model, DailyBonusScratcherWidgetView* view, const std::string& name)
    : KSWidgetController(model, view, name) {}

}  // namespace zobrin
