// A plain screen standing in for a product screen that is not built yet (the
// main lobby, the daily bonus): it carries the screen's name, reveals itself
// once loaded and stays on the stack until another screen replaces it. The
// screen stack owns it.
#pragma once

#include "framework/ui/KSInteractiveScreen.h"

#include <string>

namespace lvb {

class LVBPlaceholderScreen : public zobrin::KSInteractiveScreen {
public:
    explicit LVBPlaceholderScreen(const std::string& screenName);

    // Reveals the screen: nothing is left to load.
    void LoadContent() override;

    const std::string& GetScreenName() const { return m_screenName; }

private:
    std::string m_screenName;
};

}  // namespace lvb
