/*
 * Forwards the wheel's model, view and name to the base controller; the includes supply the
 * complete types that the pointer conversions need.
 */
#include "rewards/dailybonus/KSSpinWheelController.h"

#include "rewards/dailybonus/KSSpinWheelModel.h"
#include "rewards/dailybonus/KSSpinWheelView.h"

namespace zobrin {

KSSpinWheelController::KSSpinWheelController(KSSpinWheelModel* model, KSSpinWheelView* view,
                                             const std::string& name)
    : KSWidgetController(model, view, name) {}

}  // namespace zobrin
