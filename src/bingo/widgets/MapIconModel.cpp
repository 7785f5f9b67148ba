/*
 * Works out where a room tile's tent picture lies and remembers the answer. The path comes from
 * the folder of the room's first icon pack, with the machine id as the fallback.
 */
#include "bingo/widgets/MapIconModel.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "game/data/BingoMachineVO.h"
#include "game/hub/KSGame.h"
#include "lobby/MapVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

// The room's first icon pack id; null when the list is missing, empty or
// does not start with a text.
engine::String* FirstIconPack(kestova::BingoMachineVO* room) {
    engine::Array* packs = room ? room->machine_iconAssets : nullptr;
    if (!packs || packs->count() == 0) return nullptr;
    return dynamic_cast<engine::String*>(packs->objectAtIndex(0));
}

}  // namespace

std::string MapIconModel::GetIconAssetPath() {
    // An empty string means "not worked out yet", so any non-empty result, the fallback included,
    // is final.
    if (!m_iconPath.empty()) return m_iconPath;
    const std::string machineId = m_mapVO ? m_mapVO->machineID : std::string();
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    kestova::BingoMachineVO* room = product ? product->GetMachine(machineId) : nullptr;
    if (engine::String* pack = FirstIconPack(room)) {
        const std::string folder = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
            zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(pack->getString()));
        // Folder "docs/p1" and machine "r1" give "docs/p1/r1_Tent"; no file extension is added
        // here.
        m_iconPath = folder + "/" + machineId + "_Tent";
        engine::log("MapID: %s", machineId.c_str());
    } else {
        // Reached when there is no delegate, no such room or no usable pack.
        m_iconPath = machineId;
    }
    return m_iconPath;
}

}  // namespace lvb
