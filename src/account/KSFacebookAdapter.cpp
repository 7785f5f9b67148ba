#include "account/KSFacebookAdapter.h"

#include "platform/sdk/KSFacebookManagerJni.h"

namespace kestova {

KSFacebookAdapter* KSFacebookAdapter::GetInstance() {
    static KSFacebookAdapter instance;
    return &instance;
}

bool KSFacebookAdapter::IsLoggedIn() {
    return KSIsLoggedInJni();
}

std::string KSFacebookAdapter::GetFBAccessToken() {
    return KSGetFBAccessTokenJni();
}

}  // namespace kestova
