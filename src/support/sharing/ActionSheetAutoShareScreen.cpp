/*
 * Runs a popup around one share box. The constructor creates the box, LoadContent hides it on the
 * display list, subscribes to five notifications and raises the loader, and UnloadContent takes
 * the subscriptions and the loader away again. Results arrive by two routes: the box's delegate
 * calls just record that the share has ended, while the notifications lead to HideLoader or
 * Finish. LoadContent joins the two by checking, once it has subscribed, what happened before it
 * ran.
 */
#include "support/sharing/ActionSheetAutoShareScreen.h"

#include "engine/DrawPrimitives.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "platform/KSGenericUtils.h"
#include "support/sharing/ActionSheetShareWidget.h"

namespace kestova {

namespace {

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

ActionSheetAutoShareScreen::ActionSheetAutoShareScreen(const std::string& configId,
                                                       const std::string& firstText,
                                                       const std::string& secondText, float alpha)
    : KSPopupScreen(false, true), m_alpha(alpha) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    m_rectSize =
        engine::Point{static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
    // The cast comes before the division, so a half is kept: width 960 and offset 40 give 1040 / 2
    // = 520, while a sum of 1041 gives 520.5.
    const float centre = static_cast<float>(utils->screenWidth + 2 * utils->getscreenWidthOffset()) / 2;
    // The box gets this screen as its delegate before the popup is loaded, so m_shareEnded can
    // already be set when LoadContent starts.
    m_widget = zobrin::ActionSheetShareWidget::CreateWidget(configId, engine::Point{centre, 0}, this,
                                                            firstText, secondText, true);
}

ActionSheetAutoShareScreen::~ActionSheetAutoShareScreen() {
    HideLoader();
    // Never loaded: the box is still ours alone.
    if (m_widget && !m_widgetAdded) m_widget->Destroy();
}

void ActionSheetAutoShareScreen::LoadContent() {
    KSPopupScreen::LoadContent();
    addDisplayChild(m_widget);
    // From here the destructor must leave the box alone; the flag is what tells it so.
    m_widgetAdded = true;
    m_widget->SetVisibility(false);
    // Observers go in before the state checks at the end, so a result is caught either by a
    // notification or by those checks.
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetAutoShareScreen::AutoShareStarted),
                          zobrin::ActionSheetShareWidget::kAutoShareTriggered, nullptr);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&ActionSheetAutoShareScreen::SharePostingCompleted),
                          zobrin::ActionSheetShareWidget::kShareSuccessNotification, nullptr);
    Center()->addObserver(this,
                          engine::callfuncO_selector(&ActionSheetAutoShareScreen::SharePostingCompleted),
                          zobrin::ActionSheetShareWidget::kShareCancelNotification, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetAutoShareScreen::LinkGenerationOver),
                          ActionSheetConfigManager::SHARE_LINK_GENERATION_SUCCESS, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&ActionSheetAutoShareScreen::LinkGenerationOver),
                          ActionSheetConfigManager::SHARE_LINK_GENERATION_FAILED, nullptr);
    m_observing = true;
    // The loader goes up only now: shown while the popup waited in the queue,
    // it would block touches to the popup in front, which the player could
    // then never close.
    KSGenericUtils::GetInstance()->ShowCustomLoader(kLoaderName);
    m_loaderShown = true;
    // What happened while the popup waited in the queue.
    if (m_shareEnded || !m_widget->CanStillShare()) {
        Finish();
    } else if (m_widget->HasShareLink()) {
        HideLoader();  // the share sheet is already open
    }
}

void ActionSheetAutoShareScreen::UnloadContent() {
    KSPopupScreen::UnloadContent();
    // An unload without a load, or a second one, finds the flag down and removes nothing.
    if (m_observing) {
        Center()->removeObserver(this, zobrin::ActionSheetShareWidget::kAutoShareTriggered);
        Center()->removeObserver(this, zobrin::ActionSheetShareWidget::kShareSuccessNotification);
        Center()->removeObserver(this, zobrin::ActionSheetShareWidget::kShareCancelNotification);
        Center()->removeObserver(this, ActionSheetConfigManager::SHARE_LINK_GENERATION_SUCCESS);
        Center()->removeObserver(this, ActionSheetConfigManager::SHARE_LINK_GENERATION_FAILED);
        m_observing = false;
    }
    HideLoader();
}

void ActionSheetAutoShareScreen::Draw() {
    KSPopupScreen::Draw();
    engine::drawSolidRect(m_rectOrigin, m_rectSize, engine::Color4F{0, 0, 0, m_alpha});
}

// Several paths end here; lowering the flag before the call gives one hide for each show.
void ActionSheetAutoShareScreen::HideLoader() {
    if (!m_loaderShown) return;
    m_loaderShown = false;
    KSGenericUtils::GetInstance()->HideCustomLoader();
}

void ActionSheetAutoShareScreen::Finish() {
    HideLoader();
    // Set before ClosePopUp, the flag turns a repeated or nested call into a plain return.
    if (m_finished) return;
    m_finished = true;
    ClosePopUp();
}

void ActionSheetAutoShareScreen::AutoShareStarted(engine::Object*) {
    HideLoader();
}

// Serves success and cancel alike: either result ends the popup.
void ActionSheetAutoShareScreen::SharePostingCompleted(engine::Object*) {
    Finish();
}

// Observes both link outcomes, so the decision rests on the box's state and not on which
// notification came. With a link in place the popup stays open for the share result.
void ActionSheetAutoShareScreen::LinkGenerationOver(engine::Object*) {
    // The manager's observer ran first: a box still without a link, and with
    // no request of its own in flight, will never share.
    if (!m_widget->CanStillShare()) {
        engine::log("[ActionSheetAutoShareScreen] no link for the share; closing");
        Finish();
    }
}

void ActionSheetAutoShareScreen::ShareStatusChanged(bool enabled) {
    engine::log("shareStatus : %s", enabled ? "true" : "false");
}

// Records without closing, because it may run before LoadContent; LoadContent reads the flag and
// finishes then.
void ActionSheetAutoShareScreen::ShareCancelled() {
    m_shareEnded = true;
    engine::log("Share Cancelled!");
}

void ActionSheetAutoShareScreen::ShareSuccessful() {
    m_shareEnded = true;
    engine::log("Share Successful!");
}

}  // namespace kestova
