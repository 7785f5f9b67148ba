// The casino layer of the player record. So far it holds the rewarded-survey
// count (surveys taken since the last reset); the currencies, XP, level and
// statistics arrive with the user-data subsystem.
#pragma once

#include "game/user/KSUserData.h"

#include "engine/Dictionary.h"

#include <cstdint>
#include <string>

namespace whitelabel {

class WLUserData : public kestova::KSUserData {
public:
    WLUserData() = default;

    int32_t getSurveyCount() const { return m_surveyCount; }
    void setSurveyCount(int32_t count) { m_surveyCount = count; }

    // JSON text of power-up id to count (the counts of the dictionary), zero
    // counts left out when asked.
    std::string GetPowerAnalyticsList(engine::Dictionary* powerUps, bool skipZero) const;

private:
    int32_t m_surveyCount = 0;
};

}  // namespace whitelabel
