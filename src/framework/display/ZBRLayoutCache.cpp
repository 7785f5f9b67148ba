#include "framework/display/ZBRLayoutCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"

#include <sys/stat.h>

#include <unordered_map>

namespace zobrin {

namespace {

// What a file's contents are recognised by without reading it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// False when the file cannot be examined: such a file is never served from the cache.
bool Identify(const std::string& file, FileIdentity* identity) {
    struct stat st;
    if (file.empty() || stat(file.c_str(), &st) != 0) return false;
    identity->device = st.st_dev;
    identity->inode = st.st_ino;
    identity->size = st.st_size;
    identity->modified = st.st_mtim;
    return true;
}

struct Entry {
    FileIdentity identity;
    engine::Dictionary* layout = nullptr;  // one reference
};

struct Cache {
    unsigned long frame = 0;
    std::unordered_map<std::string, Entry> entries;  // by resolved path
    // The app package, examined once a frame: every row of a list asks for
    // the same packaged layout, and the package changes only as a whole.
    std::string packagePath;
    bool packageExamined = false;
    bool packageKnown = false;
    FileIdentity package;

    void Clear() {
        for (auto& e : entries) e.second.layout->release();
        entries.clear();
        packageExamined = false;
    }

    // Packaged files resolve to relative names inside the app package.
    bool IdentifyResolved(const std::string& resolvedPath, FileIdentity* identity) {
        if (!resolvedPath.empty() && resolvedPath[0] == '/') return Identify(resolvedPath, identity);
        const std::string path = engine::FileUtils::getInstance()->getAppPackagePath();
        if (!packageExamined || path != packagePath) {
            packagePath = path;
            packageKnown = Identify(path, &package);
            packageExamined = true;
        }
        if (packageKnown) *identity = package;
        return packageKnown;
    }
};

Cache& TheCache() {
    static Cache* cache = new Cache();  // lives for the process
    return *cache;
}

}  // namespace

ZBRLayoutCache::Outcome ZBRLayoutCache::Load(const std::string& path, engine::Dictionary** layout) {
    *layout = nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string resolved = files->fullPathForFilename(path);

    Cache& cache = TheCache();
    const unsigned long frame = engine::Director::getInstance().totalFrames();
    if (frame != cache.frame) {
        cache.Clear();
        cache.frame = frame;
    }
    FileIdentity identity;
    const bool known = cache.IdentifyResolved(resolved, &identity);
    auto found = cache.entries.find(resolved);
    if (found != cache.entries.end()) {
        if (known && found->second.identity == identity) {
            *layout = found->second.layout;
            (*layout)->retain();
            (*layout)->autorelease();
            return Outcome::kLoaded;
        }
        found->second.layout->release();
        cache.entries.erase(found);
    }

    // Read by the name asked for: a packaged file's resolved name is relative
    // to the package, not to the documents folder.
    std::string text = files->getStringFromFile(path);
    if (text.empty()) return Outcome::kUnreadable;
    auto* parsed = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(text));
    if (!parsed) return Outcome::kNotALayout;
    *layout = parsed;
    if (known) {
        parsed->retain();
        cache.entries[resolved] = Entry{identity, parsed};
    }
    return Outcome::kLoaded;
}

void ZBRLayoutCache::Clear() {
    TheCache().Clear();
}

namespace {

// Layouts are read again from their files on next use.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "ZBRLayoutCache", &ZBRLayoutCache::Clear);

}  // namespace

}  // namespace zobrin
