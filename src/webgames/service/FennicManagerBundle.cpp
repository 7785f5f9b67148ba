// The web-game bundle folder: the packaged "KVHTML.zip" unpacked into the
// documents folder once per bundle version.
#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "webgames/service/FennicManager.h"

#include <string>

namespace fennics {

namespace {

constexpr const char* kWebGameFolder = "FENNICS";
constexpr const char* kBundleArchive = "KVHTML.zip";
constexpr const char* kVersionKey = "KS_CONNECTOR_VERSION";

}  // namespace

void FennicManager::SetHTMLDir(int version) {
    using zobrin::ZBRFileSaverAdapter;
    const std::string webGames = ZBRFileSaverAdapter::GetFilePathInDocuments(kWebGameFolder);
    if (!ZBRFileSaverAdapter::FileExistAtPath(webGames)) ZBRFileSaverAdapter::CreateFolderInPath(webGames);

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (settings->getInt(kVersionKey, 0) >= version) return;

    const std::string bundle = webGames + "/KVHTML";
    if (!ZBRFileSaverAdapter::FileExistAtPath(bundle)) ZBRFileSaverAdapter::CreateFolderInPath(bundle);
    const std::string archive = ZBRFileSaverAdapter::GetFilePathInDocuments(kBundleArchive);
    if (ZBRFileSaverAdapter::FileExistAtPath(archive))
        ZBRFileSaverAdapter::RemoveFileInDocuments(kBundleArchive);
    ZBRFileSaverAdapter::CopyFromAssets(kBundleArchive);

    // The extractor leaves out entries that are absolute or climb with "..",
    // so the bundle cannot write outside its folder. Stored only after a
    // good unpack: a missing asset or a broken archive is tried again.
    if (!ZBRFileSaverAdapter::ExtractFilesIn(archive, bundle)) {
        engine::log("[FennicManager] the bundle %s could not be unpacked", kBundleArchive);
        return;
    }
    settings->setInt(version, kVersionKey);
    settings->synchronize();
}

}  // namespace fennics
