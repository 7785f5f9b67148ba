/*
 * Fills the panel when the layout reaches its scroller entry: each non-null set gets a model and a
 * tile, and GetTotalCollectiblesPlaced supplies the tile's count. That count joins the set's list
 * of collectible ids with the user record's dictionary, which is keyed by the same ids. Taps
 * travel the other way, from tile to panel to delegate. Counts are taken once, while the tiles are
 * built, so a user record that isn't available by then leaves them at 0.
 */
#include "quests/CollectiblesRoomPanelView.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"

#include <utility>

namespace lvb {

CollectiblesRoomPanelView::CollectiblesRoomPanelView(const std::string& name,
                                                     std::vector<CollectibleSetVO*> sets)
    : KSWidgetPanel(name), m_sets(std::move(sets)) {}

CollectiblesRoomPanelView::~CollectiblesRoomPanelView() = default;

int32_t CollectiblesRoomPanelView::GetTotalCollectiblesPlaced(const std::string& title, int32_t flag) {
    if (flag <= 0) return 0;
    CollectibleSetVO* set = nullptr;
    for (CollectibleSetVO* candidate : m_sets)
        if (candidate && candidate->title == title) {
            set = candidate;
            break;
        }
    // A title outside the panel's own list is looked up through the game delegate, so the count
    // also works for a set that has no tile here.
    if (!set) {
        auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
        set = product ? product->GetCollectibleSetVO(title) : nullptr;
    }
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    engine::Dictionary* souvenirs = record ? record->GetCollectibleDictionary() : nullptr;
    if (!set || !set->collectibles || !souvenirs) return 0;
    int32_t found = 0;
    for (unsigned int i = 0; i < set->collectibles->count(); ++i) {
        auto* id = dynamic_cast<engine::String*>(set->collectibles->objectAtIndex(i));
        auto* value = id ? dynamic_cast<engine::String*>(souvenirs->objectForKey(id->getString())) : nullptr;
        // With ids a, b and c and souvenirs a = "2" and b = "0", the result is 1: a adds one
        // however many are held, b is below 1 and c has no entry.
        if (value && zobrin::StringToNumber<long long>(value->getString()) >= 1) ++found;
    }
    return found;
}

zobrin::ZBRDrawable* CollectiblesRoomPanelView::CreateCustomObject(engine::String*,
                                                                   const zobrin::layoutData& entry, bool) {
    // Once m_scroller is set, a further scroller entry is ignored, which keeps the tiles from
    // being built twice.
    if (entry.name != "VTileScroller" || m_scroller) return nullptr;
    m_scroller = new zobrin::KSTileScroller("CollectibleRoomScroller", zobrin::kTileScrollerVertical);
    m_scroller->InitWithLayoutData(entry);
    m_scroller->LoadLayout(kScrollerLayout, 1);
    AddWidget(m_scroller);
    AddToInteractiveList(m_scroller);
    for (CollectibleSetVO* set : m_sets) {
        if (!set) continue;
        const std::string name = set->title + kTileSuffix;
        const int32_t total = set->collectibles ? static_cast<int32_t>(set->collectibles->count()) : 0;
        auto* model = new CollectibleRoomTileModel(set->iconAssetId, name);
        const int32_t placed = GetTotalCollectiblesPlaced(set->title, 1);
        auto* tile = new CollectiblesRoomTile(name, total, placed);
        tile->InitWithLayoutData(entry);
        tile->SetDelegate(this);
        model->AddLayout(kTileLayout, 1);
        tile->initWithModel(model);
        // A tile the scroller turns down is destroyed and its set passed over. Null sets are
        // skipped too, so an index into m_tiles need not match the one into m_sets.
        if (!m_scroller->AddTileToscroller(tile, false, nullptr)) {
            tile->Destroy();
            continue;
        }
        m_tiles.push_back(tile);
    }
    return nullptr;
}

void CollectiblesRoomPanelView::OnImageTapped(std::string name) {
    // The delegate may take this panel down; nothing of it is touched afterwards.
    if (m_delegate) m_delegate->OnImageTapped(name);
}

}  // namespace lvb
