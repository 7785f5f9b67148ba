/*
 * AddTabButton routes each button's tap to CallBack, which forwards the index to the owner and
 * then centres the selector on that tab, if there is one.
 */
#include "framework/ui/controls/KSTabWidgetView.h"

#include "engine/Log.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"

namespace zobrin {

KSTabWidgetView::KSTabWidgetView() : KSWidgetView(kWidgetId) {}

void KSTabWidgetView::AddTabButton(KSButton* button) {
    if (!button) return;
    // Taken before the push, so the size is this button's own slot in tabs: the first button gets
    // 0, the third gets 2.
    button->setCallbackValue(ZBRString::createWithInt(static_cast<int>(tabs.size())));
    tabs.push_back(button);
    button->SetCallback(this, engine::callfuncO_selector(&KSTabWidgetView::CallBack));
    addDisplayChild(button);
    AddToInteractiveList(button);
}

void KSTabWidgetView::AddTabSelector(ZBRBasicObject* newSelector, engine::Object* target,
                                     engine::SEL_CallFuncO callback) {
    selector = newSelector;
    if (selector) addDisplayChild(selector);
    tabTarget = target;
    tabCallback = callback;
}

void KSTabWidgetView::CallBack(engine::Object* value) {
    // The owner is told before the checks below, so it hears the tap even without a selector or
    // with an index out of range.
    if (tabTarget && tabCallback) (tabTarget->*tabCallback)(value);
    if (!selector) return;
    auto* index = dynamic_cast<engine::String*>(value);
    if (!index) return;
    const int position = index->intValue();
    if (position < 0 || static_cast<size_t>(position) >= tabs.size()) {
        engine::log("[KSTabWidgetView] no tab at %d", position);
        return;
    }
    KSButton* tab = tabs[static_cast<size_t>(position)];
    selector->SetCenter(tab->GetCenterX(), tab->GetCenterY());
}

}  // namespace zobrin
