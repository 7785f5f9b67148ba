/*
 * Glides objects towards a point by a fraction of the remaining distance on each pass. AddTween
 * puts a move on the running list, UpdateTweens steps the moves and takes off those that have
 * arrived, and the remaining functions search or edit the same list. Callbacks run in the middle
 * of a pass and may change that list, so the pass walks its own retained copy.
 */
#include "framework/display/ZBRTweener.h"

#include "engine/Array.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"

#include <cstdio>
#include <vector>

namespace zobrin {

namespace {

// Both lists live for the process.
engine::Array* Running() {
    static engine::Array* running = new engine::Array();
    return running;
}

engine::Array* Ended() {
    static engine::Array* ended = new engine::Array();
    return ended;
}

// Compares addresses only and does not touch the object. AddTween refuses a second move for an
// object, so the first match is the only one.
ZBRTween* TweenOf(const ZBRBasicObject* object) {
    for (engine::Object* item : *Running()) {
        auto* tween = static_cast<ZBRTween*>(item);
        if (tween->object == object) return tween;
    }
    return nullptr;
}

}  // namespace

// Reads the object's centre at once, so the object must not be null. The current position is
// copied from startX and startY, which works because they are declared before it.
ZBRTween::ZBRTween(ZBRBasicObject* object, float x, float y, int stepDivisor, engine::Object* target,
                   engine::SEL_CallFuncO completionCallback, engine::SEL_CallFuncO updateCallback)
    : object(object),
      startX(object->GetCenterX()),
      startY(object->GetCenterY()),
      targetX(x),
      targetY(y),
      currentX(startX),
      currentY(startY),
      stepDivisor(stepDivisor < 1 ? 1 : stepDivisor),
      completionCallback(completionCallback),
      updateCallback(updateCallback),
      target(target) {}

// From 0 to 100 with a divisor of 4 the steps reach 25, then 43.75, and so on. The remainder
// shrinks by a quarter each time and would not reach zero, so the move ends within 0.1 of the
// target, here on step 25, and is set exactly onto it.
bool ZBRTween::Run() {
    if (paused) return false;
    float divisor = static_cast<float>(stepDivisor);
    currentX += (targetX - currentX) / divisor;
    currentY += (targetY - currentY) / divisor;
    bool ended = ZBRUtils::DistanceBetween(currentX, currentY, targetX, targetY) <= 0.1f;
    if (ended) {
        currentX = targetX;
        currentY = targetY;
    }
    // The position comes from the move's own fields, so a centre set from outside meanwhile is
    // overwritten. It is set before the callback, which thus sees the new place; the last step
    // skips the update callback.
    object->SetCenter(currentX, currentY);
    if (!ended && target && updateCallback) (target->*updateCallback)(object);
    return ended;
}

void ZBRTween::FinishAndCleanUp() {
    if (target && completionCallback) (target->*completionCallback)(object);
}

void ZBRTweener::AddTween(ZBRBasicObject* object, float x, float y, int stepDivisor, engine::Object* target,
                          engine::SEL_CallFuncO completionCallback, engine::SEL_CallFuncO updateCallback) {
    if (!object) return;
    if (TweenOf(object)) {
        fputs("\nError adding tween...already tweening object\n", stderr);
        return;
    }
    auto* tween = new ZBRTween(object, x, y, stepDivisor, target, completionCallback, updateCallback);
    Running()->addObject(tween);
    // The list holds its own reference, so the one from new is given up.
    tween->release();
}

void ZBRTweener::UpdateTweens() {
    engine::Array* running = Running();
    engine::Array* ended = Ended();
    ended->removeAllObjects();
    if (running->empty()) return;
    // The moves of this pass, held so that a callback removing one cannot free
    // it under the walk; the buffer is reused from frame to frame.
    static std::vector<ZBRTween*> pass;
    pass.clear();
    for (engine::Object* item : *running) {
        item->retain();
        pass.push_back(static_cast<ZBRTween*>(item));
    }
    for (ZBRTween* tween : pass) {
        // An earlier callback in this pass may have removed this move and destroyed its object;
        // running it then would use a dead object.
        if (!running->containsObject(tween)) continue;
        if (tween->Run()) {
            // The move is still listed during its completion callback, so adding another for the
            // same object there is refused unless this one is removed first.
            tween->FinishAndCleanUp();
            ended->addObject(tween);
        }
    }
    for (engine::Object* item : *ended) running->removeObject(item);
    ended->removeAllObjects();
    for (ZBRTween* tween : pass) tween->release();
    pass.clear();
}

bool ZBRTweener::IsTweenActiveForObject(const ZBRBasicObject* object) {
    return TweenOf(object) != nullptr;
}

bool ZBRTweener::RemoveTweenOfObject(const ZBRBasicObject* object) {
    ZBRTween* tween = TweenOf(object);
    if (!tween) return false;
    Running()->removeObject(tween);
    return true;
}

void ZBRTweener::RemoveAllTweens() {
    Running()->removeAllObjects();
}

// Paused moves stay on the list and count as active.
bool ZBRTweener::IsTweenerActive() {
    return !Running()->empty();
}

// Moves are matched by callback target, so a null target selects those added without one.
void ZBRTweener::PauseTweensInAScreen(const engine::Object* target) {
    for (engine::Object* item : *Running()) {
        auto* tween = static_cast<ZBRTween*>(item);
        if (tween->target == target) tween->paused = true;
    }
}

void ZBRTweener::UnpauseTweensInAScreen(const engine::Object* target) {
    for (engine::Object* item : *Running()) {
        auto* tween = static_cast<ZBRTween*>(item);
        if (tween->target == target) tween->paused = false;
    }
}

namespace {

// No tween of one test moves an object in the next.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "ZBRTweener", &ZBRTweener::RemoveAllTweens);

}  // namespace

}  // namespace zobrin
