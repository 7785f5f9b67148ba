#include "lobby/KSGenericHud.h"

#include "framework/ui/controls/KSButton.h"
#include "platform/NativeHUDBridge.h"

namespace kestova {

zobrin::ZBRDrawable* KSGenericHud::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Button") {
        // Its buttons ("BackButton" among them) are found by name.
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type != kCurrencyPosType) return nullptr;
    for (const char* key : {"primary", "secondary", "tertiary"}) {
        if (entry.name.find(key) != std::string::npos) {
            m_currencyPos[key] = engine::Point{entry.x, entry.y};
            break;
        }
    }
    return nullptr;
}

void KSGenericHud::ShowWebGameHUD() {
    m_webGameHUDShown = true;
    m_hudHidden = false;
    NativeHUDBridge::getInstance()->ShowWebGameHUD();
}

void KSGenericHud::HideWebGameHUD() {
    m_webGameHUDShown = false;
    m_hudHidden = true;
    NativeHUDBridge::getInstance()->HideWebGameHUD();
}

void KSGenericHud::EnableAllButtons() {
    KSCasinoHUD::EnableAllButtons();
    m_hudEnabled = true;
    NativeHUDBridge::getInstance()->EnableAllButtons();
}

void KSGenericHud::DisableAllButtons() {
    KSCasinoHUD::DisableAllButtons();
    m_hudEnabled = false;
    NativeHUDBridge::getInstance()->DisableAllButtons();
}

void KSGenericHud::SetViewVisiblity(const std::string& name, bool visible) {
    m_viewVisible[name] = visible;
    NativeHUDBridge::getInstance()->SetViewVisiblity(name, visible);
}

bool KSGenericHud::GetViewVisiblity(const std::string& name) const {
    auto found = m_viewVisible.find(name);
    return found != m_viewVisible.end() && found->second;
}

}  // namespace kestova
