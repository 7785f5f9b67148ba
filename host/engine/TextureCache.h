// The engine's texture cache: one texture per image file, keyed by the file's
// resolved full path (engine/FileUtils.h). The cache holds one reference to
// each texture; textures handed out are not owned by the caller.
// Main thread only.
#pragma once

#include "engine/Texture2D.h"

#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the file, loaded and registered when absent. Null (and
    // logged) when the file cannot be read or is not a PNG or JPEG image.
    Texture2D* addImage(const std::string& path);
    // The registered texture of the path, or null.
    Texture2D* textureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t count() const { return m_entries.size(); }
    // Logs every cached texture (key, size, references) and the total.
    void dumpCachedTextureInfo() const;

private:
    TextureCache() = default;
    struct Entry {
        std::string key;
        Texture2D* texture;
    };
    long find(const std::string& key) const;
    std::vector<Entry> m_entries;
};

}  // namespace engine
