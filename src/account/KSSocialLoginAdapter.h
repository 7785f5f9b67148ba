// The social logins other than Facebook (Apple, Google, e-mail) and the secure
// key store; a singleton created on first use, never destroyed. The key store
// does not exist on this platform: reads are empty, writes and deletions do
// nothing.
#pragma once

#include "engine/Object.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace kestova {

// Told how a login started through the adapter ended.
class KSSocialLoginAdapterDelegate {
public:
    virtual void LoggedIn(const std::string& loginType, bool success) = 0;

protected:
    ~KSSocialLoginAdapterDelegate() = default;
};

class KSSocialLoginAdapter : public engine::Object, public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static KSSocialLoginAdapter* GetInstance();
    // Starts a Facebook login on the Java side, with the preset permissions.
    // The caller and source texts name who asked. With a delegate it links:
    // once logged in, the Facebook profile is fetched and sent as the
    // account's "facebook" login; when the server confirms it (status 1) the
    // delegate is told LoggedIn("facebook", true) once and forgotten. A
    // failed login, profile fetch or update tells it nothing. A later call
    // replaces the delegate.
    void ShowFacebookLogin(const std::string& caller, const std::string& source,
                           KSSocialLoginAdapterDelegate* delegate);
    // The delegate waiting for a link; null when none.
    KSSocialLoginAdapterDelegate* GetLinkDelegate() const { return m_linkDelegate; }
    // Forgets the delegate when it is this one (it is going away).
    void ForgetLinkDelegate(KSSocialLoginAdapterDelegate* delegate);

    // ---- The link's steps (notification and server callbacks) ----
    void FacebookLoggedIn(engine::Object* unused);
    void FacebookLoginFailed(engine::Object* unused);
    void FacebookUserDataReceived(engine::Object* unused);
    void FacebookUserDataFailed(engine::Object* unused);
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    // The player is signed in with Google (the Java side's state).
    bool GetGoogleSignInStatus();

    std::string GetFromKeyItem(const std::string&) { return std::string(); }
    void SetToKeyItem(const std::string&, const std::string&) {}
    void DeleteFromKeyChain(const std::string&) {}

    // The Apple sign-in as the login flow last reported it (none on this
    // platform until a login sets it).
    bool GetAppleSignInStatus() const { return m_appleSignedIn; }
    std::string GetAppleId() const { return m_appleId; }
    std::string GetAppleLoginEmail() const { return m_appleEmail; }
    void SetAppleSignIn(bool signedIn, const std::string& appleId, const std::string& email) {
        m_appleSignedIn = signedIn;
        m_appleId = appleId;
        m_appleEmail = email;
    }
    // Whether the account has a Facebook login (the initial configuration says).
    void setIsFBLoginExist(bool exists) { m_fbLoginExists = exists; }
    bool getIsFBLoginExist() const { return m_fbLoginExists; }

private:
    KSSocialLoginAdapter() = default;
    void StopObservingLogin();
    void StopObservingUserData();

    KSSocialLoginAdapterDelegate* m_linkDelegate = nullptr;
    bool m_appleSignedIn = false;
    std::string m_appleId;
    std::string m_appleEmail;
    bool m_fbLoginExists = false;
};

}  // namespace kestova
