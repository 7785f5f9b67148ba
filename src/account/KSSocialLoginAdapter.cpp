/*
 * Runs each sign-in as a start call and a later notification: a start method stores the delegate,
 * registers for the outcome and only then calls Java, and the callback drops the registration
 * before it reports. Apple and Google share one path that ends at that callback. Facebook has a
 * second stage: a successful session leads to a profile fetch, and the profile's arrival either
 * reports the login or sends it to be linked, depending on m_handleUpdateSocialLogin. The server's
 * answer to a link comes back through UpdateUIAfterFetchingData. Logins of all three providers
 * share one delegate slot; links have their own.
 */
#include "account/KSSocialLoginAdapter.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSSocialLoginManagerJni.h"

namespace kestova {

namespace {

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// The outcome arrives as a text object. Null or an object of another type fails the cast and
// counts as failure, and so does any text other than exactly "true", such as "True" or "1".
// Wrapping the literal in std::string makes this a comparison of characters, not of pointers.
bool IsSuccess(engine::Object* status) {
    auto* text = dynamic_cast<engine::String*>(status);
    return text && text->getCString() == std::string("true");
}

// The currencies and XP are read when the failure is reported, not when the login began.
void TrackLinkFailure(const std::string& source) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", source, "link_fb", "fail", "", "", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3);
}

}  // namespace

namespace {

KSSocialLoginAdapter* g_adapter = nullptr;

}  // namespace

KSSocialLoginAdapter* KSSocialLoginAdapter::GetInstance() {
    if (!g_adapter) g_adapter = new KSSocialLoginAdapter();  // lives for the process
    return g_adapter;
}

void KSSocialLoginAdapter::Purge() {
    // Reads the pointer directly, since GetInstance would create an adapter merely to reset it.
    KSSocialLoginAdapter* adapter = g_adapter;
    if (!adapter) return;
    // The observers have to go along with the delegates: an Apple or Google success arriving after
    // the reset would otherwise find no delegate, and ProviderLoggedIn would sign the player out.
    Center()->removeObserver(adapter, kAppleLoginStatus);
    Center()->removeObserver(adapter, kGoogleLoginStatus);
    adapter->StopObservingFacebookSession();
    adapter->StopObservingFacebookProfile();
    adapter->m_autoConnectFB = false;
    adapter->m_handleUpdateSocialLogin = false;
    adapter->m_autoReloadPopupName.clear();
    adapter->m_isFBLoginExist = false;
    adapter->m_loginDelegate = nullptr;
    adapter->m_updateDelegate = nullptr;
    adapter->m_loginSource.clear();
}

namespace {

// Only the constructor of this constant matters. It receives Purge as a plain function pointer,
// which works because Purge is static and finds the object through g_adapter.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSSocialLoginAdapter",
                                   &KSSocialLoginAdapter::Purge);

}  // namespace

// ---- Apple and Google ---------------------------------------------------------------------------

void KSSocialLoginAdapter::ShowAppleLogin(KSSocialLoginAdapterDelegate* delegate) {
    // The slot is shared with the Google and Facebook logins, so starting one replaces the
    // delegate of any login still under way.
    m_loginDelegate = delegate;
    // Removing first keeps a repeated start from registering twice. A second callback for one
    // outcome would find the delegate already taken and end a successful sign-in.
    Center()->removeObserver(this, kAppleLoginStatus);
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::AppleLoggedIn),
                          kAppleLoginStatus, nullptr);
    // Java is called last, so the delegate and the observer are in place even if the outcome is
    // posted during the call.
    ShowAppleLoginJni();
}

void KSSocialLoginAdapter::ShowGoogleLogin(KSSocialLoginAdapterDelegate* delegate) {
    m_loginDelegate = delegate;
    Center()->removeObserver(this, kGoogleLoginStatus);
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::GoogleLoggedIn),
                          kGoogleLoginStatus, nullptr);
    ShowGoogleLoginJni();
}

void KSSocialLoginAdapter::AppleLoggedIn(engine::Object* status) {
    ProviderLoggedIn("apple", kAppleLoginStatus, status);
}

void KSSocialLoginAdapter::GoogleLoggedIn(engine::Object* status) {
    ProviderLoggedIn("google", kGoogleLoginStatus, status);
}

// Common end of the Apple and Google logins; the two callbacks differ only in the type and the
// notification name they pass.
void KSSocialLoginAdapter::ProviderLoggedIn(const char* type, const char* statusName,
                                            engine::Object* status) {
    const bool success = IsSuccess(status);
    // The registration goes before the delegate is told. A delegate that starts the same login
    // again from LoggedIn registers anew, and a removal after the call would wipe that out.
    Center()->removeObserver(this, statusName);
    if (KSSocialLoginAdapterDelegate* delegate = m_loginDelegate) {
        // Emptied before the call for the same reason: clearing it afterwards would erase a
        // delegate set from within LoggedIn.
        m_loginDelegate = nullptr;
        delegate->LoggedIn(type, success);
    } else if (success) {
        // Nobody waits for this sign-in any more: it is ended again.
        if (std::string(type) == "apple")
            ShowAppleLogout();
        else
            ShowGoogleLogout();
    }
}

void KSSocialLoginAdapter::ShowAppleLogout() {
    ShowAppleLogoutJni();
}

void KSSocialLoginAdapter::ShowGoogleLogout() {
    ShowGoogleLogoutJni();
}

// ---- Facebook ------------------------------------------------------------------------------------

void KSSocialLoginAdapter::ShowFacebookLogin(KSSocialLoginAdapterDelegate* delegate,
                                             const std::string& source) {
    m_loginDelegate = delegate;
    // The source is read back in FacebookFailed, and there only if no delegate is waiting.
    m_loginSource = source;
    ObserveFacebookSession();
    DoFBLoginWithPermissionsJni();
}

// The screen argument is not used. The update delegate hears nothing of a failure; that goes to
// FacebookFailed, which reports it to analytics under the source when no plain-login delegate
// waits.
void KSSocialLoginAdapter::ShowFacebookLogin(const std::string&, const std::string& source,
                                             KSSocialLoginAdapterDelegate* updateDelegate) {
    m_handleUpdateSocialLogin = true;
    m_updateDelegate = updateDelegate;
    m_autoConnectFB = false;
    m_loginSource = source;
    ObserveFacebookSession();
    DoFBLoginWithPermissionsJni();
}

void KSSocialLoginAdapter::ShowFBLogout() {
    KSDoFBLogOutJni();
}

void KSSocialLoginAdapter::ObserveFacebookSession() {
    // A login started again while one is out observes once, not twice.
    StopObservingFacebookSession();
    // Both outcomes lead to the same callback, which tells them apart by the status object and not
    // by the notification's name.
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FBLoggedIn),
                          KSFacebookEvents::FBSessionLoginSuccess(), nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FBLoggedIn),
                          KSFacebookEvents::FBSessionLoginFail(), nullptr);
}

// The two go together because one login brings one of the outcomes; an observer left on the other
// would still be there for a later login.
void KSSocialLoginAdapter::StopObservingFacebookSession() {
    Center()->removeObserver(this, KSFacebookEvents::FBSessionLoginSuccess());
    Center()->removeObserver(this, KSFacebookEvents::FBSessionLoginFail());
}

void KSSocialLoginAdapter::StopObservingFacebookProfile() {
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataRecievedNotification());
    Center()->removeObserver(this, KSFacebookEvents::FBUserDataFetchFailedNotification());
}

// A session is only the first stage of a Facebook login, so success is not reported yet. The
// profile observers are set before the fetch is started, so that its answer cannot come too early.
void KSSocialLoginAdapter::FBLoggedIn(engine::Object* status) {
    StopObservingFacebookSession();
    if (IsSuccess(status)) {
        StopObservingFacebookProfile();
        Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FBUserDataRecieved),
                              KSFacebookEvents::FBUserDataRecievedNotification(), nullptr);
        Center()->addObserver(this, engine::callfuncO_selector(&KSSocialLoginAdapter::FBUserDataFetchFailed),
                              KSFacebookEvents::FBUserDataFetchFailedNotification(), nullptr);
        KSPopulateUserDetailsJni();
        return;
    }
    FacebookFailed();
}

void KSSocialLoginAdapter::FBUserDataRecieved(engine::Object*) {
    StopObservingFacebookProfile();
    if (m_handleUpdateSocialLogin) {
        // Cleared before the request, so one profile is linked once and the next is treated as a
        // plain login.
        m_handleUpdateSocialLogin = false;
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
            KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
            // Passing this as the delegate brings the server's answer to
            // UpdateUIAfterFetchingData, where the link's delegate is told; m_loginDelegate plays
            // no part in this branch.
            users->UpdateSocialLogin("facebook", facebook->GetEmail(), facebook->GetUserID(), this);
        }
        return;
    }
    if (KSSocialLoginAdapterDelegate* delegate = m_loginDelegate) {
        m_loginDelegate = nullptr;
        delegate->LoggedIn("facebook", true);
    }
}

void KSSocialLoginAdapter::FBUserDataFetchFailed(engine::Object*) {
    StopObservingFacebookProfile();
    FacebookFailed();
}

// Common end for a failed session and a failed profile fetch. A waiting delegate takes precedence,
// and analytics is used only when there is none and a source was given.
void KSSocialLoginAdapter::FacebookFailed() {
    // A linking login that failed is over: the next profile that arrives
    // belongs to a plain login and is reported, not linked.
    m_handleUpdateSocialLogin = false;
    if (KSSocialLoginAdapterDelegate* delegate = m_loginDelegate) {
        m_loginDelegate = nullptr;
        delegate->LoggedIn("facebook", false);
    } else if (!m_loginSource.empty()) {
        // The copy lets the member be cleared before reporting, so the same source is not counted
        // again by a later failure.
        const std::string source = m_loginSource;
        m_loginSource.clear();
        TrackLinkFailure(source);
    }
}

// Looks for a reply shaped like {"data": {"status": 1}}, with the status held as a ZBRString. A
// missing level or another type turns the chain null, and the method returns without telling
// anyone, as it does for any other status; the delegate then stays in its slot.
void KSSocialLoginAdapter::UpdateUIAfterFetchingData(const std::string&, bool success, engine::Object* data) {
    if (!success) return;
    auto* reply = dynamic_cast<engine::Dictionary*>(data);
    auto* inner = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("data")) : nullptr;
    auto* status = inner ? dynamic_cast<zobrin::ZBRString*>(inner->objectForKey("status")) : nullptr;
    if (!status || status->longValue() != 1 || !m_updateDelegate) return;
    KSSocialLoginAdapterDelegate* delegate = m_updateDelegate;
    // Emptied before the call, so that a new link started from LoggedIn keeps its delegate.
    m_updateDelegate = nullptr;
    delegate->LoggedIn("facebook", true);
}

// Each slot is cleared only if it holds this very object, so a widget going away does not silence
// another one that is waiting.
void KSSocialLoginAdapter::ForgetLinkDelegate(KSSocialLoginAdapterDelegate* delegate) {
    if (!delegate) return;
    if (m_updateDelegate == delegate) m_updateDelegate = nullptr;
    if (m_loginDelegate == delegate) m_loginDelegate = nullptr;
}

// ---- Facts ----------------------------------------------------------------------------------------

bool KSSocialLoginAdapter::GetAppleSignInStatus() {
    // This and the getters below ask the Java side on every call and cache nothing, so an answer
    // can change between two calls.
    return GetAppleSignInStatusJni();
}

bool KSSocialLoginAdapter::GetGoogleSignInStatus() {
    return GetGoogleSignInStatusJni();
}

bool KSSocialLoginAdapter::IsHideEmail() {
    return IsHideEmailJni();
}

std::string KSSocialLoginAdapter::GetAppleLoginEmail() {
    return GetAppleLoginEmailJni();
}

std::string KSSocialLoginAdapter::GetGoogleLoginEmail() {
    return GetGoogleLoginEmailJni();
}

std::string KSSocialLoginAdapter::GetAppleId() {
    return GetAppleIdJni();
}

std::string KSSocialLoginAdapter::GetGoogleId() {
    return GetGoogleIdJni();
}

std::string KSSocialLoginAdapter::GetGoogleLoginProfilePicUrl() {
    return GetGoogleLoginProfilePicUrlJni();
}

// Asks Java directly, while the linking path takes the e-mail and the id from KSFacebookAdapter.
std::string KSSocialLoginAdapter::GetFacebookLoginEmail() {
    return KSGetEmailJni();
}

std::string KSSocialLoginAdapter::GetFacebookId() {
    return KSGetUserIDJni();
}

std::string KSSocialLoginAdapter::GetAppleLoginToken() {
    return GetAppleLoginTokenJni();
}

std::string KSSocialLoginAdapter::GetGoogleLoginToken() {
    return GetGoogleLoginTokenJni();
}

}  // namespace kestova
