#include "platform/sdk/KSSocialLoginManagerJni.h"

namespace {
const char kSocialLoginClass[] = "com/zobrin/zbrjavalib/KSSocialLoginManager";
}  // namespace

ZBR_JNI_BEGIN

bool GetGoogleSignInStatusJni() {
    return jnicall::CallStaticBool(kSocialLoginClass, "GetGoogleSignInStatus", "()Z");
}

ZBR_JNI_END
