// The sign-in popups' pages at their least: the base sign-in page and the
// e-mail login page (also the e-mail edit page; the e-mail verification page
// has its own header), with the models that keep what their factory gave them
// and the controllers the widget registry holds under their names. Each page
// is built from the plain sprites of its model's layout; the sign-in flows
// arrive with the account. A view owns its model; the registry owns the
// controllers.
#pragma once

#include "account/EmailValidationWidgetView.h"
#include "account/KSEmailConnectWidget.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>
#include <string>

namespace kestova {

class BaseSignInWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    BaseSignInWidgetView() : KSLayoutOnlyWidgetView("BaseSignInWidget") {}
    // Shows the logins' state again; its siblings call it after a change.
    void ArrangeLayoutObjects() {}
};

class EmailLoginWidgetView : public zobrin::KSLayoutOnlyWidgetView {
public:
    EmailLoginWidgetView() : KSLayoutOnlyWidgetView("EmailLoginWidget") {}
    void ArrangeLayoutObjects() {}
};

class EmailLoginWidgetModel : public KSEmailFieldStyleModel {
public:
    using KSEmailFieldStyleModel::KSEmailFieldStyleModel;
    bool getImmediateVerification() const { return m_immediateVerification; }
    void setImmediateVerification(bool on) { m_immediateVerification = on; }
    // On for the sign-in page, off for the e-mail edit page.
    bool getIsSignIn() const { return m_isSignIn; }
    void setIsSignIn(bool on) { m_isSignIn = on; }

private:
    bool m_immediateVerification = false;
    bool m_isSignIn = false;
};

// The account pages' controllers: registered, nothing to do yet.
class KSAccountWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

class BaseSignInWidgetController : public KSAccountWidgetController {
public:
    using KSAccountWidgetController::KSAccountWidgetController;
};

class EmailLoginWidgetController : public KSAccountWidgetController {
public:
    using KSAccountWidgetController::KSAccountWidgetController;
};

}  // namespace kestova
