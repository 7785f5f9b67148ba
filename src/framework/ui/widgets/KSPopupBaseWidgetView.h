// A base widget for popups built from a widget layout: the panel picture the
// model names, a dimming fader and a close button that tells a delegate. The
// delegate is not owned; the button, panel and fader belong to the view's
// display list. Main thread only.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

namespace zobrin {
class KSButton;
}

namespace wistera {

class KSPopupBaseWidgetDelegate {
public:
    // The widget's close button was pressed.
    virtual void PopupBaseWidgetClosed() = 0;

protected:
    ~KSPopupBaseWidgetDelegate() = default;
};

class KSPopupBaseWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kWidgetId = "PopupBaseWidget";

    KSPopupBaseWidgetView();

    void SetDelegate(KSPopupBaseWidgetDelegate* value) { delegate = value; }
    KSPopupBaseWidgetDelegate* GetDelegate() const { return delegate; }
    zobrin::KSButton* GetCloseButton() const { return closeButton; }

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    virtual void UnloadContent() {}

    // "Button" named "CloseBtn", "Panel" named as the model's panel, "Rect"
    // named "Fader" (drawn, not handed back); nothing else.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Logs and tells the delegate, when there is one.
    void CloseButtonClicked(engine::Object* sender);

private:
    zobrin::KSButton* closeButton = nullptr;
    KSPopupBaseWidgetDelegate* delegate = nullptr;
};

}  // namespace wistera
