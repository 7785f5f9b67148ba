#include "engine/FileUtils.h"

#include "engine/FileUtilsControl.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <mutex>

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

// Closes the package on every path out of a read.
struct PackageHandle {
    unzFile zip = nullptr;
    explicit PackageHandle(const std::string& path) {
        if (!path.empty()) zip = unzOpen64(path.c_str());
    }
    ~PackageHandle() {
        if (zip) unzClose(zip);
    }
    PackageHandle(const PackageHandle&) = delete;
    PackageHandle& operator=(const PackageHandle&) = delete;
};

bool readDiskFile(const std::string& path, std::string* out) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string data;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        size_t n = fread(buffer, 1, sizeof buffer, file);
        data.append(buffer, n);
        if (n < sizeof buffer) {
            ok = ferror(file) == 0;
            break;
        }
    }
    fclose(file);
    if (ok) out->swap(data);
    return ok;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

namespace hosttest {

void setAppPackagePath(const std::string& path) {
    std::lock_guard<std::mutex> guard(places().lock);
    places().packagePath = path;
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

bool readAppPackageEntry(const std::string& entryName, std::string* out) {
    PackageHandle package(FileUtils::getInstance()->getAppPackagePath());
    if (!package.zip) return false;
    if (unzLocateFile(package.zip, entryName.c_str(), 1) != UNZ_OK) return false;
    if (unzOpenCurrentFile(package.zip) != UNZ_OK) return false;
    std::string data;
    char buffer[8192];
    int n;
    while ((n = unzReadCurrentFile(package.zip, buffer, sizeof buffer)) > 0) data.append(buffer, n);
    // Closing checks the checksum once the whole entry has been read.
    int closed = unzCloseCurrentFile(package.zip);
    if (n < 0 || closed != UNZ_OK) return false;
    out->swap(data);
    return true;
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
    std::string documents = hosttest::documentsPath();
    if (!documents.empty()) {
        std::string inDocuments = documents + "/" + filename;
        if (isRegularFile(inDocuments)) return inDocuments;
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
