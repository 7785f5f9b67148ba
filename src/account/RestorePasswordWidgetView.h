// The password reset: the player types the address of an e-mail account and
// the game server sends it a reset message ("Web.forgotPassword"). The send
// button waits until the field has had the keyboard; a bad address (by the
// e-mail rule, or refused by the server with status 400) shows
// "EmailInvalidText", any other answer "SentEmailText". Closing the popup
// returns to the manage-account popup. The view owns its model; the field
// and button belong to its display list.
#pragma once

#include "account/KSEmailConnectWidget.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace kestova {

// The field's font, size, text colour and placeholder colour.
class RestorePasswordWidgetModel : public KSEmailFieldStyleModel {
public:
    using KSEmailFieldStyleModel::KSEmailFieldStyleModel;
};

class RestorePasswordWidgetView : public zobrin::KSWidgetView,
                                  public zobrin::KSWidgetViewParentWrapper,
                                  public zobrin::ZBRTextFieldDelegate,
                                  public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    static constexpr int kEmailCharLimit = 29;

    RestorePasswordWidgetView() : KSWidgetView("RestorePasswordWidget") {}
    ~RestorePasswordWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // The cursor's blink; the send button comes alive with the keyboard.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    bool onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;
    // The player closed the popup: back to the manage-account popup.
    void ClosingParent() override;

    void OnSendBtnClicked(engine::Object* sender = nullptr);
    static bool CheckForValidEmailid(const std::string& address);
    void UpdatePopAnim(engine::Object* value);
    void PopUpAnimCompleted() {}

    zobrin::ZBRTextFieldTTF* GetEmailTextField() const { return emailTextField; }
    zobrin::ZBRTextFieldTTF* GetActiveTextField() const { return activeTextField; }

private:
    void Track(const std::string& step);
    void SetSendEnabled(bool enabled);

    zobrin::ZBRTextFieldTTF* emailTextField = nullptr;
    zobrin::ZBRTextFieldTTF* activeTextField = nullptr;
};

}  // namespace kestova
