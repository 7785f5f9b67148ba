#include "framework/ui/widgets/LoadingProgressionWidgetView.h"
#include "game/hub/KSGameDelegate.h"

namespace kestova {

zobrin::KSWidgetView* KSGameDelegate::CreateLoadingWidget() {
    return new zobrin::LoadingProgressionWidgetView(true);
}

}  // namespace kestova
