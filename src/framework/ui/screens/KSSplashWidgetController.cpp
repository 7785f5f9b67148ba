/*
 * Works through the model's queue of splash names, one view at a time. The name at the front stays
 * queued while its view plays; SplashWidgetFinishPlaying removes the view and the name, then calls
 * StartSplash for the next.
 */
#include "framework/ui/screens/KSSplashWidgetController.h"

#include "framework/ui/screens/KSSplashScreenWidgetModel.h"
#include "framework/ui/screens/KSSplashScreenWidgetView.h"
#include "framework/ui/screens/SplashScreenFactory.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"

namespace zobrin {

namespace {

KSWidgetPanel* MakePanel() {
    return new KSWidgetPanel(KSSplashWidgetController::kPanelId);
}

}  // namespace

// Delegates to the private constructor so that the one new panel reaches both the base class and
// m_panel.
KSSplashWidgetController::KSSplashWidgetController(KSSplashScreenWidgetModel* model,
                                                   LoadingSplashWidgetViewDelegate* delegate)
    : KSSplashWidgetController(model, MakePanel(), delegate) {}

KSSplashWidgetController::KSSplashWidgetController(KSSplashScreenWidgetModel* model, KSWidgetPanel* panel,
                                                   LoadingSplashWidgetViewDelegate* delegate)
    : KSWidgetController(model, panel, kControllerName),
      m_splashModel(model),
      m_panel(panel),
      m_delegate(delegate) {
    m_panel->initWithModel(model);
    // The registry is made on first use; its static calls do nothing before.
    KSWidgetsManager::GetInstance()->AddController(this, kControllerName);
}

void KSSplashWidgetController::StartSplash() {
    // Only names without a view are dropped in this loop: with one unknown name before a known
    // one, the first is popped and the second shown in the same call.
    while (m_splashModel && !m_splashModel->splashQueue.empty()) {
        KSSplashScreenWidgetView* view =
            SplashScreenFactory::CreateNewSplashView(m_splashModel->splashQueue.front());
        if (view) {
            // The view plays and reports back through SplashAnimCompleted.
            m_panel->AddWidget(view);
            m_panel->AddToInteractiveList(view);
            return;
        }
        m_splashModel->splashQueue.pop_front();
    }
    if (m_delegate) m_delegate->CompletedAllSplshes();
}

void KSSplashWidgetController::SplashWidgetFinishPlaying(KSSplashScreenWidgetView* view) {
    m_panel->RemoveWidget(view);
    // The finished name is still at the front and would be shown again if it stayed. The test
    // matters because pop_front on an empty deque is undefined.
    if (m_splashModel && !m_splashModel->splashQueue.empty()) m_splashModel->splashQueue.pop_front();
    StartSplash();
}

}  // namespace zobrin
