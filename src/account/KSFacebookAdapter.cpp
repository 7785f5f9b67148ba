#include "account/KSFacebookAdapter.h"

#include "framework/core/ZBRUtils.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSFacebookSocialJni.h"

namespace kestova {

KSFacebookAdapter* KSFacebookAdapter::GetInstance() {
    static KSFacebookAdapter instance;
    return &instance;
}

KSFacebookAdapter::KSFacebookAdapter() {
    zobrin::ZBRUtils::SetFBAccessTokenSource([] { return GetInstance()->GetFBAccessToken(); });
}

bool KSFacebookAdapter::IsLoggedIn() {
    return KSIsLoggedInJni();
}

int KSFacebookAdapter::GetFriendsCount() {
    return KSGetFriendsCountJni();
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

std::string KSFacebookAdapter::GetUserID() {
    return KSGetUserIDJni();
}

std::string KSFacebookAdapter::GetFirstName() {
    return KSGetFirstNameJni();
}

std::string KSFacebookAdapter::GetLastName() {
    return KSGetLastNameJni();
}

std::string KSFacebookAdapter::GetUserName() {
    return KSGetUserNameJni();
}

std::string KSFacebookAdapter::GetGender() {
    return KSGetGenderJni();
}

std::string KSFacebookAdapter::GetEmail() {
    return KSGetEmailJni();
}

std::string KSFacebookAdapter::GetSessionUserId() {
    return KSGetSessionUserIdJni();
}

void KSFacebookAdapter::PopulateUserDetails() {
    KSPopulateUserDetailsJni();
}

void KSFacebookAdapter::PopulateFriendsDetails(bool refreshPermission) {
    KSPopulateFriendsDetailsJni(refreshPermission);
}

void KSFacebookAdapter::FbLogEvent(const std::string& name, double value, engine::Dictionary* parameters) {
    KSFbKSLogEventJni(parameters, name.c_str(), value);
}

void KSFacebookAdapter::FbLogPurchase(double amount, const std::string& currency,
                                      const std::string& content) {
    KSFbLogPurchaseJni(amount, currency.c_str(), content.c_str());
}

}  // namespace kestova
