#include "net/assets/RemoteImageWidget.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRMaskedObject.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "net/ServerPathCheck.h"

#include <sys/stat.h>

#include <cstring>

namespace zobrin {

namespace {

// Making a folder is a call to the Java side: a list's rows, shown again on
// every rebuild, find their folders made and skip it. `documents` is the
// documents folder's path as the file saver gives it, so the row's paths are
// put together from one look-up of it.
void MakeDocumentsFolder(const std::string& documents, const std::string& relative) {
    const std::string full = documents + relative;
    struct stat st;
    if (!full.empty() && full[0] == '/' && stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    ZBRFileSaverAdapter::CreateFolderInPath(relative);
}

// A row whose picture is on the device downloads nothing, yet makes the
// "Download" folder as every row does. Found or made once, it is taken as
// there for the rest of the frame: a list's rows then check it once, not once
// each. A row that downloads always checks it; the next frame checks again,
// so a folder deleted meanwhile (an emptied documents folder) is made again.
struct DownloadFolderSeen {
    bool found = false;
    unsigned long foundInFrame = 0;
    std::string foundBelow;
};

DownloadFolderSeen g_downloadFolder;

const ZBRResetEntry kReset(ZBRResetLayer::kNet, "RemoteImageWidget download folder",
                           [] { g_downloadFolder = DownloadFolderSeen(); });

void MakeDownloadFolderOncePerFrame(const std::string& documents) {
    bool& found = g_downloadFolder.found;
    unsigned long& foundInFrame = g_downloadFolder.foundInFrame;
    std::string& foundBelow = g_downloadFolder.foundBelow;
    const unsigned long frame = engine::Director::getInstance().totalFrames();
    if (found && foundInFrame == frame && foundBelow == documents) return;
    MakeDocumentsFolder(documents, "Download");
    found = true;
    foundInFrame = frame;
    foundBelow = documents;
}

// "<documents><folder><file>" with one allocation.
std::string DocumentsFile(const std::string& documents, const char* folder, const std::string& file) {
    std::string path;
    path.reserve(documents.size() + std::strlen(folder) + file.size());
    path.append(documents).append(folder).append(file);
    return path;
}

}  // namespace

RemoteImageWidget::RemoteImageWidget(const std::string& widgetName, bool isMasked)
    : KSWidgetView(widgetName), masked(isMasked) {}

RemoteImageWidget::~RemoteImageWidget() {
    if (!loadedTexture.empty()) ZBRTextureCache::UnloadTexture(loadedTexture);
    // A late report of the download must reach nobody.
    if (remoteDownloader) remoteDownloader->Flush();
    engine::safeRelease(remoteDownloader);
}

bool RemoteImageWidget::IsBareFileName(const std::string& candidate) {
    return ServerPathCheck::IsPlainName(candidate);
}

void RemoteImageWidget::SetWidgetDelegate(RemoteImageWidgetDelegate* delegate) {
    if (delegate) widgetDelegate = delegate;
}

void RemoteImageWidget::setRemoteDownloader(KSRemoteDownloader* downloader) {
    if (remoteDownloader && remoteDownloader != downloader) remoteDownloader->Flush();
    engine::assignRetained(remoteDownloader, downloader);
}

std::string RemoteImageWidget::GetResourcePath() const {
    return DocumentsFile(ZBRFileSaverAdapter::GetFilePathInDocuments(""), "Assets/", name);
}

void RemoteImageWidget::SetTapArea(float width, float height) {
    SetValidTouchArea(0, 0, static_cast<int>(width), static_cast<int>(height), this,
                      static_cast<TouchCallback>(&RemoteImageWidget::OnImageTapped));
}

void RemoteImageWidget::Initialize(const std::string& imageName, const std::string& url, float width,
                                   float height) {
    if (!ServerPathCheck::AcceptName(imageName, "image name", "RemoteImageWidget")) {
        imageStatus = kImageNone;
        return;
    }
    Show(imageName, url, width, height);
}

void RemoteImageWidget::InitializeInFolder(const std::string& folder, const std::string& imageName,
                                           const std::string& url, float width, float height) {
    if (!ServerPathCheck::AcceptPath(folder, "image folder", "RemoteImageWidget") ||
        !ServerPathCheck::AcceptName(imageName, "image name", "RemoteImageWidget")) {
        imageStatus = kImageNone;
        return;
    }
    const std::string documents = ZBRFileSaverAdapter::GetFilePathInDocuments("");
    MakeDocumentsFolder(documents, "Assets/" + folder);
    MakeDocumentsFolder(documents, "Download/" + folder);
    Show(folder + "/" + imageName, url, width, height);
}

void RemoteImageWidget::Show(const std::string& imageName, const std::string& url, float width,
                             float height) {
    displayWidth = width;
    displayHeight = height;
    localImagePath.clear();
    name = imageName;
    const std::string file = ZBRUtils::AppendSuffix(name, resourceExtension);
    const std::string documents = ZBRFileSaverAdapter::GetFilePathInDocuments("");
    // A picture on the device shows that its folder is there: a list of
    // known faces checks one path a row, not two.
    const bool onDevice = ZBRFileSaverAdapter::FileExistAtPath(DocumentsFile(documents, "Assets/", file));
    if (onDevice) {
        MakeDownloadFolderOncePerFrame(documents);
        imageStatus = kImageReady;
        UpdateImage();
    } else {
        MakeDocumentsFolder(documents, "Assets");
        MakeDocumentsFolder(documents, "Download");
        const std::string downloadPath = DocumentsFile(documents, "Download/", file);
        auto* downloader = new KSRemoteDownloader(this);
        setRemoteDownloader(downloader);
        downloader->release();
        downloader->setAssetPath(file);
        downloader->StartDownload(url.c_str(), downloadPath.c_str(), false);
        imageStatus = kImageDownloading;
    }
    SetTapArea(width, height);
}

void RemoteImageWidget::InitializeWithLocalImage(const std::string& imageName, const std::string& localPath,
                                                 float width, float height) {
    displayWidth = width;
    displayHeight = height;
    localImagePath = localPath;
    name = imageName;
    if (ZBRFileSaverAdapter::FileExistAtPath(localImagePath)) {
        imageStatus = kImageReady;
        UpdateImage();
    }
    SetTapArea(width, height);
}

void RemoteImageWidget::UpdateImage() {
    const bool local = !localImagePath.empty();
    std::string path = local ? localImagePath : GetResourcePath();
    ZBRTexture2D* texture = local ? ZBRTextureCache::LoadTexture(path, false, "", true)
                                  : ZBRTextureCache::LoadTexture(path, false, resourceExtension, false);
    if (!texture) return;
    // Each load counts a use of the texture; the widget gives back one.
    if (!loadedTexture.empty()) ZBRTextureCache::UnloadTexture(loadedTexture);
    loadedTexture = std::move(path);
    engine::Texture2D* image = texture->getTexture();
    if (!image || image->getContentSizeInPixels().width <= 0 || image->getContentSizeInPixels().height <= 0)
        return;
    const engine::Size size = image->getContentSizeInPixels();
    const float d = EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;

    ZBRBasicObject* object = nullptr;
    if (masked) {
        auto* maskedObject = new ZBRMaskedObject();
        maskedObject->LoadMask(maskImageName, texture);
        object = maskedObject;
    } else {
        object = new KSButton();
    }
    object->InitializeSimple(imageRectOffset.origin.x / d, imageRectOffset.origin.y / d,
                             (size.width + imageRectOffset.size.width) / d,
                             (size.height + imageRectOffset.size.height) / d, texture);
    object->SetScalingFactor(displayWidth / (size.width / d));
    object->SetCenter(displayWidth / 2, displayHeight / 2);
    if (imageObject) {
        // The touch list does not own the old button: it must not keep it past its destruction.
        if (!masked) RemoveFromInteractiveList(static_cast<KSButton*>(imageObject));
        removeAndDestroyDisplayChild(imageObject);
    }
    addDisplayChild(object);
    if (!masked) AddToInteractiveList(static_cast<KSButton*>(object));
    imageObject = object;
    imageStatus = kImageShown;
    SetColor(color.r, color.g, color.b, color.a);
    if (widgetDelegate) widgetDelegate->OnImageUpdated(name);
}

void RemoteImageWidget::UpdateLocalAssetDownloadStatus() {
    if (imageStatus != kImageShown) imageStatus = kImageReady;
}

void RemoteImageWidget::DownloadCompleted(std::string) {
    imageStatus = kImageReady;
}

void RemoteImageWidget::DownloadFailed(std::string) {
    imageStatus = kImageNone;
}

void RemoteImageWidget::OnViewUpdate() {
    if (imageStatus == kImageReady) UpdateImage();
}

void RemoteImageWidget::OnImageTapped() {
    if (widgetDelegate) widgetDelegate->OnImageTapped(name);
}

}  // namespace zobrin
