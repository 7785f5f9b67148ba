// The leaderboard introduction at its least: a plain popup that keeps the
// two texts it was built with until the leaderboards arrive.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <string>

namespace kestova {

class LBIntroPopup : public zobrin::KSPopupScreen {
public:
    LBIntroPopup(const std::string& name, const std::string& layout)
        : KSPopupScreen(false, false), m_name(name), m_layout(layout) {}
    const std::string& GetName() const { return m_name; }
    const std::string& GetLayout() const { return m_layout; }

private:
    std::string m_name;
    std::string m_layout;
};

}  // namespace kestova
