// The layer of the bonus game that shows the copy of a collectible while the
// player drags it over the picture: at most one drag object at a time, which
// follows the finger at a fixed offset, hides while the finger rests or lifts
// and reports the lift to the view, which tells its owner. Placement is
// decided by the picture's hidden objects, not here. The view owns its
// current drag object and frees each one it drops; the drag delegate is not
// owned. Main thread only.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/widgets/KSWidgetPanel.h"

#include <string>
#include <utility>

namespace lvb {

class DADObjectDelegate {
public:
    virtual void DADTouchEnd() = 0;

protected:
    ~DADObjectDelegate() = default;
};

class DragAndDropDelegate {
public:
    virtual void TouchEnd() = 0;

protected:
    ~DragAndDropDelegate() = default;
};

// The dragged copy. Touches never consume: they go on down the touch list.
class DragAndDropObject : public zobrin::ZBRBasicObject, public zobrin::ZBRTouchable {
public:
    // The name is not used.
    explicit DragAndDropObject(const std::string& name);

    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // Sets the flag and shows the object; DisableTouch clears it and hides it.
    void EnableTouch() override;
    void DisableTouch() override;
    bool getEnableTouch() const { return m_enableTouch; }
    void setEnableTouch(bool enable) { m_enableTouch = enable; }

    void SetDelegate(DADObjectDelegate* delegate) { m_delegate = delegate; }
    void SetIsDraggable(bool draggable) { m_draggable = draggable; }
    bool GetIsDraggable() const { return m_draggable; }
    bool GetIsSetAtFinal() const { return m_setAtFinal; }
    // Kept as the object's operations; the drag follows the touches instead.
    void SetDragObjectPosition(float, float) {}
    void UpdateDragObjectPosition(float dx, float dy);
    void MoveToFinal();
    // True (and set at final) when the drag target's centre is within 40 of the final point.
    bool IsFinalRect();

private:
    // Where the copy is drawn for a finger at (x, y).
    void FollowFinger(int x, int y);

    DADObjectDelegate* m_delegate = nullptr;
    std::pair<float, float> m_finalPoint{0, 0};
    zobrin::ZBRBasicObject* m_dragTarget = nullptr;  // never set
    bool m_draggable = true;
    bool m_setAtFinal = false;
    bool m_enableTouch = true;
};

class DragAndDropView : public zobrin::KSWidgetPanel, public DADObjectDelegate {
public:
    explicit DragAndDropView(const std::string& widgetId);

    // Replaces the current object (the old one is dropped and freed) and puts
    // the new one on the display and touch lists; the view takes the caller's reference.
    void SetCurrentDODObject(DragAndDropObject* object);
    DragAndDropObject* GetCurrentDODObject() const { return m_current; }
    // Takes the current object off both lists and frees it once the frame's
    // touch has been dispatched.
    void RemoveDragObject();
    void ClearView();
    void SetDADDelegate(DragAndDropDelegate* delegate) { m_dragDelegate = delegate; }
    void DADTouchEnd() override;
    void SetDODObjectVisibility(bool visible);
    bool IsDODObjectAvailable() const { return m_current != nullptr; }
    void SetDOPosition(std::pair<float, float> position);
    void UpdateDOPosition(std::pair<float, float> delta);
    void MoveDOToInit() {}

    void OnViewUnload() override;

private:
    DragAndDropObject* m_current = nullptr;
    DragAndDropDelegate* m_dragDelegate = nullptr;
};

}  // namespace lvb
