// Test support for the collectible widgets: the room-info kit's product and
// player record, with the collectible layouts, the tile font configuration
// and the fonts in the app package; the "collectibleSet" and "collectibles"
// sheets; casino packs known to the download manager (not downloaded) whose
// status a test can set; pictures written into a pack's folder; and frames
// of a widget's update. Everything is put back after each test.
#pragma once

#include "engine/Array.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/RoomInfoTestKit.h"

#include <string>
#include <utility>
#include <vector>

namespace zbrtest {

class CollectibleTest : public RoomInfoTest {
protected:
    void SetUp() override;
    // The package again, with this certificate bundle as its "cacert.pem".
    void PackageAssets(const std::string& certificates);

    // Casino packs as (id, destination folder below the documents folder).
    static void Packs(const std::vector<std::pair<std::string, std::string>>& packs);
    static void SetPackStatus(const std::string& id, int status);
    // A small picture at that path below the documents folder.
    static void Picture(const std::string& relativePath);
    // An autoreleased engine array of engine strings.
    static engine::Array* Ids(const std::vector<std::string>& ids);
    // The player's "souvenirs" and "collectibles" entries (decimal texts).
    void Souvenir(const std::string& id, const std::string& value);
    void Owned(const std::string& id, const std::string& value);
    std::string SouvenirOf(const std::string& id) const;
    std::string OwnedOf(const std::string& id) const;
    // Frames of the view: drawn, then updated (children first).
    static void Updates(zobrin::KSWidgetView* view, int count = 1);
};

}  // namespace zbrtest
