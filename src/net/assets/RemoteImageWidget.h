// A widget that shows one image the server names by a file name and a URL:
// the copy in the documents folder's "Assets" when there is one, otherwise
// the URL downloaded first (into "Download", then moved into "Assets"). The
// image is cut by a mask (profile pictures) or shown plain, and then taps on
// it reach the delegate. Only bare file names are accepted: a name with a
// folder, "..", or nothing at all is refused and reported, so the server
// cannot place files outside those folders. The widget holds one reference
// to its downloader (flushed when the widget goes) and one use of its
// texture; the delegate is not owned. Main thread only.
#pragma once

#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/http/KSRemoteDownloader.h"

#include <cstdint>
#include <string>

namespace zobrin {

class RemoteImageWidgetDelegate {
public:
    virtual void OnImageTapped(std::string imageName) = 0;
    virtual void OnImageUpdated(std::string) {}

protected:
    RemoteImageWidgetDelegate() = default;
    ~RemoteImageWidgetDelegate() = default;
};

class RemoteImageWidget : public KSWidgetView, public KSRemoteDownloaderResponse {
public:
    enum ImageStatus : int32_t { kImageNone = 0, kImageDownloading = 1, kImageReady = 2, kImageShown = 3 };

    RemoteImageWidget(const std::string& widgetName, bool masked);
    ~RemoteImageWidget() override;

    // A plain file name (ServerPathCheck::IsPlainName): not empty, no "/",
    // no "\\", not "..".
    static bool IsBareFileName(const std::string& name);

    // Null is ignored.
    void SetWidgetDelegate(RemoteImageWidgetDelegate* delegate);
    void SetImageRectOffset(engine::Rect offset) { imageRectOffset = offset; }
    // Shows "Assets/<name><suffix>" from the documents folder, downloading
    // the URL there first when it is missing; the tap area is (0, 0, width,
    // height). A name that is not a bare file name is reported and shows nothing.
    void Initialize(const std::string& name, const std::string& url, float width, float height);
    // The same for "Assets/<folder>/<name><suffix>": the folder is one of the
    // game's own; both parts must be bare file names.
    void InitializeInFolder(const std::string& folder, const std::string& name, const std::string& url,
                            float width, float height);
    // Shows a file of the app's own at that path when it exists.
    void InitializeWithLocalImage(const std::string& name, const std::string& localPath, float width,
                                  float height);
    // Builds the image object from the texture; nothing while there is none.
    void UpdateImage();
    // For owners that know the file arrived by another way.
    void UpdateLocalAssetDownloadStatus();
    // "Assets/<name>" in the documents folder, without suffix or extension.
    std::string GetResourcePath() const;

    void DownloadCompleted(std::string path) override;
    void DownloadFailed(std::string path) override;

    void OnImageTapped();
    // Builds the image once it is ready to show.
    void OnViewUpdate() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnInitcompleted() override {}
    ZBRDrawable* CreateCustomObject(engine::String*, const layoutData&, bool) override { return nullptr; }

    KSRemoteDownloader* getRemoteDownloader() const { return remoteDownloader; }
    // Holds the new downloader and drops the old one.
    void setRemoteDownloader(KSRemoteDownloader* downloader);
    std::string getResourceExtention() const { return resourceExtension; }
    void setResourceExtention(const std::string& extension) { resourceExtension = extension; }
    std::string getMaskImageName() const { return maskImageName; }
    void setMaskImageName(const std::string& name) { maskImageName = name; }
    int32_t GetImageStatus() const { return imageStatus; }
    const std::string& GetImageName() const { return name; }
    RemoteImageWidgetDelegate* GetWidgetDelegate() const { return widgetDelegate; }
    // The image object once shown (a button, or a masked drawable), or null.
    ZBRDrawable* GetImageObject() const { return imageObject; }

private:
    void SetTapArea(float width, float height);
    // `imageName` is checked already.
    void Show(const std::string& imageName, const std::string& url, float width, float height);

    int32_t imageStatus = kImageNone;
    std::string name;
    float displayWidth = 0;
    float displayHeight = 0;
    std::string localImagePath;
    engine::Rect imageRectOffset;
    bool masked;
    RemoteImageWidgetDelegate* widgetDelegate = nullptr;
    KSRemoteDownloader* remoteDownloader = nullptr;
    std::string resourceExtension = "png";
    std::string maskImageName = "ProfileMask";
    // The texture use this widget holds ("" when none).
    std::string loadedTexture;
    ZBRDrawable* imageObject = nullptr;
};

}  // namespace zobrin
