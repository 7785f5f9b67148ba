/*
 * Fills the power-ups tab with the embedded inventory widget and the cart button, and keeps the
 * product delegate informed about that widget. CreateCustomObject registers the widget with the
 * delegate and OnViewUnload withdraws it, so the two must stay paired. A button click asks the
 * same delegate whether to open the cart or to close the popup.
 */
#include "bingo/inventory/PowerupsView.h"

#include "framework/display/ZBRLayouter.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "product/LVBGameDelegate.h"
#include "sales/KSSalesManager.h"

namespace whitelabel {

namespace {

lvb::LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<lvb::LVBGameDelegate>();
}

}  // namespace

zobrin::ZBRDrawable* PowerupsView::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Holder") {
        kestova::KSGameDelegate* hub = kestova::KSGame::GetKSGameDelegate();
        zobrin::KSWidgetView* inventory = hub ? hub->CreateWidgetView("UserPowerups") : nullptr;
        // With no hub delegate, or no widget from it, the holder stays empty and nothing is
        // registered with the product.
        if (!inventory) return nullptr;
        // The origin lies a quarter of the holder's size before the entry's position, and the cast
        // drops fractions: x 200 with w 120 gives 170.
        inventory->SetOrigin(static_cast<int>(entry.x - entry.w / 4),
                             static_cast<int>(entry.y - entry.h / 4));
        AddWidget(inventory);
        AddToInteractiveList(inventory);
        if (lvb::LVBGameDelegate* product = Product()) product->SetUserPowerUpsView(inventory);
    } else if (entry.type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&PowerupsView::OnButtonClick));
        addDisplayChild(button);  // the display list takes the reference
        AddToInteractiveList(button);
    }
    return nullptr;
}

void PowerupsView::OnButtonClick(engine::Object*) {
    lvb::LVBGameDelegate* product = Product();
    // With more than one power-ups view open, this popup closes rather than stack a cart over them.
    if (product && product->CheckIfPowerupinQueue()) {
        // The return matters: after the popup is asked to close, the cart below must not open as
        // well.
        CloseOwningPopup();
        return;
    }
    kestova::KSSalesManager::GetInstance()->ShowPurchaseCart("powerup", false, "purchaseCart", 2, false);
}

void PowerupsView::CloseOwningPopup() {
    // A view that is not inside an inventory popup has nothing to close, and the click then has no
    // effect.
    if (InventoryPopupBase* popup = GetBasePopup()) popup->CloseBasePopup();
}

void PowerupsView::OnViewUnload() {
    lvb::LVBGameDelegate* product = Product();
    if (!product) return;
    // The delegate must drop its pointer to the embedded widget when the tab unloads, or it would
    // keep one that can outlive the widget.
    product->SetUserPowerUpsView(nullptr);
    product->SetPowerupInQueue(false);
}

}  // namespace whitelabel
