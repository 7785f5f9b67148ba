// The share toggle that popups place next to their collect button: while it
// is ticked, a collect shares the moment through the phone's share sheet, and
// the share sheet's outcome reaches the owner. So far the toggle keeps its
// ticked and enabled states, counts the shares it is asked to start and
// passes on the share sheet's results; its check box, its link and the share
// sheet itself arrive with sharing. The owner holds it as a child widget
// (CreateWidget hands over one reference); the delegate is not owned.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/ActionSheetShareDelegate.h"

#include <string>

namespace zobrin {

class ActionSheetShareWidget : public KSWidgetView {
public:
    // Posted by the platform bridge when the share sheet reports.
    static constexpr const char* kShareSuccessNotification = "kKSActionSheetShareSuccessNotification";
    static constexpr const char* kShareCancelNotification = "kKSActionSheetShareCancelNotification";

    // A toggle of the share configuration, placed at the point, named
    // "ActionShareWidget_" and the configuration id. In auto-share mode the
    // toggle starts ticked.
    static ActionSheetShareWidget* CreateWidget(const std::string& configId, engine::Point point,
                                                ActionSheetShareDelegate* delegate,
                                                const std::string& firstText, const std::string& secondText,
                                                bool autoShare);
    ~ActionSheetShareWidget() override;

    // False, and nothing shared, while the toggle is not ticked; otherwise the
    // share starts and its outcome reaches the delegate.
    bool TriggerLinkShare();
    // The toggle's button takes touches, or not.
    void EnableWidget() { m_enabled = true; }
    void DisableWidget() { m_enabled = false; }
    // The player taps the box: ticked becomes unticked and the other way round.
    void OnShareButtonClick();
    // The share sheet's outcome, for any share while the toggle lives.
    void SharePostingCompleted(engine::Object* medium);
    void SharePostingCancelled(engine::Object* unused);

    bool IsShareEnabled() const { return m_shareEnabled; }
    bool IsWidgetEnabled() const { return m_enabled; }
    bool IsAutoShare() const { return m_autoShare; }
    int GetSharesStarted() const { return m_sharesStarted; }
    const std::string& GetConfigId() const { return m_configId; }
    const std::string& GetFirstText() const { return m_firstText; }
    const std::string& GetSecondText() const { return m_secondText; }

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

private:
    ActionSheetShareWidget(const std::string& configId, ActionSheetShareDelegate* delegate);

    std::string m_configId;
    ActionSheetShareDelegate* m_delegate;
    std::string m_firstText;
    std::string m_secondText;
    bool m_shareEnabled = false;
    bool m_autoShare = false;
    bool m_enabled = true;
    bool m_observing = false;
    int m_sharesStarted = 0;
};

}  // namespace zobrin
