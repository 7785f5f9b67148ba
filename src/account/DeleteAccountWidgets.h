// The three steps of deleting an account, each the widget of its own popup:
// the info page (contact support, read more, go on), the delete page (two
// boxes to tick before the server is asked to delete) and the confirmation
// (relaunch as a new player or leave, both wiping the local account). Each
// view owns its model (a KSGenericWidgetModel<bool>); buttons and labels
// belong to its display list; the hosting popup is not owned.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "game/user/KSUserDataManager.h"

#include <string>

namespace zobrin {
class KSButton;
class KSRadioButton;
}  // namespace zobrin

namespace kestova {

class GenericDeleteInfoWidget : public zobrin::KSWidgetView, public zobrin::KSWidgetViewParentWrapper {
public:
    GenericDeleteInfoWidget() : KSWidgetView("GenericDeleteInfoWidget") {}
    ~GenericDeleteInfoWidget() override = default;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    // Reports the page's close, whichever button closed it.
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    void ClosingParent() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void OnDeleteAccountButtonClicked(engine::Object* sender = nullptr);
    void OnContactUsButtonClicked(engine::Object* sender = nullptr);
    void OnReadMoreButtonClicked(engine::Object* sender = nullptr);
};

class DeleteMyAccountWidget : public zobrin::KSWidgetView,
                              public zobrin::KSWidgetViewParentWrapper,
                              public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    // Whether the page offers the unsubscribe link.
    explicit DeleteMyAccountWidget(bool showUnsubscribe)
        : KSWidgetView("DeleteMyAccountWidget"), showUnsubscribe(showUnsubscribe) {}
    ~DeleteMyAccountWidget() override;

    // The delete button starts disabled; the unsubscribe button shows only when offered.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    void ClosingParent() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The deletion's answer: only a confirmed one moves on to the last step.
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override;

    void SelectRadio(engine::Object* sender = nullptr);
    // Asks the server to delete the account, once both boxes are ticked.
    void OnDeleteButtonClicked(engine::Object* sender = nullptr);
    void OnUnsubscribeBtnClicked(engine::Object* sender = nullptr);

    bool GetFlag() const { return showUnsubscribe; }
    bool BothBoxesTicked() const { return firstBoxTicked && secondBoxTicked; }

private:
    bool showUnsubscribe;
    bool firstBoxTicked = false;
    bool secondBoxTicked = false;
    zobrin::KSButton* deleteButton = nullptr;
    zobrin::KSButton* unsubscribeButton = nullptr;
    zobrin::KSRadioButton* firstBox = nullptr;
    zobrin::KSRadioButton* secondBox = nullptr;
};

// Its popup has no working close or back button: only its two buttons leave it.
class DeleteConfirmationWidget : public zobrin::KSWidgetView, public zobrin::KSWidgetViewParentWrapper {
public:
    DeleteConfirmationWidget() : KSWidgetView("DeleteConfirmationInfoWidget") {}
    ~DeleteConfirmationWidget() override = default;

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The exit button: wipes the local account and ends the app.
    void ClosingParent() override;

    // Wipes the local account and loads the game again from the start.
    void OnRelaunchAppBtnClicked(engine::Object* sender = nullptr);
    void OnExitAppBtnClicked(engine::Object* sender = nullptr);
};

}  // namespace kestova
