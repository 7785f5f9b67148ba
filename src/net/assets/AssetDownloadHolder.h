// One queued custom screen pack: where it comes from and goes to, its version
// and checksum, and the file downloader of its current transfer (one
// reference held). Destroying the holder detaches the downloader, so a late
// report reaches nobody. Main loop.
#pragma once

#include "engine/Object.h"
#include "net/http/KSRemoteDownloader.h"

#include <string>

namespace zobrin {

class AssetDownloadHolder : public engine::Object {
public:
    AssetDownloadHolder(const std::string& address, const std::string& downloadPath, const std::string& id,
                        const std::string& checksum, float version);
    ~AssetDownloadHolder() override;

    // Starts the transfer, reporting to the receiver, while the remembered
    // version of the pack is older than this one; true when it started.
    bool StartDownload(KSRemoteDownloaderResponse* receiver);
    // True unless a checksum is set and the file's digest differs, in which
    // case the file is deleted.
    bool IsMD5HashCheckSuccess(const std::string& path);

    virtual KSRemoteDownloader* getDownloader() const { return m_downloader; }
    // Retains the new downloader; the old one is detached and released.
    virtual void setDownloader(KSRemoteDownloader* downloader);

    const std::string& getAddress() const { return m_address; }
    const std::string& getDownloadPath() const { return m_downloadPath; }
    float getVersion() const { return m_version; }
    const std::string& getId() const { return m_id; }
    const std::string& getChecksum() const { return m_checksum; }

private:
    KSRemoteDownloader* m_downloader = nullptr;
    std::string m_address;
    std::string m_downloadPath;
    float m_version;
    std::string m_id;
    std::string m_checksum;
};

}  // namespace zobrin
