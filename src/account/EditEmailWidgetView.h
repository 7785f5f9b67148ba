// A stand-alone view that asks for a new e-mail address, checks it by the
// e-mail rule (spaces allowed), hands it to its delegate and closes its
// popup. It sends nothing to the server itself; a host that implements
// EditEmailDelegate1 uses it. The delegate is not owned; the view owns its
// model; the field and button belong to its display list.
#pragma once

#include "account/KSEmailConnectWidget.h"
#include "framework/ui/text/ZBRTextFieldTTF.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"

#include <string>

namespace kestova {

class EditEmailDelegate1 {
public:
    virtual void OnNewEmailEntered(const std::string& email) = 0;

protected:
    ~EditEmailDelegate1() = default;
};

// The field's font, size, text colour and placeholder colour.
class EditEmailWidgetMdel : public KSEmailFieldStyleModel {
public:
    using KSEmailFieldStyleModel::KSEmailFieldStyleModel;
};

class EditEmailWidgetView : public zobrin::KSWidgetView,
                            public zobrin::KSWidgetViewParentWrapper,
                            public zobrin::ZBRTextFieldDelegate {
public:
    explicit EditEmailWidgetView(EditEmailDelegate1* delegate)
        : KSWidgetView("EditEmailWidget"), editEmailDelegate(delegate) {}
    ~EditEmailWidgetView() override;

    // Hides "EmailInvalidText".
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    bool onTextFieldAttachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(zobrin::ZBRTextFieldTTF* field) override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    void OnNextBtnClicked(engine::Object* sender = nullptr);
    static bool CheckForValidEmailid(const std::string& address);
    void UpdatePopAnim(engine::Object* value);
    void PopUpAnimCompleted() {}

    zobrin::ZBRTextFieldTTF* GetEmailTextField() const { return emailTextField; }
    zobrin::ZBRTextFieldTTF* GetActiveTextField() const { return activeTextField; }

private:
    EditEmailDelegate1* editEmailDelegate;
    zobrin::ZBRTextFieldTTF* emailTextField = nullptr;
    zobrin::ZBRTextFieldTTF* activeTextField = nullptr;
};

}  // namespace kestova
