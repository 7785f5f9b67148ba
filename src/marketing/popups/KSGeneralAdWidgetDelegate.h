// How the general ad widget asks its popup to close.
#pragma once

namespace kestova {

class KSGeneralAdWidgetDelegate {
public:
    virtual void CloseButtonClicked() = 0;

protected:
    ~KSGeneralAdWidgetDelegate() = default;
};

}  // namespace kestova
