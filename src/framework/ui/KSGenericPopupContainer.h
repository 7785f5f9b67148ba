// The generic popup's container widget: a model that carries the popup's
// configuration and the popup showing it, a view whose layout entries become
// labels (texts from the "popupTexts" sheet), buttons, captioned buttons and
// reward backgrounds, wired from the configuration once laid out, and the
// controller the popup refreshes every frame. Feature widgets derive their
// model and view from these. The view owns its model (as every widget view);
// the configuration and the popup are not owned.
#pragma once

#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

struct KSGenericPopupConfiguration;
class KSGenericPopup;

class KSGenericPopupContainerModel : public KSWidgetModel {
public:
    explicit KSGenericPopupContainerModel(const KSGenericPopupConfiguration* configuration)
        : configuration(configuration) {}
    ~KSGenericPopupContainerModel() override = default;

    void OnModelLoad() override {}
    void OnModelUnload() override {}
    virtual KSGenericPopup* getPopup() { return popup; }
    virtual void setPopup(KSGenericPopup* showing) { popup = showing; }

    const KSGenericPopupConfiguration* configuration;

protected:
    KSGenericPopup* popup = nullptr;
};

class KSGenericPopupContainerView : public KSWidgetView {
public:
    explicit KSGenericPopupContainerView(const std::string& widgetId) : KSWidgetView(widgetId) {}

    // Wires the labels, buttons and captioned buttons of the configuration,
    // then a pulse asked of the popup before the layout was there.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    void Draw() override { KSWidgetView::Draw(); }
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // The named button of the layout pulses; an unknown name does nothing.
    void EnablePulsatingAnimationInButtons(const std::string& buttonName);

protected:
    const KSGenericPopupConfiguration* Configuration() const;
};

class KSGenericPopupContainerController : public KSWidgetController {
public:
    KSGenericPopupContainerController(KSWidgetModel* model, KSWidgetView* view, const std::string& name)
        : KSWidgetController(model, view, name) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace zobrin
