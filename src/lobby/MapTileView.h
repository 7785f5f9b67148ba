// One tile of a room map: a map-sheet row placed in the shared tile layout.
// It stands the room's icon at the row's icon position and the room's info
// button at the row's info position, shows a spinner until the room's icon
// files have arrived (asking the asset downloads every frame until then),
// carries the quest and ready-to-play bubbles the map shows and hides, and
// tells the product delegate which tile holds the next room to unlock and
// which the previously featured room. The scroller's page owns the tile
// through its display list; the tile owns its model, its icon and bubbles
// through its own display list.
#pragma once

#include "framework/display/layoutData.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/KSAssetDownloadManager.h"

#include <string>

namespace engine {
class Array;
}  // namespace engine

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace kestova {
class MapVO;
class QuestBubbleWidgetView;
}  // namespace kestova

namespace lvb {

class FeaturedRoomBubbleWidgetView;
class MapIconModel;
class MapIconsView;

class MapTileView : public zobrin::KSWidgetView,
                    public zobrin::KSTile,
                    public zobrin::KSAssetDownloadNotificationDelegate {
public:
    static constexpr const char* kTileType = "A";
    static constexpr const char* kNamePrefix = "MapVO: ";
    static constexpr const char* kPlaceholderId = "null";
    static constexpr const char* kSpinnerLayout = "LoadingSpinner_layout_widget";
    static constexpr const char* kDownloadQueue = "auto";
    // The pack status from which its files are in place.
    static constexpr int kPackReady = 4;

    explicit MapTileView(const std::string& name);
    ~MapTileView() override;

    // Learns the room's machine once the layout is built.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // Asks for the icon pack's status while the icon waits for it.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Half the icon holder's layout size, in whole points.
    int32_t GetWidth() override;
    int32_t GetHeight() override;

    // The answer to a status question; the arguments do not matter, the
    // room's own pack record does.
    void Status(std::string queueName, int status) override;
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}

    // Builds the room icon (the room's own once its files are there, the
    // spinner until then) and reports the tile to the delegate.
    void CreateMapIcon();
    void RefreshMapIcons();
    // "Island" takes the Wistera bubble, every other map the Lumbra one.
    void ShowQuestStatusBubble(const std::string& mapName);
    void RemoveQuestStatusBubble();
    void ShowRoomReadyToPlayBubble();
    void RemoveRoomReadyToPlayBubble();
    void InfoButtonTapped(engine::Object* sender);

    bool GetQuestBubbleUp() const { return m_questBubbleUp; }
    void SetQuestBubbleUp(bool up) { m_questBubbleUp = up; }
    bool GetReadyBubbleUp() const { return m_readyBubbleUp; }
    void SetReadyBubbleUp(bool up) { m_readyBubbleUp = up; }

    const std::string& GetMachineId() const { return m_machineId; }
    const std::string& GetAssetId() const { return m_assetId; }
    const std::string& GetIconAssetPath() const { return m_iconAssetPath; }
    bool IsIconReady() const { return m_iconReady; }
    bool HasMachine() const { return m_hasMachine; }
    MapIconsView* GetRoomIcon() const { return m_roomIcon; }
    zobrin::KSButton* GetInfoButton() const { return m_infoButton; }
    kestova::QuestBubbleWidgetView* GetQuestBubble() const { return m_questBubble; }
    FeaturedRoomBubbleWidgetView* GetReadyBubble() const { return m_readyBubble; }
    const zobrin::layoutData& GetIconPoint() const { return m_iconPoint; }
    const zobrin::layoutData& GetBubblePoint() const { return m_bubblePoint; }

private:
    kestova::MapVO* Row() const;
    // Whether the room's icon files are where the path says. Only a plain
    // name may become a file name here: the id comes from the server's sheet.
    bool IconFilesPresent() const;
    // Gives the icon the holder's layout and centres it on the icon point.
    void PlaceRoomIcon();
    void ShowInfoButton();

    MapIconsView* m_roomIcon = nullptr;
    zobrin::KSButton* m_infoButton = nullptr;
    bool m_infoButtonShown = false;
    zobrin::layoutData m_holderLayout;
    zobrin::layoutData m_iconLayout;
    zobrin::layoutData m_iconPoint;
    zobrin::layoutData m_bubblePoint;
    zobrin::layoutData m_readyBubblePoint;
    std::string m_machineId;
    std::string m_assetId;
    std::string m_iconAssetPath;
    bool m_iconReady = false;
    bool m_hasMachine = false;
    engine::Array* m_assetIds = nullptr;  // one reference
    kestova::QuestBubbleWidgetView* m_questBubble = nullptr;
    FeaturedRoomBubbleWidgetView* m_readyBubble = nullptr;
    bool m_questBubbleUp = false;
    bool m_readyBubbleUp = false;
};

}  // namespace lvb
