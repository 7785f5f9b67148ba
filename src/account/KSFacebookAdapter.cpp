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

void KSFacebookAdapter::SetUserId(const std::string& id) {
    SetUserIdJni(id.c_str());
}

std::string KSFacebookAdapter::GetFBAccessToken() {
    return KSGetFBAccessTokenJni();
}

void KSFacebookAdapter::LogIntoFBWithPresetPermissions() {
    DoFBLoginWithPermissionsJni();
}

}  // namespace kestova
