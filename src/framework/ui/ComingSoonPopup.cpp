#include "framework/ui/ComingSoonPopup.h"

#include "casino/KSCasinoManager.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

ComingSoonPopup::ComingSoonPopup() : KSPopupScreen(true, true) {}

void ComingSoonPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(kLayoutName, 1);
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
}

void ComingSoonPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(true);
}

ZBRDrawable* ComingSoonPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                 bool animated) {
    if (entry.name != "CloseBtn") return nullptr;
    auto* close = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    close->SetCallback(this, engine::callfuncO_selector(&ComingSoonPopup::CloseButtonTapped));
    addDisplayChild(close);
    AddToInteractiveList(close);
    return nullptr;
}

void ComingSoonPopup::CloseButtonTapped(engine::Object*) {
    ClosePopUp();
}

}  // namespace zobrin
