#include "lobby/HiddenObject.h"

#include "framework/display/ZBRSpriteFrame.h"

#include <cmath>

namespace kestova {

HiddenObject::HiddenObject() : m_origin{GetX(), GetY()} {}

std::string HiddenObject::GetFrameName() const {
    zobrin::ZBRSpriteFrame* frame = GetCurrentSpriteFrame();
    return frame && frame->getName() ? frame->getName()->getString() : std::string();
}

bool HiddenObject::HitAt(float x, float y) {
    const float dx = x - GetX();
    const float dy = y - GetY();
    if (std::sqrt(dx * dx + dy * dy) > m_distance) return false;
    if (m_delegate) m_delegate->HandleCollision(m_id);
    return true;
}

// The dragged copy sits 30 left of the finger; a begin is tested 30 above it
// and a move 15 below it, as the drag view draws them.
bool HiddenObject::HandleTouchAtX(int x, int y) {
    return HitAt(static_cast<float>(x) - 30, static_cast<float>(y) + 30);
}

bool HiddenObject::HandleTouchMoveAtX(int x, int y) {
    return HitAt(static_cast<float>(x) - 30, static_cast<float>(y) - 15);
}

}  // namespace kestova
