/*
 * Supplies the texts under which Facebook results are posted and observed, one function for each
 * outcome. The bridge's entry points take a name from here when posting, and an observer has to
 * register with the same text to be reached. The functions return string literals, which live as
 * long as the program, so callers may keep the pointers and must not free them.
 */
#include "platform/sdk/KSFacebookEvents.h"

namespace kestova {

// Login and logout each have a success and a failure name; the bridge posts these four with a
// "true" or "false" text as payload.
const char* KSFacebookEvents::FBSessionLoginSuccess() {
    return "FBSessionLoginSuccess";
}

const char* KSFacebookEvents::FBSessionLoginFail() {
    return "FBSessionLoginFail";
}

const char* KSFacebookEvents::FBSessionLogoutSuccess() {
    return "FBSessionLogoutSuccess";
}

const char* KSFacebookEvents::FBSessionLogoutFail() {
    return "FBSessionLogoutFail";
}

const char* KSFacebookEvents::FBSessionExpired() {
    return "FBSessionExpired";
}

// Spelled "Recieved" in the text too, while the friends' names below use "Received". Code that
// writes the literal by hand has to match each spelling exactly.
const char* KSFacebookEvents::FBUserDataRecievedNotification() {
    return "FBUserDataRecievedNotification";
}

const char* KSFacebookEvents::FBUserDataFetchFailedNotification() {
    return "FBUserDataFetchFailedNotification";
}

// "Permision" with one s is likewise part of the text, here and in the failure name.
const char* KSFacebookEvents::FBUserPermisionFetchedNotification() {
    return "FBUserPermisionFetchedNotification";
}

const char* KSFacebookEvents::FBUserPermisionFailedNotification() {
    return "FBUserPermisionFailedNotification";
}

const char* KSFacebookEvents::FBFriendsDataReceivedNotification() {
    return "FBFriendsDataReceivedNotification";
}

const char* KSFacebookEvents::FBFriendsDataFailedNotification() {
    return "FBFriendsDataFailedNotification";
}

const char* KSFacebookEvents::FBNonPlayingFriendsDataReceivedNotification() {
    return "FBNonPlayingFriendsDataReceivedNotification";
}

const char* KSFacebookEvents::FBNonPlayingFriendsDataFailedNotification() {
    return "FBNonPlayingFriendsDataFailedNotification";
}

// An invitation ends in one of three names, with cancelling kept apart from failing; an observer
// of the failure name alone does not hear of a cancel.
const char* KSFacebookEvents::FBInviteSuccessNotification() {
    return "FBInviteSuccessNotification";
}

const char* KSFacebookEvents::FBInviteFailedNotification() {
    return "FBInviteFailedNotification";
}

const char* KSFacebookEvents::FBInviteCancelledNotification() {
    return "FBInviteCancelledNotification";
}

// App invites have only success and failure names, so this pair has no separate text for a cancel.
const char* KSFacebookEvents::FBAppInviteSuccessNotification() {
    return "FBAppInviteSuccessNotification";
}

const char* KSFacebookEvents::FBAppInviteFailedNotification() {
    return "FBAppInviteFailedNotification";
}

// Sending and requesting gifts use separate sets of three names, so an observer interested in both
// has to register for each set.
const char* KSFacebookEvents::FBSendGiftSuccessNotification() {
    return "FBSendGiftSuccessNotification";
}

const char* KSFacebookEvents::FBSendGiftFailedNotification() {
    return "FBSendGiftFailedNotification";
}

const char* KSFacebookEvents::FBSendGiftCancelledNotification() {
    return "FBSendGiftCancelledNotification";
}

const char* KSFacebookEvents::FBRequestGiftSuccessNotification() {
    return "FBRequestGiftSuccessNotification";
}

const char* KSFacebookEvents::FBRequestGiftFailedNotification() {
    return "FBRequestGiftFailedNotification";
}

const char* KSFacebookEvents::FBRequestGiftCancelledNotification() {
    return "FBRequestGiftCancelledNotification";
}

const char* KSFacebookEvents::FBAppRequestsLoadedNotification() {
    return "FBAppRequestsLoadedNotification";
}

const char* KSFacebookEvents::FBAppRequestsFailedNotification() {
    return "FBAppRequestsFailedNotification";
}

// Deleting a request is reported apart from loading requests, whose two names stand above.
const char* KSFacebookEvents::FBDeleteAppRequestSuccessNotification() {
    return "FBDeleteAppRequestSuccessNotification";
}

const char* KSFacebookEvents::FBDeleteAppRequestFailedNotification() {
    return "FBDeleteAppRequestFailedNotification";
}

const char* KSFacebookEvents::FBFeedPublishSuccessNotification() {
    return "FBFeedPublishSuccessNotification";
}

const char* KSFacebookEvents::FBFeedPublishFailedNotification() {
    return "FBFeedPublishFailedNotification";
}

const char* KSFacebookEvents::FBCustomGraphAPISuccessNotification() {
    return "FBCustomGraphAPISuccessNotification";
}

const char* KSFacebookEvents::FBCustomGraphAPIFailedNotification() {
    return "FBCustomGraphAPIFailedNotification";
}

const char* KSFacebookEvents::FBLikeButtonStatusChangedNotification() {
    return "FBLikeButtonStatusChangedNotification";
}

// The one function here whose text is not its own name: the text has an extra "Status". Aligning
// the two would cut off observers that use the present text.
const char* KSFacebookEvents::FBShareButtonClickedNotification() {
    return "FBShareButtonStatusClickedNotification";
}

}  // namespace kestova
