#include "quests/CollectibleContainerView.h"

#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"

#include <cstdlib>

namespace kestova {

namespace {

long long CountOf(engine::Dictionary* dictionary, const std::string& key) {
    if (!dictionary) return 0;
    auto* text = dynamic_cast<engine::String*>(dictionary->objectForKey(key));
    return text ? std::atoll(text->getString().c_str()) : 0;
}

}  // namespace

CollectibleContainerView::CollectibleContainerView(const std::string& name, const std::string& setId,
                                                   engine::Array* collectibles)
    : KSWidgetPanel(name), m_setId(setId) {
    if (collectibles)
        for (unsigned int i = 0; i < collectibles->count(); ++i)
            if (auto* id = dynamic_cast<engine::String*>(collectibles->objectAtIndex(i)))
                m_ids.push_back(id->getString());
    SetCollectiblesState();
}

int CollectibleContainerView::GetCollectibleState(const std::string& id) const {
    auto found = m_states.find(id);
    return found == m_states.end() ? kMissing : found->second;
}

void CollectibleContainerView::SetTick(const std::string& id) {
    if (!m_states.count(id)) return;
    m_states[id] = kPlaced;
    if (auto* record = KSGame::GetCustomeUserData<lvb::LVBUserData>())
        record->GetCollectibleStates()->setObject(zobrin::ZBRString::createWithInt(kPlaced), id);
}

bool CollectibleContainerView::CheckAllPlaced() const {
    if (m_ids.empty()) return false;
    for (const std::string& id : m_ids)
        if (GetCollectibleState(id) != kPlaced) return false;
    return true;
}

void CollectibleContainerView::ResetCollectibleStates() {
    for (auto& [id, state] : m_states) state = kMissing;
}

void CollectibleContainerView::SetCollectiblesState() {
    auto* record = KSGame::GetCustomeUserData<lvb::LVBUserData>();
    engine::Dictionary* souvenirs = record ? record->GetCollectibleDictionary() : nullptr;
    engine::Dictionary* placed = record ? record->GetCollectibleStates() : nullptr;
    for (const std::string& id : m_ids) {
        const long long state = CountOf(placed, id);
        if (state == kPlaced)
            m_states[id] = kPlaced;
        else
            m_states[id] = state == kCollected || CountOf(souvenirs, id) > 0 ? kCollected : kMissing;
    }
}

engine::Rect CollectibleContainerView::GetCellRect(const std::string& id) const {
    const int count = static_cast<int>(m_ids.size());
    for (int i = 0; i < count; ++i) {
        if (m_ids[static_cast<size_t>(i)] != id) continue;
        const float cell = static_cast<float>(width) / static_cast<float>(count);
        return engine::Rect{engine::Point{cell * static_cast<float>(i), 0},
                            engine::Size{cell, static_cast<float>(height)}};
    }
    return engine::Rect{};
}

std::string CollectibleContainerView::CellAt(int x, int y) const {
    const float lx = static_cast<float>(x - originX);
    const float ly = static_cast<float>(y - originY);
    for (const std::string& id : m_ids) {
        const engine::Rect cell = GetCellRect(id);
        if (lx >= cell.origin.x && lx < cell.origin.x + cell.size.width && ly >= cell.origin.y &&
            ly < cell.origin.y + cell.size.height)
            return id;
    }
    return std::string();
}

bool CollectibleContainerView::HandleTouchAtX(int x, int y) {
    if (!touchEnabled) return false;
    m_touchedId = CellAt(x, y);
    if (m_touchedId.empty()) return KSWidgetView::HandleTouchAtX(x, y);
    if (m_delegate) m_delegate->OnCollectibleTouched(m_touchedId);
    return true;
}

bool CollectibleContainerView::HandleTouchMoveAtX(int x, int y) {
    // A drag that leaves its cell is no tap any more; the touch goes on to the picture.
    if (!m_touchedId.empty() && CellAt(x, y) != m_touchedId) m_touchedId.clear();
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool CollectibleContainerView::HandleTouchEndAtX(int x, int y) {
    const std::string touched = m_touchedId;
    m_touchedId.clear();
    if (!touched.empty() && CellAt(x, y) == touched) {
        if (m_delegate) m_delegate->OnCollectibleTap(touched);
        return true;
    }
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

}  // namespace kestova
