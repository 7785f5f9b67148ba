// The popup listing the machines a level-up unlocked. So far it keeps the two
// levels and its font configuration; its icons arrive with the lobby.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSMachineUnlockPopup : public zobrin::KSPopupScreen {
public:
    KSMachineUnlockPopup(int64_t oldLevel, int64_t newLevel, const std::string& fontConfig)
        : KSPopupScreen(true, true), m_oldLevel(oldLevel), m_newLevel(newLevel), m_fontConfig(fontConfig) {}

    int64_t GetOldLevel() const { return m_oldLevel; }
    int64_t GetNewLevel() const { return m_newLevel; }
    const std::string& GetFontConfig() const { return m_fontConfig; }

private:
    int64_t m_oldLevel;
    int64_t m_newLevel;
    std::string m_fontConfig;
};

}  // namespace kestova
