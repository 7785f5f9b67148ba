#include "analytics/KestovaAnalyticsManager.h"

namespace kestova {

namespace {

std::string EconomyEventName(int kind, const char* what, const std::string& currency) {
    const char* prefix = kind == 0 ? "free_" : kind == 1 ? "paid_" : "";
    return std::string(prefix) + what + "_" + currency;
}

}  // namespace

void KestovaAnalyticsManager::TrackEconomySource(int sourceType, const std::string& currency,
                                                 const std::string& source, const std::string& detail,
                                                 const std::string& extra1, const std::string& amount,
                                                 const std::string& balance, const std::string& xp,
                                                 const std::string& extra2, int target) {
    if (target != 1 && target != 3) return;
    Track("economy|" + EconomyEventName(sourceType, "source", currency) + "|" + source + "|" + detail + "|" +
          extra1 + "|" + amount + "|" + balance + "|" + xp + "|" + extra2);
}

void KestovaAnalyticsManager::TrackEconomySink(int sinkType, const std::string& currency,
                                               const std::string& action, const std::string& place,
                                               const std::string& counts, const std::string& coins,
                                               const std::string& xp, const std::string& energy,
                                               const std::string& balance, int target) {
    if (target != 1 && target != 3) return;
    Track("economy|" + EconomyEventName(sinkType, "sink", currency) + "|" + action + "|" + place + "|" +
          counts + "|" + coins + "|" + xp + "|" + energy + "|" + balance);
}

}  // namespace kestova
