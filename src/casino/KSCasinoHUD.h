// The base of the casino HUD. The casino manager holds the installed HUD; the
// game layer calls PostDraw after the screens every frame.
#pragma once

#include "engine/Object.h"

namespace kestova {

class KSCasinoHUD : public engine::Object {
public:
    // Drawing after the screens; nothing in the base.
    virtual void PostDraw() {}
};

}  // namespace kestova
