/*
 * Decides by version whether a pack is fetched, starts its transfer and checks a file's digest
 * against the pack's checksum. The remembered version is only read here, under the pack's id.
 */
#include "net/assets/AssetDownloadHolder.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "net/DocumentsPath.h"
#include "net/assets/MD5.h"

namespace zobrin {

AssetDownloadHolder::AssetDownloadHolder(const std::string& address, const std::string& downloadPath,
                                         const std::string& id, const std::string& checksum, float version)
    : m_address(address), m_downloadPath(downloadPath), m_version(version), m_id(id), m_checksum(checksum) {}

AssetDownloadHolder::~AssetDownloadHolder() {
    setDownloader(nullptr);
}

void AssetDownloadHolder::setDownloader(KSRemoteDownloader* downloader) {
    // Without this return, setting the same downloader again would flush the transfer still in
    // use.
    if (downloader == m_downloader) return;
    if (downloader) downloader->retain();
    if (m_downloader) {
        m_downloader->Flush();
        m_downloader->release();
    }
    m_downloader = downloader;
}

bool AssetDownloadHolder::StartDownload(KSRemoteDownloaderResponse* receiver) {
    long remembered = ZBRUserDefaults::standardUserDefaults()->getLong(m_id, -1);
    // Nothing remembered counts as -1, so version 0 still starts. With 3 remembered, version 3
    // does not start and 3.5 does.
    if (!(static_cast<float>(remembered) < m_version)) return false;
    auto* downloader = new KSRemoteDownloader(receiver);
    setDownloader(downloader);
    // Drops the creating reference; the one taken by setDownloader keeps the object alive for the
    // call below.
    downloader->release();
    downloader->StartDownload(m_address.c_str(), m_downloadPath.c_str(), false);
    return true;
}

bool AssetDownloadHolder::IsMD5HashCheckSuccess(const std::string& path) {
    std::string digest = MD5::digestFile(path);
    engine::log("hashkey %s", digest.c_str());
    if (m_checksum.empty() || m_checksum == digest) return true;
    std::string relative = DocumentsPath::RelativeToDocuments(path);
    // A path outside the documents folder gives "" here: its file stays, but the check still
    // fails.
    if (!relative.empty()) ZBRFileSaverAdapter::RemoveFileInDocuments(relative);
    return false;
}

}  // namespace zobrin
