// The Facebook reconnect choice on the loading screen, offered to a player who
// played with Facebook before: reconnect ("FacebookConnect") or decline
// ("CloseBtn"). It keeps no state and passes each tap to its delegate (the
// loading screen, not owned). The buttons belong to the view's display list;
// the view owns its model, the caller names the model's layout.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace kestova {

class UserFBReConnectViewDelegate {
public:
    virtual ~UserFBReConnectViewDelegate() = default;
    // The player wants to log in with Facebook again.
    virtual void NotifyFbReconnectAgree() = 0;
    // The player declines.
    virtual void NotifyFbReconnectCancel() = 0;
};

class UserFBReconnectWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class UserFBReconnectWidgetView : public zobrin::KSWidgetView {
public:
    UserFBReconnectWidgetView(const std::string& name, UserFBReConnectViewDelegate* delegate)
        : KSWidgetView(name), reconnectDelegate(delegate) {}

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    // The "Button" entries "FacebookConnect" and "CloseBtn"; never an object
    // for the layouter.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Button callbacks.
    void OnFBReConnectButtonTap(engine::Object* sender);
    void OnCancelButtonTap(engine::Object* sender);

    UserFBReConnectViewDelegate* GetReconnectDelegate() const { return reconnectDelegate; }

private:
    UserFBReConnectViewDelegate* reconnectDelegate;
};

}  // namespace kestova
