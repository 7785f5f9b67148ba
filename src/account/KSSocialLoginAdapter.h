// The social logins other than Facebook (Apple, Google, e-mail) and the secure
// key store; a singleton created on first use, never destroyed. The key store
// does not exist on this platform: reads are empty, writes and deletions do
// nothing.
#pragma once

#include <string>

namespace kestova {

// Told how a login started through the adapter ended.
class KSSocialLoginAdapterDelegate {
public:
    virtual void LoggedIn(const std::string& loginType, bool success) = 0;

protected:
    ~KSSocialLoginAdapterDelegate() = default;
};

class KSSocialLoginAdapter {
public:
    static KSSocialLoginAdapter* GetInstance();
    // Starts a Facebook login on the Java side, with the preset permissions.
    // The caller and source texts name who asked; the delegate (may be null)
    // is for the result, which arrives with the login subsystem.
    void ShowFacebookLogin(const std::string& caller, const std::string& source,
                           KSSocialLoginAdapterDelegate* delegate);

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
    bool m_appleSignedIn = false;
    std::string m_appleId;
    std::string m_appleEmail;
    bool m_fbLoginExists = false;
};

}  // namespace kestova
