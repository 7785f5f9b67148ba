// The welcome popup of a name ("MigrationBonus"), at its least: a popup that
// keeps its name until it hosts its WelcomePopupWidgetView, which arrives
// with the rewards. The popup queue and then the screen stack own it.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

class WelcomePopup : public zobrin::KSPopupScreen {
public:
    explicit WelcomePopup(const std::string& name) : KSPopupScreen(true, true), m_name(name) {}

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace kestova
