// One collectible of a set as a scroller tile: its picture, taken from the
// documents folder of the asset pack that holds it (the view keeps asking the
// download manager until the pack is ready), dimmed while missing, touchable
// while collected, and ticked once placed. A tap on a collected picture, and
// a touch held still on it for three frames, go to the delegate (not owned).
// The model names the collectible; the picture and the tick belong to the
// view's widget tree and display list.
#pragma once

#include "engine/Array.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/RemoteImageWidget.h"

#include <cstdint>
#include <string>
#include <utility>

namespace lvb {

enum CollectibleState : int32_t {
    Missing = 0,
    Collected = 1,
    Placed = 2,
};

class CollectibleModel : public zobrin::KSWidgetModel {
public:
    CollectibleModel(const std::string& id, const std::string& assetId, const std::string& imageFile)
        : m_id(id), m_assetId(assetId), m_imageFile(imageFile) {}

    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::string GetId() const { return m_id; }
    std::string GetAssetId() const { return m_assetId; }
    // "<pack folder>/<image file>", relative to the documents folder; empty
    // when the server's image file is no plain relative path.
    std::string GetURL() const;
    // Once above 0 the collectible stays collected.
    void SetCount(int32_t count);
    int32_t GetCount() const { return m_count; }
    bool GetIsCollected() const { return m_collected; }

private:
    std::string m_id;
    std::string m_assetId;
    std::string m_imageFile;
    int32_t m_count = 0;
    bool m_collected = false;
};

class CollectibleViewDelegate {
public:
    virtual void OnImageTapped(std::string id) = 0;
    virtual void OnImageTouched(std::string id) = 0;

protected:
    ~CollectibleViewDelegate() = default;
};

class CollectibleView : public zobrin::KSWidgetView,
                        public zobrin::KSTile,
                        public zobrin::RemoteImageWidgetDelegate,
                        public zobrin::KSAssetDownloadNotificationDelegate {
public:
    static constexpr const char* kTileType = "A";
    static constexpr const char* kDownloadQueue = "auto";
    // The pack status from which its files are in place.
    static constexpr int kPackReady = 4;
    // Frames a touch stays on a collected picture before it counts as held.
    static constexpr int64_t kHoldFrames = 3;

    explicit CollectibleView(const std::string& name);
    ~CollectibleView() override;

    void SetDelegate(CollectibleViewDelegate* delegate) { m_delegate = delegate; }
    // Dims, enables and ticks the picture to match.
    void SetCollectibleState(CollectibleState state);
    CollectibleState GetCollectibleState() const { return m_state; }
    void ToggleTick();

    // Learns the picture's pack once the layout is built.
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    // Counts a hold, then asks after the picture's pack while it is missing.
    void OnViewUpdate() override;
    // "ImageHolder" becomes the picture, "Tick" the hidden tick.
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    // Half the picture holder's layout size, in whole points.
    int32_t GetWidth() override;
    int32_t GetHeight() override;

    void OnImageTapped(std::string id) override;

    // The arguments do not matter: the picture's own pack record does.
    void Status(std::string queueName, int status) override;
    void UpdateProgression(std::string, float) override {}
    void DownloadCompleted(std::string) override {}

    // ---- State, for owners and tests ----
    zobrin::RemoteImageWidget* GetPicture() const { return m_picture; }
    zobrin::ZBRBasicObject* GetTick() const { return m_tick; }
    bool GetPictureOnDisk() const { return m_pictureOnDisk; }
    int64_t GetHoldFrames() const { return m_holdFrames; }
    engine::Array* GetAssetList() const { return m_assetList; }

private:
    std::string CollectibleId();

    CollectibleState m_state = Missing;
    zobrin::RemoteImageWidget* m_picture = nullptr;
    std::pair<int32_t, int32_t> m_lastTouch{0, 0};
    std::string m_assetId;
    engine::Array* m_assetList = nullptr;
    bool m_pictureOnDisk = false;
    // A picture whose path was refused has nothing to wait for.
    bool m_pictureRefused = false;
    float m_holderWidth = 0;
    float m_holderHeight = 0;
    int64_t m_holdFrames = -1;
    zobrin::ZBRBasicObject* m_tick = nullptr;
    CollectibleViewDelegate* m_delegate = nullptr;
};

}  // namespace lvb
