#include "account/KSSocialLoginAdapter.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSSocialLoginManagerJni.h"

namespace kestova {

KSSocialLoginAdapter* KSSocialLoginAdapter::GetInstance() {
    static KSSocialLoginAdapter* adapter = new KSSocialLoginAdapter();  // lives for the process
    return adapter;
}

namespace {

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

void KSSocialLoginAdapter::ShowFacebookLogin(const std::string& caller, const std::string& source,
                                             KSSocialLoginAdapterDelegate* delegate) {
    engine::log("[KSSocialLoginAdapter] Facebook login for %s (%s)", caller.c_str(), source.c_str());
    m_linkDelegate = delegate;
    if (delegate) {
        Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FacebookLoggedIn),
                              KSFacebookEvents::FBSessionLoginSuccess(), nullptr);
        Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FacebookLoginFailed),
                              KSFacebookEvents::FBSessionLoginFail(), nullptr);
    }
    DoFBLoginWithPermissionsJni();
}

void KSSocialLoginAdapter::ForgetLinkDelegate(KSSocialLoginAdapterDelegate* delegate) {
    if (delegate && m_linkDelegate == delegate) m_linkDelegate = nullptr;
}

void KSSocialLoginAdapter::StopObservingLogin() {
    Center()->removeObserver(this, KSFacebookEvents::FBSessionLoginSuccess());
    Center()->removeObserver(this, KSFacebookEvents::FBSessionLoginFail());
}

void KSSocialLoginAdapter::StopObservingUserData() {
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataRecievedNotification());
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataFetchFailedNotification());
}

void KSSocialLoginAdapter::FacebookLoggedIn(engine::Object*) {
    StopObservingLogin();
    if (!m_linkDelegate) return;
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FacebookUserDataReceived),
                          KSFacebookEvents::FBUserDataRecievedNotification(), nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FacebookUserDataFailed),
                          KSFacebookEvents::FBUserDataFetchFailedNotification(), nullptr);
    KSFacebookAdapter::GetInstance()->PopulateUserDetails();
}

void KSSocialLoginAdapter::FacebookLoginFailed(engine::Object*) {
    StopObservingLogin();
    engine::log("[KSSocialLoginAdapter] the Facebook login failed: nothing linked");
}

void KSSocialLoginAdapter::FacebookUserDataReceived(engine::Object*) {
    StopObservingUserData();
    KSUserDataManager* users = KSUserDataManager::GetInstance();
    if (!m_linkDelegate || !users) return;
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    users->UpdateSocialLogin("facebook", facebook->GetEmail(), facebook->GetUserID(), this);
}

void KSSocialLoginAdapter::FacebookUserDataFailed(engine::Object*) {
    StopObservingUserData();
    engine::log("[KSSocialLoginAdapter] the Facebook profile did not arrive: nothing linked");
}

void KSSocialLoginAdapter::UpdateUIAfterFetchingData(const std::string&, bool success, engine::Object* data) {
    auto* answer = dynamic_cast<engine::Dictionary*>(data);
    auto* inner = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
    auto* status = inner ? dynamic_cast<zobrin::ZBRString*>(inner->objectForKey("status")) : nullptr;
    if (!success || !status || status->longValue() != 1 || !m_linkDelegate) return;
    setIsFBLoginExist(true);
    KSSocialLoginAdapterDelegate* delegate = m_linkDelegate;
    m_linkDelegate = nullptr;
    delegate->LoggedIn("facebook", true);
}

bool KSSocialLoginAdapter::GetGoogleSignInStatus() {
    return GetGoogleSignInStatusJni();
}

}  // namespace kestova
