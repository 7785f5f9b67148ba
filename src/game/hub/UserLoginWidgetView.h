// The login choice on the loading screen's login panel: log in with Facebook
// or play as a guest, with an optional profile picture and the "S1" intro
// animation. Taps go to the login delegate (the loading screen, not owned).
// The buttons and the picture belong to the view's display list; the view
// holds one reference to its animation sequence while loaded.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {
class RemoteImageWidget;
}  // namespace zobrin

namespace kestova {

class KSAnimationSequenceV2;

class UserLoginViewDelegate {
public:
    virtual ~UserLoginViewDelegate() = default;
    // The player chose the Facebook login.
    virtual void NotifyUserAcceptedLogin() = 0;
    // The player chose to play as a guest.
    virtual void NotifyUserRejectedLogin() = 0;
};

class UserLoginWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kAnimationFile = "UserLoginAnimConfigV2.json";
    static constexpr const char* kIntroAnimation = "S1";
    static constexpr const char* kImageWidgetName = "ImageWidget";
    static constexpr const char* kImageName = "profilePic";

    UserLoginWidgetView(const std::string& name, UserLoginViewDelegate* delegate);
    ~UserLoginWidgetView() override;

    void OnInitcompleted() override {}
    // Plays the intro when its animation file loads; stays still otherwise.
    void OnViewLoad() override;
    // Gives up the animation sequence.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The two buttons and the profile picture; never an object for the layouter.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Button callbacks.
    void OnFBButtonClicked(engine::Object* sender);
    void GuestButtonClicked(engine::Object* sender);
    // End of an animation: nothing to do.
    void AnimComplete(engine::Object* animationName) { (void)animationName; }

    UserLoginViewDelegate* GetLoginDelegate() const { return loginDelegate; }
    zobrin::RemoteImageWidget* GetProfileImage() const { return profileImage; }
    KSAnimationSequenceV2* GetIntroAnimation() const { return introAnimation; }

private:
    UserLoginViewDelegate* loginDelegate;
    zobrin::RemoteImageWidget* profileImage = nullptr;
    KSAnimationSequenceV2* introAnimation = nullptr;
};

}  // namespace kestova
