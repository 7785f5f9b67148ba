/*
 * Has the widget registry release the button's controller when the view unloads.
 */
#include "store/SplitCartButtonView.h"

#include "framework/ui/widgets/KSWidgetsManager.h"

namespace kestova {

void SplitCartButtonView::OnViewUnload() {
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace kestova
