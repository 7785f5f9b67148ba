/*
 * Routes keyboard input to one current receiver and keyboard notices to all registered ones.
 * Delegates register in their constructor and leave in their destructor, so the raw pointers in
 * m_delegates stay valid without ownership. Attaching and detaching first ask for consent, then
 * change m_current, then tell the receivers.
 */
#include "engine/IMEDispatcher.h"

#include <algorithm>

namespace engine {

IMEDelegate::IMEDelegate() {
    IMEDispatcher::sharedDispatcher()->addDelegate(this);
}

IMEDelegate::~IMEDelegate() {
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME() {
    return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME() {
    return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
    static IMEDispatcher dispatcher;
    return &dispatcher;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    if (!isRegistered(delegate)) m_delegates.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
    // No consent or didDetachWithIME here: this runs from the base destructor, when the derived
    // part of the receiver is already gone.
    if (m_current == delegate) m_current = nullptr;
}

bool IMEDispatcher::isRegistered(IMEDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || !isRegistered(delegate)) return false;
    if (m_current == delegate) return true;
    // Both receivers are asked before anything changes, so a refusal by either leaves the current
    // one attached.
    if (m_current && !m_current->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    if (m_current) {
        IMEDelegate* previous = m_current;
        // Cleared before the notice, so the previous receiver already finds itself detached inside
        // didDetachWithIME.
        m_current = nullptr;
        previous->didDetachWithIME();
    }
    m_current = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || m_current != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    // As when attaching, the state changes before the callback, which may therefore attach another
    // receiver.
    m_current = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length) {
    if (m_current && text && length > 0) m_current->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (m_current) m_current->deleteBackward();
}

const char* IMEDispatcher::getContentText() {
    return m_current ? m_current->getContentText() : "";
}

// Receivers may leave during a notice: each one still registered is told once.
#define ZBR_NOTIFY_ALL(member)                              \
    for (IMEDelegate * delegate : Snapshot()) {             \
        if (isRegistered(delegate)) delegate->member(info); \
    }

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info) {
    // The loop runs over a copy of the list, so a receiver added during the notice first hears the
    // next one. All receivers get the same info object, and a change one makes is seen by those
    // after it.
    ZBR_NOTIFY_ALL(keyboardWillShow)
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info) {
    ZBR_NOTIFY_ALL(keyboardDidShow)
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info) {
    ZBR_NOTIFY_ALL(keyboardWillHide)
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info) {
    ZBR_NOTIFY_ALL(keyboardDidHide)
}

#undef ZBR_NOTIFY_ALL

}  // namespace engine
