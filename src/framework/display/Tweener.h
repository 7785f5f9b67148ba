// The global value-tween engine: one list of at most 200 running tweens,
// advanced once per frame by the game layer, counted in frames only. The list
// owns its tweens; targets are not retained, so an object that is the target
// of tweens calls RemoveTweensInAScreen(this) before it is destroyed.
// Main thread only.
//
//     Tweener::AddTween(kTweenEaseOutBack, 0, 1, 30, this,
//                       engine::callfunc_selector(&MyPopup::OnShown),
//                       engine::callfuncO_selector(&MyPopup::OnScale), 0);
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

class Tweener {
public:
    static constexpr int kMaxTweens = 200;
    // A tween played out at once at the limit may start another from its
    // callbacks; chains of such play-outs deeper than this are dropped without
    // callbacks, so a looping chain cannot recurse without end.
    static constexpr int kMaxNestedPlayOuts = 16;

    Tweener() = delete;

    // Nothing to do: the list exists from library load.
    static void Initialize();
    // Starts a tween (see Tween::init). With kMaxTweens running, the new tween
    // is played out at once inside this call instead (start value, end value,
    // completion) and an error report is sent; it never enters the list.
    static void AddTween(const std::string& easeName, float from, float to, int frames,
                         engine::Object* target, engine::SEL_CallFunc completionCallback,
                         engine::SEL_CallFuncO updateCallback, float easeParameter);
    // Steps every tween once, in list order; finished tweens leave the list,
    // then their completion callback runs. Callbacks may add and remove tweens:
    // an added tween takes its first step in the same pass, a removed one is
    // not completed, and every other tween still steps exactly once. A call
    // from inside a callback of the pass does nothing.
    static void UpdateTweens();
    // Remove and release, without any callback.
    static void RemoveAllTweens();
    static void RemoveTweensInAScreen(engine::Object* target);
    static void PauseTweensInAScreen(engine::Object* target);
    static void UnpauseTweensInAScreen(engine::Object* target);
    // The target's tweens jump to their last frame on their next step.
    static void SkipTweensInAScreen(engine::Object* target);
    // Frames per step for the target's tweens (1 is normal speed); a step
    // below 1 is taken as 1.
    static void SpeedUpTweensInAScreen(engine::Object* target, int step);
    static bool IsTweenerActive();
    // The curve name of a type number: 1 "EaseInCubic" to 30
    // "EaseInOutElastic"; 0 and every other number "EaseNone".
    static std::string GetTweenType(int type);
};

}  // namespace zobrin
