#include "account/KSFacebookAdapter.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSFacebookSocialJni.h"

namespace kestova {

namespace {

bool g_tokenSourceInstalled = false;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSFacebookAdapter",
                                   &KSFacebookAdapter::Purge);

}  // namespace

KSFacebookAdapter* KSFacebookAdapter::GetInstance() {
    static KSFacebookAdapter instance;
    if (!g_tokenSourceInstalled) {
        g_tokenSourceInstalled = true;
        zobrin::ZBRUtils::SetFBAccessTokenSource([] { return GetInstance()->GetFBAccessToken(); });
    }
    return &instance;
}

void KSFacebookAdapter::Purge() {
    GetInstance()->m_invitations.clear();
    g_tokenSourceInstalled = false;
}

KSFacebookAdapter::KSFacebookAdapter() = default;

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

// ---- Session and permissions ---------------------------------------------------------------

namespace kestova {

bool KSFacebookAdapter::OpenSessionWithAllowLoginUI(bool allowLoginUI) {
    return KSOpenSessionWithAllowLoginUIJni(allowLoginUI);
}

void KSFacebookAdapter::LogoutFB() {
    KSDoFBLogOutJni();
}

void KSFacebookAdapter::CloseSession() {
    KSCloseSessionJni();
}

void KSFacebookAdapter::SetReadPermissions(engine::Array* permissions) {
    KSSetReadPermissionsJni(permissions);
}

void KSFacebookAdapter::GetUserPermission(const std::string& permission, bool flag) {
    KSGetUserPermissionJni(permission.c_str(), flag);
}

bool KSFacebookAdapter::HasGranted(const std::string& permission) {
    return KSHasGrantedJni(permission.c_str());
}

bool KSFacebookAdapter::HasDeclined(const std::string& permission) {
    return KSHasDeclinedJni(permission.c_str());
}

bool KSFacebookAdapter::IsUserFriendsPermissionGranted() {
    return IsUserFriendsPermissionGrantedJni();
}

std::string KSFacebookAdapter::GetAttributionId() {
    return GetAttributionIdJni();
}

// ---- Publishing and graph calls -------------------------------------------------------------

void KSFacebookAdapter::PublishToFeed(engine::Dictionary* parameters) {
    KSPublishToFeedJni(parameters);
}

void KSFacebookAdapter::PublishToFeedInBackground(engine::Dictionary* parameters, bool flag) {
    KSPublishToFeedInBackgroundJni(parameters, flag);
}

void KSFacebookAdapter::PostOpenGraphStoryBoardInFB(const std::string& nameSpace, const std::string& baseURL,
                                                    const std::string& object, const std::string& action,
                                                    const std::string& actionSuffix,
                                                    const std::string& imageURL) {
    // The bridge puts "/me/" in front of the story's path, so only the
    // "<namespace>:<action>" part is handed over; the path never has the suffix.
    const std::string story = nameSpace + ":" + action;
    const std::string actionType = actionSuffix.empty() ? action : action + "_" + actionSuffix;
    const std::string address = baseURL + "action/action.php?playerName=" + GetUserName() +
                                "&imageURL=" + imageURL + "&actionType=" + actionType;
    KSPublishOpenGraphStoryJNI(story.c_str(), object.c_str(), address.c_str());
}

void KSFacebookAdapter::PostCustomOpenGraphStoryBoardInFB(const std::string&, const std::string& object,
                                                          const std::string& action,
                                                          const std::string& storyURL) {
    KSPublishOpenGraphStoryJNI(action.c_str(), object.c_str(), storyURL.c_str());
}

void KSFacebookAdapter::PostOpenGraphStoryExplicit(const std::string&, const std::string& first,
                                                   const std::string& action, const std::string& third,
                                                   const std::string& fourth, bool flag) {
    KSPublishOpenGraphStoryExplicitJNI(action.c_str(), first.c_str(), third.c_str(), fourth.c_str(), flag);
}

void KSFacebookAdapter::CreateCustomGraphAPICall(const std::string& graphPath, engine::Dictionary* parameters,
                                                 const std::string& method) {
    KSCreateCustomGraphAPICallJNI(graphPath.c_str(), method.c_str(), parameters);
}

// ---- Like and share buttons -----------------------------------------------------------------

KSFacebookAdapter::ButtonGeometry KSFacebookAdapter::ButtonGeometryFor(float x, float y) {
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    const float resolution = engineUtils->getResolutionHandler();
    const float hd = engineUtils->getIsHDDisplay() ? 2.0f : 1.0f;
    const float base = resolution < 1.0f ? 8.0f : (resolution < 2.0f ? 12.0f : 3.0f);
    ButtonGeometry geometry;
    geometry.x = static_cast<int>(engineUtils->getscreenWidthOffset() + resolution * x * 2.0f);
    geometry.y = static_cast<int>(y * hd * resolution);
    geometry.size = static_cast<int>(base * hd * resolution);
    return geometry;
}

void KSFacebookAdapter::ShowFBLikeButton(const std::string& pageURL, float x, float y) {
    const ButtonGeometry at = ButtonGeometryFor(x, y);
    KSShowFBLikeButtonJni(pageURL.c_str(), at.x, at.y, at.size);
}

void KSFacebookAdapter::HideFBLikeButton() {
    KSHideFBLikeButtonJni();
}

void KSFacebookAdapter::ShowFBShareButton(const std::string& shareURL, float x, float y) {
    const ButtonGeometry at = ButtonGeometryFor(x, y);
    ShowFBShareButtonJni(shareURL.c_str(), at.x, at.y, at.size);
}

void KSFacebookAdapter::HideFBShareButton() {
    HideFBShareButtonJni();
}

}  // namespace kestova
