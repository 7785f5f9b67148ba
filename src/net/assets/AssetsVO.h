// One casino content pack: a row of the machine configuration's
// "casinoAssets" list merged with the pack's local record. Its parameter
// dictionary is the row itself (retained); Save stores that dictionary as the
// pack's local record in the download manager's asset local data.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace zobrin {

class AssetsVO : public kestova::KSBasicVO {
public:
    // Pack statuses.
    static constexpr int kNotOnDevice = 0;
    static constexpr int kAutoDownload = 1;
    static constexpr int kDownloadStarted = 2;
    static constexpr int kDownloaded = 3;
    static constexpr int kReady = 4;

    // Reads the row, merges the local record, settles the status and puts an
    // automatic pack on the manager's pending list.
    void SetVOVariables() override;
    // Writes "id", "md5Local" and "assetStatusLocal" back.
    void SetVODictionary() override;

    // Stores the parameters as the pack's local record (memory only).
    void Save();
    // The current version is ready: md5Local := checksum, then Save.
    void ExtractionCompleted();
    void DownloadCompleted() { ExtractionCompleted(); }

    std::string id;
    std::string assetURL;
    std::string checksum;
    std::string md5Local;
    int assetStatus = 0;
    int assetStatusLocal = 0;
    std::string fileDestination;

    // The status the pack started this session with; a pack whose download
    // gives up goes back to it.
    int getStartStatus() const { return m_startStatus; }

private:
    int m_startStatus = 0;
};

}  // namespace zobrin
