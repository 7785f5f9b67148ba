/*
 * Fills all seven offer fields in one call; the view copies the values into its labels while its
 * layout is built, so this has to run before that.
 */
#include "rewards/freecoins/GetFreeCoinsWidgetModel.h"

namespace zobrin {

void GetFreeCoinsWidgetModel::InitializeFreeCoinsWidget(FreeCoinsWidgetType kind, const std::string& type,
                                                        int64_t value, const std::string& info,
                                                        const std::string& offer, const std::string& pack,
                                                        float worth) {
    widgetType = kind;
    rewardType = type;
    rewardValue = value;
    infoText = info;
    offerId = offer;
    inAppPack = pack;
    dollarWorth = worth;
}

}  // namespace zobrin
