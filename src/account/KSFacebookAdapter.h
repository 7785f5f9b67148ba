// The Facebook facade. The session, the access token and the profile live on
// the Java side; every operation asks it afresh and outcomes that come later
// arrive as the notifications of KSFacebookEvents. A singleton created on
// first use, never destroyed; main thread. Once created it is the framework's
// source of the access token for profile-picture addresses.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/PackedTexts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSFacebookAdapter {
public:
    static KSFacebookAdapter* GetInstance();
    // Forgets the invitations; the next GetInstance installs the token source
    // again (the framework's reset takes it out).
    static void Purge();

    // ---- Session and permissions ------------------------------------------------
    // True when the Java side reports an open Facebook session.
    bool IsLoggedIn();
    bool IsCachedTokenLoaded() { return IsLoggedIn(); }
    bool OpenSessionWithAllowLoginUI(bool allowLoginUI);
    // Opens a cached session without showing any login interface.
    bool DoSingleSignOn() { return OpenSessionWithAllowLoginUI(false); }
    void LogoutFB();
    void CloseSession();
    // The texts of the array in order; null sends an empty list.
    void SetReadPermissions(engine::Array* permissions);
    void SetPermissions(engine::Array* permissions) { SetReadPermissions(permissions); }
    void GetUserPermission(const std::string& permission, bool flag);
    bool HasGranted(const std::string& permission);
    bool HasDeclined(const std::string& permission);
    bool IsUserFriendsPermissionGranted();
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
    std::string GetAttributionId();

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

    // ---- Publishing and graph calls ------------------------------------------
    // The dictionary's keys and then their values, in the same order.
    void PublishToFeed(engine::Dictionary* parameters);
    void PublishToFeedInBackground(engine::Dictionary* parameters, bool flag);
    // A story "me/<namespace>:<action>" whose page names the player, the
    // image and the action type (the action, or action_suffix).
    void PostOpenGraphStoryBoardInFB(const std::string& nameSpace, const std::string& baseURL,
                                     const std::string& object, const std::string& action,
                                     const std::string& actionSuffix, const std::string& imageURL);
    // The first text is not used by either form.
    void PostCustomOpenGraphStoryBoardInFB(const std::string& unused, const std::string& object,
                                           const std::string& action, const std::string& storyURL);
    void PostOpenGraphStoryExplicit(const std::string& unused, const std::string& first,
                                    const std::string& action, const std::string& third,
                                    const std::string& fourth, bool flag);
    void CreateCustomGraphAPICall(const std::string& graphPath, engine::Dictionary* parameters,
                                  const std::string& method);
    void CreateCustomGraphAPICall(const std::string& graphPath, engine::Dictionary* parameters) {
        CreateCustomGraphAPICall(graphPath, parameters, "GET");
    }

    // ---- Like and share buttons (positions in design units) -----------------
    void ShowFBLikeButton(const std::string& pageURL, float x, float y);
    void HideFBLikeButton();
    void ShowFBShareButton(const std::string& shareURL, float x, float y);
    void HideFBShareButton();
    // The device pixels the Java side places a button at.
    struct ButtonGeometry {
        int x;
        int y;
        int size;
    };
    static ButtonGeometry ButtonGeometryFor(float x, float y);

    // ---- Nothing on this platform ---------------------------------------------
    // No Java call. Their argument lists are fixed nowhere on this platform:
    // each accepts and ignores whatever it is given, so any caller of them
    // builds. The result, where there is one, is false or 0.
    template <typename... Ignored>
    void GetUserPageLikes(const Ignored&...) {}
    template <typename... Ignored>
    bool GetUserPageLikeStatus(const Ignored&...) {
        return false;
    }
    template <typename... Ignored>
    void SaveUserProfilePicture(const Ignored&...) {}
    template <typename... Ignored>
    void SendRequest(const Ignored&...) {}
    template <typename... Ignored>
    void SendRequestToSelectedFriends(const Ignored&...) {}
    template <typename... Ignored>
    void SendGiftRequest(const Ignored&...) {}
    template <typename... Ignored>
    void SendGiftRequestTo(const Ignored&...) {}
    template <typename... Ignored>
    void SendGiftRequestToSelectedFriends(const Ignored&...) {}
    template <typename... Ignored>
    void SendGiftTo(const Ignored&...) {}
    template <typename... Ignored>
    void SendGiftToSelectedFriends(const Ignored&...) {}
    template <typename... Ignored>
    void GetAllAppRequests(const Ignored&...) {}
    template <typename... Ignored>
    int GetAppRequestCount(const Ignored&...) {
        return 0;
    }
    template <typename... Ignored>
    void ClearApprequest(const Ignored&...) {}
    template <typename... Ignored>
    void SaveNonPlayingFriendsData(const Ignored&...) {}
    template <typename... Ignored>
    void SaveFriendsProfilePicture(const Ignored&...) {}

    // ---- Gifting: friends, app requests, gifts and invitations ----------------
    // (bodies in KSFacebookAdapterGifting.cpp)
    // The friends' ids and names, paired by position, as many as the Java
    // side lists.
    std::vector<std::string> GetFriendsData();
    std::vector<std::string> GetFriendsName();
    int GetNonPlayingFriendsCount();
    // Both lists are asked for as PopulateFriendsDetails(false) asks for them.
    void PopulatePlayingFriendsDetails() { PopulateFriendsDetails(false); }
    void PopulateNonPlayingFriendsDetails() { PopulateFriendsDetails(false); }
    // The Java side's own text form of the friends who play.
    std::string GetPlayingFriendsList();
    // Four limits, handed to the Java side in this order.
    void SetFriendListLimits(int first, int second, int third, int fourth);
    std::string GetNonPlayingFriendsName(int index);
    std::string GetNonPlayingFriendsID(int index);
    // The ids of the first `count` non-playing friends in order, as that many
    // GetNonPlayingFriendsID calls give them.
    zobrin::PackedTexts GetNonPlayingFriendsIDs(size_t count);
    // The invitable friends parsed from the Java side's JSON text
    // (autoreleased); null when the text is no JSON.
    engine::Object* GetInvitableFriendsData();
    // The number of invitable friends in the same text, without building them.
    size_t GetInvitableFriendsCount();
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
    // The older gift and gift request: the Java side's own "SendGift" and
    // "RequestGift" with a fourth text, whose gift type goes into the data
    // block as it is.
    void SendGift(const std::string& giftType, const std::string& title, const std::string& message,
                  engine::Array* friendIds, const std::string& fourth, int64_t requestTime);
    void RequestGift(const std::string& giftType, const std::string& title, const std::string& message,
                     engine::Array* friendIds, const std::string& fourth, int64_t requestTime);
    // The app invitation for the app link address, without or with a preview image.
    void SendAppInvite(const std::string& appLinkURL);
    void SendAppInviteWithCustomImage(const std::string& appLinkURL, const std::string& imageURL);
    // The data text of a gift, gift request or invitation (no gift type for
    // an invitation).
    static std::string GiftDataBlock(const std::string& actionType, const std::string* giftType,
                                     int64_t requestTime);
    // The data text of the older gift forms: the gift type not escaped.
    static std::string UnescapedGiftDataBlock(const std::string& actionType, const std::string& giftType,
                                              int64_t requestTime);
    // ---- End of gifting ---------------------------------------------------------

private:
    KSFacebookAdapter();
    std::vector<std::string> m_invitations;
};

}  // namespace kestova
