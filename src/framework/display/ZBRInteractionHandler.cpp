#include "framework/display/ZBRInteractionHandler.h"

#include "framework/display/ZBRTouchable.h"

#include <algorithm>

namespace zobrin {

namespace {

// Most touch lists of a list's rows hold one or two buttons.
const size_t kFirstRoom = 4;

}  // namespace

void ZBRInteractionHandler::AddToInteractiveList(ZBRTouchable* touchable) {
    // Every row of a list makes its touch lists anew on each change of the
    // list: room for a few at once instead of growing one, two, four.
    if (m_touchables.capacity() == 0) m_touchables.reserve(kFirstRoom);
    m_touchables.push_back(touchable);
}

void ZBRInteractionHandler::RemoveInteractiveList(ZBRTouchable* touchable) {
    auto it = std::find(m_touchables.begin(), m_touchables.end(), touchable);
    if (it != m_touchables.end()) m_touchables.erase(it);
}

bool ZBRInteractionHandler::Dispatch(const std::vector<ZBRTouchable*>& list, Handler handler, int x, int y) {
    m_handled = false;
    // By index and re-checked each step, so a handler that changes the list
    // anyway cannot walk past its end.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        ZBRTouchable* touchable = list[i];
        if (touchable && (touchable->*handler)(x, y)) {
            m_handled = true;
            break;
        }
    }
    return m_handled;
}

bool ZBRInteractionHandler::HandleTouchAtX(int x, int y) {
    return Dispatch(m_touchables, &ZBRTouchable::HandleTouchAtX, x, y);
}

bool ZBRInteractionHandler::HandleTouchMoveAtX(int x, int y) {
    return Dispatch(m_touchables, &ZBRTouchable::HandleTouchMoveAtX, x, y);
}

bool ZBRInteractionHandler::HandleTouchEndAtX(int x, int y) {
    const std::vector<ZBRTouchable*> snapshot = m_touchables;
    return Dispatch(snapshot, &ZBRTouchable::HandleTouchEndAtX, x, y);
}

void ZBRInteractionHandler::DisableAllInteractions() {
    for (ZBRTouchable* touchable : std::vector<ZBRTouchable*>(m_touchables))
        if (touchable) touchable->DisableTouch();
}

void ZBRInteractionHandler::EnableAllInteractions() {
    for (ZBRTouchable* touchable : std::vector<ZBRTouchable*>(m_touchables))
        if (touchable) touchable->EnableTouch();
}

void ZBRInteractionHandler::DisableAllInteractionsExcept(const std::vector<ZBRTouchable*>& except) {
    DisableAllInteractions();
    for (ZBRTouchable* touchable : except)
        if (touchable) touchable->EnableTouch();
}

void ZBRInteractionHandler::EnableAllInteractionsExcept(const std::vector<ZBRTouchable*>& except) {
    EnableAllInteractions();
    for (ZBRTouchable* touchable : except)
        if (touchable) touchable->DisableTouch();
}

}  // namespace zobrin
