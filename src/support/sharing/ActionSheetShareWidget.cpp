/*
 * Carries the share box from link request to share outcome. Once its layout is ready it registers
 * with the share-sheet manager, whose reply fills the model's link and the box's link id.
 * TriggerLinkShare opens the sheet with that link, or waits for a link notification, after which
 * WaitForLinkGenerationOver resumes the share or reports it cancelled. Sheet results arrive as
 * notifications of their own and end at the delegate. Registration, waiting and result observers
 * start at different times, so the destructor undoes each of them separately.
 */
#include "support/sharing/ActionSheetShareWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "platform/KSGenericUtils.h"
#include "support/sharing/ActionSheetConfigManager.h"

namespace zobrin {

namespace {

using kestova::ActionSheetConfigManager;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// With auto-rotation on, the layout in use at this moment decides, so the answer can change
// between calls; the game's portrait mode counts only with it off.
bool PortraitLayout() {
    EngineUtils* utils = EngineUtils::GetInstance();
    return utils->getAutoRotateMode() ? utils->getIsCurrentAutoRotateLayoutPortrait()
                                      : utils->getGameInPortraitMode();
}

}  // namespace

// ---- Model ------------------------------------------------------------------------------------

ActionSheetShareModel::ActionSheetShareModel(const std::string& id) : configId(id) {
    // An id the sheet lacks gives null here. The widget then asks for no link, and its requester
    // getters fall back to empty text or 0.
    setSheetConfig(ActionSheetConfigManager::GetInstance()->GetActionSheetConfig(id));
}

ActionSheetShareModel::~ActionSheetShareModel() {
    setSheetConfig(nullptr);
}

void ActionSheetShareModel::setSheetConfig(kestova::ActionSheetConfigVO* config) {
    engine::assignRetained(sheetConfig, config);
}

// ---- Widget -----------------------------------------------------------------------------------

ActionSheetShareWidget* ActionSheetShareWidget::CreateWidget(const std::string& configId, engine::Point point,
                                                             ActionSheetShareDelegate* delegate,
                                                             const std::string& firstText,
                                                             const std::string& secondText, bool autoShare) {
    auto* model = new ActionSheetShareModel(configId);
    model->AddLayout(kLayoutName, 1);
    auto* widget = new ActionSheetShareWidget(configId, delegate);
    widget->initWithModel(model);
    widget->SetOrigin(static_cast<int>(point.x), static_cast<int>(point.y));
    EngineUtils* utils = EngineUtils::GetInstance();
    const float scale = utils->getIsHDDisplay() ? 2.0f : 1.0f;
    // The point counts from the bottom in layout units, the anchor from the top in device pixels.
    // With screenHeight 320 on an HD display, point (100, 80) becomes (200, 480).
    widget->m_anchor =
        engine::Point{point.x * scale, (static_cast<float>(utils->screenHeight) - point.y) * scale};
    widget->m_autoShare = autoShare;
    // Set directly rather than through a tap, so the owner that asked for auto-share gets no
    // ShareStatusChanged for it.
    if (autoShare) widget->m_shareEnabled = true;
    widget->m_firstText = firstText;
    widget->m_secondText = secondText;
    return widget;
}

ActionSheetShareWidget::ActionSheetShareWidget(const std::string& configId,
                                               ActionSheetShareDelegate* delegate)
    : KSWidgetView("ActionShareWidget_" + configId), m_delegate(delegate), m_configId(configId) {}

ActionSheetShareWidget::~ActionSheetShareWidget() {
    // Not only on unload: a box released without Destroy must not stay the
    // manager's requester, nor an observer.
    Unregister();
    // Also takes the spinner down when the box dies while its link is still on the way.
    StopWaiting();
    // A box hidden in OnInitcompleted never added these observers; the flag keeps removal matched
    // to what was added.
    if (m_observingResults) {
        Center()->removeObserver(this, kShareSuccessNotification);
        Center()->removeObserver(this, kShareCancelNotification);
    }
}

ActionSheetShareModel* ActionSheetShareWidget::Model() const {
    return GetModel<ActionSheetShareModel>();
}

kestova::ActionSheetConfigVO* ActionSheetShareWidget::Config() const {
    ActionSheetShareModel* model = Model();
    return model ? model->getSheetConfig() : nullptr;
}

ZBRDrawable* ActionSheetShareWidget::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                        bool animated) {
    if (entry.type == "Button" && entry.name == "ShareButton") {
        m_shareButton = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        m_shareButton->SetCallback(this,
                                   engine::callfuncO_selector(&ActionSheetShareWidget::OnShareButtonClick));
        addDisplayChild(m_shareButton);
        AddToInteractiveList(m_shareButton);
    } else if (entry.type == "Share" && entry.name == "Tick") {
        m_tick = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        // The mark follows the flag from the start, so a box already ticked for auto-share when
        // this runs shows it without a tap.
        m_tick->SetVisible(m_shareEnabled);
        addDisplayChild(m_tick);
    }
    // Null in every case: the button and the tick were already added as children above.
    return nullptr;
}

void ActionSheetShareWidget::OnInitcompleted() {
    m_waitingForLink = false;
    if (kestova::KSGenericUtils::GetInstance()->GetApplicationPlatform() ==
            kestova::KSGenericUtils::kPlatformAmazon &&
        PortraitLayout()) {
        // On Amazon in portrait the box requests no link and observes no results; with the tick
        // cleared, TriggerLinkShare returns false.
        HideWidget();
        return;
    }
    // A box without a configuration has nothing to ask a link for.
    if (Config()) ActionSheetConfigManager::GetInstance()->RegisterForLinkGeneration(this);
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetShareWidget::SharePostingCompleted),
                          kShareSuccessNotification, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetShareWidget::SharePostingCancelled),
                          kShareCancelNotification, nullptr);
    m_observingResults = true;
}

// Gives up the link request alone. The result observers stay until destruction, so a sheet that is
// already open can still report to the delegate.
void ActionSheetShareWidget::OnViewUnload() {
    Unregister();
}

void ActionSheetShareWidget::Unregister() {
    // Only its own registration: another box may be waiting for its link.
    ActionSheetConfigManager* manager = ActionSheetConfigManager::GetInstance();
    if (manager->GetLinkRequester() == this) manager->UnregisterForLinkGeneration();
}

void ActionSheetShareWidget::EnableWidget() {
    m_enabled = true;
    if (m_shareButton) m_shareButton->EnableTouch();
}

// Blocks touches but leaves m_shareEnabled alone: a box that was ticked before still shares when
// the owner calls TriggerLinkShare.
void ActionSheetShareWidget::DisableWidget() {
    m_enabled = false;
    if (m_shareButton) m_shareButton->DisableTouch();
}

// Needs the button to exist: before the layout has built it, this returns with m_shareEnabled
// unchanged. The delegate is not told that sharing went off.
void ActionSheetShareWidget::HideWidget() {
    if (!m_shareButton) return;
    m_shareEnabled = false;
    m_shareButton->SetVisible(false);
    if (m_tick) m_tick->SetVisible(false);
}

void ActionSheetShareWidget::OnShareButtonClick(engine::Object*) {
    engine::log("Share Widget Tapped");
    // Flipped before the delegate is called, so an owner that asks IsShareEnabled from its
    // callback sees the new state.
    m_shareEnabled = !m_shareEnabled;
    if (m_tick) m_tick->SetVisible(m_shareEnabled);
    if (m_delegate) m_delegate->ShareStatusChanged(m_shareEnabled);
}

bool ActionSheetShareWidget::HasShareLink() const {
    ActionSheetShareModel* model = Model();
    return model && !model->shareLink.empty();
}

// A request counts as pending only for the registered requester. A box that was replaced by
// another, or unloaded, can therefore share only if its link had already arrived.
bool ActionSheetShareWidget::CanStillShare() const {
    return HasShareLink() || ActionSheetConfigManager::GetInstance()->IsLinkRequestPending(this);
}

bool ActionSheetShareWidget::TriggerLinkShare() {
    if (!m_shareEnabled) return false;
    if (!HasShareLink()) {
        // Without a request in flight no link will come: waiting would leave
        // the spinner up for good.
        if (!CanStillShare()) {
            engine::log("[ActionSheetShareWidget] no link and none coming; nothing shared");
            return false;
        }
        ++m_sharesStarted;
        // A repeated call must not add the observers or raise the spinner again, since StopWaiting
        // undoes them once.
        if (m_waitingForLink) return true;
        m_waitingForLink = true;
        if (kestova::KSGameDelegate* game = kestova::KSGame::GetKSGameDelegate())
            game->ShowLoadSpinner(ActionSheetConfigManager::kSpinnerName);
        // Success and failure share one handler, which tells them apart by whether the model holds
        // a link by then.
        Center()->addObserver(this,
                              engine::callfuncO_selector(&ActionSheetShareWidget::WaitForLinkGenerationOver),
                              ActionSheetConfigManager::SHARE_LINK_GENERATION_SUCCESS, nullptr);
        Center()->addObserver(this,
                              engine::callfuncO_selector(&ActionSheetShareWidget::WaitForLinkGenerationOver),
                              ActionSheetConfigManager::SHARE_LINK_GENERATION_FAILED, nullptr);
        return true;
    }
    ++m_sharesStarted;
    kestova::ActionSheetConfigVO* config = Config();
    // The link is non-empty here, which matters because the manager opens nothing for an empty
    // text. The last argument is false because the box's own observers handle the outcome,
    // including the notice to the server.
    ActionSheetConfigManager::GetInstance()->ShareLink(
        Model()->shareLink, config ? config->shareSubject : std::string(), m_anchor, m_firstText,
        m_secondText, config ? config->shareImage : std::string(), false);
    return true;
}

// Does nothing unless this box is waiting. Without that check, destroying an idle box would hide a
// spinner that another share had put up under the same name.
void ActionSheetShareWidget::StopWaiting() {
    if (!m_waitingForLink) return;
    m_waitingForLink = false;
    Center()->removeObserver(this, ActionSheetConfigManager::SHARE_LINK_GENERATION_SUCCESS);
    Center()->removeObserver(this, ActionSheetConfigManager::SHARE_LINK_GENERATION_FAILED);
    if (kestova::KSGameDelegate* game = kestova::KSGame::GetKSGameDelegate())
        game->HideLoadSpinner(ActionSheetConfigManager::kSpinnerName);
}

void ActionSheetShareWidget::WaitForLinkGenerationOver(engine::Object*) {
    // Comes first so that a further link notification cannot start the same share again.
    StopWaiting();
    // The manager's observer ran first and stored the link, when there was one.
    if (HasShareLink()) {
        // A single waiting share stands at 1, drops to 0 here, and TriggerLinkShare brings it back
        // to 1 as the sheet opens.
        --m_sharesStarted;  // counted once, when it was asked for
        TriggerLinkShare();
        return;
    }
    // The share the owner started will never open: it hears of it as of a
    // cancelled one, or it waits for good with its collect turned off.
    if (m_delegate) m_delegate->ShareCancelled();
}

void ActionSheetShareWidget::SharePostingCompleted(engine::Object* medium) {
    engine::log("Share posting completed!");
    // The channel name comes as an engine string. For null or another type the channel is empty,
    // and the server, analytics and delegate are still told.
    auto* text = dynamic_cast<engine::String*>(medium);
    const std::string channel = text ? text->getString() : std::string();
    ActionSheetConfigManager::GetInstance()->NotifyServerOfSuccessfulSharePosting(m_linkId, channel);
    // Read when the result arrives, not when the sheet opened, so analytics gets the balance of
    // that moment.
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackMultipleChannelSuccess(m_firstText, channel,
                                                                                 b.coins, b.xp, b.energy);
    if (m_delegate) m_delegate->ShareSuccessful();
}

// A cancel reaches the delegate alone. The link stays in the model, so a later TriggerLinkShare
// uses it again without a new request.
void ActionSheetShareWidget::SharePostingCancelled(engine::Object*) {
    engine::log("Share posting cancelled!");
    if (m_delegate) m_delegate->ShareCancelled();
}

// ---- Link requester -----------------------------------------------------------------------------

std::string ActionSheetShareWidget::GetShareLinkPreText() {
    kestova::ActionSheetConfigVO* config = Config();
    return config ? config->shareText : std::string();
}

// Storing the link is what makes HasShareLink true, so it has to happen before
// SetLinkGenerationComplete, whose auto-share would otherwise find no link.
void ActionSheetShareWidget::SetShareLink(std::string link) {
    if (ActionSheetShareModel* model = Model()) model->shareLink = link;
}

void ActionSheetShareWidget::SetLinkGenerationComplete() {
    // A box that is not in auto-share mode but waits in TriggerLinkShare resumes from the link
    // notification, not from here.
    if (!m_autoShare) return;
    TriggerLinkShare();
    Center()->postNotification(kAutoShareTriggered);
}

ZBRString* ActionSheetShareWidget::GetEventID() {
    kestova::ActionSheetConfigVO* config = Config();
    return ZBRString::createWithInt(config ? config->eventID : 0);
}

// The configuration's id serves as the event type. GetActionName instead gives the id the box was
// built with, even when the sheet has no such row.
ZBRString* ActionSheetShareWidget::GetEventType() {
    kestova::ActionSheetConfigVO* config = Config();
    return ZBRString::createWithString(config ? config->id : std::string());
}

ZBRString* ActionSheetShareWidget::GetShareLink() {
    kestova::ActionSheetConfigVO* config = Config();
    return ZBRString::createWithString(config ? config->shareLink : std::string());
}

}  // namespace zobrin
