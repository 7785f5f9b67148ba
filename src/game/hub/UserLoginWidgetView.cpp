/*
 * Turns layout entries into the login choice: two buttons and a picture, which the view adds to
 * itself instead of returning them. Each tap goes to the login delegate when there is one, and a
 * Facebook tap also labels the sync session on the hub. The intro sequence is created on load and
 * given up on unload or destruction, whichever comes first.
 */
#include "game/hub/UserLoginWidgetView.h"

#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/hub/UserLoginWidgetModel.h"
#include "net/assets/RemoteImageWidget.h"

#include <cstdio>

namespace kestova {

using zobrin::CreateObjectFromLayout;
using zobrin::KSButton;

UserLoginWidgetView::UserLoginWidgetView(const std::string& name, UserLoginViewDelegate* delegate)
    : KSWidgetView(name), loginDelegate(delegate) {}

UserLoginWidgetView::~UserLoginWidgetView() {
    engine::safeRelease(introAnimation);
}

// Releasing first means that loading twice without an unload still leaves the view with one
// sequence. When the file does not load, the new sequence is kept but gets no callback and plays
// nothing.
void UserLoginWidgetView::OnViewLoad() {
    engine::safeRelease(introAnimation);
    introAnimation = new KSAnimationSequenceV2(this);
    if (!introAnimation->PreLoadAnimations(kAnimationFile)) return;
    introAnimation->SetAnimationEndCallback(this,
                                            engine::callfuncO_selector(&UserLoginWidgetView::AnimComplete));
    introAnimation->PlayAnimationAndInit(kIntroAnimation, 0);
}

void UserLoginWidgetView::OnViewUnload() {
    engine::safeRelease(introAnimation);
}

// Returns null for every entry, because whatever is built here has already been added to the view.
// Entries are matched by type and name together, so others are passed over.
zobrin::ZBRDrawable* UserLoginWidgetView::CreateCustomObject(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    if (entry.type == "Button" && (entry.name == "LoginWithFaceBookBtn" || entry.name == "PlayAsGuestBtn")) {
        KSButton* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, entry.name == "PlayAsGuestBtn"
                                      ? engine::callfuncO_selector(&UserLoginWidgetView::GuestButtonClicked)
                                      : engine::callfuncO_selector(&UserLoginWidgetView::OnFBButtonClicked));
        addDisplayChild(button);
        AddToInteractiveList(button);
    } else if (entry.type == "Image" && entry.name == "UsersImage") {
        // A missing model, or one of another type, gives an empty URL.
        auto* loginModel = dynamic_cast<UserLoginWidgetModel*>(model);
        profileImage = new zobrin::RemoteImageWidget(kImageWidgetName, false);
        // Half the laid-out size, centred on the laid-out object.
        profileImage->Initialize(kImageName, loginModel ? loginModel->GetProfilePicUrl() : std::string(),
                                 entry.w / 2, entry.h / 2);
        // The picture is half as wide as the entry, so a quarter of the entry is half the picture.
        // With x 200 and w 100 it is 50 wide and starts at 175, which centres it on 200.
        profileImage->SetOrigin(static_cast<int>(entry.x - entry.w / 4),
                                static_cast<int>(entry.y - entry.h / 4));
        AddWidget(profileImage);
    }
    return nullptr;
}

void UserLoginWidgetView::OnFBButtonClicked(engine::Object*) {
    printf("FB Button Clicked\n");
    if (loginDelegate) loginDelegate->NotifyUserAcceptedLogin();
    // The analytics of the Facebook sync that follows name where it started.
    KSGame* hub = KSGame::GetInstance();
    // Set even without a delegate, and only after the delegate's call has returned.
    hub->setFbSyncingSession(true);
    hub->setFbSyncMachineName("loading");
    hub->setFbSyncPopupName("login_screen");
}

void UserLoginWidgetView::GuestButtonClicked(engine::Object*) {
    printf("guest button clicked\n");
    if (loginDelegate) loginDelegate->NotifyUserRejectedLogin();
}

}  // namespace kestova
