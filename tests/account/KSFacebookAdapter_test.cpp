// The Facebook facade: its access token and session state, asked of the Java
// side, and the session, profile, publishing, button and app-event calls it
// forwards, with the button geometry and story paths it works out.
#include "account/KSFacebookAdapter.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "java/JavaSideControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
const char kClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
const char kSignature[] = "()Ljava/lang/String;";

class KSFacebookAdapterTest : public ::testing::Test {
protected:
    void SetUp() override { jni::hosttest::resetJavaSide(); }
    void TearDown() override { jni::hosttest::resetJavaSide(); }
};
}  // namespace

TEST_F(KSFacebookAdapterTest, TokenIsAskedOfTheJavaSideEachTime) {
    int calls = 0;
    jni::hosttest::registerStaticMethod(kClass, "GetFBAccessToken", kSignature, [&calls](const auto&) {
        ++calls;
        return jni::Value(calls == 1 ? "first" : "second");
    });
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    EXPECT_EQ(facebook, kestova::KSFacebookAdapter::GetInstance());
    EXPECT_EQ(facebook->GetFBAccessToken(), "first");
    EXPECT_EQ(facebook->GetFBAccessToken(), "second");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kClass, "GetFBAccessToken").size(), 2u);
}

TEST_F(KSFacebookAdapterTest, NoTokenWhenTheJavaSideHasNone) {
    EXPECT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetFBAccessToken(), "");
    // A null Java string.
    jni::hosttest::registerStaticMethod(kClass, "GetFBAccessToken", kSignature,
                                        [](const auto&) { return jni::Value(); });
    EXPECT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetFBAccessToken(), "");
}

TEST_F(KSFacebookAdapterTest, IsTheTokenSourceOfProfilePictureAddresses) {
    jni::hosttest::registerAnswer(kClass, "GetFBAccessToken", kSignature, jni::Value("TOKEN9"));
    kestova::KSFacebookAdapter::GetInstance();
    std::string token;
    EXPECT_EQ(zobrin::ZBRUtils::GetFacebookProfilePicURL("5", "large", 0, 0, token),
              "https://graph.facebook.com/5/picture?type=large&access_token=TOKEN9");
    EXPECT_EQ(token, "TOKEN9");
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kClass, "GetFBAccessToken").size(), 1u);
}

TEST_F(KSFacebookAdapterTest, LoggedInIsTheJavaSidesSessionState) {
    EXPECT_FALSE(kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn());
    jni::hosttest::registerAnswer(kClass, "IsLoggedIn", "()Z", jni::Value(true));
    EXPECT_TRUE(kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn());
    jni::hosttest::registerAnswer(kClass, "IsLoggedIn", "()Z", jni::Value(false));
    EXPECT_FALSE(kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn());
}

TEST_F(KSFacebookAdapterTest, TheFriendsCountIsAskedOfTheJavaSideEachTime) {
    EXPECT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetFriendsCount(), 0);
    for (const int count : {250, 0, 3}) {
        jni::hosttest::registerAnswer(kClass, "GetFriendsCount", "()I", jni::Value(count));
        EXPECT_EQ(kestova::KSFacebookAdapter::GetInstance()->GetFriendsCount(), count);
    }
}

// ---- Calls forwarded to the Java side, by the stand-in's call record ----------------------------

namespace {

using kestova::KSFacebookAdapter;

struct ForwardedCall {
    const char* name;
    std::function<void(KSFacebookAdapter*)> call;
    const char* method;
    const char* signature;
    std::vector<jni::Value> args;
};

engine::Dictionary* OneParameter() {
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(zobrin::ZBRString::createWithString("v"), "k");
    return parameters;
}

const char kShareSignature[] = "(Ljava/lang/String;III)V";
const char kOlderGiftSignature[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V";

std::vector<ForwardedCall> ForwardedCalls() {
    using S = jni::StringArray;
    return {
        {"DoSingleSignOn",
         [](KSFacebookAdapter* f) { f->DoSingleSignOn(); },
         "OpenSessionWithAllowLoginUI",
         "(Z)Z",
         {jni::Value(false)}},
        {"OpenSession",
         [](KSFacebookAdapter* f) { f->OpenSessionWithAllowLoginUI(true); },
         "OpenSessionWithAllowLoginUI",
         "(Z)Z",
         {jni::Value(true)}},
        {"Logout", [](KSFacebookAdapter* f) { f->LogoutFB(); }, "DoFBLogOut", "()V", {}},
        {"CloseSession", [](KSFacebookAdapter* f) { f->CloseSession(); }, "CloseSession", "()V", {}},
        {"CachedToken", [](KSFacebookAdapter* f) { f->IsCachedTokenLoaded(); }, "IsLoggedIn", "()Z", {}},
        {"Permissions",
         [](KSFacebookAdapter* f) {
             engine::Array* list = engine::Array::create();
             list->addObject(zobrin::ZBRString::createWithString("user_friends"));
             list->addObject(zobrin::ZBRString::createWithString("email"));
             f->SetPermissions(list);
         },
         "SetReadPermissions",
         "([Ljava/lang/String;)V",
         {jni::Value(S{"user_friends", "email"})}},
        {"UserPermission",
         [](KSFacebookAdapter* f) { f->GetUserPermission("email", true); },
         "GetUserPermission",
         "(Ljava/lang/String;Z)V",
         {jni::Value("email"), jni::Value(true)}},
        {"HasGranted",
         [](KSFacebookAdapter* f) { f->HasGranted("email"); },
         "HasGranted",
         "(Ljava/lang/String;)Z",
         {jni::Value("email")}},
        {"HasDeclined",
         [](KSFacebookAdapter* f) { f->HasDeclined("email"); },
         "HasDeclined",
         "(Ljava/lang/String;)Z",
         {jni::Value("email")}},
        {"FriendsPermission",
         [](KSFacebookAdapter* f) { f->IsUserFriendsPermissionGranted(); },
         "HadFriendsPermissionGranted",
         "()Z",
         {}},
        {"AttributionId",
         [](KSFacebookAdapter* f) { f->GetAttributionId(); },
         "GetAttributionId",
         "()Ljava/lang/String;",
         {}},
        {"Feed",
         [](KSFacebookAdapter* f) { f->PublishToFeed(OneParameter()); },
         "PublishToFeed",
         "([Ljava/lang/String;[Ljava/lang/String;)V",
         {jni::Value(S{"k"}), jni::Value(S{"v"})}},
        {"FeedInBackground",
         [](KSFacebookAdapter* f) { f->PublishToFeedInBackground(OneParameter(), true); },
         "PublishToFeedInBackground",
         "([Ljava/lang/String;[Ljava/lang/String;Z)V",
         {jni::Value(S{"k"}), jni::Value(S{"v"}), jni::Value(true)}},
        {"CustomStory",
         [](KSFacebookAdapter* f) { f->PostCustomOpenGraphStoryBoardInFB("x", "obj", "play", "http://s/"); },
         "KSPublishOpenGraphStory",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {jni::Value("/me/play"), jni::Value("obj"), jni::Value("http://s/")}},
        {"ExplicitStory",
         [](KSFacebookAdapter* f) { f->PostOpenGraphStoryExplicit("x", "a", "win", "b", "c", true); },
         "KSPublishOpenGraphStoryExplicit",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
         {jni::Value("/me/win"), jni::Value("a"), jni::Value("b"), jni::Value("c"), jni::Value(true)}},
        {"GraphCallDefaultsToGet",
         [](KSFacebookAdapter* f) { f->CreateCustomGraphAPICall("me/x", OneParameter()); },
         "KSCustomGraphAPICall",
         "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         {jni::Value("me/x"), jni::Value("GET"), jni::Value(S{"k"}), jni::Value(S{"v"})}},
        {"GraphCallPost",
         [](KSFacebookAdapter* f) { f->CreateCustomGraphAPICall("me/x", nullptr, "POST"); },
         "KSCustomGraphAPICall",
         "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
         {jni::Value("me/x"), jni::Value("POST"), jni::Value(S{}), jni::Value(S{})}},
        {"PlayingFriends",
         [](KSFacebookAdapter* f) { f->PopulatePlayingFriendsDetails(); },
         "PopulateFriendsDetails",
         "(Z)V",
         {jni::Value(false)}},
        {"NonPlayingFriends",
         [](KSFacebookAdapter* f) { f->PopulateNonPlayingFriendsDetails(); },
         "PopulateFriendsDetails",
         "(Z)V",
         {jni::Value(false)}},
        {"PlayingFriendsList",
         [](KSFacebookAdapter* f) { f->GetPlayingFriendsList(); },
         "GetPlayingFriendsList",
         "()Ljava/lang/String;",
         {}},
        {"FriendListLimits",
         [](KSFacebookAdapter* f) { f->SetFriendListLimits(5, 10, 25, 50); },
         "KSSetFriendListLimits",
         "(IIII)V",
         {jni::Value(5), jni::Value(10), jni::Value(25), jni::Value(50)}},
        {"AppInvite",
         [](KSFacebookAdapter* f) { f->SendAppInvite("https://app.link/x"); },
         "SendAppInviteNativeUIWithAppLinkURL",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {jni::Value("https://app.link/x"), jni::Value("")}},
        {"AppInviteWithImage",
         [](KSFacebookAdapter* f) {
             f->SendAppInviteWithCustomImage("https://app.link/x", "https://img/p.png");
         },
         "SendAppInviteNativeUIWithAppLinkURL",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {jni::Value("https://app.link/x"), jni::Value("https://img/p.png")}},
        // The older gift forms keep the gift type unescaped in their data block.
        {"OlderGift",
         [](KSFacebookAdapter* f) {
             engine::Array* ids = engine::Array::create();
             ids->addObject(zobrin::ZBRString::createWithString("f1"));
             f->SendGift(R"({"t":"c"})", "title", "message", ids, "fourth", 1800000000);
         },
         "SendGift",
         kOlderGiftSignature,
         {jni::Value(R"({"action_type":"send","gift_type":"{"t":"c"}","request_time":1800000000})"),
          jni::Value("title"), jni::Value("message"), jni::Value("fourth"), jni::Value(S{"f1"})}},
        {"OlderGiftRequest",
         [](KSFacebookAdapter* f) { f->RequestGift("coins", "title", "message", nullptr, "fourth", 7); },
         "RequestGift",
         kOlderGiftSignature,
         {jni::Value(R"({"action_type":"request","gift_type":"coins","request_time":7})"),
          jni::Value("title"), jni::Value("message"), jni::Value("fourth"), jni::Value(S{})}},
        {"HideLike", [](KSFacebookAdapter* f) { f->HideFBLikeButton(); }, "HideFBLikeButton", "()V", {}},
        {"HideShare",
         [](KSFacebookAdapter* f) { f->HideFBShareButton(); },
         "HideShareButtonWithURL",
         "()V",
         {}},
    };
}

}  // namespace

TEST_F(KSFacebookAdapterTest, OperationsReachTheirJavaMethodWithTheirArguments) {
    for (const ForwardedCall& c : ForwardedCalls()) {
        SCOPED_TRACE(c.name);
        jni::hosttest::resetJavaSide();
        jni::hosttest::registerAnswer(kClass, c.method, c.signature, jni::Value());
        c.call(KSFacebookAdapter::GetInstance());
        const auto calls = jni::hosttest::recordedCallsTo(kClass, c.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].signature, c.signature);
        ASSERT_EQ(calls[0].args.size(), c.args.size());
        for (size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(calls[0].args[i], c.args[i]) << calls[0].args[i].describe();
    }
}

TEST_F(KSFacebookAdapterTest, PlatformlessOperationsCallNothing) {
    // The other platforms' argument lists differ; any list is accepted here.
    engine::Array* friends = engine::Array::create();
    friends->addObject(zobrin::ZBRString::createWithString("f1"));
    const struct {
        const char* name;
        std::function<int(KSFacebookAdapter*)> call;  // the result as a number; -1 for none
    } cases[] = {
        {"FbLogActivateApp", [](KSFacebookAdapter* f) { return f->FbLogActivateApp(), -1; }},
        {"GetUserPageLikes", [](KSFacebookAdapter* f) { return f->GetUserPageLikes(), -1; }},
        {"GetUserPageLikeStatus", [](KSFacebookAdapter* f) { return int(f->GetUserPageLikeStatus()); }},
        {"SaveUserProfilePicture", [](KSFacebookAdapter* f) { return f->SaveUserProfilePicture(), -1; }},
        {"SendRequest", [](KSFacebookAdapter* f) { return f->SendRequest("come and play"), -1; }},
        {"SendRequestToSelectedFriends",
         [friends](KSFacebookAdapter* f) {
             return f->SendRequestToSelectedFriends("title", "message", friends), -1;
         }},
        {"SendGiftRequest",
         [](KSFacebookAdapter* f) { return f->SendGiftRequest("coins", "title", "message"), -1; }},
        {"SendGiftRequestTo",
         [](KSFacebookAdapter* f) { return f->SendGiftRequestTo("coins", "f1", int64_t{1800000000}), -1; }},
        {"SendGiftRequestToSelectedFriends",
         [friends](KSFacebookAdapter* f) {
             return f->SendGiftRequestToSelectedFriends("coins", friends), -1;
         }},
        {"SendGiftTo", [](KSFacebookAdapter* f) { return f->SendGiftTo("coins", "f1"), -1; }},
        {"SendGiftToSelectedFriends",
         [friends](KSFacebookAdapter* f) { return f->SendGiftToSelectedFriends("coins", friends), -1; }},
        {"GetAllAppRequests", [](KSFacebookAdapter* f) { return f->GetAllAppRequests(), -1; }},
        {"GetAppRequestCount", [](KSFacebookAdapter* f) { return f->GetAppRequestCount(); }},
        {"GetAppRequestCountOfAKind", [](KSFacebookAdapter* f) { return f->GetAppRequestCount("send"); }},
        {"ClearApprequest", [](KSFacebookAdapter* f) { return f->ClearApprequest("request-1"), -1; }},
        {"SaveNonPlayingFriendsData",
         [](KSFacebookAdapter* f) { return f->SaveNonPlayingFriendsData(), -1; }},
        {"SaveFriendsProfilePicture",
         [](KSFacebookAdapter* f) { return f->SaveFriendsProfilePicture("f1", nullptr), -1; }},
    };
    // The Java methods of requests, gifts, friends and pictures that such a call would look up.
    const char* const javaMethods[] = {
        "InviteFriends",      "SendOrRequestGift", "SendGift",
        "RequestGift",        "GetAppRequests",    "GetAppRequestArraySize",
        "GetAppRequestsData", "DeleteAppRequest",  "PopulateFriendsDetails",
        "GetFriendsData",     "GetFriendsCount",   "GetNonPlayingFriendsCount"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jni::hosttest::resetJavaSide();
        const int result = c.call(KSFacebookAdapter::GetInstance());
        EXPECT_LE(result, 0) << "false, 0 or no result";
        EXPECT_TRUE(jni::hosttest::recordedCalls().empty());
        for (const char* method : javaMethods)
            EXPECT_EQ(jni::hosttest::methodLookups(kClass, method), 0u) << method;
    }
}

struct ButtonCase {
    float resolution;
    bool hd;
    int widthOffset;
    float x, y;
    int px, py, size;
};

TEST_F(KSFacebookAdapterTest, ButtonsArePlacedInDevicePixels) {
    const ButtonCase cases[] = {
        // The size's base is 3 from a factor of 2 up, 12 from 1, else 8.
        {2.0f, false, 0, 10, 10, 40, 20, 6},   {1.5f, false, 0, 10, 10, 30, 15, 18},
        {0.75f, false, 0, 10, 10, 15, 7, 6},   {1.0f, true, 0, 10.7f, 5.5f, 21, 11, 24},
        {1.0f, false, 30, 10, 10, 50, 10, 12}, {2.0f, true, 4, 1.2f, 1.2f, 8, 4, 12},
    };
    zobrin::EngineUtils* engineUtils = zobrin::EngineUtils::GetInstance();
    const float resolution = engineUtils->getResolutionHandler();
    const bool hd = engineUtils->getIsHDDisplay();
    const int offset = engineUtils->getscreenWidthOffset();
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resolution << (c.hd ? " hd " : " sd ") << c.widthOffset);
        engineUtils->setResolutionHandler(c.resolution);
        engineUtils->setIsHDDisplay(c.hd);
        engineUtils->setscreenWidthOffset(c.widthOffset);
        jni::hosttest::resetJavaSide();
        jni::hosttest::registerAnswer(kClass, "ShowFBLikeButton", kShareSignature, jni::Value());
        jni::hosttest::registerAnswer(kClass, "ShowShareButtonWithURL", kShareSignature, jni::Value());
        KSFacebookAdapter::GetInstance()->ShowFBLikeButton("https://page", c.x, c.y);
        KSFacebookAdapter::GetInstance()->ShowFBShareButton("https://share", c.x, c.y);
        const std::vector<jni::Value> like = {jni::Value("https://page"), jni::Value(c.px), jni::Value(c.py),
                                              jni::Value(c.size)};
        const std::vector<jni::Value> share = {jni::Value("https://share"), jni::Value(c.px),
                                               jni::Value(c.py), jni::Value(c.size)};
        ASSERT_EQ(jni::hosttest::recordedCallsTo(kClass, "ShowFBLikeButton").size(), 1u);
        ASSERT_EQ(jni::hosttest::recordedCallsTo(kClass, "ShowShareButtonWithURL").size(), 1u);
        EXPECT_EQ(jni::hosttest::recordedCallsTo(kClass, "ShowFBLikeButton")[0].args, like);
        EXPECT_EQ(jni::hosttest::recordedCallsTo(kClass, "ShowShareButtonWithURL")[0].args, share);
    }
    engineUtils->setResolutionHandler(resolution);
    engineUtils->setIsHDDisplay(hd);
    engineUtils->setscreenWidthOffset(offset);
}

TEST_F(KSFacebookAdapterTest, StoryPathsNameTheActionAndTheStoryPageTheActionType) {
    const struct {
        const char* suffix;
        const char* actionType;
    } cases[] = {{"", "win"}, {"big", "win_big"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        jni::hosttest::resetJavaSide();
        jni::hosttest::registerAnswer(kClass, "GetUserName", kSignature, jni::Value("Ann"));
        jni::hosttest::registerAnswer(kClass, "KSPublishOpenGraphStory",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                      jni::Value());
        KSFacebookAdapter::GetInstance()->PostOpenGraphStoryBoardInFB("bingo", "https://base/", "room", "win",
                                                                      c.suffix, "https://img/a.png");
        const auto calls = jni::hosttest::recordedCallsTo(kClass, "KSPublishOpenGraphStory");
        ASSERT_EQ(calls.size(), 1u);
        const std::vector<jni::Value> expected = {
            jni::Value("/me/bingo:win"), jni::Value("room"),
            jni::Value(std::string("https://base/action/action.php?playerName=Ann&imageURL=https://img/a.png"
                                   "&actionType=") +
                       c.actionType)};
        EXPECT_EQ(calls[0].args, expected);
    }
}
