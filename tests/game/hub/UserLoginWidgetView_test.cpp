// The login choice of the loading screen: its two buttons and the half-size
// profile picture centred on the laid-out object, the taps passed to the
// login delegate (the Facebook one also marking the hub's Facebook-sync
// session), and the "S1" intro played only when its file loads.
#include "game/hub/UserLoginWidgetView.h"

#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/hub/KSGame.h"
#include "game/hub/UserLoginWidgetModel.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/LoadingScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::UserLoginWidgetModel;
using kestova::UserLoginWidgetView;

// Keeps the delegate calls in one ordered list, so a test that compares the whole list also
// notices a call that came twice or out of turn.
class LoginRecorder : public kestova::UserLoginViewDelegate {
public:
    void NotifyUserAcceptedLogin() override { calls.push_back("accepted"); }
    void NotifyUserRejectedLogin() override { calls.push_back("rejected"); }
    std::vector<std::string> calls;
};

// Owns the root widget and the recorder. Views keep a plain pointer to the recorder, which is a
// member and so outlives TearDown, where the root and its views go.
class UserLoginWidgetTest : public zbrtest::LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        Install();
        root = new zobrin::KSWidgetHolder("Root");
        // The picture is already downloaded: nothing is fetched.
        ProfilePictureDownloaded();
    }
    void TearDown() override {
        // The root goes first, while the state set up by the base fixture still stands.
        root->Destroy();
        LoadingScreenTest::TearDown();
    }
    // Initialised with a "LoginScreen" model and added to the root, which owns it.
    UserLoginWidgetView* Shown(const std::string& url = "https://cdn.example/pic.png") {
        auto* view = new UserLoginWidgetView("LoginWidget", &recorder);
        auto* model = new UserLoginWidgetModel();
        // The picture address and the layout are both in the model before the view is initialised
        // from it.
        model->SetProfilePicUrl(url);
        model->AddLayout("LoginScreen", 1);
        view->initWithModel(model);
        root->AddWidget(view);
        return view;
    }
    // Picks the buttons out of the view's children by their dynamic type and keeps the child
    // order. The tests rely on that order: index 0 is the Facebook button, index 1 the guest one.
    static std::vector<zobrin::KSButton*> Buttons(UserLoginWidgetView* view) {
        std::vector<zobrin::KSButton*> buttons;
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (auto* button = dynamic_cast<zobrin::KSButton*>(child)) buttons.push_back(button);
        return buttons;
    }

    zobrin::KSWidgetHolder* root = nullptr;
    LoginRecorder recorder;
};

TEST_F(UserLoginWidgetTest, TheLayoutGivesTwoTouchableButtonsAndAHalfSizePictureCentredOnItsObject) {
    UserLoginWidgetView* view = Shown();
    EXPECT_EQ(view->GetWidgetId(), "LoginWidget");
    EXPECT_EQ(view->GetLoginDelegate(), &recorder);
    std::vector<zobrin::KSButton*> buttons = Buttons(view);
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getName(), "LoginWithFaceBookBtn");
    EXPECT_EQ(buttons[1]->getName(), "PlayAsGuestBtn");
    EXPECT_EQ(view->GetZBRInteractionHandler()->GetInteractionList().size(), 2u);
    EXPECT_EQ(view->GetLayoutObjectCount(), 0);

    // "UsersImage" is 200 × 100 at (50, 40): a 100 × 50 picture with its origin at (0, 15).
    zobrin::RemoteImageWidget* image = view->GetProfileImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidgetId(), "ImageWidget");
    EXPECT_EQ(view->GetWidget("ImageWidget"), image);
    EXPECT_EQ(image->GetImageName(), "profilePic");
    // The layout position is the object's centre, and the picture's origin is its corner: 50 - 100
    // / 2 = 0 across and 40 - 50 / 2 = 15 down. Using the full 200 × 100 size would give (-50,
    // -10).
    EXPECT_EQ(image->GetOrigin().x, 0);
    EXPECT_EQ(image->GetOrigin().y, 15);
    ASSERT_NE(image->GetImageObject(), nullptr);
    // The image object is placed inside its own widget, so its centre is half the picture's size,
    // (50, 25), and not the (50, 40) it has in the login view.
    EXPECT_FLOAT_EQ(image->GetImageObject()->GetCenterX(), 50);
    EXPECT_FLOAT_EQ(image->GetImageObject()->GetCenterY(), 25);
}

TEST_F(UserLoginWidgetTest, TheTapsReachTheDelegateAndTheFacebookOneMarksTheSyncSession) {
    UserLoginWidgetView* view = Shown();
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    std::vector<zobrin::KSButton*> buttons = Buttons(view);
    ASSERT_EQ(buttons.size(), 2u);

    // The guest button is tapped first because the sync session must still be unmarked afterwards.
    // With the Facebook tap first, the flag would already be true and the check below could tell
    // nothing.
    buttons[1]->ProcessButton();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rejected"}));
    EXPECT_FALSE(hub->getFbSyncingSession());

    buttons[0]->ProcessButton();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"rejected", "accepted"}));
    EXPECT_TRUE(hub->getFbSyncingSession());
    // The Facebook tap also leaves the names of the machine and the popup in the hub, next to the
    // session flag.
    EXPECT_EQ(hub->getFbSyncMachineName(), "loading");
    EXPECT_EQ(hub->getFbSyncPopupName(), "login_screen");
}

TEST_F(UserLoginWidgetTest, TheIntroPlaysWhenItsFileLoadsAndGoesOnUnload) {
    UserLoginWidgetView* view = Shown();
    kestova::KSAnimationSequenceV2* intro = view->GetIntroAnimation();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->getAnimationName(), "S1");
    // Unloading is called by hand while the view is still a child of the root, so the same view is
    // destroyed later in TearDown with its intro already gone.
    view->OnViewUnload();
    EXPECT_EQ(view->GetIntroAnimation(), nullptr);
}

TEST_F(UserLoginWidgetTest, WithoutItsAnimationFileTheWidgetStaysStill) {
    // A package with the layouts but no animation file.
    folders.SetPackagedAssets(
        {{"LoginScreen_layout_iPhone4.json", UIFixture("LoginScreen_layout_iPhone4.json")},
         {"LoginScreen_layout_iPhone5.json", UIFixture("LoginScreen_layout_iPhone5.json")}});
    // The package is replaced before the view is built, because the view already has its intro
    // object when Shown returns.
    UserLoginWidgetView* view = Shown();
    ASSERT_NE(view->GetIntroAnimation(), nullptr);
    // A failed load leaves a sequence object with an empty name, not a null pointer. A null check
    // therefore can't tell whether an intro plays; the name can.
    EXPECT_EQ(view->GetIntroAnimation()->getAnimationName(), "");
    EXPECT_EQ(Buttons(view).size(), 2u) << "the rest of the widget is built as usual";
    view->OnViewUnload();
    EXPECT_EQ(view->GetIntroAnimation(), nullptr);
}

TEST_F(UserLoginWidgetTest, ALayoutWithoutUsersImageShowsNoPicture) {
    // This view never gets a model. The layout hook is called directly with an entry named
    // "Background", so the null result and the empty child list come from that one call.
    auto* view = new UserLoginWidgetView("LoginWidget", &recorder);
    zobrin::layoutData other;
    other.type = "Image";
    other.name = "Background";
    EXPECT_EQ(view->CreateCustomObject(engine::String::create("x"), other, false), nullptr);
    EXPECT_EQ(view->GetProfileImage(), nullptr);
    EXPECT_EQ(view->getNumberOfChildren(), 0);
    // From here the root owns the view and TearDown destroys it. Being added must not create a
    // picture either.
    root->AddWidget(view);
    EXPECT_EQ(view->GetProfileImage(), nullptr);
}

}  // namespace
