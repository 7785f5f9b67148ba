// The small popup "LogoutConfirmationPopup" that asks the player to confirm
// the unlinking of one login ("facebook", "apple", "google" or "email"). The
// stay answer closes it; the log-out answer signs out of that social login at
// once, or logs the e-mail login out on the server and waits for the answer,
// then tells the widget that asked. The model keeps the login type and that
// widget (not owned, may be none); the view owns its model.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace kestova {

// Told once a confirmed unlink has been done.
class LogoutConfirmationDelegate {
public:
    virtual void LogOut() = 0;

protected:
    ~LogoutConfirmationDelegate() = default;
};

class LogoutConfirmationModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // "facebook", "apple", "google" or "email"; empty after construction.
    std::string loginType;
    LogoutConfirmationDelegate* delegate = nullptr;
};

class LogoutConfirmationWidget : public zobrin::KSWidgetView,
                                 public zobrin::KSWidgetViewParentWrapper,
                                 public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    LogoutConfirmationWidget() : KSWidgetView("LogoutConfirmationWidget") {}
    ~LogoutConfirmationWidget() override;

    // Hides the web games' views.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    // The "Message" label and the "StayBtn" and "LogOutBtn" buttons.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The e-mail log-out's answer.
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    void OnStayBtnClicked(engine::Object* sender = nullptr);
    void OnLogoutBtnClicked(engine::Object* sender = nullptr);

private:
    LogoutConfirmationModel* Model() const { return GetModel<LogoutConfirmationModel>(); }
    // Tells the widget that asked, closes and shows the web games again.
    void Finish();
};

}  // namespace kestova
