/*
 * Routes twelve framework notifications to the product delegate, the popup manager and the
 * webgames manager. AddAllObservers pairs two tables by index, so a posted name reaches the
 * handler at the same position. Handlers that need the delegate look it up as they run and do
 * nothing if there is none. A closed generic reward is the one case that spans time: its handler
 * starts a tween, whose end callback asks the delegate for the reward check. The destructor ends
 * both the observations and the tweens, since both were given this object's address.
 */
#include "product/LVBGameDelegateObservers.h"

#include "analytics/KSGameTrackerEvents.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "product/LVBGameDelegate.h"
#include "sales/PurchaseCancelledPopup.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

namespace {

constexpr int kGenericRewardCloseDelayFrames = 200;

// Null when the hub has no delegate of this type to give, so each caller tests the result before
// using it.
LVBGameDelegate* Delegate() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

// Position matters here: entry i is delivered to handlers[i] in AddAllObservers. A name inserted,
// removed or moved in one table needs the same change in the other, and kObservationCount sizes
// both.
const char* const LVBGameDelegateObservers::kNotifications[kObservationCount] = {
    "KSQUEST_SET_COMPLETED",
    "KSQUEST_OBJECTIVE_COMPLETED",
    "KSQUEST_COMPLETED",
    kestova::KSGameTrackerEvents::HavePromotionReward,
    kestova::KSGameTrackerEvents::PromotionRewardExpired,
    kestova::KSGameTrackerEvents::PromotionRewardClaimed,
    "KSNativeInTransitionCompleted",
    "KSNativeOutTransitionCompleted",
    "KSInAppEvents::PurchaseCancelled",
    "HIDE_FENNIC_VIEW_NOTIFICATION",
    "SHOW_FENNIC_VIEW_NOTIFICATION",
    "GenericRewardWidget::ClosePopup",
};

LVBGameDelegateObservers::~LVBGameDelegateObservers() {
    RemoveAllObserversInInstance();
    // A reward-close tween may still be counting down; left running, it would call
    // GenericRewardCloseDelayEnded on a destroyed object.
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

void LVBGameDelegateObservers::AddAllObservers() {
    using Handler = void (LVBGameDelegateObservers::*)(engine::Object*);
    // A row missing here would still compile and leave a null member pointer at the end,
    // registered for the last name.
    static const Handler handlers[kObservationCount] = {
        &LVBGameDelegateObservers::QuestSetCompleted,
        &LVBGameDelegateObservers::ObjectiveCompleted,
        &LVBGameDelegateObservers::QuestCompleted,
        &LVBGameDelegateObservers::PromoReward,
        &LVBGameDelegateObservers::PromoRewardExpired,
        &LVBGameDelegateObservers::PromoRewardClaimed,
        &LVBGameDelegateObservers::CloudAnimationCompleted,
        &LVBGameDelegateObservers::RevealAnimationCompleted,
        &LVBGameDelegateObservers::ShowPurchaseCancelledPopup,
        &LVBGameDelegateObservers::HideFennicViewsViaNotification,
        &LVBGameDelegateObservers::ShowFennicViewsViaNotification,
        &LVBGameDelegateObservers::OnGenericRewardClose,
    };
    for (int i = 0; i < kObservationCount; ++i)
        Center()->addObserver(this, static_cast<engine::SEL_CallFuncO>(handlers[i]), kNotifications[i],
                              nullptr);
}

void LVBGameDelegateObservers::RemoveAllObserversInInstance() {
    // Walks the same table that AddAllObservers registers from, so a new name is covered here
    // without a further change.
    for (const char* name : kNotifications) Center()->removeObserver(this, name);
}

void LVBGameDelegateObservers::QuestSetCompleted(engine::Object*) {}

void LVBGameDelegateObservers::ObjectiveCompleted(engine::Object*) {}

void LVBGameDelegateObservers::QuestCompleted(engine::Object* quest) {
    if (LVBGameDelegate* delegate = Delegate()) delegate->QuestCompleted(quest);
}

// The cast yields null when the notification carries no object or something other than a
// Dictionary, and that null is passed on to the delegate. The two promotion handlers below do the
// same.
void LVBGameDelegateObservers::PromoReward(engine::Object* data) {
    if (LVBGameDelegate* delegate = Delegate())
        delegate->PromoReward(dynamic_cast<engine::Dictionary*>(data));
}

void LVBGameDelegateObservers::PromoRewardExpired(engine::Object* data) {
    if (LVBGameDelegate* delegate = Delegate())
        delegate->PromoRewardExpired(dynamic_cast<engine::Dictionary*>(data));
}

void LVBGameDelegateObservers::PromoRewardClaimed(engine::Object* data) {
    if (LVBGameDelegate* delegate = Delegate())
        delegate->PromoRewardClaimed(dynamic_cast<engine::Dictionary*>(data));
}

void LVBGameDelegateObservers::CloudAnimationCompleted(engine::Object*) {
    if (LVBGameDelegate* delegate = Delegate()) delegate->CloudAnimationCompleted();
}

void LVBGameDelegateObservers::RevealAnimationCompleted(engine::Object*) {
    if (LVBGameDelegate* delegate = Delegate()) delegate->RevealAnimationCompleted();
}

void LVBGameDelegateObservers::ShowPurchaseCancelledPopup(engine::Object*) {
    zobrin::KSPopupManager::GetInstance()->AddPopup(new kestova::PurchaseCancelledPopup(), true);
}

void LVBGameDelegateObservers::HideFennicViewsViaNotification(engine::Object*) {
    fennics::FennicManager::HideGame(true);
}

void LVBGameDelegateObservers::ShowFennicViewsViaNotification(engine::Object*) {
    fennics::FennicManager::ShowGame(true);
}

void LVBGameDelegateObservers::OnGenericRewardClose(engine::Object*) {
    // The tween serves purely as a timer: it runs from 0 to 1 over 200 frames, and what counts is
    // the callback.
    zobrin::Tweener::AddTween(
        zobrin::kTweenEaseNone, 0, 1, kGenericRewardCloseDelayFrames, this,
        engine::callfunc_selector(&LVBGameDelegateObservers::GenericRewardCloseDelayEnded), nullptr, 0);
}

// Looks the delegate up now rather than when the reward closed, as it may have been replaced
// during the delay.
void LVBGameDelegateObservers::GenericRewardCloseDelayEnded() {
    if (LVBGameDelegate* delegate = Delegate()) delegate->CheckForLBReward();
}

}  // namespace lvb
