// Told by the popup queue when a popup opens and when the last one closes.
// The hub implements it; the queue does not own its delegate.
#pragma once

namespace zobrin {

class KSPopupScreenNotificationDelegate {
public:
    virtual ~KSPopupScreenNotificationDelegate() = default;
    virtual void NotifyKSPopupOpened() = 0;
    virtual void NotifyKSPopupClosed() = 0;
};

}  // namespace zobrin
