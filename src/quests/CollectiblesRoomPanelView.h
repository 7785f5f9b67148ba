// The room panel of the collectibles tab: one room tile per collectible set,
// in the order given. A tile's picture is named after the set's title
// followed by "_new" and shows that file (".png") from the folder of the
// set's "iconAssetId" pack. A tap on a tile is recorded and reported to the
// delegate with the picture's name. The sets and the delegate are not owned.
#pragma once

#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <string>
#include <vector>

namespace lvb {
class CollectibleSetVO;
}  // namespace lvb

namespace kestova {

using lvb::CollectibleSetVO;

class CollectiblesRoomPanelViewDelegate {
public:
    virtual void OnImageTapped(std::string name) = 0;

protected:
    ~CollectiblesRoomPanelViewDelegate() = default;
};

class CollectibleRoomPanelModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class CollectiblesRoomPanelView : public zobrin::KSLayoutOnlyWidgetView {
public:
    static constexpr const char* kTileSuffix = "_new";

    CollectiblesRoomPanelView(const std::string& name, std::vector<CollectibleSetVO*> sets);

    void SetDelegate(CollectiblesRoomPanelViewDelegate* delegate) { m_delegate = delegate; }
    CollectiblesRoomPanelViewDelegate* GetDelegate() const { return m_delegate; }
    const std::vector<CollectibleSetVO*>& GetSets() const { return m_sets; }

    // The tiles' picture names, in set order.
    std::vector<std::string> GetTileNames() const;
    // The picture file of a set's tile: "<pack folder>/<title>_new.png" in the
    // documents folder.
    static std::string GetTilePicturePath(const CollectibleSetVO& set);

    // The tile of that picture was tapped: recorded, then reported. A name
    // that is no tile's is ignored.
    void TileTapped(const std::string& pictureName);
    const std::vector<std::string>& GetTaps() const { return m_taps; }

private:
    CollectiblesRoomPanelViewDelegate* m_delegate = nullptr;
    std::vector<CollectibleSetVO*> m_sets;
    std::vector<std::string> m_taps;
};

}  // namespace kestova
