// The kind of a free-coins offer. Kinds 5 to 7 are the Facebook, sign-on and
// rewarded-video offers; 1 to 4 are the placements that ask for the sheet's
// row without a reward key; 8 is no offer.
#pragma once

#include <string>

namespace zobrin {

enum FreeCoinsWidgetType : int {
    kFreeCoinsLevelUp = 1,
    kFreeCoinsSaleWidget = 2,
    kFreeCoinsPopupFacebookHolder = 3,
    kFreeCoinsPopupEmailHolder = 4,
    kFreeCoinsFacebookConnect = 5,
    kFreeCoinsSignOnConnect = 6,
    kFreeCoinsWatchAd = 7,
    kFreeCoinsNone = 8,
};

// The reward key of a kind: also the registry name of its controller. Empty
// for kinds without an offer of their own.
std::string FreeCoinsRewardKey(FreeCoinsWidgetType kind);

}  // namespace zobrin
