// The one object through which the game signs the player in and out of
// Facebook, Apple and Google: it starts a login on the Java side, waits for
// its outcome notification and tells a delegate, or, for a Facebook login to
// be tied to the account, fetches the profile and has the user-data manager
// link it first. It also reads the login facts the Java side keeps and holds
// the small state the login widgets share. The secure key store does not
// exist on this platform: reads are empty, writes and deletions do nothing.
// A singleton created on first use, never destroyed; main thread. The
// delegates are not owned.
#pragma once

#include "engine/Object.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace kestova {

// Told how a plain login (or a confirmed Facebook link) ended; the type is
// "apple", "google" or "facebook".
class KSSocialLoginAdapterDelegate {
public:
    virtual void LoggedIn(const std::string& loginType, bool success) = 0;

protected:
    ~KSSocialLoginAdapterDelegate() = default;
};

class KSSocialLoginAdapter : public engine::Object, public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr const char* kAppleLoginStatus = "AppleLoginStatus";
    static constexpr const char* kGoogleLoginStatus = "GoogleLoginStatus";

    static KSSocialLoginAdapter* GetInstance();
    // Back to how it was made: no login under way, no delegate (they are
    // borrowed), every shared setting off. The object itself stays.
    static void Purge();

    // ---- State the login widgets share ---------------------------------------
    virtual bool getAutoConnectFB() { return m_autoConnectFB; }
    virtual void setAutoConnectFB(bool value) { m_autoConnectFB = value; }
    virtual bool getHandleUpdateSocialLogin() { return m_handleUpdateSocialLogin; }
    virtual void setHandleUpdateSocialLogin(bool value) { m_handleUpdateSocialLogin = value; }
    virtual std::string getAutoReloadPopupName() { return m_autoReloadPopupName; }
    virtual void setAutoReloadPopupName(const std::string& name) { m_autoReloadPopupName = name; }
    virtual bool getIsFBLoginExist() { return m_isFBLoginExist; }
    virtual void setIsFBLoginExist(bool value) { m_isFBLoginExist = value; }

    // ---- Logins ------------------------------------------------------------------
    // Plain logins: the delegate is told the outcome once.
    void ShowAppleLogin(KSSocialLoginAdapterDelegate* delegate);
    void ShowGoogleLogin(KSSocialLoginAdapterDelegate* delegate);
    // `source` names the starter in the failure analytics (empty: none).
    void ShowFacebookLogin(KSSocialLoginAdapterDelegate* delegate, const std::string& source);
    // The linking form: once the profile arrives the login is linked on the
    // game server; the delegate (may be null) hears only a confirmed link.
    void ShowFacebookLogin(const std::string& screen, const std::string& source,
                           KSSocialLoginAdapterDelegate* updateDelegate);
    void ShowAppleLogout();
    void ShowGoogleLogout();
    void ShowFBLogout();
    // Forgets the plain-login delegate (its widget is unloading).
    void RemoveDelegate() { m_loginDelegate = nullptr; }
    // Forgets the delegate wherever it waits: an object going away must not be told later.
    void ForgetLinkDelegate(KSSocialLoginAdapterDelegate* delegate);
    KSSocialLoginAdapterDelegate* GetLinkDelegate() const { return m_updateDelegate; }
    KSSocialLoginAdapterDelegate* GetLoginDelegate() const { return m_loginDelegate; }
    std::string GetLoginSource() const { return m_loginSource; }

    // ---- Facts the Java side keeps ------------------------------------------------
    bool GetAppleSignInStatus();
    bool GetGoogleSignInStatus();
    // The Apple user chose to hide the e-mail.
    bool IsHideEmail();
    std::string GetAppleLoginEmail();
    std::string GetGoogleLoginEmail();
    std::string GetAppleId();
    std::string GetGoogleId();
    std::string GetGoogleLoginProfilePicUrl();
    std::string GetFacebookLoginEmail();
    std::string GetFacebookId();
    // The identity token of the current Apple or Google sign-in: the game
    // server's proof of the login. A secret, never logged or stored.
    std::string GetAppleLoginToken();
    std::string GetGoogleLoginToken();

    // ---- Secure key store (none on this platform) ------------------------------
    void SetToKeyItem(const std::string&, const std::string&) {}
    std::string GetFromKeyItem(const std::string&) { return std::string(); }
    void DeleteFromKeyChain(const std::string&) {}

    // ---- Notification and server callbacks --------------------------------------
    void AppleLoggedIn(engine::Object* status);
    void GoogleLoggedIn(engine::Object* status);
    void FBLoggedIn(engine::Object* status);
    void FBUserDataRecieved(engine::Object* unused = nullptr);
    void FBUserDataFetchFailed(engine::Object* unused = nullptr);
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

private:
    KSSocialLoginAdapter() = default;
    void ProviderLoggedIn(const char* type, const char* statusName, engine::Object* status);
    void ObserveFacebookSession();
    void StopObservingFacebookSession();
    void StopObservingFacebookProfile();
    // A Facebook login or profile fetch that failed: the delegate, or the analytics.
    void FacebookFailed();

    bool m_autoConnectFB = false;
    bool m_handleUpdateSocialLogin = false;
    std::string m_autoReloadPopupName;
    bool m_isFBLoginExist = false;
    KSSocialLoginAdapterDelegate* m_loginDelegate = nullptr;
    KSSocialLoginAdapterDelegate* m_updateDelegate = nullptr;
    std::string m_loginSource;
};

}  // namespace kestova
