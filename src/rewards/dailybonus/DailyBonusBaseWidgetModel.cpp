/*
 * Fixes the button's label and ad mode at construction; the total and currency arrive later.
 */
#include "rewards/dailybonus/DailyBonusBaseWidgetModel.h"

namespace zobrin {

const std::string DailyBonusBaseWidgetModel::WATCH_AD_LABEL = "WATCH AD";

DailyBonusBaseWidgetModel::DailyBonusBaseWidgetModel(const std::string& btnLabelText, bool adMode)
    : btnLabelText(btnLabelText), adMode(adMode) {}

}  // namespace zobrin
