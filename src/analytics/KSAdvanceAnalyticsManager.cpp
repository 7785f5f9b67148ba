#include "analytics/KSAdvanceAnalyticsManager.h"

namespace kestova {

// Built with the table games; until then the facade never creates the manager.
void KSAdvanceAnalyticsManager::Initialize(const std::string&, const std::string&, const std::string&,
                                           const std::string&, int) {}
void KSAdvanceAnalyticsManager::SetUserID(const std::string&) {}
void KSAdvanceAnalyticsManager::StartSession() {}
void KSAdvanceAnalyticsManager::TrackStandardEvent(const std::string&) {}
void KSAdvanceAnalyticsManager::TrackLevelUp(int, int, int) {}
void KSAdvanceAnalyticsManager::TrackLoadingStart() {}
void KSAdvanceAnalyticsManager::TrackLoadingComplete() {}
void KSAdvanceAnalyticsManager::TrackActivityStart(const std::string&, const std::string&,
                                                   const std::string&) {}
void KSAdvanceAnalyticsManager::TrackActivityEnd(const std::string&, int64_t, const std::string&) {}
void KSAdvanceAnalyticsManager::TrackCoinSource(int32_t) {}
void KSAdvanceAnalyticsManager::TrackCoinSink(int32_t) {}
void KSAdvanceAnalyticsManager::TrackSecondarySource(int32_t) {}
void KSAdvanceAnalyticsManager::TrackSecondarySink(int32_t) {}

}  // namespace kestova
