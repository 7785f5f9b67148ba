// The Facebook facade. The session, the access token and the profile live on
// the Java side; every operation asks it afresh. A singleton created on first
// use, never destroyed; main thread. Once created it is the framework's source
// of the access token for profile-picture addresses.
#pragma once

#include "engine/Dictionary.h"

#include <string>
#include <vector>

namespace kestova {

class KSFacebookAdapter {
public:
    static KSFacebookAdapter* GetInstance();

    // True when the Java side reports an open Facebook session.
    bool IsLoggedIn();
    // The number of the player's Facebook friends, as the Java side reports it.
    int GetFriendsCount();

    // The player's current access token, empty when the Java side has none.
    std::string GetFBAccessToken();

    // Asks the Java side to log in with its preset read permissions; the
    // outcome comes back as the login notifications.
    void LogIntoFBWithPresetPermissions();
    // An invitation to the player's friends with the message; kept until the
    // Facebook requests arrive.
    void InviteFriends(const std::string& message) { m_invitations.push_back(message); }
    const std::vector<std::string>& GetInvitations() const { return m_invitations; }

    // The logged-in player's profile fields; empty when the Java side has none.
    std::string GetUserID();
    std::string GetFirstName();
    std::string GetLastName();
    std::string GetUserName();
    std::string GetGender();
    std::string GetEmail();

    // Passes the game's user id to the Facebook SDK.
    void SetUserId(const std::string& id);

    // ---- Session user and profile loading -----------------------------------
    // The user id of the open session; empty without one.
    std::string GetSessionUserId();
    // Ask the Java side for the player's profile and friends; the profile's
    // answer comes as "FBUserDataRecievedNotification" or
    // "FBUserDataFetchFailedNotification".
    void PopulateUserDetails();
    void PopulateFriendsDetails(bool refreshPermission);

    // ---- App events -----------------------------------------------------------
    // The app-activation event: nothing on this platform.
    void FbLogActivateApp() {}
    // A named app event with a value and text parameters, through the Java side.
    void FbLogEvent(const std::string& name, double value, engine::Dictionary* parameters);
    void FbLogPurchase(double amount, const std::string& currency, const std::string& content);

private:
    KSFacebookAdapter();
    std::vector<std::string> m_invitations;
};

}  // namespace kestova
