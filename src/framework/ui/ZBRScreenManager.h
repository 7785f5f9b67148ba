// The screen stack: owns the game screens that are drawn and touched. One
// instance, created and kept by EngineUtils. So far it keeps the touch
// entry points with the touch-in-progress flag, and the queue of display
// containers whose destroy pools are cleared once a touch-up has been
// dispatched; the stack itself comes with the screens. The queue does not own
// the containers: a container takes itself off when it is destroyed.
#pragma once

#include "engine/Object.h"

#include <vector>

namespace zobrin {

class DisplayContainer;

class ZBRScreenManager : public engine::Object {
public:
    ZBRScreenManager() = default;

    // True from the start of a touch-down dispatch until the end of the next
    // touch-up dispatch.
    bool getTouchInProgress() const { return m_touchInProgress; }
    void setTouchInProgress(bool inProgress) { m_touchInProgress = inProgress; }

    // Touches at integer pixel coordinates. A touch-down starts the
    // touch-in-progress window; a touch-up ends it and then clears the destroy
    // pool of every queued container, in queue order, and empties the queue.
    void HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);

    // Queues a container whose pool is cleared after the next touch-up; no
    // test for duplicates.
    void HandleDestroyPool(DisplayContainer* container);
    // Takes every occurrence of the container off the queue.
    void RemoveDestroyPool(DisplayContainer* container);

private:
    bool m_touchInProgress = false;
    std::vector<DisplayContainer*> m_destroyPools;
    // The queue being cleared; a container destroyed meanwhile is blanked here.
    std::vector<DisplayContainer*> m_clearing;
};

}  // namespace zobrin
