// The social game-event adapter's Java calls, to the class named at the time.
#include "platform/KSSocialGameEventAdapter.h"

#include "java/JavaSideControl.h"
#include "support/BridgeCases.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

using jni::Value;
using kestova::KSSocialGameEventAdapter;
using zbrtest::WrapperCase;
namespace control = jni::hosttest;

namespace {

const char kGamesClass[] = "com/zobrin/zbrjavalib/GooglePlayGamesAdapter";

class KSSocialGameEventAdapterTest : public zbrtest::JavaBridgeTest {
protected:
    // Restoring here rather than at the end of a test body also covers a test that stops early on
    // a failed assertion; a name left switched would make later tests look at the wrong class.
    void TearDown() override {
        KSSocialGameEventAdapter::mGameJavaBridgeClass = kGamesClass;
        zbrtest::JavaBridgeTest::TearDown();
    }

    // The lambdas copy the singleton pointer, so the table stays usable after this function
    // returns. The score 5000000000 is above 4294967295, the largest 32-bit value, so narrowing it
    // on the way to the J parameter would change the recorded argument.
    static std::vector<WrapperCase> Cases() {
        KSSocialGameEventAdapter* games = KSSocialGameEventAdapter::GetInstance();
        return {
            {"LoginPlatformGameServices", "()V", [games] { games->SignIn(); }, {}},
            {"ShowPlatformAchievements", "()V", [games] { games->ShowAchievements(); }, {}},
            {"SyncWithGameServices", "()V", [games] { games->SyncWithGameServices(); }, {}},
            // Board first, then the full 64-bit score.
            {"UpdateUserLeaderboard",
             "(Ljava/lang/String;J)V",
             [games] { games->ReportScoreToGameCenter(5000000000LL, "weekly"); },
             {Value("weekly"), Value(5000000000LL)}},
            // The fraction is not passed on.
            {"UpdateUserAchievement",
             "(Ljava/lang/String;I)V",
             [games] { games->ReportAchievement("first_bingo", 99.5, 3); },
             {Value("first_bingo"), Value(3)}},
            {"ShowPlatformSpecificLeaderboard",
             "(Ljava/lang/String;)V",
             [] { ShowLeaderBoardJni("weekly"); },
             {Value("weekly")}},
        };
    }
};

TEST_F(KSSocialGameEventAdapterTest, EachOperationCallsItsJavaMethod) {
    EXPECT_EQ(KSSocialGameEventAdapter::GetInstance(), KSSocialGameEventAdapter::GetInstance());
    EXPECT_EQ(KSSocialGameEventAdapter::mGameJavaBridgeClass, kGamesClass);
    zbrtest::ExpectWrappersReachJava(kGamesClass, Cases());
}

// The helper runs first, while this test has registered nothing for the class; the answer
// registered afterwards is what lets the null-board call be recorded.
TEST_F(KSSocialGameEventAdapterTest, WithoutTheJavaClassNothingIsCalled) {
    zbrtest::ExpectWrappersCallNothingWhenMissing(kGamesClass, Cases());
    // A null board passes as an empty string rather than failing.
    control::registerAnswer(kGamesClass, "ShowPlatformSpecificLeaderboard", "(Ljava/lang/String;)V", Value());
    ShowLeaderBoardJni(nullptr);
    EXPECT_EQ(OnlyCall(kGamesClass, "ShowPlatformSpecificLeaderboard").args, std::vector<Value>{Value("")});
}

// The class name is read on every call, so switching it redirects the next one.
TEST_F(KSSocialGameEventAdapterTest, CallsGoToTheClassNamedAtTheTime) {
    const char kOther[] = "com/zobrin/zbrjavalib/OtherGamesAdapter";
    control::registerAnswer(kGamesClass, "LoginPlatformGameServices", "()V", Value());
    control::registerAnswer(kOther, "LoginPlatformGameServices", "()V", Value());
    KSSocialGameEventAdapter::GetInstance()->SignIn();
    KSSocialGameEventAdapter::mGameJavaBridgeClass = kOther;
    KSSocialGameEventAdapter::GetInstance()->SignIn();
    EXPECT_EQ(CallCount(kGamesClass, "LoginPlatformGameServices"), 1u);
    EXPECT_EQ(CallCount(kOther, "LoginPlatformGameServices"), 1u);
    // The count is taken after both sign-ins, so a second lookup on the first class would show
    // that the switch had not fully taken effect.
    EXPECT_EQ(control::methodLookups(kGamesClass, "LoginPlatformGameServices"), 1u);
}

}  // namespace
