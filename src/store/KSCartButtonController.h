// The controller of a cart button (the HUD's, and the split and sale cart
// buttons of the lobby widgets): it keeps the screen that a purchase started
// from and attaches itself to its view. The button's cart arrives with the
// store. A widget's controller belongs to the widget registry; the HUD owns
// its own one.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "store/IKSCartButtonView.h"

#include <string>

namespace kestova {

class KSCartButtonController : public zobrin::KSWidgetController {
public:
    // The HUD's, with no view of its own yet.
    KSCartButtonController() : KSWidgetController(nullptr, nullptr, "") {}
    KSCartButtonController(zobrin::KSWidgetModel* model, zobrin::KSWidgetView* view, const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

    // Not owned: the view attached here, else the controller's own widget view
    // when it is a cart-button view; none until either exists.
    IKSCartButtonView* getCartButtonView() const {
        return m_cartButtonView ? m_cartButtonView : GetView<IKSCartButtonView>();
    }
    void setCartButtonView(IKSCartButtonView* view) { m_cartButtonView = view; }
    void setInitiatingScreen(const std::string& screen) { m_initiatingScreen = screen; }
    std::string getInitiatingScreen() const { return m_initiatingScreen; }

private:
    std::string m_initiatingScreen;
    IKSCartButtonView* m_cartButtonView = nullptr;
};

}  // namespace kestova
