#include "quests/CollectiblesRoomPanelView.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleSetVO.h"

#include <algorithm>
#include <utility>

namespace kestova {

CollectiblesRoomPanelView::CollectiblesRoomPanelView(const std::string& name,
                                                     std::vector<CollectibleSetVO*> sets)
    : KSLayoutOnlyWidgetView(name), m_sets(std::move(sets)) {}

std::vector<std::string> CollectiblesRoomPanelView::GetTileNames() const {
    std::vector<std::string> names;
    for (const CollectibleSetVO* set : m_sets)
        if (set) names.push_back(set->title + kTileSuffix);
    return names;
}

std::string CollectiblesRoomPanelView::GetTilePicturePath(const CollectibleSetVO& set) {
    const std::string destination =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(set.iconAssetId);
    return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(destination) + "/" + set.title + kTileSuffix +
           ".png";
}

void CollectiblesRoomPanelView::TileTapped(const std::string& pictureName) {
    const std::vector<std::string> names = GetTileNames();
    if (std::find(names.begin(), names.end(), pictureName) == names.end()) return;
    m_taps.push_back(pictureName);
    // The delegate may remove this panel; nothing of it is touched afterwards.
    if (m_delegate) m_delegate->OnImageTapped(pictureName);
}

}  // namespace kestova
