// The texture cache: every image a drawable shows, loaded once per key (the
// file's base name without extension and without "-hd"), handed to everyone
// who asks for it, counted per holder and freed only by a clean-up. The
// singleton owns its entries; callers never own the textures they get. It can
// also keep half-size copies of HD images for standard displays in the
// documents folder. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "engine/String.h"
#include "framework/display/ZBRTexture2D.h"

#include <string>
#include <unordered_map>

namespace zobrin {

class ZBRTextureCache : public engine::Object {
public:
    static constexpr const char* kNonRetinaFolder = "NonRetinaImages/";
    static constexpr const char* kResetShaderNotification = "ResetShader";
    static constexpr const char* kResetNextUpdateNotification = "ShouldResetTextureCacheInNextUpdate";

    // Created on first use, never destroyed.
    static ZBRTextureCache* GetInstance();

    // The key a path is filed under.
    static std::string TextureKey(const std::string& path);

    // Each forwards to the singleton's operation of the same name with a lower-case initial.
    static ZBRTexture2D* LoadTexture(const std::string& path, bool keepFullSize, const std::string& extension,
                                     bool pathIsComplete);
    static ZBRTexture2D* LoadTexture(engine::String* path, bool keepFullSize, const std::string& extension,
                                     bool pathIsComplete);
    static void UnloadTexture(const std::string& name);
    static void UnloadTexture(engine::String* name);
    static void CleanUpTextures();
    static ZBRTexture2D* GetTextureWithName(const std::string& name);
    static ZBRTexture2D* GetTextureWithName(engine::String* name);
    static void RemoveAllTextureExcept(const std::string& name, bool cleanUp);
    static void RemoveAllTextureExcept(engine::Array* names, bool cleanUp);
    static void ForceUnloadTexture(const std::string& name);
    // Gives every cached engine texture the standard shader program again.
    static void ResetShader();

    // The texture filed under the path's key, loaded when absent; counts one
    // more holder. An entry is filed even when its image failed to load.
    ZBRTexture2D* loadTexture(const std::string& path, bool keepFullSize, const std::string& extension,
                              bool pathIsComplete);
    // One holder less (not below 0); frees nothing.
    void unloadTexture(const std::string& name);
    // Frees every entry whose use count is below 1.
    void cleanUpTextures();
    // Null when not cached; the count is not changed.
    ZBRTexture2D* getTextureWithName(const std::string& name);
    // Every other entry's count becomes 0; names not cached are ignored.
    void removeAllTexturesExcept(const std::string& name, bool cleanUp);
    // A missing or empty array marks every entry.
    void removeAllTexturesExcept(engine::Array* names, bool cleanUp);
    void forceUnloadTexture(const std::string& name);
    // Frees every entry at once, whatever its count.
    void forceRemoveAllTextures();
    void ResetShaderForAllTexture();
    size_t count() const { return m_entries.size(); }
    // The use count of the name's entry, or -1 when it is not cached.
    int getUseCount(const std::string& name) const;

    // Non-retina copies.
    // The first "-hd" removed and the copies' folder put in front; a name
    // without "-hd" comes back unchanged.
    static std::string GetNonRetinaFileName(const std::string& name);
    // The full documents path of the half-size copy saved, autoreleased; an
    // empty string when it could not be made.
    engine::String* GenerateNonRetinaImageFile(const std::string& name);
    static void StoreTextureModificationTime(const std::string& name);
    static std::string GetStoredTextureModificationTimeForKey(const std::string& name);
    // Seconds, as decimal text, of the packaged resource with the extension
    // "png"; empty when the file cannot be examined.
    static std::string GetTextureModificationTime(const std::string& name);
    // Notification callback: asks for a shader reset and stops observing.
    void shouldResetTextureCache(engine::Object* payload);

private:
    ZBRTextureCache();
    ~ZBRTextureCache() override;
    ZBRTextureStorage* storage(const std::string& name) const;
    void removeEntries(bool onlyUnused);
    // Every change of an entry's count goes through here, keeping m_unused.
    void setUseCount(ZBRTextureStorage* entry, int count);

    // Key to entry, one reference each. Not the engine's dictionary: a clean-up
    // runs as every layout goes and often drops one texture of many, which an
    // order-keeping dictionary pays for by re-indexing all the others.
    std::unordered_map<std::string, ZBRTextureStorage*> m_entries;
    // Entries whose count is below 1: a clean-up without any has nothing to walk.
    size_t m_unused = 0;
    engine::RenderTexture* m_renderTexture = nullptr;
};

}  // namespace zobrin
