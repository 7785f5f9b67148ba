#include "engine/FileUtils.h"

#include "engine/Director.h"
#include "engine/FileUtilsControl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

const char kAssetPrefix[] = "assets/";

struct Places {
    std::mutex lock;
    std::string packagePath;
    std::string documentsPath;
};

Places& places() {
    static Places p;
    return p;
}

// The package stays open with an index of its entries, as a platform asset
// manager keeps it: a read seeks straight to its entry instead of opening the
// zip and walking its whole directory. A package replaced on disk (another
// path, or the same path with other contents) is opened afresh.
struct PackageIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool operator==(const PackageIdentity& other) const {
        return path == other.path && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

bool identify(const std::string& path, PackageIdentity* identity) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    identity->path = path;
    identity->device = st.st_dev;
    identity->inode = st.st_ino;
    identity->size = st.st_size;
    identity->modified = st.st_mtim;
    return true;
}

class OpenPackage {
public:
    ~OpenPackage() { Close(); }

    // The caller holds `lock`.
    void Close() {
        if (m_zip) unzClose(m_zip);
        m_zip = nullptr;
        m_index.clear();
        m_identity = PackageIdentity();
        ++m_generation;
        m_checkedThisFrame = false;
    }

    // The package opened as it is now on disk; 0 when it cannot be. The caller holds `lock`.
    unsigned long Generation(const std::string& path) {
        PackageIdentity identity;
        if (!identify(path, &identity)) {
            Close();
            return 0;
        }
        if (!m_zip || !(identity == m_identity)) {
            Close();
            if (!Open(identity)) return 0;
        }
        return m_generation;
    }

    // As Generation, with the disk examined only the first time in a frame;
    // closing (a rewrite, another path, a forget) makes the next call look again.
    unsigned long GenerationOfFrame(const std::string& path, unsigned long frame) {
        const unsigned long known = KnownThisFrame(path, frame);
        if (known != 0) return known;
        const unsigned long generation = Generation(path);
        m_checkedThisFrame = generation != 0;
        m_checkedFrame = frame;
        return generation;
    }

    // The generation when the package at `path` was examined in this frame, else 0.
    unsigned long KnownThisFrame(const std::string& path, unsigned long frame) const {
        return m_checkedThisFrame && m_zip && m_checkedFrame == frame && path == m_identity.path
                   ? m_generation
                   : 0;
    }

    // Reads one entry; the caller holds `lock`.
    bool Read(const std::string& path, const std::string& entryName, std::string* out) {
        PackageIdentity identity;
        if (!identify(path, &identity)) {
            Close();
            return false;
        }
        if (!m_zip || !(identity == m_identity)) {
            Close();
            if (!Open(identity)) return false;
        }
        auto found = m_index.find(entryName);
        if (found == m_index.end()) return false;
        unz64_file_pos position = found->second;
        if (unzGoToFilePos64(m_zip, &position) != UNZ_OK) return false;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) return false;
        std::string data;
        char buffer[8192];
        int n;
        while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) data.append(buffer, n);
        // Closing checks the checksum once the whole entry has been read.
        int closed = unzCloseCurrentFile(m_zip);
        if (n < 0 || closed != UNZ_OK) return false;
        out->swap(data);
        return true;
    }

    std::mutex lock;

private:
    bool Open(const PackageIdentity& identity) {
        m_zip = unzOpen64(identity.path.c_str());
        if (!m_zip) return false;
        m_identity = identity;
        char name[1024];
        for (int at = unzGoToFirstFile(m_zip); at == UNZ_OK; at = unzGoToNextFile(m_zip)) {
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
                continue;
            if (info.size_filename >= sizeof name) continue;  // no asset has a name that long
            unz64_file_pos position;
            // The first of two entries with one name wins, as a directory search finds it.
            if (unzGetFilePos64(m_zip, &position) == UNZ_OK) m_index.emplace(name, position);
        }
        return true;
    }

    unzFile m_zip = nullptr;
    PackageIdentity m_identity;
    // Changes with every close, so a number handed out names one opening.
    unsigned long m_generation = 1;
    bool m_checkedThisFrame = false;
    unsigned long m_checkedFrame = 0;
    std::unordered_map<std::string, unz64_file_pos> m_index;
};

OpenPackage& openPackage() {
    static OpenPackage package;
    return package;
}

// The file's size is known up front: one read fills the answer (more only
// when the file grew meanwhile), without a copy through a buffer.
bool readDiskFile(const std::string& path, std::string* out) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    std::string data;
    if (ok && S_ISREG(st.st_mode) && st.st_size > 0) data.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (ok) {
        if (done == data.size()) data.resize(data.empty() ? 8192 : data.size() * 2);
        const ssize_t n = read(fd, &data[done], data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (!ok) return false;
    data.resize(done);
    out->swap(data);
    return true;
}

bool isRegularFile(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    return isRegularFile(path.c_str());
}

}  // namespace

namespace hosttest {

void setAppPackagePath(const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(places().lock);
        places().packagePath = path;
    }
    forgetOpenPackage();
}

void forgetOpenPackage() {
    OpenPackage& package = openPackage();
    std::lock_guard<std::mutex> guard(package.lock);
    package.Close();
}

void setDocumentsPath(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::lock_guard<std::mutex> guard(places().lock);
    places().documentsPath = trimmed;
}

std::string documentsPath() {
    std::lock_guard<std::mutex> guard(places().lock);
    return places().documentsPath;
}

unsigned long appPackageGeneration() {
    const std::string path = FileUtils::getInstance()->getAppPackagePath();
    OpenPackage& package = openPackage();
    std::lock_guard<std::mutex> guard(package.lock);
    return package.Generation(path);
}

unsigned long appPackageGenerationOfFrame() {
    const unsigned long frame = Director::getInstance().totalFrames();
    OpenPackage& package = openPackage();
    {
        // Asked for by every label of a list row: once examined in this frame,
        // the path is compared where it is kept instead of copied out.
        std::lock_guard<std::mutex> guard(package.lock);
        std::lock_guard<std::mutex> placesGuard(places().lock);
        const unsigned long known = package.KnownThisFrame(places().packagePath, frame);
        if (known != 0) return known;
    }
    const std::string path = FileUtils::getInstance()->getAppPackagePath();
    std::lock_guard<std::mutex> guard(package.lock);
    return package.GenerationOfFrame(path, frame);
}

bool readAppPackageEntry(const std::string& entryName, std::string* out) {
    const std::string path = FileUtils::getInstance()->getAppPackagePath();
    OpenPackage& package = openPackage();
    std::lock_guard<std::mutex> guard(package.lock);
    return package.Read(path, entryName, out);
}

}  // namespace hosttest

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getAppPackagePath() const {
    std::lock_guard<std::mutex> guard(places().lock);
    return places().packagePath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (filename[0] == '/') return filename;
    // Every label, layout and picture of a list row resolves its files here,
    // most of them to the package: the documents path is put together on the
    // stack for its check, and a string is made only for the answer.
    char inDocuments[1024];
    size_t length = 0;
    bool tooLong = false;
    {
        std::lock_guard<std::mutex> guard(places().lock);
        const std::string& documents = places().documentsPath;
        if (!documents.empty()) {
            length = documents.size() + 1 + filename.size();
            tooLong = length >= sizeof inDocuments;
            if (!tooLong) {
                std::memcpy(inDocuments, documents.data(), documents.size());
                inDocuments[documents.size()] = '/';
                std::memcpy(inDocuments + documents.size() + 1, filename.data(), filename.size());
                inDocuments[length] = '\0';
            }
        }
    }
    if (tooLong) {
        const std::string longPath = hosttest::documentsPath() + "/" + filename;
        if (isRegularFile(longPath)) return longPath;
    } else if (length > 0 && isRegularFile(inDocuments)) {
        return std::string(inDocuments, length);
    }
    return kAssetPrefix + filename;
}

bool FileUtils::readResolved(const std::string& fullPath, std::string* out) const {
    if (fullPath.empty()) return false;
    // Resolved package paths are relative ("assets/..."); everything on disk is absolute.
    if (fullPath[0] != '/') return hosttest::readAppPackageEntry(fullPath, out);
    return readDiskFile(fullPath, out);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string data;
    readResolved(fullPathForFilename(filename), &data);
    return data;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string data;
    if (!readResolved(fullPathForFilename(filename), &data)) return {};
    return std::vector<unsigned char>(data.begin(), data.end());
}

}  // namespace engine
