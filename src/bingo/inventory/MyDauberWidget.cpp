/*
 * Shows the current dauber's picture in the current colour and supplies the record lookups and
 * icon helpers for doing so. The model turns the record's icon id into an item and the item's name
 * into a frame path; the view puts that frame on its icon and tints it. Later changes arrive
 * through SetDaub and SetColor with the new value as argument, so the record is read only during
 * construction and layout.
 */
#include "bingo/inventory/MyDauberWidget.h"

#include "bingo/inventory/CustomDaubColorsVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/WLUserData.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

// Four different gaps end in the same empty text: no record, no symbol dictionary, no such key, or
// a value that is not a string. Callers therefore need no null checks, but cannot tell the cases
// apart.
std::string SymbolText(const char* key) {
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    engine::Dictionary* symbol = record ? record->GetActiveDaubSymbol() : nullptr;
    auto* text = symbol ? dynamic_cast<engine::String*>(symbol->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

std::string CurrentDaubIconId() {
    return SymbolText("daubIcon");
}

std::string CurrentDaubColorId() {
    return SymbolText("daubColor");
}

bool TintWithDaubColor(zobrin::ZBRDrawable* drawable, const std::string& colourId) {
    LVBGameDelegate* product = Product();
    whitelabel::CustomDaubColorsVO* colour = product ? product->GetCustomDaubColorVO(colourId) : nullptr;
    // Both the drawable and the colour are checked before anything is changed, so a false result
    // means that the old tint is still in place.
    if (!drawable || !colour) return false;
    const engine::Color4F rgb = LVBGameDelegate::GetRGBFromHexString(colour->hexColor);
    drawable->SetColor(rgb.r, rgb.g, rgb.b, rgb.a);
    return true;
}

void ShowDaubFrame(zobrin::ZBRBasicObject* icon, const std::string& frame) {
    if (!icon) return;
    icon->LoadFrameWithName(frame);
    // The texture name is read after the frame is loaded, because it has to be the one that goes
    // with the new frame. With no name the icon's texture is set to null.
    engine::String* texture = icon->GetTextureName();
    icon->SetTexture(texture ? zobrin::ZBRTextureCache::GetTextureWithName(texture) : nullptr);
}

MyDauberWidgetModel::MyDauberWidgetModel() {
    LVBGameDelegate* product = Product();
    whitelabel::CustomDaubItemVO* item =
        product ? product->GetCustomDaubItemVO(CurrentDaubIconId()) : nullptr;
    // For an unknown item the frame stays empty, and ShowFrame then leaves the icon alone instead
    // of asking for a path without a name.
    if (item) SetCurrentDaubFrame(item->name);
}

void MyDauberWidgetModel::SetCurrentDaubFrame(const std::string& name) {
    // An item named "Star" becomes "CustomDaubIcons_00/Star".
    m_currentFrame = std::string(kIconSheet) + "/" + name;
}

zobrin::ZBRDrawable* MyDauberWidgetView::CreateCustomObject(engine::String* frameName,
                                                            const zobrin::layoutData& entry, bool) {
    if (entry.type == "Rect" && entry.name == "MyDauber") {
        m_icon = new zobrin::ZBRBasicObject();
        m_icon->setName(entry.name);
        // ShowFrame and SetColor both work on m_icon and do nothing while it is null, so they can
        // run only after it has been assigned.
        ShowFrame();
        m_icon->SetCenter(entry.x, entry.y);
        SetColor(CurrentDaubColorId());
        addDisplayChild(m_icon);
    } else if (entry.type == "Label" && entry.name == "MyDauberTitle") {
        LoadAndAddLabelFromConfig<zobrin::ZBRBMFontLabel>("MY DAUBER", frameName, entry);
    }
    return nullptr;
}

void MyDauberWidgetView::SetColor(const std::string& colourId) {
    TintWithDaubColor(m_icon, colourId);
}

void MyDauberWidgetView::SetDaub(const std::string& name) {
    // The model changes first because ShowFrame takes the path from it. Without a model both steps
    // do nothing.
    if (auto* daub = GetModel<MyDauberWidgetModel>()) daub->SetCurrentDaubFrame(name);
    ShowFrame();
}

void MyDauberWidgetView::ShowFrame() {
    auto* daub = GetModel<MyDauberWidgetModel>();
    if (!m_icon || !daub || daub->GetCurrentDaubFrame().empty()) return;
    ShowDaubFrame(m_icon, daub->GetCurrentDaubFrame());
}

}  // namespace lvb
