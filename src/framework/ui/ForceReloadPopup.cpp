#include "framework/ui/ForceReloadPopup.h"

#include "engine/Log.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace zobrin {

ForceReloadPopup::ForceReloadPopup(const std::string& first, const std::string& second)
    : KSPopupScreen(true, true), firstLayoutName(first), secondLayoutName(second) {}

void ForceReloadPopup::LoadContent() {
    setShowBlackBG(true);
    KSPopupScreen::LoadContent();
    if (firstLayoutName != kNoLayout) LoadLayout(firstLayoutName, 1);
    if (secondLayoutName != kNoLayout) LoadLayout(secondLayoutName, 1);
}

void ForceReloadPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
}

ZBRDrawable* ForceReloadPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    if (entry.type == "Button" && entry.name == "MediumBtn") {
        auto* reload = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        reload->SetCallback(this, engine::callfuncO_selector(&ForceReloadPopup::OnReloadButtonClick));
        addDisplayChild(reload);
        AddToInteractiveList(reload);
        return reload;
    }
    // "CloseBtn" would be a button that is neither drawn nor touched: the
    // popup cannot be dismissed, so none is made.
    if (entry.type == "Label" && entry.name == "Message") {
        auto* label = CreateObjectFromLayout<KSBMFontLabel>(frameName, entry, animated);
        label->InitWithString(ZBRGameServices::Get()->GetForceReloadMessage(), kMessageFont, 1);
        label->SetScalingFactor(0.7f);
        addDisplayChild(label);
        return label;
    }
    return nullptr;
}

void ForceReloadPopup::HandleBackButton() {
    engine::log("Back button disabled");
}

void ForceReloadPopup::OnReloadButtonClick(engine::Object*) {
    ZBRGameServices* game = ZBRGameServices::Get();
    // The popup stays the top screen until the stack's next update: a second
    // tap before then would reload the game twice.
    if (reloadStarted || !game->IsGameLoadingCompleted()) return;
    reloadStarted = true;
    game->ForceReload();
}

}  // namespace zobrin
