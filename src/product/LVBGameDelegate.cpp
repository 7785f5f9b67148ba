#include "product/LVBGameDelegate.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/LoadingSpinner.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/user/LVBUserData.h"

namespace lvb {

namespace {

constexpr const char* kSpinnerName = "LoadingSpinner";

zobrin::ZBROverlayScreen* Overlay() {
    return zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
}

}  // namespace

kestova::KSUserData* LVBGameDelegate::CreateUserObject() {
    return new LVBUserData();
}

zobrin::KSWidgetView* LVBGameDelegate::CreateWidgetView(const std::string& name) {
    if (zobrin::KSWidgetView* view = CreateWLWidgetView(name)) return view;
    return WLGameDelegate::CreateWidgetView(name);
}

zobrin::KSWidgetView* LVBGameDelegate::CreateWLWidgetView(const std::string& name) {
    if (name.find(kSpinnerName) != std::string::npos) return new zobrin::LoadingSpinner(kSpinnerName);
    return nullptr;
}

void LVBGameDelegate::OnShowLoadSpinner(const std::string& tag) {
    zobrin::KSWidgetView* view = CreateWidgetView(tag + kSpinnerName);
    if (!view) return;
    auto* spinner = dynamic_cast<zobrin::ZBRUpdatable*>(view);
    zobrin::ZBROverlayScreen* overlay = Overlay();
    if (!spinner || overlay->GetZBRUpdatable(kSpinnerName)) {
        // Not taken (one is showing already, or it is no updatable): given up here.
        view->Destroy();
        return;
    }
    overlay->AddZBRUpdatable(spinner, kSpinnerName, false);
}

void LVBGameDelegate::OnHideLoadSpinner(const std::string& tag) {
    if (tag == "PurchaseMachine") return;
    Overlay()->RemoveZBRUpdatable(kSpinnerName, false);
}

}  // namespace lvb
