#include "framework/ui/KSPopupManager.h"

#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/KSPopupScreenNotificationDelegate.h"
#include "framework/ui/ZBRScreenManager.h"

namespace zobrin {

KSPopupManager* KSPopupManager::GetInstance() {
    static KSPopupManager* manager = new KSPopupManager();  // lives for the process
    return manager;
}

KSPopupManager::KSPopupManager() : m_queue(new engine::Array()) {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSPopupManager::ShowNextPopupAfterAnUpdateCycle),
        kShowNextPopupNotification, nullptr);
}

void KSPopupManager::SetNotificationDelegate(KSPopupScreenNotificationDelegate* delegate) {
    if (!m_delegate) m_delegate = delegate;
}

void KSPopupManager::Show(KSPopupScreen* popup) {
    popup->setStackIndex(m_visibleCount);
    // The stack takes over the creator's reference; the queue keeps its own.
    EngineUtils::GetInstance()->screenManager->AddScreen(popup);
    ++m_visibleCount;
}

void KSPopupManager::AddPopup(KSPopupScreen* popup, bool overlay) {
    if (!popup) return;
    if (!popup->getOverlayPopUp()) popup->setOverlayPopUp(overlay);
    if (m_removing && popup->getOverlayPopUp())
        m_queue->insertObject(popup, 0);
    else
        m_queue->addObject(popup);
    if (m_removing) return;
    if (!popup->getOverlayPopUp() && m_queue->count() != 1) return;
    Show(popup);
}

void KSPopupManager::KSPopupOpened() {
    if (m_delegate) m_delegate->NotifyKSPopupOpened();
}

void KSPopupManager::KSPopupClosed() {
    if (m_delegate && m_queue->count() <= 1) m_delegate->NotifyKSPopupClosed();
}

void KSPopupManager::RemovePopup(KSPopupScreen* popup) {
    if (!m_queue->containsObject(popup)) return;
    --m_visibleCount;
    m_removing = false;
    m_queue->removeObject(popup);
    if (m_queue->count() == 0) return;
    auto* candidate = static_cast<KSPopupScreen*>(m_queue->objectAtIndex(0));
    if (m_visibleCount == 0 || (candidate->getStackIndex() < 0 && candidate->getOverlayPopUp()))
        ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kShowNextPopupNotification,
                                                                            false);
    if (m_visibleCount == 1 && m_queue->count() == 1) candidate->setStackIndex(0);
}

void KSPopupManager::ShowNextPopupAfterAnUpdateCycle(engine::Object*) {
    if (m_queue->count() == 0) return;
    auto* next = static_cast<KSPopupScreen*>(m_queue->objectAtIndex(0));
    if (next->getStackIndex() >= 0) return;  // already up
    Show(next);
}

void KSPopupManager::RemoveAllPopupsFromQueue() {
    engine::Array* queued = m_queue;
    m_queue = new engine::Array();
    for (engine::Object* object : *queued) {
        auto* popup = static_cast<KSPopupScreen*>(object);
        if (popup->getStackIndex() >= 0)
            popup->ExitScreen();
        else
            popup->release();  // the creator's reference, never handed to the stack
    }
    queued->release();
    m_visibleCount = 0;
    m_removing = false;
}

}  // namespace zobrin
