// The preview at the top of the custom dauber tab: the picture of the
// player's current dauber item in the current daub colour, under the title
// "MY DAUBER". It stores nothing; the tab tells it of every change.
// Main thread only.
#pragma once

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace lvb {

class MyDauberWidgetModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* kIconSheet = "CustomDaubIcons_00";

    // The frame of the record's current item; empty for an item the sheet lacks.
    MyDauberWidgetModel();
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    const std::string& GetCurrentDaubFrame() const { return m_currentFrame; }
    // The item's frame name within the icon sheet.
    void SetCurrentDaubFrame(const std::string& name);

private:
    std::string m_currentFrame;
};

class MyDauberWidgetView : public zobrin::KSWidgetView {
public:
    explicit MyDauberWidgetView(const std::string& name) : KSWidgetView(name) {}

    // "MyDauber" the icon, "MyDauberTitle" the title; nothing is returned.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The widget's four-component tint stays callable beside the colour id.
    using zobrin::KSWidgetView::SetColor;
    // A colour the sheet lacks leaves the icon as it is.
    void SetColor(const std::string& colourId);
    // The model's frame, then the icon (when there is one).
    void SetDaub(const std::string& name);

    zobrin::ZBRBasicObject* GetIcon() const { return m_icon; }

private:
    void ShowFrame();

    zobrin::ZBRBasicObject* m_icon = nullptr;
};

// The dauber colour's tint on the drawable; false (nothing changed) for a
// colour the sheet lacks.
bool TintWithDaubColor(zobrin::ZBRDrawable* drawable, const std::string& colourId);
// Shows the icon sheet's frame ("CustomDaubIcons_00/<name>") with that frame's cached texture.
void ShowDaubFrame(zobrin::ZBRBasicObject* icon, const std::string& frame);
// The texts under "daubIcon" and "daubColor" of the record's "activeDaubSymbol".
std::string CurrentDaubIconId();
std::string CurrentDaubColorId();

}  // namespace lvb
