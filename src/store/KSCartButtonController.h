// The controller of the HUD's cart button. So far it only keeps the screen
// that a purchase started from; the button itself arrives with the store.
#pragma once

#include <string>

namespace kestova {

// The cart button's view: opens the cart a buy or sale button id stands for.
class IKSCartButtonView {
public:
    virtual void TriggerCartView(const std::string& id) = 0;

protected:
    ~IKSCartButtonView() = default;
};

class KSCartButtonController {
public:
    // Not owned; none until the store's button view is attached.
    IKSCartButtonView* getCartButtonView() const { return m_view; }
    void setCartButtonView(IKSCartButtonView* view) { m_view = view; }
    void setInitiatingScreen(const std::string& screen) { m_initiatingScreen = screen; }
    std::string getInitiatingScreen() const { return m_initiatingScreen; }

private:
    std::string m_initiatingScreen;
    IKSCartButtonView* m_view = nullptr;
};

}  // namespace kestova
