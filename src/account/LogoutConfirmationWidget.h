// The log-out confirmation at its least: the page is built from its layout's
// plain sprites; the model keeps the login to unlink and the widget to tell
// (not owned, may be none). The unlink itself arrives with the account.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>

namespace kestova {

// Told once a confirmed unlink has been done.
class LogoutConfirmationDelegate {
public:
    virtual void LogOut() = 0;

protected:
    ~LogoutConfirmationDelegate() = default;
};

class LogoutConfirmationWidget : public zobrin::KSLayoutOnlyWidgetView {
public:
    LogoutConfirmationWidget() : KSLayoutOnlyWidgetView("LogoutConfirmationWidget") {}
};

class LogoutConfirmationModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // "facebook", "apple", "google" or "email"; empty after construction.
    std::string loginType;
    LogoutConfirmationDelegate* delegate = nullptr;
};

}  // namespace kestova
