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

    // The base record's layer operations; until the casino fields exist the
    // layer reads and writes only the base's fields and keeps no values.
    void SetDefaultVariables(engine::Dictionary* parameters) override { SetKSUserDataVariables(parameters); }
    void SetUserDataVariables(engine::Dictionary*) override {}
    void SetUserDataDictionary(engine::Dictionary*) override {}
    void UpdateOffsetUserDataDictionary(engine::Dictionary*) override {}
    engine::Dictionary* GetModifiedUserDataDictionary() override { return getModifiedDict(); }
    engine::Dictionary* GetOffsetUserDataDictionary() override { return getOffsetDict(); }
    int64_t GetPrimaryCurrency() override { return 0; }
    int64_t GetSecondaryCurrency() override { return 0; }
    int64_t GetXp() override { return 0; }
    int32_t GetUserPowerUpCount() override { return 0; }
    bool GetFBRewardedStatus() override { return false; }
    bool GetSSORewardedStatus() override { return false; }
    void UpdateFBRewardedStatus() override {}
    void UpdateSSORewardedStatus() override {}
    void UpdateFacebookDetails(engine::Dictionary*) override {}
    std::string GetFirstName() override { return std::string(); }
    void SetFirstName(const std::string&) override {}
    int32_t GetAvatarId() override { return 0; }
    void SetAvatarId(int32_t) override {}
    std::string GetEmailID() override { return std::string(); }
    int64_t GetLevelXpOffset() override { return 0; }
    void SetLevelXpOffset(int64_t) override {}
    double GetLevelFactor() override { return 0; }
    void SetLevelFactor(double) override {}
    int64_t GetUserLevel() override { return 0; }
    void SetUserLevel(int64_t) override {}
    void UpdateCumulativeXp(int64_t) override {}

    int32_t getSurveyCount() const { return m_surveyCount; }
    void setSurveyCount(int32_t count) { m_surveyCount = count; }

    // JSON text of power-up id to count (the counts of the dictionary), zero
    // counts left out when asked.
    std::string GetPowerAnalyticsList(engine::Dictionary* powerUps, bool skipZero) const;

private:
    int32_t m_surveyCount = 0;
};

}  // namespace whitelabel
