// A named welcome popup ("MigrationBonus" for a migrated account). Its
// content is the widget of the same name (WelcomePopupWidgetView), which
// arrives with the rewards; what is here is the name it shows. The popup
// queue and then the screen stack own it.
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
