/*
 * Settles a pack's status from its published row and its local record, keyed by id. Matching
 * checksums bring back the locally stored status; differing ones keep the row's status and drop
 * the old archive. Save writes the local fields into the parameters before storing them.
 */
#include "net/assets/AssetsVO.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "net/assets/KSAssetDownloadManager.h"

namespace zobrin {

void AssetsVO::SetVOVariables() {
    SetVOVariable(&id, "id");
    SetVOVariable(&checksum, "checksum");
    SetVOVariable(&assetURL, "assetURL");
    SetVOVariable(&assetStatus, "assetStatus");
    SetVOVariable(&fileDestination, "fileDestination");

    // The id must be read by now, as it is the key of the local record. The row's fields are also
    // read before the record is merged in.
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    engine::Dictionary* localData = manager->getAssetLocalData();
    if (auto* local = localData ? dynamic_cast<engine::Dictionary*>(localData->objectForKey(id)) : nullptr)
        UpdateParameters(local);
    SetVOVariable(&md5Local, "md5Local", true);
    SetVOVariable(&assetStatusLocal, "assetStatusLocal", true);

    if (!md5Local.empty()) {
        // If both are "a1" and the stored status is kReady, a row status of kAutoDownload gives
        // way to kReady and the pack is not queued.
        if (checksum == md5Local) {
            assetStatus = assetStatusLocal;
        } else {
            // A new version is published: the old archive goes, the old
            // folder stays until the new archive is unpacked over it.
            assetStatusLocal = assetStatus;
            // md5Local still holds the old checksum here, so the record keeps showing a mismatch
            // until ExtractionCompleted replaces it.
            Save();
            std::string relative = manager->GetDownloadFileRelativePath(this);
            if (ZBRFileSaverAdapter::FileExistAtPath(ZBRFileSaverAdapter::GetFilePathInDocuments(relative)))
                ZBRFileSaverAdapter::RemoveFileInDocuments(relative);
        }
    }
    // Taken after the status is settled and before queueing, so it holds the merged value.
    m_startStatus = assetStatus;
    if (assetStatus == kAutoDownload) manager->AddToAutoDownloadQueue(this);
}

void AssetsVO::SetVODictionary() {
    SetVODict(&id, "id");
    SetVODict(&md5Local, "md5Local");
    SetVODict(&assetStatusLocal, "assetStatusLocal");
}

void AssetsVO::Save() {
    SetVODictionary();
    KSAssetDownloadManager* manager = KSAssetDownloadManager::GetInstance();
    engine::Dictionary* localData = manager->getAssetLocalData();
    if (localData && m_parameters) localData->setObject(m_parameters, id);
}

// The caller must set assetStatus to its final value first, because that value is what gets
// recorded.
void AssetsVO::ExtractionCompleted() {
    md5Local = checksum;
    assetStatusLocal = assetStatus;
    Save();
}

}  // namespace zobrin
