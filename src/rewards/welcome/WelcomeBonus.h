// The welcome-bonus popup of a new player. Its bonus and layout arrive with
// the rewards; what is here is how it was asked for (the casino-bonus flag,
// the source text and the number of sprite sheets of its layout) and its
// leaving, which posts "StartRevealAnimation" so that the lobby reveals. The
// popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace zobrin {

class WelcomeBonus : public KSPopupScreen {
public:
    static constexpr const char* kStartRevealNotification = "StartRevealAnimation";

    WelcomeBonus(bool casinoBonus, const std::string& source, int spriteSheetCount)
        : KSPopupScreen(true, true),
          m_casinoBonus(casinoBonus),
          m_source(source),
          m_spriteSheetCount(spriteSheetCount) {}

    bool GetCasinoBonus() const { return m_casinoBonus; }
    const std::string& GetSource() const { return m_source; }
    int GetSpriteSheetCount() const { return m_spriteSheetCount; }

    void UnloadContent() override;

private:
    bool m_casinoBonus;
    std::string m_source;
    int m_spriteSheetCount;
};

}  // namespace zobrin
