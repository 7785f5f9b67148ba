// Bridge to the Java class KSSocialLoginManager, which holds the Apple and
// Google sign-ins; so far the Google sign-in state. Nothing is kept here.
#pragma once

#include "platform/JniCall.h"

ZBR_JNI_BEGIN

// False when the Java side lacks the method.
bool GetGoogleSignInStatusJni();

ZBR_JNI_END
