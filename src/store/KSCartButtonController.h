// The controller of the HUD's cart button. So far it only keeps the screen
// that a purchase started from; the button itself arrives with the store.
#pragma once

#include <string>

namespace kestova {

class KSCartButtonController {
public:
    void setInitiatingScreen(const std::string& screen) { m_initiatingScreen = screen; }
    std::string getInitiatingScreen() const { return m_initiatingScreen; }

private:
    std::string m_initiatingScreen;
};

}  // namespace kestova
