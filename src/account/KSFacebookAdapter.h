// The Facebook facade. The session, the access token and the profile live on
// the Java side; every operation asks it afresh. A singleton created on first
// use, never destroyed; main thread. Once created it is the framework's source
// of the access token for profile-picture addresses.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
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

    // ---- Gifting: friends, app requests, gifts and invitations ----------------
    // (bodies in KSFacebookAdapterGifting.cpp)
    bool IsUserFriendsPermissionGranted();
    // The friends' ids and names, paired by position, as many as the Java
    // side lists.
    std::vector<std::string> GetFriendsData();
    std::vector<std::string> GetFriendsName();
    int GetNonPlayingFriendsCount();
    std::string GetNonPlayingFriendsName(int index);
    std::string GetNonPlayingFriendsID(int index);
    // The invitable friends parsed from the Java side's JSON text
    // (autoreleased); null when the text is no JSON.
    engine::Object* GetInvitableFriendsData();
    // Asks for the pending app requests; the answer comes as
    // "FBAppRequestsLoadedNotification" or "FBAppRequestsFailedNotification".
    void GetAllRequests();
    // A new array (the caller releases it) of one dictionary per loaded
    // request: "request_id", "message", "data" and the sender's "id" and
    // "name". A request whose sender is no JSON object is left out.
    engine::Array* GetAppRequestsData();
    void DeleteAppRequest(const std::string& requestId);
    // One app request to the friends (engine strings) whose data block holds
    // the action, the gift's text and the request time.
    void SendGift(const std::string& giftType, const std::string& title, const std::string& message,
                  engine::Array* friendIds, int64_t requestTime);
    void RequestGift(const std::string& giftType, const std::string& title, const std::string& message,
                     engine::Array* friendIds, int64_t requestTime);
    void SendOrRequestGift(const std::string& actionType, const std::string& giftType,
                           const std::string& title, const std::string& message, engine::Array* friendIds,
                           int64_t requestTime);
    // The invitation dialog for the friends, with a "recommend" data block.
    void InviteFriends(const std::string& title, const std::string& message, engine::Array* friendIds,
                       int64_t requestTime);
    // The data text of a gift, gift request or invitation (no gift type for
    // an invitation).
    static std::string GiftDataBlock(const std::string& actionType, const std::string* giftType,
                                     int64_t requestTime);
    // ---- End of gifting ---------------------------------------------------------

private:
    KSFacebookAdapter();
    std::vector<std::string> m_invitations;
};

}  // namespace kestova
