// The popup queue: decides when a popup goes on the screen stack. Popups are
// shown one at a time in arrival order; an overlay popup is shown at once over
// the open one; a popup arriving while another closes waits for the close to
// finish; the next popup is pushed one frame after the previous one has left.
// It tells its notification delegate (the hub) when a popup opens and when the
// last one closes, answers the hub's idle poll, pauses and resumes the popups,
// keeps the point popups tween in from, and can discard every popup at once.
// A singleton created on first use, never destroyed. Ownership: AddPopup takes
// over the creator's reference, which passes to the screen stack when the
// popup is shown (or is released when the popup is discarded unshown); the
// queue holds a reference of its own to each popup it lists. The delegate is
// not owned.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/Types.h"

namespace zobrin {

class KSPopupScreen;
class KSPopupScreenNotificationDelegate;

class KSPopupManager : public engine::Object {
public:
    static constexpr const char* kShowNextPopupNotification =
        "KSPopupManager::ShowNextPopupAfterAnUpdateCycle";

    static KSPopupManager* GetInstance();

    virtual engine::Point getPopupStartPoint() { return m_startPoint; }
    virtual void setPopupStartPoint(engine::Point point) { m_startPoint = point; }
    virtual engine::Point getPopupCoordinates() { return m_coordinates; }
    virtual void setPopupCoordinates(engine::Point point) { m_coordinates = point; }
    // Popups on the screen stack.
    virtual int getVisiblePopUpCount() { return m_visibleCount; }

    // Queues the popup and shows it when its turn has come. A popup already
    // queued is not queued twice (the reference handed over is released).
    void AddPopup(KSPopupScreen* popup, bool overlay);
    // From the popups: opened (their LoadContent), closing (first thing in
    // ClosePopUp; the delegate hears of the last one), being removed, and
    // gone from the stack (their UnloadContent).
    void KSPopupOpened();
    void KSPopupClosed();
    void RemovingPopup() { m_removing = true; }
    void RemovePopup(KSPopupScreen* popup);
    // The observer of "KSPopupManager::ShowNextPopupAfterAnUpdateCycle":
    // shows the first queued popup unless it is up already.
    void ShowNextPopupAfterAnUpdateCycle(engine::Object* unused);
    // Exits the shown popups and releases the waiting ones, unshown.
    void RemoveAllPopupsFromQueue();
    // Pause or Resume on every queued popup, shown ones included, in queue order.
    void PauseAllOtherPopups();
    void ResumeAllOtherPopups();

    // True when no popup is shown or waiting.
    bool PollIdleStatus() const { return m_visibleCount == 0 && m_queue->count() == 0; }
    // Queued popups, shown ones included.
    int GetPopupQueueSize() const { return static_cast<int>(m_queue->count()); }
    // Only the first delegate set stays.
    void SetNotificationDelegate(KSPopupScreenNotificationDelegate* delegate);
    KSPopupScreenNotificationDelegate* GetNotificationDelegate() const { return m_delegate; }
    // The start point of the next run of popups.
    void SetPopupStartPosition(float x, float y) { m_coordinates = engine::Point{x, y}; }
    bool IsRemoving() const { return m_removing; }
    // Popup i of the queue, or null.
    KSPopupScreen* GetQueuedPopup(int index) const;

    // Back to the state after construction; queued popups are discarded as by
    // RemoveAllPopupsFromQueue and the delegate forgotten (tests only).
    void ResetForTesting();

private:
    KSPopupManager();
    ~KSPopupManager() override = default;
    void Show(KSPopupScreen* popup);

    bool m_removing = false;
    KSPopupScreenNotificationDelegate* m_delegate = nullptr;
    engine::Point m_startPoint{-1, -1};
    engine::Point m_coordinates{-1, -1};
    engine::Array* m_queue;
    int m_visibleCount = 0;
};

}  // namespace zobrin
