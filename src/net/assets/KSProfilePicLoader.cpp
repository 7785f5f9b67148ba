#include "net/assets/KSProfilePicLoader.h"

#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRMaskedObject.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "net/DocumentsPath.h"
#include "net/ServerPathCheck.h"
#include "net/http/KSDownloadManager.h"

namespace zobrin {

namespace {

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// Picture paths carry the player's id: only files below the documents folder
// in plain relative pieces are used.
bool AcceptLocalPath(const std::string& path) {
    std::string relative = DocumentsPath::RelativeToDocuments(path);
    return ServerPathCheck::AcceptPath(relative.empty() ? path : relative, "picture path",
                                       "KSProfilePicLoader");
}

}  // namespace

KSProfilePicLoader::KSProfilePicLoader() = default;

KSProfilePicLoader::~KSProfilePicLoader() {
    StopObserving();
    ReleasePicture();
}

void KSProfilePicLoader::Init(const std::string& url, const std::string& localPath, bool masked,
                              const std::string& maskName) {
    m_url = url;
    m_localPath = localPath;
    m_masked = masked;
    m_maskName = maskName;
    if (!m_localPath.empty() && !AcceptLocalPath(m_localPath)) {
        m_localPath.clear();
        return;
    }
    ShowOrDownload();
}

void KSProfilePicLoader::ShowOrDownload() {
    if (!m_localPath.empty() && ZBRFileSaverAdapter::FileExistAtPath(m_localPath)) {
        SetImage();
        return;
    }
    if (m_localPath.empty() || m_downloading || m_url.empty()) return;
    if (!m_observing) {
        m_observing = true;
        Center()->addObserver(this, engine::callfuncO_selector(&KSProfilePicLoader::ImageDownloadComplete),
                              KSDownloadManagerEvent::KSDownloadCompleted(), nullptr);
    }
    KSDownloadManager* queue = KSDownloadManager::GetInstance();
    queue->AddFilesToDownload(m_url, m_localPath, false);
    queue->InitDownLoad();
    m_downloading = true;
}

void KSProfilePicLoader::SetImage() {
    if (m_imageSet) {
        if (m_picture) m_picture->SetVisible(true);
        return;
    }
    // The cache finds the HD variant itself.
    const std::string extension = ZBRString::getFileExtensionFromPath(m_localPath);
    const std::string name =
        ZBRString::replaceString(ZBRString::getStringByDeletingPathExtension(m_localPath), "-hd", "");
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture(name, false, extension, false);
    engine::Texture2D* image = texture ? texture->getTexture() : nullptr;
    const float k = EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
    const engine::Size content = image ? image->getContentSizeInPixels() : engine::Size{0, 0};
    if (!image || content.width <= 0 || content.height <= 0) {
        // Not loadable: the placeholder stays, and the cache gets its count back.
        if (texture) ZBRTextureCache::UnloadTexture(name);
        return;
    }
    ReleasePicture();
    m_textureName = name;
    m_picture = m_masked ? new ZBRMaskedObject() : new ZBRBasicObject();
    m_picture->InitializeSimple(0, 0, content.width / k, content.height / k, texture);
    if (m_masked)
        static_cast<ZBRMaskedObject*>(m_picture)->LoadMask(m_maskName.empty() ? kDefaultMaskName : m_maskName,
                                                           texture);
    m_picture->SetScalingFactor(GetWidth() / (content.width / k));
    m_picture->SetCenter(GetCenterX(), GetCenterY());
    m_imageSet = true;
}

void KSProfilePicLoader::ImageDownloadComplete(engine::Object* path) {
    auto* text = dynamic_cast<engine::String*>(path);
    if (!text || m_localPath.empty() || text->getString() != m_localPath) return;
    ShowOrDownload();
    StopObserving();
}

void KSProfilePicLoader::StopObserving() {
    if (!m_observing) return;
    m_observing = false;
    Center()->removeObserver(this, KSDownloadManagerEvent::KSDownloadCompleted());
}

void KSProfilePicLoader::ReleasePicture() {
    if (m_picture) {
        m_picture->Destroy();
        m_picture = nullptr;
    }
    // The use taken when the picture was loaded, not a use of whatever the path names now.
    if (!m_textureName.empty()) {
        ZBRTextureCache::UnloadTexture(m_textureName);
        m_textureName.clear();
    }
}

void KSProfilePicLoader::ResetProfilePic() {
    m_imageSet = false;
    m_downloading = false;
    ReleasePicture();
    m_masked = false;
    m_localPath.clear();
}

void KSProfilePicLoader::HideProfilePic() {
    if (m_picture) m_picture->SetVisible(false);
}

// ---- Drawing and the drawable's state ----

void KSProfilePicLoader::Draw() {
    if (!IsVisible()) return;
    if (m_picture && m_picture->IsVisible()) {
        m_picture->Draw();
        return;
    }
    ZBRBasicObject::Draw();
}

void KSProfilePicLoader::SetCenter(float x, float y) {
    ZBRBasicObject::SetCenter(x, y);
    if (!m_picture) return;
    m_picture->SetCenterX(x);
    m_picture->SetCenterY(y);
}

void KSProfilePicLoader::SetScalingFactor(float scale) {
    ZBRBasicObject::SetScalingFactor(scale);
    if (m_picture) m_picture->SetScalingFactor(scale);
}

void KSProfilePicLoader::SetScaleX(float scale) {
    ZBRBasicObject::SetScaleX(scale);
    if (m_picture) m_picture->SetScaleX(scale);
}

void KSProfilePicLoader::SetScaleY(float scale) {
    ZBRBasicObject::SetScaleY(scale);
    if (m_picture) m_picture->SetScaleY(scale);
}

void KSProfilePicLoader::SetScaleFromCenter(float scale) {
    ZBRBasicObject::SetScaleFromCenter(scale);
    if (m_picture) m_picture->SetScaleFromCenter(scale);
}

void KSProfilePicLoader::SetColor(float r, float g, float b, float a) {
    ZBRBasicObject::SetColor(r, g, b, a);
    if (m_picture) m_picture->SetColor(r, g, b, a);
}

void KSProfilePicLoader::SetAlpha(float a) {
    ZBRBasicObject::SetAlpha(a);
    if (m_picture) m_picture->SetAlpha(a);
}

float KSProfilePicLoader::GetScaleFromCenter() {
    return m_picture ? m_picture->GetScaleFromCenter() : ZBRBasicObject::GetScaleFromCenter();
}

}  // namespace zobrin
