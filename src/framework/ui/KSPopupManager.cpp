#include "framework/ui/KSPopupManager.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/KSPopupScreenNotificationDelegate.h"
#include "framework/ui/ZBRScreenManager.h"

#include <vector>

namespace zobrin {

namespace {

KSPopupManager* g_manager = nullptr;

}  // namespace

KSPopupManager* KSPopupManager::GetInstance() {
    if (!g_manager) g_manager = new KSPopupManager();  // lives for the process
    return g_manager;
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "KSPopupManager", [] {
    if (g_manager) g_manager->ResetForTesting();
});

}  // namespace

KSPopupManager::KSPopupManager() : m_queue(new engine::Array()) {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSPopupManager::ShowNextPopupAfterAnUpdateCycle),
        kShowNextPopupNotification, nullptr);
}

void KSPopupManager::SetNotificationDelegate(KSPopupScreenNotificationDelegate* delegate) {
    if (!m_delegate) m_delegate = delegate;
}

KSPopupScreen* KSPopupManager::GetQueuedPopup(int index) const {
    if (index < 0) return nullptr;
    return static_cast<KSPopupScreen*>(m_queue->objectAtIndex(static_cast<size_t>(index)));
}

void KSPopupManager::Show(KSPopupScreen* popup) {
    popup->setStackIndex(m_visibleCount);
    // The creator's reference goes to the stack; the queue keeps its own.
    EngineUtils::GetInstance()->screenManager->AddScreen(popup);
    ++m_visibleCount;
}

void KSPopupManager::AddPopup(KSPopupScreen* popup, bool overlay) {
    if (!popup) return;
    if (m_queue->containsObject(popup)) {
        // Shown twice it would sit twice on the stack.
        engine::log("[KSPopupManager] A popup already queued was added again; ignored");
        popup->release();
        return;
    }
    if (m_queue->count() == 0 && m_visibleCount == 0) m_startPoint = m_coordinates;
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
    // The closing popup is still queued: at most one means it is the last.
    if (m_delegate && m_queue->count() <= 1) m_delegate->NotifyKSPopupClosed();
}

void KSPopupManager::RemovePopup(KSPopupScreen* popup) {
    if (!popup || !m_queue->containsObject(popup)) return;
    --m_visibleCount;
    m_removing = false;
    m_queue->removeObject(popup);
    if (m_queue->count() == 0) return;
    auto* candidate = static_cast<KSPopupScreen*>(m_queue->objectAtIndex(0));
    if (m_visibleCount == 0 || (candidate->getStackIndex() < 0 && candidate->getOverlayPopUp()))
        ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kShowNextPopupNotification,
                                                                            false);
    // The one still up is the bottom popup again, and tweens out when closed.
    if (m_visibleCount == 1 && m_queue->count() == 1) candidate->setStackIndex(0);
}

void KSPopupManager::ShowNextPopupAfterAnUpdateCycle(engine::Object*) {
    if (m_queue->count() == 0) return;
    auto* next = static_cast<KSPopupScreen*>(m_queue->objectAtIndex(0));
    // Two posts delivered in one frame must not push the same popup twice.
    if (next->getStackIndex() >= 0) return;
    Show(next);
}

void KSPopupManager::RemoveAllPopupsFromQueue() {
    // Exiting and releasing may reach back here (RemovePopup): work on the queue as it was.
    engine::Array* queued = m_queue;
    m_queue = new engine::Array();
    m_visibleCount = 0;
    m_removing = false;
    for (engine::Object* object : *queued) {
        auto* popup = static_cast<KSPopupScreen*>(object);
        if (popup->getStackIndex() >= 0)
            popup->ExitScreen();
        else
            popup->release();  // the creator's reference: it never went to the stack
    }
    queued->release();
}

void KSPopupManager::PauseAllOtherPopups() {
    std::vector<KSPopupScreen*> popups;
    for (engine::Object* object : *m_queue) popups.push_back(static_cast<KSPopupScreen*>(object));
    // A popup may close or add others from its hook: keep each alive for the walk.
    for (KSPopupScreen* popup : popups) popup->retain();
    for (KSPopupScreen* popup : popups) popup->Pause();
    for (KSPopupScreen* popup : popups) popup->release();
}

void KSPopupManager::ResumeAllOtherPopups() {
    std::vector<KSPopupScreen*> popups;
    for (engine::Object* object : *m_queue) popups.push_back(static_cast<KSPopupScreen*>(object));
    // A popup may close or add others from its hook: keep each alive for the walk.
    for (KSPopupScreen* popup : popups) popup->retain();
    for (KSPopupScreen* popup : popups) popup->Resume();
    for (KSPopupScreen* popup : popups) popup->release();
}

void KSPopupManager::ResetForTesting() {
    RemoveAllPopupsFromQueue();
    m_delegate = nullptr;
    m_startPoint = engine::Point{-1, -1};
    m_coordinates = engine::Point{-1, -1};
}

}  // namespace zobrin
