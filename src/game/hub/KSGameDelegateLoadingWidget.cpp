// The widget views the base delegate builds for the loadings.
#include "account/FacebookLoginFlowWidgetView.h"
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

zobrin::KSWidgetView* KSGameDelegate::CreateLoadingWidget() {
    return new zobrin::LoadingProgressionWidgetView(true);
}

zobrin::KSWidgetView* KSGameDelegate::CreateFbLoginWidget() {
    auto* model = new FacebookLoginFlowWidgetModel();
    model->statusTexts = {"SYNCING...", "SETTING UP YOUR PROFILE...", "ALMOST THERE...", "COMPLETE!"};
    model->AddLayout(FacebookLoginFlowWidgetView::kLayoutName, FacebookLoginFlowWidgetView::kLayoutKind);
    auto* view = new FacebookLoginFlowWidgetView();
    // From here the view owns the model.
    view->initWithModel(model);
    return view;
}

}  // namespace kestova
