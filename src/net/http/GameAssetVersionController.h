// Keeps the version list of packaged sprite sheets ("ResourceVersionList.json"
// in the documents folder) in step with the packaged one, compares it with a
// server answer and hands the newer sheets to an AssetLoader; moves fetched
// sheets into place. Started by nothing in this product. One controller,
// created on first use. Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/String.h"

#include <string>

namespace zobrin {

class GameAssetVersionController : public engine::Object {
public:
    static GameAssetVersionController* sharedGameAssetVersionController();
    // Drops the controller; the next call makes a new one (tests).
    static void Purge();

    // Queues the sheets whose "textureVersion" in the answer is greater than
    // the list's and starts a loader for them. Entries whose names are not
    // plain file names are skipped and reported.
    void CheckVersion(engine::String* answer);
    void CheckAndSetNewAssetAvailable(const std::string& fileName) {
        LoadAssetFromDownloadToAssets(fileName);
    }
    // Moves a downloaded sheet and its ".json" into place and drops its
    // cached animations.
    void LoadAssetFromDownloadToAssets(const std::string& fileName);
    // Writes the packaged version list into the documents folder, or a list
    // holding only "Version" 0.0 when none is packaged.
    void LoadAssetVersionListFromBundle();
    // Observer of "kAssetDownloadCompleted".
    void AssetDownloadCompleted(engine::Object* name);

    bool getAllAssetsLoaded() const { return m_allAssetsLoaded; }

private:
    GameAssetVersionController();
    ~GameAssetVersionController() override;

    bool m_allAssetsLoaded = false;
};

}  // namespace zobrin
