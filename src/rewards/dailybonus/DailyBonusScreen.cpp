#include "rewards/dailybonus/DailyBonusScreen.h"

namespace kestova {

std::string DailyBonusScreen::DailyBonusLayoutConfig::coinAnimationName;
std::string DailyBonusScreen::DailyBonusLayoutConfig::energyAnimationName;
std::string DailyBonusScreen::DailyBonusLayoutConfig::powerUpAnimationName;

DailyBonusScreen::DailyBonusScreen(DailyBonusDelegate* delegate, const std::string& fontConfig,
                                   int retentionCount, int64_t pickedCount, bool flagA, int count, bool flagB,
                                   const std::string& text, float value, bool flagC)
    : m_delegate(delegate),
      m_fontConfig(fontConfig),
      m_retentionCount(retentionCount),
      m_pickedCount(pickedCount),
      m_flagA(flagA),
      m_count(count),
      m_flagB(flagB),
      m_text(text),
      m_value(value),
      m_flagC(flagC) {}

void DailyBonusScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    RevealScreen();
}

void DailyBonusScreen::UnloadContent() {
    KSInteractiveScreen::UnloadContent();
    if (m_delegate) m_delegate->DailyBonusGameOver();
}

}  // namespace kestova
