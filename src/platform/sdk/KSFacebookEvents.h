// The names of the Facebook notifications: the Facebook bridge's entry points
// post them and the observers register for them, so the literals live here
// only. Static functions without state; the texts are constants.
#pragma once

namespace kestova {

class KSFacebookEvents {
public:
    // Session.
    static const char* FBSessionLoginSuccess();
    static const char* FBSessionLoginFail();
    static const char* FBSessionLogoutSuccess();
    static const char* FBSessionLogoutFail();
    // No entry point posts it; the hub observes it.
    static const char* FBSessionExpired();

    // Profile and permissions.
    static const char* FBUserDataRecievedNotification();
    static const char* FBUserDataFetchFailedNotification();
    static const char* FBUserPermisionFetchedNotification();
    static const char* FBUserPermisionFailedNotification();

    // Friends.
    static const char* FBFriendsDataReceivedNotification();
    static const char* FBFriendsDataFailedNotification();
    static const char* FBNonPlayingFriendsDataReceivedNotification();
    static const char* FBNonPlayingFriendsDataFailedNotification();

    // Requests, gifts and invitations.
    static const char* FBInviteSuccessNotification();
    static const char* FBInviteFailedNotification();
    static const char* FBInviteCancelledNotification();
    static const char* FBAppInviteSuccessNotification();
    static const char* FBAppInviteFailedNotification();
    static const char* FBSendGiftSuccessNotification();
    static const char* FBSendGiftFailedNotification();
    static const char* FBSendGiftCancelledNotification();
    static const char* FBRequestGiftSuccessNotification();
    static const char* FBRequestGiftFailedNotification();
    static const char* FBRequestGiftCancelledNotification();
    static const char* FBAppRequestsLoadedNotification();
    static const char* FBAppRequestsFailedNotification();
    static const char* FBDeleteAppRequestSuccessNotification();
    static const char* FBDeleteAppRequestFailedNotification();

    // Sharing and buttons.
    static const char* FBFeedPublishSuccessNotification();
    static const char* FBFeedPublishFailedNotification();
    static const char* FBCustomGraphAPISuccessNotification();
    static const char* FBCustomGraphAPIFailedNotification();
    static const char* FBLikeButtonStatusChangedNotification();
    // Returns "FBShareButtonStatusClickedNotification": observers already
    // registered under that text, so the function name and the text differ.
    static const char* FBShareButtonClickedNotification();
};

}  // namespace kestova
