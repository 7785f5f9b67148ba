// The product delegate's casino asset queue: the packs that the automatic
// download leaves out ("autoAssets" and the set of the last random
// collectible) are fetched through a queue of their own.
#include "product/LVBGameDelegate.h"

#include "engine/String.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/AssetsDownloadVO.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleSetVO.h"

namespace lvb {

namespace {

constexpr const char* kQueueName = "NON_AUTODOWNLOAD_ASSETS";
// An old pack kept in the sheet for older builds; never fetched again.
constexpr const char* kRetiredAsset = "LVB_C_OLD";

// Only packs that are known and not on the device yet (nor under way).
bool NeedsDownload(zobrin::KSAssetDownloadManager* assets, const std::string& id) {
    zobrin::AssetsVO* record = assets->GetAssetRecord(id);
    return record && (record->assetStatus == zobrin::AssetsVO::kNotOnDevice ||
                      record->assetStatus == zobrin::AssetsVO::kAutoDownload);
}

std::string RandomCollectibleWorld() {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    auto* record = users ? dynamic_cast<LVBUserData*>(users->getKSUserObject()) : nullptr;
    engine::Dictionary* gift = record ? record->GetDailyCollectibleGift() : nullptr;
    auto* world = gift ? dynamic_cast<engine::String*>(gift->objectForKey("world")) : nullptr;
    return world ? world->getString() : std::string();
}

}  // namespace

void LVBGameDelegate::DownloadCasinoAssets() {
    zobrin::KSAssetDownloadManager* assets = zobrin::KSAssetDownloadManager::GetInstance();
    engine::Array* ids = engine::Array::create();

    const std::string world = RandomCollectibleWorld();
    if (!world.empty()) {
        if (lvb::CollectibleSetVO* set = GetCollectibleSetVO(world))
            if (NeedsDownload(assets, set->setAssetId))
                ids->addObject(engine::String::create(set->setAssetId));
    }

    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::AssetsDownloadVO>(
        std::string(kestova::AssetsDownloadVO::kSheetName));
    for (engine::Object* element : *rows) {
        const std::string& id = static_cast<kestova::AssetsDownloadVO*>(element)->id;
        if (id == kRetiredAsset) continue;
        if (NeedsDownload(assets, id)) ids->addObject(engine::String::create(id));
    }

    if (ids->count() > 0) assets->Extract(kQueueName, ids);
}

}  // namespace lvb
