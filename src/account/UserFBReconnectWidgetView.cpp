/*
 * Turns two named layout buttons into calls on a delegate. CreateCustomObject picks the tap
 * handler by entry name, and each handler logs the tap and forwards it, or does nothing more when
 * there is no delegate.
 */
#include "account/UserFBReconnectWidgetView.h"

#include <cstdio>

namespace kestova {

zobrin::ZBRDrawable* UserFBReconnectWidgetView::CreateCustomObject(engine::String* frameName,
                                                                   const zobrin::layoutData& entry,
                                                                   bool animated) {
    if (entry.type != "Button") return nullptr;
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "FacebookConnect")
        callback = engine::callfuncO_selector(&UserFBReconnectWidgetView::OnFBReConnectButtonTap);
    else if (entry.name == "CloseBtn")
        callback = engine::callfuncO_selector(&UserFBReconnectWidgetView::OnCancelButtonTap);
    if (!callback) return nullptr;
    // The button is added to the view by this call, so the null returned afterwards is no sign of
    // failure.
    AddButtonFromLayout(frameName, entry, animated, callback);
    return nullptr;
}

void UserFBReconnectWidgetView::OnFBReConnectButtonTap(engine::Object*) {
    printf("FB Button Clicked\n");
    if (reconnectDelegate) reconnectDelegate->NotifyFbReconnectAgree();
}

void UserFBReconnectWidgetView::OnCancelButtonTap(engine::Object*) {
    printf("cancel button clicked\n");
    if (reconnectDelegate) reconnectDelegate->NotifyFbReconnectCancel();
}

}  // namespace kestova
