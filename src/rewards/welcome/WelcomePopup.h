// The popup that hands an earlier player the one-time migration reward (and,
// in its other mode, a welcome reward): it hosts the widget view named by
// its widget name and closes when the view asks. Leaving it lets the
// product's start-up popup chain go on. The popup queue and then the screen
// stack own it; its display list owns the view.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "rewards/welcome/WelcomePopupWidgetViewDelegate.h"

#include <string>

namespace lvb {

class WelcomePopupWidgetView;

class WelcomePopup : public zobrin::KSPopupScreen, public WelcomePopupWidgetViewDelegate {
public:
    explicit WelcomePopup(const std::string& widgetName);
    ~WelcomePopup() override;

    const std::string& getWidgetName() const { return widgetName; }
    WelcomePopupWidgetView* GetWidgetView() const { return m_view; }

    void LoadContent() override;
    void UnloadContent() override;
    // The popup has no layout objects of its own.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }
    // The base's: it closes (nothing is claimed); once only, as NotifyClose.
    void HandleBackButton() override;
    // Up to three flights end and each asks: the popup closes once.
    void NotifyClose() override;

private:
    std::string widgetName;
    WelcomePopupWidgetView* m_view = nullptr;
    bool m_closing = false;
};

}  // namespace lvb
