// How the welcome popup's widget view asks its popup to close.
#pragma once

namespace lvb {

class WelcomePopupWidgetViewDelegate {
public:
    virtual void NotifyClose() = 0;

protected:
    ~WelcomePopupWidgetViewDelegate() = default;
};

}  // namespace lvb
