// One room of the collectibles summary as a scroller tile: the set's picture
// from its icon pack (a loading animation shows, and the tile keeps asking
// the download manager, while the pack is not ready), a bar and a count of
// the set's collectibles found out of its total. A tap on the picture goes
// to the delegate (not owned) with the tile's name, the set's title followed
// by "_new". The picture, bar, animation and label belong to the tile.
#pragma once

#include "engine/Array.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/RemoteImageWidget.h"

#include <cstdint>
#include <string>

namespace lvb {

class CollectibleRoomTileModel : public zobrin::KSWidgetModel {
public:
    CollectibleRoomTileModel(const std::string& assetId, const std::string& title)
        : m_title(title), m_assetId(assetId) {}

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string GetTitle() const { return m_title; }
    std::string GetAssetId() const { return m_assetId; }
    // "<icon pack folder>/<title>.png", relative to the documents folder;
    // empty when the title is no plain file name.
    std::string GetImagePath() const;

private:
    std::string m_title;
    std::string m_assetId;
};

class CollectiblesRoomTileDelegate {
public:
    virtual void OnImageTapped(std::string name) = 0;

protected:
    ~CollectiblesRoomTileDelegate() = default;
};

class CollectiblesRoomTile : public zobrin::KSWidgetView,
                             public zobrin::KSTile,
                             public zobrin::RemoteImageWidgetDelegate,
                             public zobrin::KSAssetDownloadNotificationDelegate {
public:
    static constexpr const char* kTileType = "A";
    static constexpr const char* kDownloadQueue = "auto";
    static constexpr const char* kFontConfig = "FGFontConfig.json";
    // The pack status from which its files are in place.
    static constexpr int kPackReady = 4;

    CollectiblesRoomTile(const std::string& name, int32_t total, int32_t placed);
    ~CollectiblesRoomTile() override;

    void SetDelegate(CollectiblesRoomTileDelegate* delegate) { m_delegate = delegate; }
    // The bar filled to value / total; a set without collectibles shows it empty.
    void SetCount(int32_t value);
    // Opens the popup named after the tile.
    void LoadCollectiblesContainer();

    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    // Asks after the icon pack while the picture is missing.
    void OnViewUpdate() override;
    // "Bg" sizes the tile; "ImageHolder", a "Bar", "LoadingAnimation" and
    // "Percentage" build its parts.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // Half the background's layout size, in whole points, plus a gap below.
    int32_t GetWidth() override;
    int32_t GetHeight() override;

    void OnImageTapped(std::string name) override;

    // The arguments do not matter: the icon pack's own record does.
    void Status(std::string queueName, int status) override;
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}

    // ---- State, for owners and tests ----
    zobrin::RemoteImageWidget* GetPicture() const { return m_picture; }
    zobrin::KSMeterObject* GetBar() const { return m_bar; }
    zobrin::ZBRBasicObject* GetLoadingAnimation() const { return m_loadingAnimation; }
    bool GetPictureOnDisk() const { return m_pictureOnDisk; }
    engine::Array* GetAssetList() const { return m_assetList; }
    const std::string& GetCountText() const { return m_countText; }

private:
    std::string m_assetId;
    engine::Array* m_assetList = nullptr;
    zobrin::RemoteImageWidget* m_picture = nullptr;
    zobrin::KSMeterObject* m_bar = nullptr;
    zobrin::ZBRBasicObject* m_loadingAnimation = nullptr;
    float m_placed;
    float m_total;
    float m_backgroundWidth = 0;
    float m_backgroundHeight = 0;
    std::string m_name;
    bool m_pictureOnDisk = false;
    // A picture whose path was refused has nothing to wait for.
    bool m_pictureRefused = false;
    std::string m_countText;
    CollectiblesRoomTileDelegate* m_delegate = nullptr;
};

}  // namespace lvb
