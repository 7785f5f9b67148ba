// The e-mail part of the manage-account popup: the address of the e-mail
// login, whether it still waits for verification, a button to send the link
// again and the log-out button, which asks for a confirmation first. While a
// sent link is out it asks the server every 5 seconds (19 times at most)
// whether the address is verified and then links the e-mail login to the
// account. The view owns its model; its buttons and label belong to its
// display list; the registry owns the controller.
#pragma once

#include "account/LogoutConfirmationWidget.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <cstdint>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
}  // namespace zobrin

namespace kestova {

class LogOutWidgetView : public zobrin::KSWidgetView,
                         public zobrin::KSWidgetViewParentWrapper,
                         public KSUserDataManager::KSUserDataUIRefreshDelegate,
                         public LogoutConfirmationDelegate {
public:
    // Addresses longer than this many bytes are cut and end in "...".
    static constexpr size_t kShownEmailBytes = 26;
    static constexpr int32_t kCheckDelaySeconds = 5;
    // Negative answers after which the checks stop.
    static constexpr int32_t kMaxNegativeChecks = 18;

    LogOutWidgetView();
    ~LogOutWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // The verification check.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;
    // After the confirmed e-mail log-out.
    void LogOut() override;

    // Shows the e-mail login's state; the e-mail widget calls it too.
    void ArrangeLayoutObjects();
    // The check delay minus the seconds since it started.
    int64_t GetRemainingTime() const;

    void OnLogOutBtnClicked(engine::Object* sender = nullptr);
    void OnSendLinkAgainButtonClicked(engine::Object* sender = nullptr);

    int32_t GetCheckDelay() const { return checkDelay; }
    int32_t GetCheckCount() const { return checkCount; }
    zobrin::KSButton* GetLogOutButton() const { return logOutButton; }
    zobrin::KSButton* GetSendLinkAgainButton() const { return sendLinkAgainButton; }
    zobrin::KSBMFontLabel* GetLoggedEmailLabel() const { return loggedEmailLabel; }

private:
    void ArmCheck();
    void ForgetRegistrations();

    zobrin::KSButton* logOutButton = nullptr;
    zobrin::KSButton* sendLinkAgainButton = nullptr;
    zobrin::KSBMFontLabel* loggedEmailLabel = nullptr;
    int64_t checkStartTime = 0;
    int32_t checkDelay = -1;
    int32_t checkCount = 0;
};

// Lets the e-mail widget find the log-out widget; does nothing itself.
class LogoutWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
