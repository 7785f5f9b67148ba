// Shows the queued splashes one after another in a full-screen panel and
// tells its delegate when the queue is exhausted. The controller creates the
// panel ("SplashPanel") and initialises it with the model, which the panel
// then owns; the caller adds the panel to its own display and touch lists,
// which own it. The widget registry owns the controller; the delegate is not
// owned.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"

namespace zobrin {

class KSSplashScreenWidgetModel;
class KSSplashScreenWidgetView;
class KSWidgetPanel;

class LoadingSplashWidgetViewDelegate {
public:
    virtual ~LoadingSplashWidgetViewDelegate() = default;
    // The queue is empty.
    virtual void CompletedAllSplshes() = 0;
};

class KSSplashWidgetController : public KSWidgetController {
public:
    static constexpr const char* kControllerName = "KSSplashWidgetController";
    static constexpr const char* kPanelId = "SplashPanel";

    // Registers itself in the widget registry under its name.
    KSSplashWidgetController(KSSplashScreenWidgetModel* model, LoadingSplashWidgetViewDelegate* delegate);

    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}

    // Shows the first splash the factory can build, dropping the names it
    // cannot; with none left, tells the delegate (before returning).
    void StartSplash();
    // Removes (and destroys) the finished view, drops its name and goes on.
    void SplashWidgetFinishPlaying(KSSplashScreenWidgetView* view);
    LoadingSplashWidgetViewDelegate* GetDelegate() const { return m_delegate; }
    KSWidgetPanel* GetSplashPanel() const { return m_panel; }

private:
    KSSplashWidgetController(KSSplashScreenWidgetModel* model, KSWidgetPanel* panel,
                             LoadingSplashWidgetViewDelegate* delegate);

    KSSplashScreenWidgetModel* m_splashModel;
    KSWidgetPanel* m_panel;
    LoadingSplashWidgetViewDelegate* m_delegate;
};

}  // namespace zobrin
