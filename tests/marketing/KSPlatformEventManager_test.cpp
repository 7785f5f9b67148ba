// The platform event manager's event status: the value kept for a popup under
// an event type, false when either is missing.
#include "marketing/KSPlatformEventManager.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSPlatformEventManager;

TEST(PlatformEventStatus, AStatusIsReadForItsEventAndPopupOnly) {
    KSPlatformEventManager* events = KSPlatformEventManager::GetInstance();
    events->ClearEventStatus();
    events->SetEventStatus("ClickToWatchAd", "HourlyBonus", true);
    events->SetEventStatus("ClickToWatchAd", "GiftCenter", false);
    struct Case {
        const char* event;
        const char* popup;
        bool status;
    } cases[] = {
        {"ClickToWatchAd", "HourlyBonus", true},  {"ClickToWatchAd", "GiftCenter", false},
        {"ClickToWatchAd", "GiftWatchAd", false}, {"ClickToWatchSurvey", "HourlyBonus", false},
        {"clicktowatchad", "HourlyBonus", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(events->GetEventStatus(c.event, c.popup), c.status) << c.event << c.popup;
    events->ClearEventStatus();
    EXPECT_FALSE(events->GetEventStatus("ClickToWatchAd", "HourlyBonus"));
}

}  // namespace
