// The sign-in popups' pages at their least: the base sign-in page, the e-mail
// login page (also the e-mail edit page), the other-logins page, the log-out
// page, the restore-password page and the e-mail verification page, with the
// models that keep what their factory gave them and the controllers the
// widget registry holds under their names. Each page is built from the plain
// sprites of its model's layout; the sign-in flows arrive with the account.
// A view owns its model; the registry owns the controllers.
#pragma once

#include "account/BaseSignInWidgetView.h"
#include "account/EmailLoginWidgetView.h"
#include "account/KSEmailConnectWidget.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class OtherLoginWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    OtherLoginWidgetView() : KSLayoutOnlyWidgetView("OtherLoginWidget") {}
};

class LogOutWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    LogOutWidgetView() : KSLayoutOnlyWidgetView("LogOutWidget") {}
    // Shows the e-mail login's state again after a login change.
    void ArrangeLayoutObjects() {}
};

class RestorePasswordWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    RestorePasswordWidgetView() : KSLayoutOnlyWidgetView("RestorePasswordWidget") {}
};

class EmailValidationWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    EmailValidationWidgetView() : KSLayoutOnlyWidgetView("VerifyEmailWidget") {}
};

class RestorePasswordWidgetModel : public KSEmailFieldStyleModel {
public:
    using KSEmailFieldStyleModel::KSEmailFieldStyleModel;
};

class EmailValidationModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    bool getImmediateVerification() const { return m_immediateVerification; }
    void setImmediateVerification(bool on) { m_immediateVerification = on; }
    // The verification e-mail's resend timer.
    int64_t getTimer() const { return m_timer; }
    void setTimer(int64_t timer) { m_timer = timer; }

private:
    bool m_immediateVerification = false;
    int64_t m_timer = 0;
};

// The account pages' controllers: registered, nothing to do yet.
class KSAccountWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

class LogoutWidgetController : public KSAccountWidgetController {
public:
    using KSAccountWidgetController::KSAccountWidgetController;
};

}  // namespace kestova
