#include "account/KSFacebookAdapter.h"

namespace kestova {

namespace {

// KSFacebookManager.GetFBAccessToken on the Java side; empty until the Java
// bridge is wired.
std::string KSGetFBAccessTokenJni() {
    return std::string();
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
