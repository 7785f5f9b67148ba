// The login-flow widget: its layout, eased progress, texts, spinner, title, picture and one completion.
#include "account/FacebookLoginFlowWidgetView.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/AnalyticsTestKit.h"
#include "support/LoadingScreenTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using kestova::FacebookLoginFlowController;
using kestova::FacebookLoginFlowWidgetModel;
using kestova::FacebookLoginFlowWidgetView;
using zbrtest::TempAppFolders;

// The Java classes whose answers decide which logins the widget sees. The signature kText stands
// for a method without arguments that returns a string.
const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
const char kSocialLoginClass[] = "com/zobrin/zbrjavalib/KSSocialLoginManager";
const char kText[] = "()Ljava/lang/String;";

// Counts the completion reports.
class CompletionRecorder : public kestova::FacebookLoginFlowWidgetViewDelegate {
public:
    void FBLoadingFlowComplete() override { ++reports; }
    int reports = 0;
};

// Holds one view with its controller at a time. Build replaces both, so a test can start over with
// a fresh view as often as it needs.
class FacebookLoginFlowWidgetTest : public zbrtest::LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        Install();
    }
    void TearDown() override {
        // A test that never called Build has neither object: deleting a null controller does
        // nothing, and the view is checked before its call. Both go before the base fixture they
        // were built on.
        delete controller;
        if (view) view->Destroy();
        LoadingScreenTest::TearDown();
    }
    // The hub's delegate builds the widget; a controller reports to `recorder`.
    FacebookLoginFlowWidgetView* Build() {
        // The earlier pair is taken down first, so the new view starts at progress 0 with no
        // completion reported and no picture requested. The recorder is a member of the fixture
        // and keeps its count across builds.
        if (view) view->Destroy();
        delete controller;
        view = dynamic_cast<FacebookLoginFlowWidgetView*>(
            kestova::KSGame::GetKSGameDelegate()->CreateFbLoginWidget());
        EXPECT_NE(view, nullptr);
        // The controller ties the view to the recorder, in the place the popup takes in the game;
        // a completion reported by the view reaches `reports` through it.
        controller = new FacebookLoginFlowController(view->GetModel<zobrin::KSWidgetModel>(), view,
                                                     FacebookLoginFlowController::kControllerName, &recorder);
        return view;
    }
    // Tells a title that is not in the layout from one that is there but empty, since an empty
    // title is a result the tests expect.
    static std::string TitleText(FacebookLoginFlowWidgetView* of) {
        auto* title = of->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Title");
        return title ? title->GetText() : "<no title>";
    }
    // An empty id means logged out: the login answer turns false together with it, so the two
    // answers cannot contradict each other.
    static void SetFacebookUser(const std::string& id) {
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(!id.empty()));
        jni::hosttest::registerAnswer(kFacebookClass, "GetUserID", kText, jni::Value(id));
    }
    static void SetGoogleSignIn(bool signedIn) {
        jni::hosttest::registerAnswer(kSocialLoginClass, "GetGoogleSignInStatus", "()Z",
                                      jni::Value(signedIn));
    }
    static std::string Suffix() {
        return zobrin::EngineUtils::GetInstance()->getIsHDDisplay() ? "-hd.jpeg" : ".jpeg";
    }

    FacebookLoginFlowWidgetView* view = nullptr;
    FacebookLoginFlowController* controller = nullptr;
    CompletionRecorder recorder;
};

TEST_F(FacebookLoginFlowWidgetTest, TheDelegateBuildsItFromItsLayoutWithTheFourStatusTexts) {
    Build();
    EXPECT_EQ(view->GetWidgetId(), "FacebookLoginWidget");
    EXPECT_EQ(view->GetFontConfigFileName(), "FacebookLoginFontConfig.json");
    auto* model = view->GetModel<FacebookLoginFlowWidgetModel>();
    ASSERT_NE(model, nullptr);
    // The order matters as much as the words, because the status text is chosen by its position in
    // this list.
    EXPECT_EQ(model->statusTexts, (std::vector<std::string>{"SYNCING...", "SETTING UP YOUR PROFILE...",
                                                            "ALMOST THERE...", "COMPLETE!"}));
    ASSERT_EQ(model->GetLayouts().size(), 1u);
    EXPECT_EQ(model->GetLayouts()[0].layoutName, "FbLoadingFlow");
    EXPECT_EQ(model->GetLayouts()[0].atlasCount, 1);
    EXPECT_TRUE(model->GetProfilePicUrl().empty());

    ASSERT_NE(view->GetMeter(), nullptr);
    EXPECT_EQ(view->GetMeter()->getMeterType(), zobrin::kMeterFillLeftToRight);
    EXPECT_FLOAT_EQ(view->GetMeter()->getMeterLength(), 0);
    EXPECT_NE(view->GetProgressionLabel(), nullptr);
    EXPECT_NE(view->GetStatusLabel(), nullptr);
    EXPECT_NE(view->GetPictureLoader(), nullptr);
    EXPECT_NE(view->GetSpinner(), nullptr);
    // Only the title is one of the layout's named objects.
    EXPECT_EQ(view->GetLayoutObjectCount(), 1);
    // No login type has been stored by this test, so the title object exists but says nothing.
    EXPECT_EQ(TitleText(view), "");
    EXPECT_FLOAT_EQ(view->GetShownProgress(), 0);
}

TEST_F(FacebookLoginFlowWidgetTest, TheTitleNamesTheLoginKind) {
    // The kind is matched letter for letter: "facebook" has a title, "Facebook" with a capital has
    // none, and neither has an unknown kind such as "guest".
    const std::pair<const char*, const char*> cases[] = {
        {"facebook", "CONNECTING TO FACEBOOK"},
        {"apple", "CONNECTING TO APPLE"},
        {"google", "CONNECTING TO GOOGLE"},
        {"email", "CONNECTING TO EMAIL"},
        {"Facebook", ""},
        {"guest", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Stored before Build, because the title is read from the new view without any update in
        // between.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString(c.first, "LOGIN_TYPE");
        EXPECT_EQ(TitleText(Build()), c.second);
    }
}

TEST_F(FacebookLoginFlowWidgetTest, EachUpdateEasesTowardsTheFlowAndMovesMeterTextsAndSpinner) {
    Build();
    Flow()->progression = 0.5f;
    view->OnViewUpdate();
    // From 0 towards 0.5 the first update goes a thirtieth of the way, to about 0.0167. The meter
    // takes that value as it is, and the label cuts 1.67 percent down to "1 %". The spinner turns
    // by -4 on each update, whatever the progress.
    EXPECT_NEAR(view->GetShownProgress(), 0.5f / 30, 1e-6);
    EXPECT_FLOAT_EQ(view->GetMeter()->getMeterLength(), view->GetShownProgress());
    EXPECT_EQ(view->GetProgressionLabel()->GetText(), "PLEASE WAIT... 1 %");
    EXPECT_EQ(view->GetStatusLabel()->GetText(), "SYNCING...");
    EXPECT_FLOAT_EQ(view->GetSpinner()->GetRotation(), -4);
    view->OnViewUpdate();
    EXPECT_FLOAT_EQ(view->GetSpinner()->GetRotation(), -8);
    // A third of the way there after enough updates.
    for (int i = 0; i < 40; ++i) view->OnViewUpdate();
    // This is the 42nd update in all, which brings the shown value to about 0.38: enough for the
    // second text, which starts at 0.30. The percentage is truncated here just as the label does
    // it, so 37.9 would read 37 and not 38.
    const int percent = static_cast<int>(view->GetShownProgress() * 100);
    EXPECT_EQ(view->GetProgressionLabel()->GetText(), "PLEASE WAIT... " + std::to_string(percent) + " %");
    EXPECT_EQ(view->GetStatusLabel()->GetText(), "SETTING UP YOUR PROFILE...");
    EXPECT_EQ(recorder.reports, 0);
}

TEST_F(FacebookLoginFlowWidgetTest, TheStatusTextStepsEveryThirtyPercent) {
    Build();
    // Each text covers 0.3 and owns its lower edge: 0.2999 still gives the first, 0.30 the second.
    // A negative value stays with the first text. 1.0 falls in the fourth step, but 1.2 would need
    // a fifth text, and past the end of the list the answer is empty.
    const std::pair<float, const char*> cases[] = {
        {-0.5f, "SYNCING..."},
        {0.0f, "SYNCING..."},
        {0.2999f, "SYNCING..."},
        {0.30f, "SETTING UP YOUR PROFILE..."},
        {0.5999f, "SETTING UP YOUR PROFILE..."},
        {0.60f, "ALMOST THERE..."},
        {0.8999f, "ALMOST THERE..."},
        {0.90f, "COMPLETE!"},
        {1.0f, "COMPLETE!"},
        {1.2f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(view->StatusTextAt(c.first), c.second);
    }
    // Fewer than two texts leave the first one (or none) showing.
    view->GetModel<FacebookLoginFlowWidgetModel>()->statusTexts = {"ONLY"};
    EXPECT_EQ(view->StatusTextAt(0.8f), "ONLY");
    view->GetModel<FacebookLoginFlowWidgetModel>()->statusTexts.clear();
    EXPECT_EQ(view->StatusTextAt(0.8f), "");
}

TEST_F(FacebookLoginFlowWidgetTest, CompletionIsReportedOnceJustPastTheEnd) {
    Build();
    // The end is passed only above 0.99f, not at it. The next float up is the smallest value that
    // completes, so this pair pins the comparison from both sides.
    view->ShowMeterObjectUpdates(0.99f);
    EXPECT_EQ(recorder.reports, 0);
    view->ShowMeterObjectUpdates(std::nextafter(0.99f, 1.0f));
    EXPECT_EQ(recorder.reports, 1);
    EXPECT_TRUE(view->GetCompletionReported());
    // The view remembers that it has reported, so further updates past the end add nothing.
    view->ShowMeterObjectUpdates(1.0f);
    EXPECT_EQ(recorder.reports, 1);

    // From nothing under a finished loading: the 136th update passes the end.
    Build();
    // The count still holds the report of the first view, and the loop below would not run at all
    // if it were left.
    recorder.reports = 0;
    Flow()->progression = 1.0f;
    int updates = 0;
    // The cap keeps a view that never completes from hanging the test; the count compared below
    // would then be 1000.
    while (recorder.reports == 0 && updates < 1000) {
        view->OnViewUpdate();
        ++updates;
    }
    // The rest to go is (29/30)^n: about 0.0103 after 135 updates and 0.0099 after 136, so the
    // shown value first exceeds 0.99 on the 136th. A change in the easing moves this number, and
    // with it the frame bounds in the popup's test.
    EXPECT_EQ(updates, 136);
    for (int i = 0; i < 10; ++i) view->OnViewUpdate();
    EXPECT_EQ(recorder.reports, 1);
}

TEST_F(FacebookLoginFlowWidgetTest, ThePictureIsAskedOnceJustPastSixtyPercentOfTheLoginsThere) {
    // The blob id names the Google picture's file, as the path below shows; the Facebook one is
    // named after the Facebook user id.
    kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_42");
    // The Facebook picture is on the device already, so nothing is downloaded.
    TempAppFolders::WriteDocument("Assets/FBPlayerIcons/PI_fb-77" + Suffix(), "not a picture");
    const std::string facebookPath =
        TempAppFolders::DocumentsPath() + "/Assets/FBPlayerIcons/PI_fb-77" + Suffix();
    const std::string googlePath =
        TempAppFolders::DocumentsPath() + "/Assets/GooglePlayerIcons/PI_GP_Lorvane_42" + Suffix();
    // One login situation each. The path is where the picture loader should end up; an empty one
    // says that neither login is there.
    struct Case {
        const char* name;
        const char* facebookUser;
        bool google;
        std::string path;  // empty: no request
    };
    // With both logins the Google picture is the one the loader is left with, so the last case
    // expects the Google path although a Facebook user is present.
    const Case cases[] = {
        {"no login", "", false, ""},
        {"Facebook", "fb-77", false, facebookPath},
        {"Google", "", true, googlePath},
        {"both: Google last", "fb-77", true, googlePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFacebookUser(c.facebookUser);
        SetGoogleSignIn(c.google);
        Build();
        // Compared in double precision: the float below 0.6 asks nothing, 0.6f does.
        view->ShowMeterObjectUpdates(std::nextafter(0.6f, 0.0f));
        EXPECT_FALSE(view->GetPictureRequested());
        view->ShowMeterObjectUpdates(0.6f);
        // Passing the mark without a login must not set the flag, or a login that arrives later
        // would never get its picture.
        EXPECT_EQ(view->GetPictureRequested(), !c.path.empty());
        EXPECT_EQ(view->GetPictureLoader()->GetLocalPath(), c.path);
        if (c.path == facebookPath) {
            EXPECT_NE(
                view->GetPictureLoader()->GetURL().find("/fb-77/picture?type=square&width=200&height=200"),
                std::string::npos);
        }
        // The user changes after the request was made; the local path staying the same shows that
        // the flag, and not the login, decides.
        if (!c.path.empty()) {
            // Asked once: a later login changes nothing.
            SetFacebookUser("fb-other");
            view->ShowMeterObjectUpdates(0.8f);
            EXPECT_EQ(view->GetPictureLoader()->GetLocalPath(), c.path);
        }
    }
    // The test itself writes nothing into this folder, so its existence comes from the Google
    // requests above.
    EXPECT_TRUE(TempAppFolders::DocumentExists("Assets/GooglePlayerIcons"));
    // Without a login the check is made again on later updates.
    SetFacebookUser("");
    SetGoogleSignIn(false);
    Build();
    // Well past the mark with nobody logged in, the request stays open. Once Google answers yes,
    // the very next update makes it, without the progress having to cross 0.6 again.
    view->ShowMeterObjectUpdates(0.7f);
    EXPECT_FALSE(view->GetPictureRequested());
    SetGoogleSignIn(true);
    view->ShowMeterObjectUpdates(0.71f);
    EXPECT_TRUE(view->GetPictureRequested());
}

TEST_F(FacebookLoginFlowWidgetTest, AnIdThatIsNoPlainFileNameGetsNoPicture) {
    struct Case {
        const char* name;
        const char* facebookUser;
        const char* blobId;
        const char* reportTag;
    };
    // The ids become part of a file name after "PI_", so one with a slash in it would point into
    // another folder. Each case names the report expected from the login it uses.
    const Case cases[] = {
        {"Facebook id climbing out", "../../evil", "Lorvane_1", "unsafe Facebook picture name"},
        {"Facebook id with a folder", "a/b", "Lorvane_1", "unsafe Facebook picture name"},
        {"blob id climbing out", "", "x/../../evil", "unsafe Google picture name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports of the round before are dropped, since exactly one is expected in each.
        zbrtest::ClearErrorReports();
        kestova::KSGame::GetUserDataManager()->SetBlobID(c.blobId);
        SetFacebookUser(c.facebookUser);
        // Google is signed in only when the case has no Facebook user, so a single login is tried
        // per round and the report can be put down to it.
        SetGoogleSignIn(std::string(c.facebookUser).empty());
        Build();
        view->ShowMeterObjectUpdates(0.7f);
        // Refused once: later updates neither ask nor report again.
        view->ShowMeterObjectUpdates(0.8f);
        // A refused id counts as requested, unlike having no login. That keeps the second update
        // from reporting the same id again, while the loader is given no path.
        EXPECT_TRUE(view->GetPictureRequested());
        EXPECT_EQ(view->GetPictureLoader()->GetLocalPath(), "");
        size_t reports = 0;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag.find(c.reportTag) != std::string::npos) ++reports;
        EXPECT_EQ(reports, 1u);
    }
    EXPECT_FALSE(TempAppFolders::DocumentExists("evil"));
}

}  // namespace
