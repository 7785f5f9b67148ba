#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return cache;
}

long TextureCache::find(const std::string& key) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return static_cast<long>(i);
    return -1;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    if (key.empty()) return nullptr;
    long at = find(key);
    if (at >= 0) return m_entries[at].texture;
    std::vector<unsigned char> data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        log("[TextureCache] cannot read %s", path.c_str());
        return nullptr;
    }
    auto* image = new Image();
    bool decoded = image->initWithImageData(data.data(), data.size());
    Texture2D* texture = nullptr;
    if (decoded) {
        texture = new Texture2D();
        if (!texture->initWithImage(image)) safeRelease(texture);
    }
    image->release();
    if (!texture) {
        log("[TextureCache] %s is not a usable image", path.c_str());
        return nullptr;
    }
    m_entries.push_back(Entry{key, texture});
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    long at = find(FileUtils::getInstance()->fullPathForFilename(path));
    return at >= 0 ? m_entries[at].texture : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].texture == texture) {
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    long at = find(FileUtils::getInstance()->fullPathForFilename(path));
    if (at < 0) return;
    Texture2D* texture = m_entries[at].texture;
    m_entries.erase(m_entries.begin() + at);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (Entry& e : entries) e.texture->release();
}

}  // namespace engine

namespace engine {

void TextureCache::dumpCachedTextureInfo() const {
    long bytes = 0;
    for (const Entry& entry : m_entries) {
        const Texture2D* texture = entry.texture;
        const long size = static_cast<long>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        bytes += size;
        log("\"%s\" rc=%u id=%u %d x %d => %ld KB", entry.key.c_str(), texture->retainCount(),
            texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(), size / 1024);
    }
    log("TextureCache dumpDebugInfo: %zu textures, for %ld KB", m_entries.size(), bytes / 1024);
}

}  // namespace engine
