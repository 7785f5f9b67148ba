// The Facebook notification names.
#include "platform/sdk/KSFacebookEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kestova::KSFacebookEvents;

namespace {

// Observers elsewhere register under these exact texts.
TEST(KSFacebookEventsTest, NamesAreTheFixedTextsAndAllDistinct) {
    struct Case {
        const char* (*name)();
        const char* text;
    } cases[] = {
        {&KSFacebookEvents::FBSessionLoginSuccess, "FBSessionLoginSuccess"},
        {&KSFacebookEvents::FBSessionLoginFail, "FBSessionLoginFail"},
        {&KSFacebookEvents::FBSessionLogoutSuccess, "FBSessionLogoutSuccess"},
        {&KSFacebookEvents::FBSessionLogoutFail, "FBSessionLogoutFail"},
        {&KSFacebookEvents::FBSessionExpired, "FBSessionExpired"},
        {&KSFacebookEvents::FBUserDataRecievedNotification, "FBUserDataRecievedNotification"},
        {&KSFacebookEvents::FBUserDataFetchFailedNotification, "FBUserDataFetchFailedNotification"},
        {&KSFacebookEvents::FBUserPermisionFetchedNotification, "FBUserPermisionFetchedNotification"},
        {&KSFacebookEvents::FBUserPermisionFailedNotification, "FBUserPermisionFailedNotification"},
        {&KSFacebookEvents::FBFriendsDataReceivedNotification, "FBFriendsDataReceivedNotification"},
        {&KSFacebookEvents::FBFriendsDataFailedNotification, "FBFriendsDataFailedNotification"},
        {&KSFacebookEvents::FBNonPlayingFriendsDataReceivedNotification,
         "FBNonPlayingFriendsDataReceivedNotification"},
        {&KSFacebookEvents::FBNonPlayingFriendsDataFailedNotification,
         "FBNonPlayingFriendsDataFailedNotification"},
        {&KSFacebookEvents::FBInviteSuccessNotification, "FBInviteSuccessNotification"},
        {&KSFacebookEvents::FBInviteFailedNotification, "FBInviteFailedNotification"},
        {&KSFacebookEvents::FBInviteCancelledNotification, "FBInviteCancelledNotification"},
        {&KSFacebookEvents::FBAppInviteSuccessNotification, "FBAppInviteSuccessNotification"},
        {&KSFacebookEvents::FBAppInviteFailedNotification, "FBAppInviteFailedNotification"},
        {&KSFacebookEvents::FBSendGiftSuccessNotification, "FBSendGiftSuccessNotification"},
        {&KSFacebookEvents::FBSendGiftFailedNotification, "FBSendGiftFailedNotification"},
        {&KSFacebookEvents::FBSendGiftCancelledNotification, "FBSendGiftCancelledNotification"},
        {&KSFacebookEvents::FBRequestGiftSuccessNotification, "FBRequestGiftSuccessNotification"},
        {&KSFacebookEvents::FBRequestGiftFailedNotification, "FBRequestGiftFailedNotification"},
        {&KSFacebookEvents::FBRequestGiftCancelledNotification, "FBRequestGiftCancelledNotification"},
        {&KSFacebookEvents::FBAppRequestsLoadedNotification, "FBAppRequestsLoadedNotification"},
        {&KSFacebookEvents::FBAppRequestsFailedNotification, "FBAppRequestsFailedNotification"},
        {&KSFacebookEvents::FBDeleteAppRequestSuccessNotification, "FBDeleteAppRequestSuccessNotification"},
        {&KSFacebookEvents::FBDeleteAppRequestFailedNotification, "FBDeleteAppRequestFailedNotification"},
        {&KSFacebookEvents::FBFeedPublishSuccessNotification, "FBFeedPublishSuccessNotification"},
        {&KSFacebookEvents::FBFeedPublishFailedNotification, "FBFeedPublishFailedNotification"},
        {&KSFacebookEvents::FBCustomGraphAPISuccessNotification, "FBCustomGraphAPISuccessNotification"},
        {&KSFacebookEvents::FBCustomGraphAPIFailedNotification, "FBCustomGraphAPIFailedNotification"},
        {&KSFacebookEvents::FBLikeButtonStatusChangedNotification, "FBLikeButtonStatusChangedNotification"},
        // The one whose text differs from its function's name.
        {&KSFacebookEvents::FBShareButtonClickedNotification, "FBShareButtonStatusClickedNotification"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name(), c.text);
        EXPECT_EQ(c.name(), c.name());  // one constant, not a fresh buffer
        seen.insert(c.name());
    }
    EXPECT_EQ(seen.size(), sizeof(cases) / sizeof(cases[0]));
}

}  // namespace
