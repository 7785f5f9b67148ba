// The facade's economy events: every currency source and sink as a record of
// category "economy", free or paid, and the sink counting the store's
// attribution milestones read.
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "store/KSInAppManager.h"

namespace kestova {

namespace {

std::string GenericPrefix(int type, const char* what) {
    switch (type) {
        case 0:
            return std::string("free_") + what + "_";
        case 1:
            return std::string("paid_") + what + "_";
        case 2:
            return std::string(what) + "_";
        default:
            return std::string();
    }
}

// The primary and secondary operations treat every value but 0 and 1 as neither.
std::string CurrencyAction(int type, const char* what, const std::string& word) {
    return GenericPrefix(type == 0 || type == 1 ? type : 2, what) + word;
}

}  // namespace

void KestovaAnalyticsManager::TrackEconomySource(SourceType type, const std::string& t1,
                                                 const std::string& t2, const std::string& t3,
                                                 const std::string& t4, const std::string& t5,
                                                 const std::string& t6, const std::string& t7,
                                                 const std::string& t8, TrackingTarget target) {
    const std::string prefix = GenericPrefix(type, "source");
    // An unknown type still records, with an empty action.
    const std::string action = prefix.empty() ? std::string() : prefix + t1;
    TrackAnalyticsEvent("economy", action, t2, t5, t3, t4, t6, t7, t8, target);
}

void KestovaAnalyticsManager::TrackLoyaltyMallEconomySource(SourceType type, const std::string& t1,
                                                            const std::string& t2, const std::string& t3,
                                                            const std::string& t4, const std::string& t5,
                                                            const std::string& t6, const std::string& t7,
                                                            const std::string& t8, TrackingTarget target) {
    TrackEconomySource(type, t1, t2, t3, t4, t5, t6, t7, t8, target);
}

void KestovaAnalyticsManager::TrackEconomySink(SinkType type, const std::string& t1, const std::string& t2,
                                               const std::string& t3, const std::string& t4,
                                               const std::string& t5, const std::string& t6,
                                               const std::string& t7, const std::string& t8,
                                               TrackingTarget target) {
    const std::string prefix = GenericPrefix(type, "sink");
    const std::string action = prefix.empty() ? std::string() : prefix + t1;
    TrackAnalyticsEvent("economy", action, t2, t4, t3, t8, t5, t6, t7, target);
    // Parked until the next primary sink adds it to the player's total.
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setInt(settings->getInt(kParkedSinksKey, 0) + 1, kParkedSinksKey);
}

void KestovaAnalyticsManager::TrackEconomySinkWithPaid(const std::string& currency, const std::string& name,
                                                       const std::string& detail, int64_t total, int64_t paid,
                                                       const std::string& coins, const std::string& xp,
                                                       const std::string& other, const std::string& extra,
                                                       TrackingTarget target) {
    if (paid == 0) {
        TrackEconomySink(0, currency, name, detail, std::to_string(total), coins, xp, other, extra, target);
    } else if (paid > 0 && paid < total) {
        TrackEconomySink(1, currency, name, detail, std::to_string(paid), coins, xp, other, extra, target);
        TrackEconomySink(0, currency, name, detail, std::to_string(total - paid), coins, xp, other, extra,
                         target);
    } else if (paid >= total) {
        TrackEconomySink(1, currency, name, detail, std::to_string(total), coins, xp, other, extra, target);
    }
    // A negative paid part below the total matches none of the three cases and records nothing.
}

void KestovaAnalyticsManager::TrackPrimarySink(const std::string& label, int64_t amount,
                                               const std::string& t2, const std::string& t3,
                                               const std::string& t4, const std::string& t5, SinkType type,
                                               const std::string& t6) {
    if (m_inHouse)
        TrackInHouseEvent("economy", CurrencyAction(type, "sink", m_primaryCurrencyName), label,
                          std::to_string(amount), t2, t6, t3, t4, t5);
    if (m_advanced) m_advanced->TrackCoinSink(static_cast<int32_t>(amount));
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    const int parked = settings->getInt(kParkedSinksKey, 0);
    if (KSUserData* user = KSGame::GetUserData()) user->SetTotalSinkCount(parked + 1);
    if (parked != 0) settings->setInt(0, kParkedSinksKey);
    KSInAppManager::GetInstance()->CheckAdjustEvent("betCount");
}

void KestovaAnalyticsManager::TrackPrimarySource(const std::string& label, int64_t amount, SourceType type,
                                                 const std::string& t2, const std::string& t3,
                                                 const std::string& t4, const std::string& t5) {
    if (m_inHouse)
        TrackInHouseEvent("economy", CurrencyAction(type, "source", m_primaryCurrencyName), label,
                          std::to_string(amount), t2, "", t3, t4, t5);
    if (m_advanced) m_advanced->TrackCoinSource(static_cast<int32_t>(amount));
}

void KestovaAnalyticsManager::TrackSecondarySource(const std::string& label, int64_t amount, SourceType type,
                                                   const std::string& t2, const std::string& t3,
                                                   const std::string& t4, const std::string& t5) {
    if (m_inHouse)
        TrackInHouseEvent("economy", CurrencyAction(type, "source", m_secondaryCurrencyName), label,
                          std::to_string(amount), t2, "", t3, t4, t5);
    if (m_advanced) m_advanced->TrackSecondarySource(static_cast<int32_t>(amount));
}

void KestovaAnalyticsManager::TrackSecondarySink(const std::string& label, int64_t amount,
                                                 const std::string& t2, const std::string& t3,
                                                 const std::string& t4, const std::string& t5,
                                                 SinkType type) {
    if (m_inHouse)
        TrackInHouseEvent("economy", CurrencyAction(type, "sink", m_secondaryCurrencyName), label,
                          std::to_string(amount), t2, "", t3, t4, t5);
    if (m_advanced) m_advanced->TrackSecondarySink(static_cast<int32_t>(amount));
}

}  // namespace kestova
