// The screen stack: owns the game screens that are drawn and touched. One
// instance, created and kept by EngineUtils. So far it keeps only the
// touch-in-progress flag that display containers read to defer destruction
// while a touch is being dispatched; the stack itself comes with the display code.
#pragma once

#include "engine/Object.h"

namespace zobrin {

class ZBRScreenManager : public engine::Object {
public:
    ZBRScreenManager() = default;

    // True from the start of a touch-down dispatch until the end of the next
    // touch-up dispatch.
    bool getTouchInProgress() const { return m_touchInProgress; }
    void setTouchInProgress(bool inProgress) { m_touchInProgress = inProgress; }

private:
    bool m_touchInProgress = false;
};

}  // namespace zobrin
