/*
 * Carries the dragged copy from touch to touch and tells the owner when the finger lifts. The
 * object gets its touches through the view's interactive list, moves and shows or hides itself,
 * and on a lift calls the view, which passes the call to the drag delegate. That delegate may
 * answer by dropping the object while its touch handler is still running, so removal detaches it
 * at once but leaves the freeing to autorelease.
 */
#include "bingo/bonusgame/DragAndDropView.h"

#include <cmath>

namespace lvb {

namespace {

// The copy is drawn left of and below the finger so that it stays visible;
// the picture's hidden objects test a move at the same offset.
constexpr int kFingerOffsetX = 30;
constexpr int kFingerOffsetY = 15;
constexpr float kFinalDistance = 40;

}  // namespace

// Hidden at first although touches are enabled from the start, so the first move brings the copy
// into view without a call to EnableTouch.
DragAndDropObject::DragAndDropObject(const std::string&) {
    SetVisible(false);
}

// A finger at (200, 100) puts the copy at (170, 85).
void DragAndDropObject::FollowFinger(int x, int y) {
    SetPosition(static_cast<float>(x - kFingerOffsetX), static_cast<float>(y - kFingerOffsetY));
}

bool DragAndDropObject::HandleTouchAtX(int x, int y) {
    if (!m_enableTouch) return false;
    FollowFinger(x, y);
    SetVisible(false);
    return false;
}

bool DragAndDropObject::HandleTouchMoveAtX(int x, int y) {
    if (!m_enableTouch) return false;
    FollowFinger(x, y);
    SetVisible(true);
    return false;
}

bool DragAndDropObject::HandleTouchEndAtX(int x, int y) {
    if (!m_enableTouch) return false;
    FollowFinger(x, y);
    SetVisible(false);
    // Comes last, because the owner may drop this object from inside the call.
    if (m_delegate) m_delegate->DADTouchEnd();
    return false;
}

void DragAndDropObject::EnableTouch() {
    m_enableTouch = true;
    SetVisible(true);
}

void DragAndDropObject::DisableTouch() {
    m_enableTouch = false;
    SetVisible(false);
}

void DragAndDropObject::UpdateDragObjectPosition(float dx, float dy) {
    if (m_dragTarget) SetDragObjectPosition(m_dragTarget->GetX() + dx, m_dragTarget->GetY() + dy);
}

void DragAndDropObject::MoveToFinal() {
    SetDragObjectPosition(m_finalPoint.first, m_finalPoint.second);
    m_setAtFinal = true;
}

bool DragAndDropObject::IsFinalRect() {
    if (!m_dragTarget) return false;
    const float dx = m_finalPoint.first - m_dragTarget->GetCenterX();
    const float dy = m_finalPoint.second - m_dragTarget->GetCenterY();
    if (std::sqrt(dx * dx + dy * dy) > kFinalDistance) return false;
    m_setAtFinal = true;
    return true;
}

DragAndDropView::DragAndDropView(const std::string& widgetId) : KSWidgetPanel(widgetId) {}

// Null just drops the current object and leaves the view empty.
void DragAndDropView::SetCurrentDODObject(DragAndDropObject* object) {
    if (m_current) RemoveDragObject();
    m_current = object;
    if (!object) return;
    object->SetDelegate(this);
    addDisplayChild(object);
    AddToInteractiveList(object);
}

void DragAndDropView::RemoveDragObject() {
    if (!m_current) return;
    DragAndDropObject* dropped = m_current;
    // Cleared before the removals, so the view already counts as empty should anything ask during
    // them.
    m_current = nullptr;
    RemoveFromInteractiveList(dropped);
    removeDisplayChild(dropped);
    // The drop usually comes from the object's own touch end: it goes with
    // the frame, after the touch has been dispatched.
    dropped->SetDelegate(nullptr);
    dropped->autorelease();
}

void DragAndDropView::ClearView() {
    if (m_current) RemoveDragObject();
}

void DragAndDropView::DADTouchEnd() {
    if (m_dragDelegate) m_dragDelegate->TouchEnd();
}

// Goes through the touch flag, not visibility alone: a copy that was merely made invisible would
// be shown again by the next move.
void DragAndDropView::SetDODObjectVisibility(bool visible) {
    if (!m_current) return;
    if (visible)
        m_current->EnableTouch();
    else
        m_current->DisableTouch();
}

void DragAndDropView::SetDOPosition(std::pair<float, float> position) {
    if (m_current) m_current->SetDragObjectPosition(position.first, position.second);
}

void DragAndDropView::UpdateDOPosition(std::pair<float, float> delta) {
    if (m_current) m_current->UpdateDragObjectPosition(delta.first, delta.second);
}

void DragAndDropView::OnViewUnload() {
    ClearView();
}

}  // namespace lvb
