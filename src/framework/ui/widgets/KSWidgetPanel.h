// Container widgets. KSWidgetPanel clips everything it draws to a rectangle:
// in its own local coordinates by default (following the panel as it moves),
// or fixed on the screen once SetClipRect is used; a panel built from a
// layout entry clips to its own bounds. KSWidgetBasePanel and KSWidgetHolder
// are plain parents with nothing of their own. All three build only the basic
// objects of a layout loaded into them. Children are owned through the
// display list, as for every widget view.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class KSWidgetPanel : public KSWidgetView {
public:
    // Clips to the whole design area and the margins around it.
    explicit KSWidgetPanel(const std::string& widgetId);
    ~KSWidgetPanel() override = default;

    // Screen coordinates: the rectangle stays put when the panel moves.
    void SetClipRect(engine::Rect rect);
    // Local coordinates: the rectangle moves with the panel.
    void UpdateDefaultClipRect(engine::Rect rect);
    // The view's placement, then a local clip of the entry's own size.
    void InitWithLayoutData(const layoutData& entry) override;
    engine::Rect GetClipRect() const { return clipRect; }
    bool GetUsesDefaultClipRect() const { return usesDefaultClipRect; }
    // The rectangle pushed while drawing: the local one moved to the screen.
    engine::Rect GetScreenClipRect() const;

    // Nothing while hidden; otherwise the view's drawing inside the clip.
    void Draw() override;
    void PostDraw();

    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

protected:
    bool usesDefaultClipRect = true;
    engine::Rect clipRect;
};

class KSWidgetBasePanel : public KSWidgetView {
public:
    explicit KSWidgetBasePanel(const std::string& widgetId) : KSWidgetView(widgetId) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }
};

class KSWidgetHolder : public KSWidgetView {
public:
    explicit KSWidgetHolder(const std::string& widgetId) : KSWidgetView(widgetId) {}
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }
};

}  // namespace zobrin
