/*
 * Files each image under a key cut from its path, counts who holds it and frees the unheld ones in
 * a separate clean-up. The static functions pass to the singleton, where loadTexture either raises
 * the count of an entry or files a new one, and the by-name operations find the entry through
 * storage. Later count changes run through setUseCount, so that removeEntries can tell from
 * m_unused whether a clean-up has work. On standard displays loadTexture first sees to a half-size
 * copy in the documents folder; making one also sets off a shader reset by notification.
 */
#include "framework/display/ZBRTextureCache.h"

#include "engine/FileUtils.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRGLTexture.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace zobrin {

ZBRTextureCache* ZBRTextureCache::GetInstance() {
    static ZBRTextureCache* cache = new ZBRTextureCache();  // lives for the process
    return cache;
}

ZBRTextureCache::ZBRTextureCache() = default;

ZBRTextureCache::~ZBRTextureCache() {
    for (auto& e : m_entries) e.second->release();
    m_entries.clear();
    engine::safeRelease(m_renderTexture);
}

// For "ui/shop-hd.png" the walk meets the dot at index 10, which sets end, then the slash at 2,
// which sets start to 3. The cut gives "shop-hd" and the replacement "shop".
std::string ZBRTextureCache::TextureKey(const std::string& path) {
    // Asked for by every sprite of a list row: the last path component without
    // its extension is found in one backward walk and cut out in one copy, and
    // only a name holding "-hd" goes through the replacement.
    size_t start = 0;
    size_t end = path.size();
    bool extension = false;
    for (size_t i = path.size(); i-- > 0;) {
        const char c = path[i];
        if (c == '/' || c == '\\') {
            start = i + 1;
            break;
        }
        // Only the last dot ends the name, so "a.b.png" gives "a.b". A dot in a folder is not
        // reached, since the walk stops at the separator: "v1.2/logo" gives "logo".
        if (c == '.' && !extension) {
            end = i;
            extension = true;
        }
    }
    std::string name(path, start, end - start);
    if (name.find("-hd") == std::string::npos) return name;
    return ZBRString::replaceString(std::move(name), "-hd", "");
}

ZBRTexture2D* ZBRTextureCache::LoadTexture(const std::string& path, bool keepFullSize,
                                           const std::string& extension, bool pathIsComplete) {
    return GetInstance()->loadTexture(path, keepFullSize, extension, pathIsComplete);
}

ZBRTexture2D* ZBRTextureCache::LoadTexture(engine::String* path, bool keepFullSize,
                                           const std::string& extension, bool pathIsComplete) {
    // A null path goes on as an empty one and still counts a holder, whereas UnloadTexture and
    // GetTextureWithName skip a null name.
    return LoadTexture(path ? path->getString() : std::string(), keepFullSize, extension, pathIsComplete);
}

void ZBRTextureCache::UnloadTexture(const std::string& name) {
    GetInstance()->unloadTexture(name);
}
void ZBRTextureCache::UnloadTexture(engine::String* name) {
    if (name) UnloadTexture(name->getString());
}
void ZBRTextureCache::CleanUpTextures() {
    GetInstance()->cleanUpTextures();
}
ZBRTexture2D* ZBRTextureCache::GetTextureWithName(const std::string& name) {
    return GetInstance()->getTextureWithName(name);
}
ZBRTexture2D* ZBRTextureCache::GetTextureWithName(engine::String* name) {
    return name ? GetTextureWithName(name->getString()) : nullptr;
}
void ZBRTextureCache::RemoveAllTextureExcept(const std::string& name, bool cleanUp) {
    GetInstance()->removeAllTexturesExcept(name, cleanUp);
}
void ZBRTextureCache::RemoveAllTextureExcept(engine::Array* names, bool cleanUp) {
    GetInstance()->removeAllTexturesExcept(names, cleanUp);
}
void ZBRTextureCache::ForceUnloadTexture(const std::string& name) {
    GetInstance()->forceUnloadTexture(name);
}
void ZBRTextureCache::ResetShader() {
    GetInstance()->ResetShaderForAllTexture();
}

namespace {

// Whether the path is its own key: a bare name without folder, extension or
// "-hd", as layouts name their sheets. Such a path is looked up as it is.
bool IsOwnKey(const std::string& path) {
    // From the end, as the key is found: a path's extension or folder ends it early.
    for (size_t i = path.size(); i-- > 0;) {
        const char c = path[i];
        if (c == '/' || c == '\\' || c == '.') return false;
    }
    return path.find("-hd") == std::string::npos;
}

}  // namespace

// Callers may pass the path they loaded or the bare key: "ui/shop-hd.png" and "shop" reach the
// same entry. A name that is its own key is looked up without building a string.
ZBRTextureStorage* ZBRTextureCache::storage(const std::string& name) const {
    auto found = IsOwnKey(name) ? m_entries.find(name) : m_entries.find(TextureKey(name));
    return found == m_entries.end() ? nullptr : found->second;
}

// Full-size and half-size versions share one key, so for "ui/shop" the first load decides which
// image later callers get under "shop", whatever they pass for keepFullSize.
ZBRTexture2D* ZBRTextureCache::loadTexture(const std::string& path, bool keepFullSize,
                                           const std::string& extension, bool pathIsComplete) {
    // Every row of a list loads its sheets again: the path and its key are
    // copied only when the texture is not cached yet or is a half-size copy.
    std::string source;
    std::string key;
    const bool ownKey = IsOwnKey(path);
    if (!ownKey) key = TextureKey(path);
    bool halfSize = false;
    EngineUtils* utils = EngineUtils::GetInstance();
    // This runs before the table is searched, because source and key come from the copy's path; a
    // texture already cached goes through the file checks as well. With "ui/shop" and "png" the
    // copy is NonRetinaImages/ui/shop.png under the documents folder, and it is made from
    // "ui/shop-hd.png".
    if (utils->getAutoNonRetinaTextureSupport() && !keepFullSize && !pathIsComplete &&
        !utils->getIsHDDisplay()) {
        std::string copyPath =
            ZBRFileSaverAdapter::GetFilePathInDocuments(kNonRetinaFolder + path + "." + extension);
        std::string hdName = path + "-hd." + extension;
        if (!ZBRFileSaverAdapter::FileExistAtPath(copyPath)) {
            std::printf("Non retina File don't exist in documents. Creating...\n");
            StoreTextureModificationTime(hdName);
            GenerateNonRetinaImageFile(hdName);
        } else {
            std::printf("Non retina File exists in documents\n");
            // The times are compared as text and only for being different, so a resource replaced
            // by an older one also renews the copy: stored "200" against a file time of "100" is a
            // change.
            if (GetStoredTextureModificationTimeForKey(hdName) != GetTextureModificationTime(hdName)) {
                StoreTextureModificationTime(hdName);
                GenerateNonRetinaImageFile(hdName);
            }
        }
        source = ZBRString::getStringByDeletingPathExtension(copyPath);
        key = ZBRString::getStringByDeletingPathExtension(ZBRString::getLastPathComponent(copyPath));
        halfSize = true;
    }
    // Both choices are named strings, so the reference binds to one of them without a copy.
    const std::string& filed = ownKey && !halfSize ? path : key;

    auto found = m_entries.find(filed);
    if (found != m_entries.end()) {
        ZBRTextureStorage* entry = found->second;
        // This also revives a texture waiting for clean-up: a count going from 0 to 1 takes the
        // entry out of m_unused, and the next clean-up leaves it alone.
        setUseCount(entry, entry->getUseCount() + 1);
        return entry->getTexture();
    }
    auto* texture = new ZBRTexture2D();
    texture->LoadTexture(halfSize ? source : path, extension, pathIsComplete);
    // A new entry starts with a count of 1, which stands for this caller, so m_unused needs no
    // change. The entry takes over the reference that came with new.
    m_entries.emplace(&filed == &key ? std::move(key) : filed, new ZBRTextureStorage(texture));
    return texture;
}

void ZBRTextureCache::unloadTexture(const std::string& name) {
    ZBRTextureStorage* entry = storage(name);
    // Stopping at 0 keeps surplus unloads from building up a debt: after two unloads of a count of
    // 1 it is 0, and one load makes the texture held again.
    if (entry && entry->getUseCount() > 0) setUseCount(entry, entry->getUseCount() - 1);
}

// m_unused moves only when a count crosses between 0 and 1. Going 1 to 0 adds one, 0 to 1 takes
// one off, while 0 to 0 or 3 to 2 changes nothing. Setting a count on the entry directly would
// make the total wrong and could let a clean-up be skipped.
void ZBRTextureCache::setUseCount(ZBRTextureStorage* entry, int count) {
    const bool wasUnused = entry->getUseCount() < 1;
    entry->setUseCount(count);
    const bool unused = count < 1;
    if (unused && !wasUnused) ++m_unused;
    if (!unused && wasUnused) --m_unused;
}

void ZBRTextureCache::removeEntries(bool onlyUnused) {
    // One pass takes the dropped entries out; they are released only after it,
    // so nothing a texture's release sets off meets the table half changed.
    if (onlyUnused && m_unused == 0) return;
    std::vector<ZBRTextureStorage*> freed;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        ZBRTextureStorage* entry = it->second;
        if (onlyUnused && entry->getUseCount() >= 1) {
            ++it;
            continue;
        }
        // A forced removal also drops entries in use, which m_unused does not include. With counts
        // 2, 0 and 1 it must fall by one, not three; being unsigned, it would otherwise wrap
        // round.
        if (entry->getUseCount() < 1) --m_unused;
        // Unloading here gives up the engine texture even if someone else still retains the
        // wrapper.
        entry->getTexture()->Unload();
        freed.push_back(entry);
        // Erasing from this map invalidates only the iterator of the erased entry, and the
        // returned one carries the walk on.
        it = m_entries.erase(it);
    }
    // Releasing the entry releases its texture.
    for (ZBRTextureStorage* entry : freed) entry->release();
}

void ZBRTextureCache::cleanUpTextures() {
    removeEntries(true);
}

// Entries still counted go as well, so afterwards no caller may use a texture pointer it got from
// the cache without retaining it.
void ZBRTextureCache::forceRemoveAllTextures() {
    removeEntries(false);
}

// Looking a texture up does not hold it: if its count is below 1, the next clean-up frees it.
ZBRTexture2D* ZBRTextureCache::getTextureWithName(const std::string& name) {
    ZBRTextureStorage* entry = storage(name);
    return entry ? entry->getTexture() : nullptr;
}

// An answer of 0 differs from -1: the texture is still cached and waits for a clean-up.
int ZBRTextureCache::getUseCount(const std::string& name) const {
    ZBRTextureStorage* entry = storage(name);
    return entry ? entry->getUseCount() : -1;
}

// The kept entry retains its count as it is, so one already at 0 is still freed by the clean-up.
// With counts a 2, b 1 and c 0, keeping a brings b to 0 and m_unused from 1 to 2. If the name is
// not cached, kept is null, matches no entry, and all counts become 0.
void ZBRTextureCache::removeAllTexturesExcept(const std::string& name, bool cleanUp) {
    ZBRTextureStorage* kept = storage(name);
    for (const auto& e : m_entries)
        if (e.second != kept) setUseCount(e.second, 0);
    if (cleanUp) cleanUpTextures();
}

void ZBRTextureCache::removeAllTexturesExcept(engine::Array* names, bool cleanUp) {
    std::vector<ZBRTextureStorage*> kept;
    if (names) {
        for (engine::Object* object : *names) {
            auto* name = dynamic_cast<engine::String*>(object);
            // Elements that are not strings are passed over; a name listed twice does no harm, as
            // kept is only searched.
            if (!name) continue;
            ZBRTextureStorage* entry = storage(name->getString());
            if (entry) kept.push_back(entry);
        }
    }
    for (const auto& e : m_entries) {
        bool keep = false;
        for (ZBRTextureStorage* k : kept) keep = keep || k == e.second;
        if (!keep) setUseCount(e.second, 0);
    }
    if (cleanUp) cleanUpTextures();
}

// Drops all holders at once but leaves the image cached until a clean-up; a load before then picks
// it up again.
void ZBRTextureCache::forceUnloadTexture(const std::string& name) {
    ZBRTextureStorage* entry = storage(name);
    if (entry) setUseCount(entry, 0);
}

void ZBRTextureCache::ResetShaderForAllTexture() {
    for (const auto& e : m_entries) {
        engine::Texture2D* texture = e.second->getTexture()->getTexture();
        // An entry whose image failed to load has no engine texture and is skipped.
        if (texture) ZBRGLTexture(texture).SetShaderProgram();
    }
}

// For "ui/shop-hd.png" the result is "NonRetinaImages/ui/shop.png". It has to match the copy path
// loadTexture checks, or the copy would not be found there and would be made again on each load.
std::string ZBRTextureCache::GetNonRetinaFileName(const std::string& name) {
    size_t at = name.find("-hd");
    if (at == std::string::npos) return name;
    std::string stripped = name;
    stripped.erase(at, 3);
    return kNonRetinaFolder + stripped;
}

// Draws the sprite at half scale into an off-screen target and saves that. A failed step leaves
// saved empty and falls through, so the notification and the release at the end happen either way.
engine::String* ZBRTextureCache::GenerateNonRetinaImageFile(const std::string& name) {
    std::string saved;
    std::string relative = GetNonRetinaFileName(name);
    // The copy is written under the documents folder: a name climbing out of it is refused.
    bool climbs = name.empty() || name[0] == '/' || name.find("..") != std::string::npos;
    engine::Sprite* sprite = climbs ? nullptr : engine::Sprite::create(name);
    if (sprite) {
        // A 200 by 100 sprite gets a 100 by 50 box, and the position (50, 25) is the middle of a
        // target of that size. Fractions are cut off for the target: a width of 50.5 becomes 50.
        sprite->setScale(0.5f);
        engine::Rect box = sprite->boundingBox();
        sprite->setPosition(engine::Point{box.size.width / 2, box.size.height / 2});
        engine::RenderTexture* target =
            engine::RenderTexture::create(static_cast<int>(box.size.width), static_cast<int>(box.size.height),
                                          engine::RenderTexture::PixelFormat::RGBA8888);
        // Holds the target until the copy is saved; a null target skips the drawing.
        engine::assignRetained(m_renderTexture, target);
        if (m_renderTexture) {
            m_renderTexture->begin();
            sprite->visit();
            m_renderTexture->end();
            engine::blendFunc(gl::kOne, gl::kOneMinusSrcAlpha);
            std::string folder = ZBRString::getStringByRemovingLastPathComponent(relative);
            // The copy keeps the subfolders of its source, so its folder is created before the
            // file is written.
            ZBRFileSaverAdapter::CreateFolderInPath(folder);
            std::string full = ZBRFileSaverAdapter::GetFilePathInDocuments(relative);
            if (m_renderTexture->saveToFile(full)) {
                std::printf("Generated and saved non retina file in %s \n", full.c_str());
                saved = full;
            }
        }
    }
    if (saved.empty()) engine::log("[ZBRTextureCache] no half-size copy of %s", name.c_str());
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    // Registered before the post, so that this cache is among the receivers.
    center->addObserver(this, engine::callfuncO_selector(&ZBRTextureCache::shouldResetTextureCache),
                        kResetNextUpdateNotification, nullptr);
    center->postNotification(kResetNextUpdateNotification);
    engine::safeRelease(m_renderTexture);
    return engine::String::create(saved);
}

void ZBRTextureCache::StoreTextureModificationTime(const std::string& name) {
    ZBRUserDefaults* defaults = ZBRUserDefaults::standardUserDefaults();
    defaults->setString(GetTextureModificationTime(name), name);
    defaults->synchronize();
}

std::string ZBRTextureCache::GetStoredTextureModificationTimeForKey(const std::string& name) {
    return ZBRUserDefaults::standardUserDefaults()->getString(name);
}

std::string ZBRTextureCache::GetTextureModificationTime(const std::string& name) {
    std::string base = ZBRString::getStringByDeletingPathExtension(name);
    std::string resource = ZBRFileSaverAdapter::GetFilePathInBundle(base, "png");
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(resource);
    struct stat st;
    // A failed stat must return here, since st would hold no valid time.
    if (full.empty() || stat(full.c_str(), &st) != 0) {
        engine::log("[ZBRTextureCache] cannot examine %s", resource.c_str());
        return std::string();
    }
    long seconds = static_cast<long>(st.st_mtime);
    std::printf("%s   %ld file Size %lld\n", name.c_str(), seconds, static_cast<long long>(st.st_size));
    engine::log("%s ", std::to_string(seconds).c_str());
    // A 64-bit value takes at most 20 characters with its sign, plus the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%ld", seconds);
    return text;
}

// Works once per registration: the observer is removed here, and the next copy generated registers
// it anew.
void ZBRTextureCache::shouldResetTextureCache(engine::Object*) {
    ZBRNotificationCenter* center = ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(kResetShaderNotification);
    center->removeObserver(this, kResetNextUpdateNotification);
}

namespace {

// Every entry goes, whatever its count: the screens that held them are gone by
// now, and a later test loads and counts its textures from nothing.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "ZBRTextureCache",
                           [] { ZBRTextureCache::GetInstance()->forceRemoveAllTextures(); });

}  // namespace

}  // namespace zobrin
