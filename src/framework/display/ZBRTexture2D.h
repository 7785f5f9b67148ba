// One image of the texture cache: wraps an engine texture (loaded through the
// engine texture cache) with one reference of its own, and the file name it
// came from. ZBRTextureStorage is the cache entry pairing it with its use
// count; the entry owns the texture.
#pragma once

#include "engine/Object.h"
#include "engine/Texture2D.h"

#include <string>

namespace zobrin {

class ZBRTexture2D : public engine::Object {
public:
    ZBRTexture2D() = default;
    ~ZBRTexture2D() override;

    // Finds or loads the engine texture and takes a reference to it. Unless
    // the path is complete, the HD-suffixed name with the extension is tried,
    // then the same with "jpg". A failure is reported to the error tracker and
    // leaves the texture without an engine texture. Returns this.
    ZBRTexture2D* LoadTexture(const std::string& path, const std::string& extension, bool pathIsComplete);
    // Gives up the reference to the engine texture; when only the engine cache
    // still holds it, it is taken out of that cache too.
    void Unload();

    // Kept for callers of an older interface: they do nothing.
    void LoadTextureFromPath(const std::string& path);
    void ShowWarning(const std::string& message);
    bool CheckIfFileExits(const std::string& path);
    void UnloadMaskTexture();

    // The last path component of the file loaded (suffix and extension
    // included); empty when the engine already had the texture.
    const std::string& getName() const { return m_name; }
    // Null when loading failed.
    engine::Texture2D* getTexture() const { return m_texture; }

private:
    std::string m_name;
    engine::Texture2D* m_texture = nullptr;
};

class ZBRTextureStorage : public engine::Object {
public:
    // Takes over the caller's reference to the texture.
    explicit ZBRTextureStorage(ZBRTexture2D* texture) : m_texture(texture) {}
    ~ZBRTextureStorage() override { engine::safeRelease(m_texture); }

    int getUseCount() const { return m_useCount; }
    void setUseCount(int count) { m_useCount = count; }
    ZBRTexture2D* getTexture() const { return m_texture; }

private:
    int m_useCount = 1;
    ZBRTexture2D* m_texture;
};

}  // namespace zobrin
