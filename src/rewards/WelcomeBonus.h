// The welcome-bonus popup at its least: what it is built with (a flag, a text
// and a count), recorded until its pages and collect arrive with the rewards,
// and its leaving, which asks the lobby for its reveal animation
// ("StartRevealAnimation"). The popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

class WelcomeBonus : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kRevealNotification = "StartRevealAnimation";

    WelcomeBonus(bool flag, const std::string& text, int count)
        : KSPopupScreen(true, true), m_flag(flag), m_text(text), m_count(count) {}

    void UnloadContent() override;

    bool GetFlag() const { return m_flag; }
    const std::string& GetText() const { return m_text; }
    int GetCount() const { return m_count; }

private:
    bool m_flag;
    std::string m_text;
    int m_count;
};

}  // namespace kestova
