/*
 * Fills an action's fields from the dictionary keys of the same names; the frame count is not
 * among them and keeps its value.
 */
#include "framework/display/ActionVO.h"

#include "framework/display/Tweener.h"

namespace kestova {

void ActionVO::SetVOVariables() {
    SetVOVariable(&x, "x");
    SetVOVariable(&y, "y");
    SetVOVariable(&s, "s");
    SetVOVariable(&r, "r");
    SetVOVariable(&g, "g");
    SetVOVariable(&b, "b");
    SetVOVariable(&a, "a");
    SetVOVariable(&rt, "rt");
    SetVOVariable(&f, "f");
    SetVOVariable(&v, "v");
    SetVOVariable(&an, "an");
    SetVOVariable(&aniLoop, "aniLoop");
    SetVOVariable(&aniSpeed, "aniSpeed");
    SetVOVariable(&t, "t");
    SetVOVariable(&fl, "fl");
    // Comes last because the lookup needs the t read above.
    easeName = zobrin::Tweener::GetTweenType(t);
}

}  // namespace kestova
