// The advanced analytics manager: the client of the advanced-analytics time
// and event services. Only the operations the analytics facade forwards to
// are declared so far, with empty bodies: nothing in the product creates the
// manager (the facade's InitializeAAM has no caller), so none of them runs.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSAdvanceAnalyticsManager : public engine::Object {
public:
    void Initialize(const std::string& appId, const std::string& platform, const std::string& userId,
                    const std::string& version, int syncInterval);
    std::string GetUserId() const { return m_userId; }
    void SetUserID(const std::string& userId);
    bool GetSessionStarted() const { return false; }
    void StartSession();

    void TrackStandardEvent(const std::string& name);
    void TrackLevelUp(int previousLevel, int newLevel, int value);
    void TrackLoadingStart();
    void TrackLoadingComplete();
    void TrackActivityStart(const std::string& name, const std::string& value2, const std::string& value3);
    void TrackActivityEnd(const std::string& name, int64_t value2, const std::string& value3);
    void TrackCoinSource(int32_t amount);
    void TrackCoinSink(int32_t amount);
    void TrackSecondarySource(int32_t amount);
    void TrackSecondarySink(int32_t amount);

private:
    std::string m_userId;
};

}  // namespace kestova
