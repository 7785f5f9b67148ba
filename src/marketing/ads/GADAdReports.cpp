/*
 * Gives the adapters one shared vocabulary for analytics: a raw adapter name is reduced to a short
 * network name, and an ad stage is sent on with the player's current balance.
 */
#include "marketing/ads/GADAdReports.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"

namespace kestova {

std::string ShortAdNetworkName(const std::string& raw) {
    // Earlier rows win: an adapter name may mention more than one network.
    static const struct {
        // Matched as a case-sensitive substring, so "facebook" in small letters misses the
        // "Facebook" row and falls through to "admob".
        const char* contains;
        const char* shortName;
    } kNetworks[] = {
        {"AdColony", "adcolony"},   {"Applovin", "applovin"},     {"AdMob", "admob"},
        {"MoPub", "mopub"},         {"Tapjoy", "tapjoy"},         {"GADMAdapterCustomEvents", "custom"},
        {"Facebook", "fbaudience"}, {"IronSource", "ironsource"}, {"Vungle", "vungle"},
        {"Unity", "unityads"},      {"InMobi", "inmobi"},         {"Chartboost", "chartboost"},
    };
    // A name containing both "AdMob" and "Facebook" gives "admob", because that row is tested
    // first.
    for (const auto& network : kNetworks) {
        if (raw.find(network.contains) != std::string::npos) return network.shortName;
    }
    return "admob";
}

void TrackAdVideoBonus(const std::string& adKind, const std::string& format, const std::string& stage,
                       const std::string& analyticsName, const std::string& network) {
    // Coins and XP are read at the moment of the call, so two stages of one showing can carry
    // different balances.
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackVideoBonus(adKind, format, stage, analyticsName, network,
                                                            std::to_string(casino->GetPrimaryCurrency()),
                                                            std::to_string(casino->GetXP()), "");
}

}  // namespace kestova
