// The manage-account popup's pages, in one include for the factories and the
// pages that reach their siblings: the base sign-in frame, the e-mail login,
// the e-mail verification, the log-out, other-logins and restore-password
// pages. Each page has its own header.
#pragma once

#include "account/BaseSignInWidgetView.h"
#include "account/EmailLoginWidgetView.h"
#include "account/EmailValidationWidgetView.h"
#include "account/KSEmailConnectWidget.h"
#include "account/LogOutWidgetView.h"
#include "account/OtherLoginWidgetView.h"
#include "account/RestorePasswordWidgetView.h"
