/*
 * Builds one tile per collectible id inside a vertical scroller and keeps the tiles in step with
 * the player's record. CreateCustomObject makes the scroller and tiles when the layout reaches its
 * entry, and files accepted tiles by id in m_views, through which later calls find them.
 * SetCollectiblesState derives states and counts from the two record dictionaries; the Check
 * methods run it first, while SetTick and ResetCollectibleStates change tiles and record but leave
 * the counts as they were. Touches come up from the tiles and go on to the delegate.
 */
#include "quests/CollectibleContainerView.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "quests/CollectibleSetVO.h"
#include "quests/CollectibleVO.h"

namespace lvb {

namespace {

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

LVBUserData* Record() {
    return kestova::KSGame::GetCustomeUserData<LVBUserData>();
}

// The decimal text under the id; missing or no number is 0.
long long ValueOf(engine::Dictionary* dictionary, const std::string& id) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(id)) : nullptr;
    return text ? zobrin::StringToNumber<long long>(text->getString()) : 0;
}

// Asks only whether the key is there: a stored "0" counts as present, which ValueOf could not tell
// from a missing one.
bool Has(engine::Dictionary* dictionary, const std::string& id) {
    return dictionary && dictionary->objectForKey(id);
}

// The ids in array order up to the first slot that holds no id.
template <class Visit>
void ForEachId(engine::Array* ids, Visit visit) {
    if (!ids) return;
    for (unsigned int i = 0; i < ids->count(); ++i) {
        auto* id = dynamic_cast<engine::String*>(ids->objectAtIndex(i));
        if (!id || id->getString().empty()) return;
        visit(id->getString());
    }
}

}  // namespace

CollectibleContainerView::CollectibleContainerView(const std::string& name, engine::Array* collectibleIds)
    : KSWidgetView(name), m_collectibleIds(collectibleIds) {}

CollectibleContainerView::CollectibleContainerView(const std::string& name, const std::string& setTitle,
                                                   engine::Array* collectibleIds)
    : KSWidgetView(name), m_collectibleIds(collectibleIds), m_setTitle(setTitle) {}

CollectibleContainerView::~CollectibleContainerView() = default;

zobrin::ZBRDrawable* CollectibleContainerView::CreateCustomObject(engine::String*,
                                                                  const zobrin::layoutData& entry, bool) {
    // A second "VTileScroller" entry is passed over, since m_scroller and m_views serve one
    // scroller.
    if (entry.name != "VTileScroller" || m_scroller) return nullptr;
    m_scroller = new zobrin::KSTileScroller("CollectibleScroller", zobrin::kTileScrollerVertical);
    m_scroller->InitWithLayoutData(entry);
    m_scroller->LoadLayout(m_scrollerLayout.empty() ? std::string(kDefaultScrollerLayout) : m_scrollerLayout,
                           1);
    AddWidget(m_scroller);
    AddToInteractiveList(m_scroller);

    LVBGameDelegate* product = Product();
    std::string assetId = kOldSchemeAssetId;
    // Without a title the old shared pack stays chosen; a title the product does not know gives an
    // empty pack id.
    if (!m_setTitle.empty()) {
        CollectibleSetVO* set = product ? product->GetCollectibleSetVO(m_setTitle) : nullptr;
        assetId = set ? set->setAssetId : std::string();
    }
    // Ids handed to the constructor win; the set's own list is taken only when none were given,
    // and if the set is unknown the list stays null and no tile is made.
    if (!m_collectibleIds && product && product->GetCollectibleSetVO(m_setTitle))
        m_collectibleIds = product->GetFGCollectibleArray(m_setTitle);

    ForEachId(m_collectibleIds, [&](const std::string& id) {
        CollectibleVO* collectible = product ? product->GetCollectible(id) : nullptr;
        auto* model =
            new CollectibleModel(id, assetId, collectible ? collectible->feedImageUrl : std::string());
        model->AddLayout(kTileLayout, 1);
        auto* view = new CollectibleView("Collectible" + id);
        view->SetDelegate(this);
        view->initWithModel(model);
        // A scroller layout without the tile type refuses the tile; nothing may point at it then.
        if (!m_scroller->AddTileToscroller(view, false, nullptr)) {
            view->Destroy();
            return;
        }
        // Of a repeated id only the first tile is filed, because emplace leaves an existing key
        // alone.
        m_views.emplace(id, view);
    });
    // Runs after the loop because it finds the tiles through m_views.
    SetCollectiblesState();
    return nullptr;
}

CollectibleView* CollectibleContainerView::GetCollectibleView(const std::string& id) const {
    auto found = m_views.find(id);
    return found == m_views.end() ? nullptr : found->second;
}

void CollectibleContainerView::SetCollectiblesState() {
    // Zeroed before the early return, so a null list leaves both counts at 0 and not at an older
    // result.
    m_placedCount = 0;
    m_collectedCount = 0;
    if (!m_collectibleIds) return;
    LVBUserData* record = Record();
    engine::Dictionary* souvenirs = record ? record->GetCollectibleDictionary() : nullptr;
    engine::Dictionary* owned = record ? record->GetCollectibleStates() : nullptr;
    ForEachId(m_collectibleIds, [&](const std::string& id) {
        // A "souvenirs" value of 2 is Placed and 1 or 3 is Collected, whatever "collectibles"
        // says. Only at 0 or below, which includes a missing entry, does "collectibles" decide: 0
        // with a count of 1 is Collected, 0 with 0 is Missing.
        const long long placement = ValueOf(souvenirs, id);
        CollectibleState state = Missing;
        if (placement == Placed) {
            state = Placed;
            ++m_placedCount;
        } else if (placement == 1 || placement >= 3 || (placement <= 0 && ValueOf(owned, id) >= 1)) {
            state = Collected;
            ++m_collectedCount;
        }
        // Ids without a tile still take part in the counts.
        if (CollectibleView* view = GetCollectibleView(id)) view->SetCollectibleState(state);
    });
}

void CollectibleContainerView::SetTick(const std::string& id) {
    CollectibleView* view = GetCollectibleView(id);
    // An id without a tile ends here, before the record is touched.
    if (!view) return;
    view->SetCollectibleState(Placed);
    LVBUserData* record = Record();
    if (!record) return;
    // Only an existing key is overwritten, never a new one added; an id in neither dictionary
    // changes the tile alone.
    if (engine::Dictionary* souvenirs = record->GetCollectibleDictionary(); Has(souvenirs, id))
        souvenirs->setObject(engine::String::create("2"), id);
    else if (engine::Dictionary* owned = record->GetCollectibleStates(); Has(owned, id))
        owned->setObject(engine::String::create("1"), id);
}

CollectibleState CollectibleContainerView::GetCollectibleState(const std::string& id) const {
    CollectibleView* view = GetCollectibleView(id);
    return view ? view->GetCollectibleState() : Missing;
}

bool CollectibleContainerView::CheckAllPlaced() {
    SetCollectiblesState();
    const int32_t total = m_collectibleIds ? static_cast<int32_t>(m_collectibleIds->count()) : 0;
    return m_placedCount == total;
}

bool CollectibleContainerView::CheckIfAnyPlaced() {
    SetCollectiblesState();
    return m_placedCount > 0;
}

bool CollectibleContainerView::CheckIfAnyCollected() {
    SetCollectiblesState();
    return m_collectedCount > 0;
}

void CollectibleContainerView::ResetCollectibleStates() {
    LVBUserData* record = Record();
    engine::Dictionary* souvenirs = record ? record->GetCollectibleDictionary() : nullptr;
    ForEachId(m_collectibleIds, [&](const std::string& id) {
        if (CollectibleView* view = GetCollectibleView(id)) view->SetCollectibleState(Missing);
        // The "collectibles" counts are left alone, so a collectible with a count of 1 reads as
        // Collected again at the next SetCollectiblesState.
        if (Has(souvenirs, id)) souvenirs->setObject(engine::String::create("0"), id);
    });
}

void CollectibleContainerView::OnImageTapped(std::string id) {
    if (m_delegate) m_delegate->OnCollectibleTap(id);
}

void CollectibleContainerView::OnImageTouched(std::string id) {
    if (m_delegate) m_delegate->OnCollectibleTouched(id);
}

}  // namespace lvb
