/*
 * Turns touches inside an unseen rectangle into member-function calls. Each touch handler tests
 * the point afresh through Takes and returns false before any sound or callback when it fails; no
 * press is remembered, so a touch begun outside can still end inside and be reported.
 */
#include "framework/ui/controls/KSInteractiveRectangle.h"

#include "audio/AudioEngine.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

// The generic sound is copied now, so a later change to it does not reach this rectangle.
KSInteractiveRectangle::KSInteractiveRectangle(ZBRTouchable* owner, Callback callback, Report report)
    : owner(owner),
      callback(callback),
      touchOnly(report == Report::kTouchEndOnly),
      buttonSound(KSButton::genericSound) {}

void KSInteractiveRectangle::SetTouchCallback(ZBRTouchable* target, Callback value) {
    endTarget = target;
    endCallback = value;
}

bool KSInteractiveRectangle::Takes(int x, int y) const {
    return touchEnabled && ContainsPoint(static_cast<float>(x), static_cast<float>(y));
}

bool KSInteractiveRectangle::HandleTouchAtX(int x, int y) {
    if (!Takes(x, y)) return false;
    if (!buttonSound.empty()) engine::AudioEngine::getInstance().playEffect(buttonSound, false);
    if (!touchOnly && owner && callback) (owner->*callback)();
    return true;
}

bool KSInteractiveRectangle::HandleTouchMoveAtX(int x, int y) {
    if (!Takes(x, y)) return false;
    if (!touchOnly && owner && callback) (owner->*callback)();
    return true;
}

bool KSInteractiveRectangle::HandleTouchEndAtX(int x, int y) {
    if (!Takes(x, y)) return false;
    // The owner's callback may give up this rectangle (a view closing itself):
    // keep it alive, and the end target as it was, until both have run.
    retain();
    ZBRTouchable* target = endTarget;
    Callback end = endCallback;
    // The report mode is not checked here: the end calls the owner in both modes.
    if (owner && callback) (owner->*callback)();
    if (target && end) (target->*end)();
    release();
    return true;
}

}  // namespace zobrin
