// The popup queue: shows popups one at a time in arrival order; an overlay
// popup goes up at once over the open one; the next popup is pushed one frame
// after the previous one left the stack. It tells its notification delegate
// (the hub) when a popup opens and when the last one closes, and answers the
// hub's idle poll. A singleton created on first use, never destroyed; the
// queue holds one reference to each popup, and AddPopup takes over the
// creator's, which passes to the screen stack when the popup is shown.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

namespace zobrin {

class KSPopupScreen;
class KSPopupScreenNotificationDelegate;

class KSPopupManager : public engine::Object {
public:
    static constexpr const char* kShowNextPopupNotification =
        "KSPopupManager::ShowNextPopupAfterAnUpdateCycle";

    static KSPopupManager* GetInstance();

    // Queues the popup and shows it when its turn has come.
    void AddPopup(KSPopupScreen* popup, bool overlay);
    // From the popups themselves: opened, starting to close, left the stack.
    void KSPopupOpened();
    void KSPopupClosed();
    void RemovingPopup() { m_removing = true; }
    void RemovePopup(KSPopupScreen* popup);
    void ShowNextPopupAfterAnUpdateCycle(engine::Object* unused);
    // Exits the shown popups and releases the waiting ones.
    void RemoveAllPopupsFromQueue();

    // True when no popup is shown or waiting.
    bool PollIdleStatus() const { return m_visibleCount == 0 && m_queue->count() == 0; }
    int GetPopupQueueSize() const { return static_cast<int>(m_queue->count()); }
    int getVisiblePopUpCount() const { return m_visibleCount; }
    // Only the first delegate set stays.
    void SetNotificationDelegate(KSPopupScreenNotificationDelegate* delegate);
    KSPopupScreenNotificationDelegate* GetNotificationDelegate() const { return m_delegate; }

private:
    KSPopupManager();
    void Show(KSPopupScreen* popup);

    bool m_removing = false;
    KSPopupScreenNotificationDelegate* m_delegate = nullptr;
    engine::Array* m_queue;
    int m_visibleCount = 0;
};

}  // namespace zobrin
