#include "account/KSFacebookAdapter.h"

#include "platform/JniCall.h"

namespace kestova {

namespace {

const char kFacebookManagerClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// Empty when the Java side has no token or no such method.
std::string KSGetFBAccessTokenJni() {
    return jnicall::CallStaticString(kFacebookManagerClass, "GetFBAccessToken", "()Ljava/lang/String;");
}

}  // namespace

KSFacebookAdapter* KSFacebookAdapter::GetInstance() {
    static KSFacebookAdapter instance;
    return &instance;
}

std::string KSFacebookAdapter::GetFBAccessToken() {
    return KSGetFBAccessTokenJni();
}

}  // namespace kestova
