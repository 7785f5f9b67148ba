// The row of daub colour buttons in the custom dauber tab: one button per
// row of "customDaubColors", a selector on the player's current colour, and
// a tap handing the colour's id to the delegate (the tab, which stores it;
// the widget itself stores nothing). Buttons are named "Colors0" followed by
// the row number plus 1, in row order. Main thread only.
#pragma once

#include "framework/ui/controls/KSTabWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace lvb {

class DauberColorsWidgetViewDelegate {
public:
    virtual void SetColor(const std::string& colourId) = 0;

protected:
    ~DauberColorsWidgetViewDelegate() = default;
};

class DauberColorsWidgetModel : public zobrin::KSWidgetModel {
public:
    // The ids of the sheet's rows, in row order.
    DauberColorsWidgetModel();
    void OnModelLoad() override {}
    void OnModelUnload() override { m_colourIds.clear(); }

    // The number after "custom_daubColor_" in the record's current colour, plus 1.
    int GetCurrentDaubColorIndex() const;
    // Empty outside the list.
    std::string GetDauberColorId(int index) const;
    const std::vector<std::string>& GetColourIds() const { return m_colourIds; }

private:
    std::vector<std::string> m_colourIds;
};

class DauberColorsWidgetView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kColourPrefix = "Colors0";

    // The delegate is not owned.
    DauberColorsWidgetView(const std::string& name, DauberColorsWidgetViewDelegate* delegate);
    ~DauberColorsWidgetView() override;

    // "Colors" buttons become tabs in layout order; "Selecter" the selector.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The tabs become a child widget; the selector goes onto the current colour.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The tab widget's callback, with the tapped tab index as a text.
    void ColorTapped(engine::Object* indexText);

    zobrin::KSTabWidgetView* GetTabWidget() const { return m_tabs; }

private:
    zobrin::KSTabWidgetView* m_tabs = nullptr;
    bool m_tabsAdded = false;
    DauberColorsWidgetViewDelegate* m_delegate = nullptr;
};

}  // namespace lvb
