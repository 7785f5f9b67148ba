/*
 * Turns entries of the popup's layout into its own objects: a close button, a panel and a fader.
 * The model supplies the panel name and the fader alpha, so it has to be in place before the
 * custom objects are created. A press on the button goes through CloseButtonClicked to the
 * delegate.
 */
#include "framework/ui/widgets/KSPopupBaseWidgetView.h"

#include "engine/Log.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSScreenFader.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSPopupBaseWidgetModel.h"

namespace wistera {

KSPopupBaseWidgetView::KSPopupBaseWidgetView() : KSWidgetView(kWidgetId) {}

zobrin::ZBRDrawable* KSPopupBaseWidgetView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (entry.type == "Button" && entry.name == "CloseBtn") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&KSPopupBaseWidgetView::CloseButtonClicked));
        // A small close button is hard to hit: the touch area grows by its own size on each side.
        button->SetTouchExtraOffsetX(button->GetWidth());
        button->SetTouchExtraOffsetY(button->GetHeight());
        addDisplayChild(button);
        AddToInteractiveList(button);
        closeButton = button;
        return button;
    }
    auto* popupModel = GetModel<KSPopupBaseWidgetModel>();
    // Without a popup model no panel is built, whatever the entry's name.
    if (entry.type == "Panel" && popupModel && entry.name == popupModel->GetPanelName()) {
        auto* panel = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(panel);
        return panel;
    }
    if (entry.type == "Rect" && entry.name == "Fader") {
        // Runs on to the null return although a fader was added. Without a popup model its alpha
        // is 0.
        addDisplayChild(new zobrin::KSScreenFader(popupModel ? popupModel->GetFaderAlpha() : 0.0f));
    }
    return nullptr;
}

// Closing the popup is left to the delegate; without one a press is only logged.
void KSPopupBaseWidgetView::CloseButtonClicked(engine::Object*) {
    engine::log("Widget Close Button Pressed");
    if (delegate) delegate->PopupBaseWidgetClosed();
}

}  // namespace wistera
