/*
 * Supplies the popup's message, its two buttons and the retry logic behind them. Adding the
 * controller makes the view observe the regained connection, and removing it ends that. Both
 * buttons and the notification run HandleRetry, which either closes the popup through the
 * controller's delegate or shows a spinner that OnViewUpdate later takes down. m_retrying is true
 * while that spinner is up, and m_observing keeps adding and removing the observer in pairs.
 */
#include "net/http/KSNetworkDisconnectPopupWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/KSMessageTextVO.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "net/NetGameServices.h"
#include "net/http/KSNetworkManager.h"

namespace zobrin {

// ---- Model ----

std::string KSNetworkDisconnectPopupWidgetModel::GetNetworkDisconnectText() {
    engine::Dictionary* records = kestova::KSBasicVO::GetVODictionary<KSMessageTextVO>(
        NetGameServices::Get()->GetSheetData(kMessageSheet), "messageKey");
    // A missing table, an empty one, a missing key and a record of another type all give null
    // here, and so the built-in text.
    auto* record = records && records->count() > 0
                       ? dynamic_cast<KSMessageTextVO*>(records->objectForKey(kMessageKey))
                       : nullptr;
    if (!record) return kDefaultText;
    // The sheet holds a backslash followed by the letter n, two characters, which become one line
    // break. The result is written into the record itself; a record already converted has nothing
    // left to replace.
    if (ZBRString::containsString(record->messageBody, "\\n"))
        record->messageBody = ZBRString::replaceString(record->messageBody, "\\n", "\n");
    return record->messageBody;
}

// ---- View ----

void KSNetworkDisconnectPopupWidgetView::TrackConnectionLost(const std::string& action) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The action is "trigger" or "close" from the popup and "retry" from HandleRetry. Balances and
    // XP are read anew, so each event carries the values of its moment.
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "connection_lost", "", action, NumberToString(casino->GetPrimaryCurrency()),
        NumberToString(casino->GetXP()), NumberToString(casino->GetSecondaryCurrency()), 3, "", "");
}

KSNetworkDisconnectPopupWidgetView::KSNetworkDisconnectPopupWidgetView(const std::string& widgetId)
    : KSWidgetView(widgetId) {
    // Loaded at construction so that the fonts are configured before CreateCustomObject makes the
    // label.
    LoadFontConfig(kFontConfig, "");
}

// Covers a view destroyed without OnViewUnload; after a normal unload m_observing is false and
// nothing is left to remove.
KSNetworkDisconnectPopupWidgetView::~KSNetworkDisconnectPopupWidgetView() {
    // The center does not keep its observers alive.
    if (m_observing)
        ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, KSNetworkEvents::NetworkConnectionGain());
}

ZBRDrawable* KSNetworkDisconnectPopupWidgetView::CreateCustomObject(engine::String* frameName,
                                                                    const layoutData& entry, bool animated) {
    // Type and name must both match. The two buttons differ only in their callback, and both
    // callbacks end in HandleRetry.
    if (entry.type == "Button" && (entry.name == "TryAgain" || entry.name == "CloseBtn")) {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(
            this, entry.name == "TryAgain"
                      ? engine::callfuncO_selector(&KSNetworkDisconnectPopupWidgetView::TryAgainBtnAction)
                      : engine::callfuncO_selector(&KSNetworkDisconnectPopupWidgetView::CloseButtonPressed));
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (entry.type == "Label" && entry.name == "ConnectionLostText") {
        auto* model = GetModel<KSNetworkDisconnectPopupWidgetModel>();
        // A view without a model still shows the built-in message.
        std::string text =
            model ? model->GetNetworkDisconnectText() : KSNetworkDisconnectPopupWidgetModel::kDefaultText;
        return LoadAndAddLabelFromConfig<KSBMFontLabel>(text, frameName, entry);
    }
    return nullptr;
}

void KSNetworkDisconnectPopupWidgetView::OnViewLoad() {
    // A second load must not add a second observer, or one notification could run the retry twice.
    if (m_observing) return;
    m_observing = true;
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSNetworkDisconnectPopupWidgetView::OnNetworkConnectionGain),
        KSNetworkEvents::NetworkConnectionGain(), nullptr);
}

void KSNetworkDisconnectPopupWidgetView::OnViewUnload() {
    if (!m_observing) return;
    m_observing = false;
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, KSNetworkEvents::NetworkConnectionGain());
}

void KSNetworkDisconnectPopupWidgetView::OnViewUpdate() {
    if (!m_retrying) return;
    // With a start of 3, three updates count down to 2, 1 and 0, and the fourth hides the spinner
    // and puts the 3 back for the next failed retry.
    if (m_retryCountdown < 1) {
        m_retrying = false;
        m_retryCountdown = kRetryCountdown;
        NetGameServices::Get()->HideLoadSpinner(kSpinnerTag);
        return;
    }
    --m_retryCountdown;
}

void KSNetworkDisconnectPopupWidgetView::TryAgainBtnAction(engine::Object*) {
    HandleRetry();
}

void KSNetworkDisconnectPopupWidgetView::CloseButtonPressed(engine::Object*) {
    HandleRetry();
}

void KSNetworkDisconnectPopupWidgetView::OnNetworkConnectionGain(engine::Object*) {
    // The notification is not taken as proof: HandleRetry asks for the connection state itself, so
    // if it has dropped again the popup stays and shows the spinner.
    HandleRetry();
}

void KSNetworkDisconnectPopupWidgetView::HandleRetry() {
    TrackConnectionLost("retry");
    // Read before HandleNetworkRetry, so the choice below rests on the state at the moment of the
    // retry, whatever that call changes.
    const bool connected = KSNetworkManager::IsConnected();
    NetGameServices* game = NetGameServices::Get();
    game->HandleNetworkRetry();
    if (connected) {
        // The spinner is up only if an earlier retry failed and its countdown has not yet run out.
        if (m_retrying) game->HideLoadSpinner(kSpinnerTag);
        // The popup keeps its flags: a later notification finds it closing.
        m_retrying = false;
        auto* controller = GetController<KSNetworkDisconnectPopupWidgetController>();
        // The view knows the popup only through its controller; once OnControllerRemoved has
        // detached that, nothing is closed from here.
        if (controller && controller->GetDelegate()) controller->GetDelegate()->NotifyPopupClose();
        return;
    }
    m_retrying = true;
    // Uses the same tag as both HideLoadSpinner calls, which is how they name this spinner.
    game->ShowLoadSpinner(kSpinnerTag);
}

// ---- Controller ----

KSNetworkDisconnectPopupWidgetController::KSNetworkDisconnectPopupWidgetController(
    KSNetworkDisconnectPopupWidgetModel* model, KSNetworkDisconnectPopupWidgetView* view,
    const std::string& name, KSNetworkDisconnectPopupWidgetViewDelegate* delegate)
    : KSWidgetController(model, view, name), m_delegate(delegate) {}

void KSNetworkDisconnectPopupWidgetController::OnControllerAdded() {
    if (auto* view = GetView<KSNetworkDisconnectPopupWidgetView>()) view->OnViewLoad();
}

void KSNetworkDisconnectPopupWidgetController::OnControllerRemoved() {
    auto* view = GetView<KSNetworkDisconnectPopupWidgetView>();
    if (!view) return;
    // Stops observing before the controller is detached, so no later notification starts a retry
    // on a view without one.
    view->OnViewUnload();
    // The registry deletes this controller next; the view outlives it.
    view->SetController(nullptr);
}

}  // namespace zobrin
