/*
 * Holds one counted reference to an engine texture, found in the engine's texture cache or loaded
 * through it. Loading first gives up the texture held before, so a failed load leaves none.
 * Unloading can also drop the cache's entry.
 */
#include "framework/display/ZBRTexture2D.h"

#include "engine/TextureCache.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRGLTexture.h"

#include <cstdio>

namespace zobrin {

// Gives up this object's reference only; the cache entry stays unless Unload removes it.
ZBRTexture2D::~ZBRTexture2D() {
    engine::safeRelease(m_texture);
}

ZBRTexture2D* ZBRTexture2D::LoadTexture(const std::string& path, const std::string& extension,
                                        bool pathIsComplete) {
    // A second load would otherwise leak the reference taken by the first.
    engine::safeRelease(m_texture);
    engine::TextureCache* engineCache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = engineCache->textureForKey(path);
    if (!texture) {
        std::string tried = path;
        std::string fallback;
        // An incomplete path gets up to two attempts, first with the given extension, then with
        // jpg; a complete one gets a single attempt.
        if (!pathIsComplete) {
            tried = ZBRUtils::AppendSuffix(path, extension);
            fallback = ZBRUtils::AppendSuffix(path, "jpg");
        }
        texture = engineCache->addImage(tried);
        if (!texture && !fallback.empty()) {
            tried = fallback;
            texture = engineCache->addImage(tried);
        }
        // Named after the last path tried, even when loading failed.
        m_name = ZBRString::getLastPathComponent(tried);
        if (texture) {
            ZBRGLTexture(texture).SetShaderProgram();
        } else {
            zobrin::ErrorReporter::ReportFramework("Texture_Loading_Error", tried + " is corrupted");
        }
    }
    if (texture) {
        // Balanced by the release in Unload, the destructor or the next load.
        texture->retain();
        m_texture = texture;
    }
    return this;
}

void ZBRTexture2D::Unload() {
    if (!m_texture) return;
    // Two references: the engine cache's and ours. More mean engine nodes still draw it.
    if (m_texture->retainCount() <= 2) engine::TextureCache::getInstance()->removeTexture(m_texture);
    // Comes last because the pointer is still needed for the cache removal above.
    engine::safeRelease(m_texture);
}

void ZBRTexture2D::LoadTextureFromPath(const std::string&) {}
void ZBRTexture2D::ShowWarning(const std::string&) {}
bool ZBRTexture2D::CheckIfFileExits(const std::string&) {
    return false;
}

void ZBRTexture2D::UnloadMaskTexture() {
    if (!m_texture) std::fprintf(stderr, "\nTrying to release an unallocated texture!");
}

}  // namespace zobrin
