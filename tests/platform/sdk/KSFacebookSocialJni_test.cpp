// The Facebook social bridge: its Java calls, friend lists, graph calls, invitations and the like button.
#include "platform/sdk/KSFacebookSocialJni.h"

#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::StringArray;
using jni::Value;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

const char kClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
const char kGift[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V";

using KSFacebookSocialJniTest = zbrtest::JavaBridgeTest;
using KSFacebookSocialJniThreads = zbrtest::JavaBridgeTest;

engine::Array* Ids(const std::vector<std::string>& ids) {
    engine::Array* array = engine::Array::create();
    for (const std::string& id : ids) array->addObject(engine::String::create(id));
    return array;
}

engine::Dictionary* Post() {
    engine::Dictionary* post = engine::Dictionary::create();
    post->setObject(engine::String::create("Bingo!"), "name");
    post->setObject(engine::String::create("https://example.com/p"), "link");
    return post;
}

std::vector<zbrtest::WrapperCase> Cases() {
    engine::Array* friends = Ids({"101", "202"});
    engine::Dictionary* post = Post();
    StringArray postKeys{"name", "link"};
    StringArray postValues{"Bingo!", "https://example.com/p"};
    return {
        {"PopulateFriendsDetails", "(Z)V", [] { KSPopulateFriendsDetailsJni(true); }, {Value(true)}},
        {"GetFriendsData", "()[Ljava/lang/String;", [] { KSGetFriendsDataJni(); }, {}},
        {"GetFriendsName", "()[Ljava/lang/String;", [] { KSGetFriendsNameJni(); }, {}},
        {"GetFriendsCount", "()I", [] { KSGetFriendsCountJni(); }, {}},
        {"HadFriendsPermissionGranted", "()Z", [] { IsUserFriendsPermissionGrantedJni(); }, {}},
        {"GetPlayingFriendsList", "()Ljava/lang/String;", [] { GetPlayingFriendsListJni(); }, {}},
        {"GetNonPlayingFriendsCount", "()I", [] { KSGetNonPlayingFriendsCountJni(); }, {}},
        {"GetNonPlayingFriendsName",
         "(I)Ljava/lang/String;",
         [] { KSGetNonPlayingFriendsNameJni(3); },
         {Value(3)}},
        {"GetNonPlayingFriendsID",
         "(I)Ljava/lang/String;",
         [] { KSGetNonPlayingFriendsIDJni(-1); },
         {Value(-1)}},
        {"GetInvitableFriends", "()Ljava/lang/String;", [] { GetInvitableFriendsDataJni(); }, {}},
        {"KSSetFriendListLimits",
         "(IIII)V",
         [] { KSSetFriendListLimitsJni(1, 2, 3, 4); },
         {Value(1), Value(2), Value(3), Value(4)}},
        {"InviteFriends",
         "(Ljava/lang/String;)V",
         [] { KSSendRequestJni("Invite your friends!"); },
         {Value("Invite your friends!")}},
        {"InviteFriends",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
         [friends] { InviteFriendsJni("{\"action_type\":\"recommend\"}", "title", "message", friends); },
         {Value("{\"action_type\":\"recommend\"}"), Value("title"), Value("message"),
          Value(StringArray{"101", "202"})}},
        {"SendOrRequestGift",
         kGift,
         [friends] { SendOrRequestGiftJni("send", "{}", "Gift", "From Ann", friends); },
         {Value("send"), Value("{}"), Value("Gift"), Value("From Ann"), Value(StringArray{"101", "202"})}},
        {"SendGift",
         kGift,
         [] { SendGiftJni("a", "b", "c", "d", nullptr); },
         {Value("a"), Value("b"), Value("c"), Value("d"), Value(StringArray{})}},
        {"RequestGift",
         kGift,
         [friends] { RequestGiftJni("a", "b", "c", "d", friends); },
         {Value("a"), Value("b"), Value("c"), Value("d"), Value(StringArray{"101", "202"})}},
        {"GetAppRequests", "()V", [] { GetAllRequestsJni(); }, {}},
        {"GetAppRequestArraySize", "()I", [] { GetAppRequestArraySizeJni(); }, {}},
        {"GetAppRequestsData",
         "(ILjava/lang/String;)Ljava/lang/String;",
         [] { GetAppRequestsDataJni(2, "from"); },
         {Value(2), Value("from")}},
        {"DeleteAppRequest", "(Ljava/lang/String;)V", [] { DeleteAppRequestJni("req_1"); }, {Value("req_1")}},
        {"SendAppInviteNativeUIWithAppLinkURL",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         [] { KSSendAppInvitWithAppLinkURLJni("https://fb.me/app", nullptr); },
         {Value("https://fb.me/app"), Value("")}},
        {"PublishToFeedInBackground",
         "([Ljava/lang/String;[Ljava/lang/String;Z)V",
         [post] { KSPublishToFeedInBackgroundJni(post, true); },
         {Value(postKeys), Value(postValues), Value(true)}},
        {"PublishToFeed",
         "([Ljava/lang/String;[Ljava/lang/String;)V",
         [post] { KSPublishToFeedJni(post); },
         {Value(postKeys), Value(postValues)}},
        {"KSPublishOpenGraphStory",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [] { KSPublishOpenGraphStoryJNI("bingo:win", "room", "https://example.com/r"); },
         {Value("/me/bingo:win"), Value("room"), Value("https://example.com/r")}},
        {"KSPublishOpenGraphStoryExplicit",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
         [] { KSPublishOpenGraphStoryExplicitJNI("bingo:win", "a", "b", "c", false); },
         {Value("/me/bingo:win"), Value("a"), Value("b"), Value("c"), Value(false)}},
        {"KSCustomGraphAPICall",
         "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         [post] { KSCreateCustomGraphAPICallJNI("/me/feed", "POST", post); },
         {Value("/me/feed"), Value("POST"), Value(postKeys), Value(postValues)}},
        {"ShowFBLikeButton",
         "(Ljava/lang/String;III)V",
         [] { KSShowFBLikeButtonJni("https://fb.com/p", 10, 20, 2); },
         {Value("https://fb.com/p"), Value(10), Value(20), Value(2)}},
        {"HideFBLikeButton", "()V", [] { KSHideFBLikeButtonJni(); }, {}},
        {"ShowShareButtonWithURL",
         "(Ljava/lang/String;III)V",
         [] { ShowFBShareButtonJni("https://x.io", 0, 5, 1); },
         {Value("https://x.io"), Value(0), Value(5), Value(1)}},
        {"HideShareButtonWithURL", "()V", [] { HideFBShareButtonJni(); }, {}},
    };
}

TEST_F(KSFacebookSocialJniTest, EachWrapperCallsItsJavaMethod) {
    zbrtest::ExpectWrappersReachJava(kClass, Cases());
}

TEST_F(KSFacebookSocialJniTest, WithoutTheMethodsQueriesGiveDefaultsAndNothingIsCalled) {
    control::removeAllStaticMethods();
    zbrtest::ExpectWrappersCallNothingWhenMissing(kClass, Cases());
    EXPECT_TRUE(KSGetFriendsDataJni().empty());
    EXPECT_TRUE(KSGetFriendsNameJni().empty());
    EXPECT_EQ(KSGetFriendsCountJni(), 0);
    EXPECT_EQ(KSGetNonPlayingFriendsCountJni(), 0);
    EXPECT_EQ(GetAppRequestArraySizeJni(), 0);
    EXPECT_FALSE(IsUserFriendsPermissionGrantedJni());
    EXPECT_EQ(GetAppRequestsDataJni(0, "id"), "");
    EXPECT_EQ(GetInvitableFriendsDataJni(), "");
}

TEST_F(KSFacebookSocialJniTest, FriendListsComeBackInJavasOrderWithNullsAsEmpty) {
    control::registerAnswer(kClass, "GetFriendsData", "()[Ljava/lang/String;",
                            Value(StringArray{"3", "1", "2"}));
    control::registerAnswer(kClass, "GetFriendsName", "()[Ljava/lang/String;", Value());
    control::registerAnswer(kClass, "GetFriendsCount", "()I", Value(3));
    control::registerAnswer(kClass, "GetAppRequestsData", "(ILjava/lang/String;)Ljava/lang/String;", Value());
    EXPECT_EQ(KSGetFriendsDataJni(), (std::vector<std::string>{"3", "1", "2"}));
    // The lists are passed on as Java gives them, even when shorter than the count.
    EXPECT_TRUE(KSGetFriendsNameJni().empty());
    EXPECT_EQ(KSGetFriendsCountJni(), 3);
    EXPECT_EQ(GetAppRequestsDataJni(99, "data"), "");
}

// The Java side has no call for all the ids at once: one call per index, in
// order, each answer in its place.
TEST_F(KSFacebookSocialJniTest, NonPlayingFriendsIdsComeOneCallPerIndexInOrder) {
    const char kSig[] = "(I)Ljava/lang/String;";
    control::registerStaticMethod(kClass, "GetNonPlayingFriendsID", kSig, [](const std::vector<Value>& args) {
        const int index = args.at(0).asInt();
        return index == 1 ? Value() : Value("np" + std::to_string(index));
    });
    struct Case {
        size_t count;
        std::vector<std::string> ids;
    } cases[] = {{0, {}}, {1, {"np0"}}, {4, {"np0", "", "np2", "np3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        control::clearRecordedCalls();
        EXPECT_EQ(KSGetNonPlayingFriendsIDsJni(c.count).Texts(), c.ids);
        std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "GetNonPlayingFriendsID");
        ASSERT_EQ(calls.size(), c.count);
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].args, std::vector<Value>{Value(static_cast<int>(i))});
    }
    // Without the method every id is empty and nothing is called.
    control::removeStaticMethod(kClass, "GetNonPlayingFriendsID", kSig);
    control::clearRecordedCalls();
    EXPECT_EQ(KSGetNonPlayingFriendsIDsJni(2).Texts(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(control::recordedCalls().empty());
}

TEST_F(KSFacebookSocialJniTest, ACustomGraphCallWithoutAMethodIsAGet) {
    const char kSig[] = "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";
    control::registerAnswer(kClass, "KSCustomGraphAPICall", kSig, Value());
    KSCreateCustomGraphAPICallJNI("/me", nullptr, nullptr);
    KSCreateCustomGraphAPICallJNI("/me", "", engine::Dictionary::create());
    std::vector<control::RecordedCall> calls = control::recordedCallsTo(kClass, "KSCustomGraphAPICall");
    ASSERT_EQ(calls.size(), 2u);
    for (const control::RecordedCall& call : calls) {
        EXPECT_EQ(call.args, (std::vector<Value>{Value("/me"), Value("GET"), Value(StringArray{}),
                                                 Value(StringArray{})}));
    }
}

// Java sends the invited ids as one list text.
TEST_F(KSFacebookSocialJniTest, InvitedIdsArriveAsAnArrayOfTypedStrings) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {
        {"[1, 2,3]", {"1", "2", "3"}},
        {"[ 10 , 20 ]", {"10", "20"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {",", {""}},
        {"[]", {}},
        {"", {}},
        {nullptr, {}},
        {"[100002]", {"100002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        NotificationLog recorder({"FBInviteSuccessNotification"});
        if (c.text) {
            control::callNative(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInvitedCallBack, c.text);
        } else {
            control::callNative(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInvitedCallBack, nullptr);
        }
        zbrtest::DeliverNotifications();
        ASSERT_EQ(recorder.deliveries().size(), 1u);
        auto* ids = dynamic_cast<engine::Array*>(recorder.deliveries()[0].payload);
        ASSERT_NE(ids, nullptr);
        std::vector<std::string> got;
        for (engine::Object* item : *ids) {
            auto* id = dynamic_cast<zobrin::ZBRString*>(item);
            ASSERT_NE(id, nullptr);
            EXPECT_TRUE(id->isString());
            got.push_back(id->getString());
        }
        EXPECT_EQ(got, c.ids);
    }
}

TEST_F(KSFacebookSocialJniThreads, TheLikeButtonPostsTrueOrFalse) {
    NotificationLog recorder({"FBLikeButtonStatusChangedNotification"});
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBLikeButtonStatusChangedCallBack, true);
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBLikeButtonStatusChangedCallBack, false);
    zbrtest::DeliverNotifications();
    ASSERT_EQ(recorder.deliveries().size(), 2u);
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[0]), "true");
    EXPECT_EQ(NotificationLog::TextOf(recorder.deliveries()[1]), "false");
}

TEST_F(KSFacebookSocialJniThreads, InvitationsFromAJavaThreadUseNoAutoreleasePool) {
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {{[] {
              control::callNative(&Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInvitedCallBack,
                                  "[7, 8]");
          },
          "FBInviteSuccessNotification"}},
        false);
}

#define ZBR_FB_ENTRY(method) &Java_com_zobrin_zbrjavalib_KSFacebookManager_##method

TEST_F(KSFacebookSocialJniThreads, EveryOtherAnswerPostsItsNameEachTime) {
    // Entry points Java calls with one value that the native does not read.
    auto withUnread = [](void (*entry)(jni::Env*, jni::jobject, jni::jobject)) {
        return [entry] { control::callNative(entry, "ignored"); };
    };
    auto plain = [](void (*entry)(jni::Env*, jni::jobject)) {
        return [entry] { control::callNative(entry); };
    };
    zbrtest::ExpectEntryPointsPostTwiceFromJavaThreads(
        {
            {plain(ZBR_FB_ENTRY(nativeFriendsReceivedCallBack)), "FBFriendsDataReceivedNotification"},
            {plain(ZBR_FB_ENTRY(nativeFriendsFailedCallBack)), "FBFriendsDataFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeNonPlayingFriendsCallBack)),
             "FBNonPlayingFriendsDataReceivedNotification"},
            {plain(ZBR_FB_ENTRY(nativeNonPlayingFriendsFailedCallBack)),
             "FBNonPlayingFriendsDataFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeInviteFailedCallBack)), "FBInviteFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeInviteCancelledCallBack)), "FBInviteCancelledNotification"},
            {plain(ZBR_FB_ENTRY(nativeAppInviteCallBack)), "FBAppInviteSuccessNotification"},
            {plain(ZBR_FB_ENTRY(nativeAppInviteFailedCallBack)), "FBAppInviteFailedNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeSendGiftCallBack)), "FBSendGiftSuccessNotification"},
            {plain(ZBR_FB_ENTRY(nativeSendGiftFailedCallBack)), "FBSendGiftFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeSendGiftCancelledCallBack)), "FBSendGiftCancelledNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeRequestGiftCallBack)), "FBRequestGiftSuccessNotification"},
            {plain(ZBR_FB_ENTRY(nativeRequestGiftFailedCallBack)), "FBRequestGiftFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeRequestGiftCancelledCallBack)), "FBRequestGiftCancelledNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeAppRequestCallBack)), "FBAppRequestsLoadedNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeAppRequestFailedCallBack)), "FBAppRequestsFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativeDeleteAppRequestCallBack)), "FBDeleteAppRequestSuccessNotification"},
            {plain(ZBR_FB_ENTRY(nativeDeleteAppRequestFailedCallBack)),
             "FBDeleteAppRequestFailedNotification"},
            {plain(ZBR_FB_ENTRY(nativePublishedCallBack)), "FBFeedPublishSuccessNotification"},
            {plain(ZBR_FB_ENTRY(nativePublishedFailedCallBack)), "FBFeedPublishFailedNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeCustomGraphAPICallSuccessCallBack)),
             "FBCustomGraphAPISuccessNotification"},
            {withUnread(ZBR_FB_ENTRY(nativeCustomGraphAPICallFailedCallBack)),
             "FBCustomGraphAPIFailedNotification"},
            // Not the function's name: the text observers use.
            {plain(ZBR_FB_ENTRY(nativeFBShareButtonClickedCallBack)),
             "FBShareButtonStatusClickedNotification"},
        },
        true);
}

}  // namespace
