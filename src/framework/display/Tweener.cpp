#include "framework/display/Tweener.h"

#include "engine/Log.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRArray.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/Tween.h"
#include "framework/display/TweenObject.h"

namespace zobrin {

static_assert(Tweener::kMaxTweens <= ZBRArray::kCapacity, "the tween list must hold every running tween");

namespace {

// Plain pointers in insertion order; each entry is the list's one reference
// to its tween. Never destroyed.
ZBRArray& Tweens() {
    static ZBRArray* tweens = new ZBRArray();
    return *tweens;
}

Tween* TweenAt(int index) {
    return static_cast<Tween*>(Tweens().ObjectAtIndex(index));
}

// The pass of UpdateTweens: the index of the last tween it has dealt with.
// Removals at or before it move it back, so that removals from callbacks
// neither skip a tween nor step one twice.
bool g_inPass = false;
int g_passIndex = -1;

// Tweens being played out at the limit (outside the list), innermost last, so
// that removing their target stops their remaining callbacks.
Tween* g_playingOut[Tweener::kMaxNestedPlayOuts];
int g_playOutDepth = 0;

void RemoveAt(int index) {
    Tweens().RemoveObjectAtIndex(index);
    if (g_inPass && index <= g_passIndex) --g_passIndex;
}

const char* const kTypeNames[] = {
    kTweenEaseNone,        kTweenEaseInCubic,    kTweenEaseOutCubic,     kTweenEaseInOutCubic,
    kTweenEaseInQuad,      kTweenEaseOutQuad,    kTweenEaseInOutQuad,    kTweenEaseInQuint,
    kTweenEaseOutQuint,    kTweenEaseInOutQuint, kTweenEaseInBounce,     kTweenEaseOutBounce,
    kTweenEaseInOutBounce, kTweenEaseInBack,     kTweenEaseOutBack,      kTweenEaseInOutBack,
    kTweenEaseInExpo,      kTweenEaseOutExpo,    kTweenEaseInOutExpo,    kTweenEaseInSine,
    kTweenEaseOutSine,     kTweenEaseInOutSine,  kTweenEaseInCirc,       kTweenEaseOutCirc,
    kTweenEaseInOutCirc,   kTweenEaseInQuart,    kTweenEaseOutQuart,     kTweenEaseInOutQuart,
    kTweenEaseInElastic,   kTweenEaseOutElastic, kTweenEaseInOutElastic,
};
constexpr int kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

}  // namespace

void Tweener::Initialize() {}

void Tweener::AddTween(const std::string& easeName, float from, float to, int frames, engine::Object* target,
                       engine::SEL_CallFunc completionCallback, engine::SEL_CallFuncO updateCallback,
                       float easeParameter) {
    auto* tween = new Tween();
    tween->init(easeName, from, to, frames, target, completionCallback, updateCallback, easeParameter);
    if (Tweens().Count() < kMaxTweens) {
        Tweens().AddObject(tween);
        return;
    }

    if (g_playOutDepth < kMaxNestedPlayOuts) {
        g_playingOut[g_playOutDepth++] = tween;
        tween->StartAndCompleteTween();
        --g_playOutDepth;
    } else {
        engine::log("[Tweener] tween started from a chain of %d played-out tweens dropped without callbacks",
                    kMaxNestedPlayOuts);
    }
    tween->release();
    zobrin::ErrorReporter::ReportFramework("Handled Error",
                                           "Tween Count exceeds limit. Additional tween dropped");
}

void Tweener::UpdateTweens() {
    if (g_inPass) {
        engine::log("[Tweener] UpdateTweens called from a tween callback; ignored");
        return;
    }
    g_inPass = true;
    // The length is read again before every step: callbacks add and remove.
    for (g_passIndex = 0; g_passIndex < Tweens().Count(); ++g_passIndex) {
        Tween* tween = TweenAt(g_passIndex);
        // After an update callback the tween may be gone: do not touch it.
        if (!tween->Run()) continue;
        // Out of the list before its completion runs, released after.
        RemoveAt(g_passIndex);
        tween->finishAndCleanUp();
        tween->release();
    }
    g_inPass = false;
    g_passIndex = -1;
}

void Tweener::RemoveAllTweens() {
    while (Tweens().Count() > 0) {
        Tween* tween = TweenAt(0);
        RemoveAt(0);
        tween->release();
    }
    for (int i = 0; i < g_playOutDepth; ++i) g_playingOut[i]->ClearTarget();
}

void Tweener::RemoveTweensInAScreen(engine::Object* target) {
    for (int i = 0; i < Tweens().Count(); ++i) {
        Tween* tween = TweenAt(i);
        if (tween->getTarget() != target) continue;
        RemoveAt(i);
        --i;
        tween->release();
    }
    for (int i = 0; i < g_playOutDepth; ++i) {
        if (g_playingOut[i]->getTarget() == target) g_playingOut[i]->ClearTarget();
    }
}

void Tweener::PauseTweensInAScreen(engine::Object* target) {
    for (int i = 0; i < Tweens().Count(); ++i) {
        if (TweenAt(i)->getTarget() == target) TweenAt(i)->setPaused(true);
    }
}

void Tweener::UnpauseTweensInAScreen(engine::Object* target) {
    for (int i = 0; i < Tweens().Count(); ++i) {
        if (TweenAt(i)->getTarget() == target) TweenAt(i)->setPaused(false);
    }
}

void Tweener::SkipTweensInAScreen(engine::Object* target) {
    for (int i = 0; i < Tweens().Count(); ++i) {
        if (TweenAt(i)->getTarget() == target) TweenAt(i)->SkipTween();
    }
}

void Tweener::SpeedUpTweensInAScreen(engine::Object* target, int step) {
    for (int i = 0; i < Tweens().Count(); ++i) {
        if (TweenAt(i)->getTarget() == target) TweenAt(i)->ChageProgressionUpdate(step);
    }
}

bool Tweener::IsTweenerActive() {
    return Tweens().Count() > 0;
}

std::string Tweener::GetTweenType(int type) {
    if (type < 0 || type >= kTypeCount) return kTweenEaseNone;
    return kTypeNames[type];
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "Tweener", &Tweener::RemoveAllTweens);

}  // namespace

}  // namespace zobrin
