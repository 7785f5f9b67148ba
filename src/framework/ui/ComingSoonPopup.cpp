/*
 * Shows a notice built from a layout, hides the web-game views while it is loaded and shows them
 * again on unloading. Its close button is wired here to close the popup.
 */
#include "framework/ui/ComingSoonPopup.h"

#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

ComingSoonPopup::ComingSoonPopup() : KSPopupScreen(true, true) {}

void ComingSoonPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(kLayoutName, 1);
    ZBRGameServices::Get()->SetVisibleHTMLViews(false);
}

void ComingSoonPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    ZBRGameServices::Get()->SetVisibleHTMLViews(true);
}

ZBRDrawable* ComingSoonPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                 bool animated) {
    if (entry.name != "CloseBtn") return nullptr;
    auto* close = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    close->SetCallback(this, engine::callfuncO_selector(&ComingSoonPopup::CloseButtonTapped));
    // The popup itself puts the button on its display and touch lists, so null is returned below
    // and the layout has nothing more to place.
    addDisplayChild(close);
    AddToInteractiveList(close);
    return nullptr;
}

void ComingSoonPopup::CloseButtonTapped(engine::Object*) {
    ClosePopUp();
}

}  // namespace zobrin
