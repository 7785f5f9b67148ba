/*
 * Maps the three offers that have a reward of their own to the platform mediator's keys.
 */
#include "rewards/freecoins/FreeCoinsWidgetType.h"

#include "analytics/KSPlatformMediator.h"

namespace zobrin {

std::string FreeCoinsRewardKey(FreeCoinsWidgetType kind) {
    switch (kind) {
        case kFreeCoinsFacebookConnect:
            return kestova::KSPlatformMediator::IN_GAME_REWARD_FB_CONNECT;
        case kFreeCoinsSignOnConnect:
            return kestova::KSPlatformMediator::IN_GAME_REWARD_EMAIL_SHARED;
        case kFreeCoinsWatchAd:
            return kestova::KSPlatformMediator::IN_GAME_REWARD_WATCH_AD;
        // Placement kinds 1 to 4, kFreeCoinsNone and unknown values end here.
        default:
            return std::string();
    }
}

}  // namespace zobrin
