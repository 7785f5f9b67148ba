/*
 * Offers the daub colours as tabs and reports the one tapped. The model copies the colour ids from
 * the sheet rows in its constructor, and taps are resolved against that list. During layout the
 * view hands the buttons and the selector to the tab widget; once the layout is complete it adds
 * that widget and moves the selector to the colour in the player's record. Positions in the list
 * count from 0, button names from 1.
 */
#include "bingo/inventory/DauberColorsWidget.h"

#include "bingo/inventory/CustomDaubColorsVO.h"
#include "engine/Array.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/WLUserData.h"

namespace lvb {

namespace {

// A missing record, symbol dictionary or colour text gives an empty id.
std::string CurrentColourId() {
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    engine::Dictionary* symbol = record ? record->GetActiveDaubSymbol() : nullptr;
    auto* text = symbol ? dynamic_cast<engine::String*>(symbol->objectForKey("daubColor")) : nullptr;
    return text ? text->getCString() : std::string();
}

}  // namespace

DauberColorsWidgetModel::DauberColorsWidgetModel() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<whitelabel::CustomDaubColorsVO>(
        whitelabel::CustomDaubColorsVO::kSheetName);
    // With no rows the list stays empty, and every later lookup by index gives an empty id.
    for (size_t i = 0; rows && i < rows->count(); ++i)
        if (auto* row = dynamic_cast<whitelabel::CustomDaubColorsVO*>(rows->objectAtIndex(i)))
            m_colourIds.push_back(row->id);
}

int DauberColorsWidgetModel::GetCurrentDaubColorIndex() const {
    // For "custom_daubColor_3" the prefix is cut, "3" is left and the result is 4, the number in
    // the button's name rather than the list position.
    const std::string number =
        zobrin::ZBRString::replaceString(CurrentColourId(), whitelabel::CustomDaubColorsVO::kIdPrefix, "");
    return zobrin::StringToNumber<int>(number) + 1;
}

std::string DauberColorsWidgetModel::GetDauberColorId(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_colourIds.size()) return std::string();
    return m_colourIds[static_cast<size_t>(index)];
}

DauberColorsWidgetView::DauberColorsWidgetView(const std::string& name,
                                               DauberColorsWidgetViewDelegate* delegate)
    : KSWidgetView(name), m_tabs(new zobrin::KSTabWidgetView()), m_delegate(delegate) {}

DauberColorsWidgetView::~DauberColorsWidgetView() {
    // Once added, the display list gives it up.
    if (!m_tabsAdded) m_tabs->Destroy();
}

zobrin::ZBRDrawable* DauberColorsWidgetView::CreateCustomObject(engine::String* frameName,
                                                                const zobrin::layoutData& entry,
                                                                bool animated) {
    if (entry.type == "Button" && entry.name.find("Colors") != std::string::npos) {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        // ColorTapped uses the tab index as a position in the model's list, so the layout must
        // hold the buttons in row order.
        m_tabs->AddTabButton(button);
        return button;
    }
    if (entry.type == "TabSelecter" && entry.name == "Selecter") {
        auto* selector = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_tabs->AddTabSelector(selector, this,
                               engine::callfuncO_selector(&DauberColorsWidgetView::ColorTapped));
        return selector;
    }
    return nullptr;
}

void DauberColorsWidgetView::OnInitcompleted() {
    // The flag keeps a second call from adding the tabs again, and tells the destructor that they
    // are no longer its to destroy.
    if (!m_tabsAdded) {
        AddWidget(m_tabs);
        AddToInteractiveList(m_tabs);
        m_tabsAdded = true;
    }
    auto* colours = GetModel<DauberColorsWidgetModel>();
    if (!colours) return;
    // The zero belongs to the prefix and is not padding: 4 gives "Colors04", and 10 gives
    // "Colors010".
    const std::string name = kColourPrefix + std::to_string(colours->GetCurrentDaubColorIndex());
    auto* button = GetLayoutObjectByName<zobrin::KSButton>(name);
    auto* selector = GetLayoutObjectByName<zobrin::ZBRBasicObject>("Selecter");
    if (button && selector) selector->SetCenter(button->GetCenterX(), button->GetCenterY());
}

void DauberColorsWidgetView::ColorTapped(engine::Object* indexText) {
    auto* text = dynamic_cast<engine::String*>(indexText);
    auto* colours = GetModel<DauberColorsWidgetModel>();
    if (!text || !colours || !m_delegate) return;
    const int index = text->intValue();
    // An index past the list would turn into an empty id, so it is dropped before it can reach the
    // delegate as a colour.
    if (index < 0 || static_cast<size_t>(index) >= colours->GetColourIds().size()) return;
    m_delegate->SetColor(colours->GetDauberColorId(index));
}

}  // namespace lvb
