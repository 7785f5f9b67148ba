// Turns a row of buttons into tabs: each button added gets the next tab index
// as its callback value, a tap reports that index (a framework string) to the
// owner's target, and an optional selector image moves onto the tapped tab.
// The owner creates the buttons and the selector; the widget's display list
// takes their references. The target is not retained. There is no current
// tab: tapping the selected tab reports it again.
#pragma once

#include "engine/Object.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <vector>

namespace zobrin {

class ZBRBasicObject;

class KSTabWidgetView : public KSWidgetView {
public:
    static constexpr const char* kWidgetId = "TabWidgetView";

    KSTabWidgetView();

    // The next index, the button's callback to this widget, the display and touch lists.
    void AddTabButton(KSButton* button);
    // A null selector leaves only the callback.
    void AddTabSelector(ZBRBasicObject* selector, engine::Object* target, engine::SEL_CallFuncO callback);
    // A tab's tap, with its index as a framework string.
    void CallBack(engine::Object* value);

    const std::vector<KSButton*>& GetTabs() const { return tabs; }
    ZBRBasicObject* GetSelector() const { return selector; }

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

private:
    std::vector<KSButton*> tabs;
    engine::Object* tabTarget = nullptr;
    engine::SEL_CallFuncO tabCallback = nullptr;
    ZBRBasicObject* selector = nullptr;
};

}  // namespace zobrin
