// The engine's input-method service: text input from the on-screen keyboard
// goes to the one receiver attached to it. Receivers (IMEDelegate) register
// with the service when made and leave it when destroyed; attaching and
// detaching ask the receivers' consent. The service owns nothing. On the
// device the keyboard calls the dispatch operations; on the desktop host and
// in tests the host or the test calls them the same way. Main thread only.
#pragma once

#include "engine/Types.h"

#include <cstddef>
#include <vector>

namespace engine {

struct IMEKeyboardNotificationInfo {
    Rect begin;  // the keyboard's frame before the change
    Rect end;    // and after it
    float duration = 0;
};

class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Make this the current receiver, or stop being it; true on success.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;
    IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    // Consent to becoming or ceasing to be the current receiver.
    virtual bool canAttachWithIME() { return false; }
    virtual bool canDetachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    // Typed text: `length` bytes of UTF-8, not zero-terminated.
    virtual void insertText(const char*, size_t) {}
    virtual void deleteBackward() {}
    // The receiver's current text (what the keyboard may show or complete).
    virtual const char* getContentText() { return ""; }
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo&) {}
};

class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    // A registered receiver becomes current when it consents and the current
    // one (if another) consents to leave. True when it is current afterwards.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    // Only the current receiver can leave, with its consent.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    bool isAnyDelegateAttachedWithIME() const { return m_current != nullptr; }
    IMEDelegate* getCurrentDelegate() const { return m_current; }

    // What the keyboard sends: to the current receiver (nothing without one).
    void dispatchInsertText(const char* text, size_t length);
    void dispatchDeleteBackward();
    const char* getContentText();
    // Keyboard notices go to every registered receiver.
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

private:
    friend class IMEDelegate;
    IMEDispatcher() = default;
    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    bool isRegistered(IMEDelegate* delegate) const;
    std::vector<IMEDelegate*> Snapshot() const { return m_delegates; }

    std::vector<IMEDelegate*> m_delegates;
    IMEDelegate* m_current = nullptr;
};

}  // namespace engine
