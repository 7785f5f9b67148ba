/*
 * Passes the stage's model, view and name straight to the base controller; both full types are
 * included because converting their pointers to the base types needs the complete classes.
 */
#include "rewards/dailybonus/DailyBonusWheelWidgetController.h"

#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"
#include "rewards/dailybonus/DailyBonusWheelWidgetView.h"

namespace zobrin {

DailyBonusWheelWidgetController::DailyBonusWheelWidgetController(DailyBonusWheelWidgetModel* model,
                                                                 DailyBonusWheelWidgetView* view,
                                                                 const std::string& name)
    : KSWidgetController(model, view, name) {}

}  // namespace zobrin
