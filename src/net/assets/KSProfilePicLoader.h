// A sprite that shows a player's picture: from the local file when it exists,
// else once the single-file download queue has fetched it there. Until then
// the loader draws its own image, the placeholder; the picture is drawn in
// its place as wide as the loader and centred on it, optionally through a
// mask. The loader owns the picture drawable and one use of its texture in
// the texture cache. Main thread only.
#pragma once

#include "framework/display/ZBRBasicObject.h"

#include <string>

namespace zobrin {

class KSProfilePicLoader : public ZBRBasicObject {
public:
    static constexpr const char* kDefaultMaskName = "ProfileMask";

    KSProfilePicLoader();
    ~KSProfilePicLoader() override;

    // Stores the four, then shows the picture or queues its download. The
    // local path must be a file below the documents folder in plain relative
    // pieces; another one is refused and reported, and nothing is shown or
    // fetched. An empty mask name means "ProfileMask".
    void Init(const std::string& url, const std::string& localPath, bool masked = false,
              const std::string& maskName = "");
    // Back to empty (the URL stays): the next Init loads afresh.
    void ResetProfilePic();
    // Hides the picture, when there is one: the placeholder shows again.
    void HideProfilePic();
    // Observer of "KSDownloadManagerEvent::DownloadCompleted"; the object is
    // the finished file's path. Other paths are ignored.
    void ImageDownloadComplete(engine::Object* path);

    // Nothing while hidden; the visible picture instead of the placeholder.
    void Draw() override;
    // These apply to the loader and to the picture when it exists.
    void SetCenter(float x, float y) override;
    void SetScalingFactor(float scale) override;
    void SetScaleX(float scale) override;
    void SetScaleY(float scale) override;
    void SetScaleFromCenter(float scale) override;
    void SetColor(float r, float g, float b, float a) override;
    void SetAlpha(float a) override;
    // The picture's when it exists, else the loader's.
    float GetScaleFromCenter() override;

    bool IsImageSet() const { return m_imageSet; }
    bool IsDownloading() const { return m_downloading; }
    const std::string& GetURL() const { return m_url; }
    const std::string& GetLocalPath() const { return m_localPath; }
    // Null until a picture has been loaded.
    ZBRBasicObject* GetPicture() const { return m_picture; }

private:
    void ShowOrDownload();
    void SetImage();
    void ReleasePicture();
    void StopObserving();

    bool m_imageSet = false;
    bool m_downloading = false;
    std::string m_url;
    std::string m_localPath;
    ZBRBasicObject* m_picture = nullptr;
    bool m_masked = false;
    std::string m_maskName;
    bool m_observing = false;
    // The texture-cache name the picture was loaded under; empty when none is held.
    std::string m_textureName;
};

}  // namespace zobrin
