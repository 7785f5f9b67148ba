// What the ad adapters share: the short name of the mediation adapter that
// served an ad, and the "video_bonus" analytics event every ad stage reports.
#pragma once

#include <string>

namespace kestova {

// The first known network the SDK's adapter name contains decides, in a fixed
// order; "admob" when none matches (also for an empty answer).
std::string ShortAdNetworkName(const std::string& raw);

// One "video_bonus" event: ad kind ("ad" or "survey"), format, stage, the
// analytics name of the last show and the network, with the player's coins
// and XP.
void TrackAdVideoBonus(const std::string& adKind, const std::string& format, const std::string& stage,
                       const std::string& analyticsName, const std::string& network);

}  // namespace kestova
