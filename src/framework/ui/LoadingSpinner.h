// The busy indicator shown above all screens while the game waits: the whole
// window dimmed at 0.4 and a spinning wheel that grows in at the spinner's
// centre. A widget panel that is also a per-frame updatable, so the overlay
// layer holds it by name: Load lays it out and grows the wheel, Update spins
// it, UnLoad shrinks it. Each show makes a new spinner. The wheel's panel is
// the spinner's child widget once laid out (owned through the display list).
#pragma once

#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/widgets/KSWidgetPanel.h"

#include <string>

namespace zobrin {

class ZBRBasicObject;

class LoadingSpinner : public KSWidgetPanel, public virtual ZBRUpdatable {
public:
    static constexpr const char* kLayoutName = "LoadingSpinner_layout_widget";

    // The centre is (W/2, H/5) of the screen size for ids with
    // "SplashLoadingSpinner", else (W/2, H/2).
    explicit LoadingSpinner(const std::string& widgetId);
    ~LoadingSpinner() override;

    // ZBRUpdatable: lay out and grow in; spin; shrink out over 10 frames.
    void Load() override { OnViewLoad(); }
    void Update() override { OnViewUpdate(); }
    void UnLoad() override;

    // Lays out "LoadingSpinner_layout_widget", sets the wheel's scale to 0
    // and grows it to 1 over 12 frames.
    void OnViewLoad() override;
    // The wheel turns 5.5 degrees clockwise.
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Steps of the grow and shrink tweens: the wheel's scale about twice the centre.
    void TweenUpdate(engine::Object* value);
    void TweenComplete() {}

    engine::Point GetSpinnerCentre() const { return centre; }
    KSWidgetPanel* GetSpinnerPanel() const { return spinnerPanel; }
    ZBRBasicObject* GetProgressAnimation() const { return progressAnimation; }

    // Both sides name a Draw and a Destroy; the panel's are the ones.
    void Draw() override { KSWidgetPanel::Draw(); }
    void Destroy() override { KSWidgetPanel::Destroy(); }

private:
    KSWidgetPanel* spinnerPanel;
    ZBRBasicObject* progressAnimation = nullptr;
    engine::Point centre;
    // Whether the wheel's panel became a child widget (and so belongs to the display list).
    bool spinnerPanelAttached = false;
};

}  // namespace zobrin
