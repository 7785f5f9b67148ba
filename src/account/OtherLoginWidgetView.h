// The part of the manage-account popup that links the account to Facebook,
// Apple and Google logins, starts their unlinking through the log-out
// confirmation, and opens the account deletion. A link is the platform's
// login first, then the server's "Game.updateSocialLogin"; when the server
// does not answer, the half-done login is undone and the link sent again 5
// seconds later. On the Amazon store (platform 1004) Apple and Google are
// not offered. The view owns its model; the buttons belong to its display
// list, the fields only point at them.
#pragma once

#include "account/KSSocialLoginAdapter.h"
#include "account/LogoutConfirmationWidget.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSButton;
}

namespace kestova {

class OtherLoginWidgetView : public zobrin::KSWidgetView,
                             public zobrin::KSWidgetViewParentWrapper,
                             public LogoutConfirmationDelegate,
                             public KSSocialLoginAdapterDelegate,
                             public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr int32_t kRetryDelaySeconds = 5;

    OtherLoginWidgetView();
    ~OtherLoginWidgetView() override;

    // Arranges the buttons; starts the Facebook link when the adapter asks.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // The link retry.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // After an unlink the confirmation did.
    void LogOut() override;
    // The platform login's outcome.
    void LoggedIn(const std::string& loginType, bool success) override;
    // The server's answer to the link.
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    // Each login shows its link or its unlink button.
    void ArrangeLayoutObjects();
    // The retry delay minus the seconds since it started.
    int64_t GetRemainingTime() const;

    void OnFaceBookLoginBtnClcik(engine::Object* sender = nullptr);
    void OnAppleLoginBtnClicked(engine::Object* sender = nullptr);
    void OnGoogleLoginBtnClicked(engine::Object* sender = nullptr);
    void OnFBUnlinkBtnClicked(engine::Object* sender = nullptr);
    void OnAppleUnlinkBtnClicked(engine::Object* sender = nullptr);
    void OnGoogleUnlinkBtnClicked(engine::Object* sender = nullptr);
    void OnDeleteAccountBtnClicked(engine::Object* sender = nullptr);

    zobrin::KSButton* GetFBUnlinkButton() const { return fbUnlinkButton; }
    zobrin::KSButton* GetAppleUnlinkButton() const { return appleUnlinkButton; }
    zobrin::KSButton* GetGoogleUnlinkButton() const { return googleUnlinkButton; }
    zobrin::KSButton* GetFBLoginButton() const { return fbLoginButton; }
    zobrin::KSButton* GetAppleLoginButton() const { return appleLoginButton; }
    zobrin::KSButton* GetGoogleLoginButton() const { return googleLoginButton; }
    const std::string& GetLinkType() const { return linkType; }
    int32_t GetRetryDelay() const { return retryDelay; }

private:
    static bool IsAmazonStore();
    // Remembers the login and sends it to the server.
    void StartLink(const std::string& type, const std::string& email, const std::string& id);
    void AskUnlink(const char* type, const char* label);
    void ForgetRegistrations();

    zobrin::KSButton* fbUnlinkButton = nullptr;
    zobrin::KSButton* appleUnlinkButton = nullptr;
    zobrin::KSButton* googleUnlinkButton = nullptr;
    zobrin::KSButton* fbLoginButton = nullptr;
    zobrin::KSButton* appleLoginButton = nullptr;
    zobrin::KSButton* googleLoginButton = nullptr;
    std::string linkType;
    std::string linkEmail;
    std::string linkId;
    int32_t retryDelay = -1;
    int64_t retryStartTime = 0;
};

}  // namespace kestova
