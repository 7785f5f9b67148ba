/*
 * Builds the dauber tab out of its layout and then keeps the preview, the colour row and the item
 * tiles in step. Layout entries arrive one at a time in CreateCustomObject, which makes the
 * children and remembers the scroller; OnInitcompleted depends on that scroller when it fills it
 * with tiles. Afterwards the children call back into the tab: a colour goes to the record first
 * and then to the tiles and the preview, while a new item changes the model's id and the preview's
 * picture. The tile map holds plain pointers for lookup and does not own the tiles.
 */
#include "bingo/inventory/DauberPopupWidget.h"

#include "bingo/inventory/CustomDaubItemVO.h"
#include "engine/Array.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "product/LVBGameDelegate.h"

#include <vector>

namespace lvb {

DauberPopupWidgetModel::DauberPopupWidgetModel()
    : m_dauberList(kestova::KSGameDataManager::GetVOArray<whitelabel::CustomDaubItemVO>(
          whitelabel::CustomDaubItemVO::kSheetName)),
      m_currentDaubIconId(CurrentDaubIconId()) {
    // This reference is paired with the safeRelease in the destructor, so the list stays valid for
    // as long as the model does. A null list is tolerated here and again in OnInitcompleted, where
    // it simply yields no tiles.
    if (m_dauberList) m_dauberList->retain();
}

DauberPopupWidgetModel::~DauberPopupWidgetModel() {
    engine::safeRelease(m_dauberList);
}

DauberPopupWidgetView::DauberPopupWidgetView(const std::string& name) : InventoryKSWidgetView(name) {
    // ShowDaubFrame fetches frames and textures from the caches by name, so the sheet has to be in
    // both before the preview or a tile is built.
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(MyDauberWidgetModel::kIconSheet, false);
    zobrin::ZBRTextureCache::LoadTexture(MyDauberWidgetModel::kIconSheet, false, "png", false);
}

DauberPopupWidgetView::~DauberPopupWidgetView() {
    m_tiles.clear();
}

// Each matching entry is built, attached and registered for input right here, and the result is
// null in every case. A child whose entry is absent from the layout leaves its member null, which
// is why later users of the preview and the scroller test for it.
zobrin::ZBRDrawable* DauberPopupWidgetView::CreateCustomObject(engine::String*,
                                                               const zobrin::layoutData& entry, bool) {
    if (entry.type == "Rect" && entry.name == "MyDauber") {
        auto* model = new MyDauberWidgetModel();
        model->AddLayout("ProfileMyDauber_layout_widget", 1);
        model->fontConfigFile = kFonts;
        auto* preview = new MyDauberWidgetView("MyDauberWidget");
        preview->InitWithLayoutData(entry);
        preview->initWithModel(model);
        AddWidget(preview);
        AddToInteractiveList(preview);
        m_preview = preview;
    } else if (entry.type == "Rect" && entry.name == "DauberColors") {
        auto* model = new DauberColorsWidgetModel();
        model->AddLayout("ProfileDauberColors_layout_widget", 1);
        model->fontConfigFile = kFonts;
        // The tab passes itself as delegate; a colour picked in the row comes back through
        // SetColor.
        auto* colours = new DauberColorsWidgetView("DauberColorsWidget", this);
        colours->InitWithLayoutData(entry);
        colours->initWithModel(model);
        AddWidget(colours);
        AddToInteractiveList(colours);
        m_colours = colours;
    } else if (entry.type == "VTileScroller") {
        m_itemsScroller = new zobrin::KSTileScroller("DauberScroller", zobrin::kTileScrollerVertical);
        m_itemsScroller->InitWithLayoutData(entry);
        m_itemsScroller->LoadLayout("ProfileDauberItemsScroller_layout_widget", 1);
        AddWidget(m_itemsScroller);
        AddToInteractiveList(m_itemsScroller);
    }
    return nullptr;
}

void DauberPopupWidgetView::OnInitcompleted() {
    auto* daubers = GetModel<DauberPopupWidgetModel>();
    engine::Array* list = daubers ? daubers->GetDauberList() : nullptr;
    std::vector<DauberItemWidgetView*> created;
    // The null test sits in the loop condition, so a missing list gives zero rounds. Rows of
    // another type are skipped.
    for (size_t i = 0; list && i < list->count(); ++i) {
        auto* item = dynamic_cast<whitelabel::CustomDaubItemVO*>(list->objectAtIndex(i));
        if (!item) continue;
        auto* model = new DauberItemWidgetModel(*item);
        model->AddLayout("ProfileDauberItems_layout_widget", 1);
        model->fontConfigFile = kFonts;
        auto* tile = new DauberItemWidgetView(item->id, this);
        tile->initWithModel(model);
        created.push_back(tile);
        m_tiles[item->id] = tile;
    }
    // This second pass starts once the map is complete, so a GetTileOf call made while tiles are
    // being added can find tiles that are not in the scroller yet.
    for (DauberItemWidgetView* tile : created) {
        // Without a scroller nobody would own the tile.
        if (!m_itemsScroller || !m_itemsScroller->AddTileToscroller(tile, false, nullptr)) {
            // The search goes by pointer and not by id: if two rows share an id, the map holds the
            // later tile under it, and that entry must survive when the earlier tile is refused.
            // Erasing first also means that no lookup can return a destroyed tile.
            for (auto at = m_tiles.begin(); at != m_tiles.end();)
                at = at->second == tile ? m_tiles.erase(at) : std::next(at);
            tile->Destroy();
        }
    }
}

void DauberPopupWidgetView::SetColor(const std::string& colourId) {
    // The record is updated before the pictures, so a child that reads the current colour id while
    // it is being tinted already gets the new one.
    SetAsCurrentDaubColor(colourId);
    for (auto& [id, tile] : m_tiles) tile->SetColor(colourId);
    if (m_preview) m_preview->SetColor(colourId);
}

void DauberPopupWidgetView::SetAsCurrentDaubColor(const std::string& colourId) {
    auto* record = kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    // Without a record or symbol dictionary the store is skipped, but the push and the save still
    // run. Both follow the write so that they can pick up the new colour.
    if (engine::Dictionary* symbol = record ? record->GetActiveDaubSymbol() : nullptr)
        symbol->setObject(zobrin::ZBRString::createWithString(colourId), "daubColor");
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        product->SendBingoDataToMachine();
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->SaveModifiedUserData();
}

void DauberPopupWidgetView::SetDaub(const std::string& id, const std::string& name) {
    auto* daubers = GetModel<DauberPopupWidgetModel>();
    if (!daubers) return;
    // The old tile must be looked up before ChangeCurrentDaubIcon overwrites the id. Going from
    // item "3" to item "5", tile "3" gets its use button back and only then does the model say
    // "5"; in the reverse order tile "5" would be reset instead.
    auto previous = m_tiles.find(daubers->GetCurrentDaubIconId());
    if (previous != m_tiles.end()) previous->second->ShowUseBtn();
    daubers->ChangeCurrentDaubIcon(id);
    // The preview needs the item's name and not its id, because its frame path is made from the
    // name.
    if (m_preview) m_preview->SetDaub(name);
}

DauberItemWidgetView* DauberPopupWidgetView::GetTileOf(const std::string& id) {
    const auto tile = m_tiles.find(id);
    return tile != m_tiles.end() ? tile->second : nullptr;
}

}  // namespace lvb
