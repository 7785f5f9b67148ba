// The e-mail verification popup's widget: it shows the address being
// verified and a countdown, asks the server every few seconds whether the
// address is verified, links the e-mail login once it is, sends the link
// again or hands over to the edit page, and when the countdown runs out logs
// the e-mail login out and unlinks the address. The view owns its model; its
// labels and buttons belong to its display list; the hosting popup is not
// owned. Times are whole seconds of the device clock.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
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

class EmailValidationModel : public zobrin::KSWidgetModel {
public:
    EmailValidationModel();
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    // Seconds left of the countdown: start + length - now.
    int64_t GetRemainingTime() const;
    // Restarts the countdown now with the given length.
    void RestartCountdown(int64_t length);

    bool getImmediateVerification() const { return m_immediateVerification; }
    void setImmediateVerification(bool on) { m_immediateVerification = on; }
    // The countdown's length; -1 until the factory sets it.
    int64_t getTimer() const { return m_countdownLength; }
    void setTimer(int64_t length) { m_countdownLength = length; }
    int64_t getCountdownStart() const { return m_countdownStart; }

private:
    int64_t m_countdownStart;
    int64_t m_countdownLength = -1;
    bool m_immediateVerification = false;
};

class EmailValidationWidgetView : public zobrin::KSWidgetView,
                                  public zobrin::KSWidgetViewParentWrapper,
                                  public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    // The device clock in whole seconds, as the countdown and the checks read it.
    static int64_t Now();

    EmailValidationWidgetView();
    ~EmailValidationWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // The countdown and the checks, once per frame.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ClosingParent() override;
    // False while verification is immediate, until a log-out chain has
    // failed: the chain closes the popup then.
    bool ShouldInitiateCloseAction() override;
    void ParentRevealed() override {}
    void UpdateUIAfterFetchingData(const std::string& tag, bool success, engine::Object* reply) override;

    void ArrangeLayoutObjects();
    void CheckIsEmailVerified();
    void SendLinkAgainBtnClicked(engine::Object* sender = nullptr);
    void EditHereBtnClicked(engine::Object* sender = nullptr);
    // Seconds until the next verification check.
    int64_t GetRemainingTime() const;

    int32_t GetPollInterval() const { return pollInterval; }
    int32_t GetUnverifiedReplies() const { return unverifiedReplies; }
    const std::string& GetExpiredAddress() const { return expiredAddress; }
    zobrin::KSBMFontLabel* GetTimerLabel() const { return timerLabel; }
    zobrin::KSBMFontLabel* GetAddressLabel() const { return addressLabel; }
    zobrin::KSButton* GetFirstResendButton() const { return firstResendButton; }
    zobrin::KSButton* GetSecondResendButton() const { return secondResendButton; }

private:
    void StartLogoutChain();
    // Closes the popup and goes on: to the manage-account popup once the game
    // has loaded, else back into the loading.
    void CloseAndGoOn(bool withParameters);
    void PlayerAction(const char* label);

    zobrin::KSBMFontLabel* titleLabel = nullptr;
    zobrin::KSBMFontLabel* addressLabel = nullptr;
    zobrin::KSButton* firstResendButton = nullptr;
    zobrin::KSButton* secondResendButton = nullptr;
    zobrin::KSButton* editButton = nullptr;
    zobrin::KSBMFontLabel* timerLabel = nullptr;
    int64_t pollStart;
    int32_t pollInterval = 5;
    int32_t unverifiedReplies = 0;
    std::string expiredAddress;
    // A log-out or unlink of the chain got no answer.
    bool chainFailed = false;
};

}  // namespace kestova
