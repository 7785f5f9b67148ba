// The offer one free-coins widget shows, copied from its "freeCoinsConfig"
// row. Owned by the widget's view, which deletes it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/freecoins/FreeCoinsWidgetType.h"

#include <cstdint>
#include <string>

namespace zobrin {

class GetFreeCoinsWidgetModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void InitializeFreeCoinsWidget(FreeCoinsWidgetType kind, const std::string& rewardType,
                                   int64_t rewardValue, const std::string& infoText,
                                   const std::string& offerId, const std::string& inAppPack,
                                   float dollarWorth);

    FreeCoinsWidgetType widgetType = kFreeCoinsFacebookConnect;
    std::string rewardType;
    int64_t rewardValue = 0;
    std::string infoText;
    float dollarWorth = 0;
    std::string offerId;
    std::string inAppPack;
};

}  // namespace zobrin
