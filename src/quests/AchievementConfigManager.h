// The achievement configuration: the "achievementConfig" sheet read once, on
// first use, into rows keyed by "id" (retained). Nothing else in the game
// reads it yet.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "quests/AchievementConfigVO.h"

#include <string>

namespace kestova {

class AchievementConfigManager : public engine::Object {
public:
    static AchievementConfigManager* GetInstance();
    // Drops the instance; the next GetInstance reads the sheet again.
    static void Purge();

    virtual engine::Dictionary* getConfigDict() const { return m_configDict; }
    virtual void setConfigDict(engine::Dictionary* dictionary);

    // The row of that id, or null.
    AchievementConfigVO* GetAchievementConfig(const std::string& id) const;

private:
    AchievementConfigManager();
    ~AchievementConfigManager() override;

    engine::Dictionary* m_configDict = nullptr;
};

}  // namespace kestova
