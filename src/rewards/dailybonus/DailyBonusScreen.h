// The daily-bonus screen at its least: it keeps what it was built with,
// reveals itself once loaded and tells its delegate the bonus game is over
// when it unloads. The bonus game itself arrives with the rewards. The screen
// stack owns the screen; the delegate is not owned.
#pragma once

#include "framework/ui/KSInteractiveScreen.h"
#include "rewards/dailybonus/DailyBonusDelegate.h"

#include <cstdint>
#include <string>

namespace kestova {

class DailyBonusScreen : public zobrin::KSInteractiveScreen {
public:
    // The animation sequences the screen plays for coins, energy and power-ups;
    // writable before a screen is built.
    struct DailyBonusLayoutConfig {
        static std::string coinAnimationName;
        static std::string energyAnimationName;
        static std::string powerUpAnimationName;
    };

    DailyBonusScreen(DailyBonusDelegate* delegate, const std::string& fontConfig, int retentionCount,
                     int64_t pickedCount, bool flagA, int count, bool flagB, const std::string& text,
                     float value, bool flagC);

    void LoadContent() override;
    void UnloadContent() override;

    DailyBonusDelegate* GetDelegate() const { return m_delegate; }
    const std::string& GetFontConfig() const { return m_fontConfig; }
    int GetRetentionCount() const { return m_retentionCount; }
    int64_t GetPickedCount() const { return m_pickedCount; }
    bool GetFlagA() const { return m_flagA; }
    int GetCount() const { return m_count; }
    bool GetFlagB() const { return m_flagB; }
    const std::string& GetText() const { return m_text; }
    float GetValue() const { return m_value; }
    bool GetFlagC() const { return m_flagC; }

private:
    DailyBonusDelegate* m_delegate;
    std::string m_fontConfig;
    int m_retentionCount;
    int64_t m_pickedCount;
    bool m_flagA;
    int m_count;
    bool m_flagB;
    std::string m_text;
    float m_value;
    bool m_flagC;
};

}  // namespace kestova
