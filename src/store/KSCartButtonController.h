// The controller of a cart button (the HUD's, and the split and sale cart
// buttons of the lobby widgets): it keeps the screen that a purchase started
// from and attaches itself to its view. The button's cart arrives with the
// store. A widget's controller belongs to the widget registry; the HUD owns
// its own one.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

#include <string>

namespace kestova {

// The cart button's view: opens the cart a buy or sale button id stands for.
class IKSCartButtonView {
public:
    virtual void TriggerCartView(const std::string& id) = 0;

protected:
    ~IKSCartButtonView() = default;
};

class KSCartButtonController : public zobrin::KSWidgetController {
public:
    // The HUD's, with no view of its own yet.
    KSCartButtonController() : KSWidgetController(nullptr, nullptr, "") {}
    KSCartButtonController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view, const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

    // Not owned; none until the store's button view is attached.
    IKSCartButtonView* getCartButtonView() const { return m_cartButtonView; }
    void setCartButtonView(IKSCartButtonView* view) { m_cartButtonView = view; }
    void setInitiatingScreen(const std::string& screen) { m_initiatingScreen = screen; }
    std::string getInitiatingScreen() const { return m_initiatingScreen; }

private:
    std::string m_initiatingScreen;
    IKSCartButtonView* m_cartButtonView = nullptr;
};

}  // namespace kestova
