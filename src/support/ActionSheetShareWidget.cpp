/*
 * Builds the share toggle, flips its tick and relays share results to its delegate.
 * OnInitcompleted subscribes to the success and cancel notifications, and the destructor ends both
 * subscriptions. A tap on the button decides whether the next TriggerLinkShare counts a share.
 */
#include "support/ActionSheetShareWidget.h"

#include "engine/Log.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/widgets/KSWidgetModel.h"

namespace zobrin {

ActionSheetShareWidget* ActionSheetShareWidget::CreateWidget(const std::string& configId, engine::Point point,
                                                             ActionSheetShareDelegate* delegate,
                                                             const std::string& firstText,
                                                             const std::string& secondText, bool autoShare) {
    auto* widget = new ActionSheetShareWidget(configId, delegate);
    widget->initWithModel(new KSGenericWidgetModel<std::string>(configId));
    // The casts cut fractions toward zero, so 12.7 becomes 12.
    widget->SetOrigin(static_cast<int>(point.x), static_cast<int>(point.y));
    widget->m_autoShare = autoShare;
    // Set directly rather than through OnShareButtonClick, so the delegate gets no
    // ShareStatusChanged for this first tick.
    if (autoShare) widget->m_shareEnabled = true;
    widget->m_firstText = firstText;
    widget->m_secondText = secondText;
    return widget;
}

ActionSheetShareWidget::ActionSheetShareWidget(const std::string& configId,
                                               ActionSheetShareDelegate* delegate)
    : KSWidgetView("ActionShareWidget_" + configId), m_configId(configId), m_delegate(delegate) {}

ActionSheetShareWidget::~ActionSheetShareWidget() {
    // A widget destroyed before OnInitcompleted ran has no subscriptions to remove.
    if (!m_observing) return;
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, kShareSuccessNotification);
    center->removeObserver(this, kShareCancelNotification);
}

void ActionSheetShareWidget::OnInitcompleted() {
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, engine::callfuncO_selector(&ActionSheetShareWidget::SharePostingCompleted),
                        kShareSuccessNotification, nullptr);
    center->addObserver(this, engine::callfuncO_selector(&ActionSheetShareWidget::SharePostingCancelled),
                        kShareCancelNotification, nullptr);
    // Tells the destructor that both observers must be removed, so that no notification reaches a
    // destroyed widget.
    m_observing = true;
}

bool ActionSheetShareWidget::TriggerLinkShare() {
    if (!m_shareEnabled) return false;
    // The tick stays as it is, so calling again counts another share.
    ++m_sharesStarted;
    return true;
}

void ActionSheetShareWidget::OnShareButtonClick() {
    engine::log("Share Widget Tapped");
    m_shareEnabled = !m_shareEnabled;
    // The delegate receives the state after the flip: a tap on an unticked box reports true.
    if (m_delegate) m_delegate->ShareStatusChanged(m_shareEnabled);
}

void ActionSheetShareWidget::SharePostingCompleted(engine::Object*) {
    engine::log("Share posting completed!");
    // Leaves the tick and the share count alone; the result is only passed on, and dropped when
    // there is no delegate.
    if (m_delegate) m_delegate->ShareSuccessful();
}

void ActionSheetShareWidget::SharePostingCancelled(engine::Object*) {
    engine::log("Share posting cancelled!");
    if (m_delegate) m_delegate->ShareCancelled();
}

}  // namespace zobrin
