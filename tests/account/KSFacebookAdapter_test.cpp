// The Facebook facade's access token and session state, asked of the Java side.
#include "account/KSFacebookAdapter.h"

#include "framework/core/ZBRUtils.h"
#include "java/JavaSideControl.h"

#include <gtest/gtest.h>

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
