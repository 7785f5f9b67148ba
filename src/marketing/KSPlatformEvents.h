// The names the platform event manager knows events, popups and games by.
#pragma once

namespace kestova {
namespace KSPlatformEvents {

namespace EventType {
inline constexpr char EARN_COINS_AD[] = "ClickToWatchAd";
inline constexpr char CLICK_TO_WATCH_SURVEY[] = "ClickToWatchSurvey";
}  // namespace EventType

namespace PopupName {
inline constexpr char HOURLY_BONUS[] = "HourlyBonus";
inline constexpr char LOC_CAROUSEL[] = "loc_carousel";
inline constexpr char OOC_CAROUSEL[] = "ooc_carousel";
}  // namespace PopupName

}  // namespace KSPlatformEvents
}  // namespace kestova
