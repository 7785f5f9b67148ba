// A touch list: offers each touch to its touchables from the last registered
// to the first until one handles it. Screens, the overlay layer and widget
// views derive from it beside their other bases. It does not own the
// touchables and never destroys them.
#pragma once

#include <vector>

namespace zobrin {

class ZBRTouchable;

class ZBRInteractionHandler {
public:
    ZBRInteractionHandler() = default;
    virtual ~ZBRInteractionHandler() = default;

    // Appends; no test for duplicates.
    virtual void AddToInteractiveList(ZBRTouchable* touchable);
    // Removes the first occurrence, if any.
    virtual void RemoveInteractiveList(ZBRTouchable* touchable);
    // Each answers whether a touchable handled the touch, and leaves the same
    // answer in the handled flag.
    virtual bool HandleTouchAtX(int x, int y);
    virtual bool HandleTouchMoveAtX(int x, int y);
    // Walks the list as it was when the touch-up arrived: handlers commonly
    // unregister touchables and register new ones.
    virtual bool HandleTouchEndAtX(int x, int y);
    virtual void DisableAllInteractions();
    // Disables every touchable, then enables those given (registered or not).
    virtual void DisableAllInteractionsExcept(const std::vector<ZBRTouchable*>& except);
    virtual void EnableAllInteractions();
    // Enables every touchable, then disables those given (registered or not).
    virtual void EnableAllInteractionsExcept(const std::vector<ZBRTouchable*>& except);

    std::vector<ZBRTouchable*> GetInteractionList() const { return m_touchables; }
    void RemoveAllInteractives() { m_touchables.clear(); }
    // Whether the last touch offered to the list was handled.
    bool getHandled() const { return m_handled; }

private:
    using Handler = bool (ZBRTouchable::*)(int, int);
    bool Dispatch(const std::vector<ZBRTouchable*>& list, Handler handler, int x, int y);

    std::vector<ZBRTouchable*> m_touchables;
    bool m_handled = false;
};

}  // namespace zobrin
