/*
 * Builds one button out of the widget's layout entries and passes its tap on to the game delegate.
 */
#include "support/helpdesk/SupportLinkWidgetView.h"

#include "engine/Log.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

zobrin::ZBRDrawable* SupportLinkWidgetView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    // Type and name must both match. Null goes back in either case, for an entry passed over as
    // for the button.
    if (entry.type == "Button" && entry.name == "ContactSupport")
        AddButtonFromLayout(frameName, entry, animated,
                            engine::callfuncO_selector(&SupportLinkWidgetView::OnSupportButtonClicked));
    return nullptr;
}

void SupportLinkWidgetView::OnSupportButtonClicked(engine::Object*) {
    engine::log("[SupportLinkWidgetView] Support Button Clicked");
    // With no delegate installed, the tap is logged and nothing else happens.
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HandleSupportLinkAction();
}

}  // namespace kestova
