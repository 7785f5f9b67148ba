#include "engine/AppPackageBuilder.h"

#include "engine/FileUtilsControl.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace hosttest {

namespace {

const int kUnixMadeBy = (3 << 8) | 20;

bool addEntry(zipFile zip, const ZipEntrySpec& entry) {
    zip_fileinfo info = {};
    info.tmz_date.tm_year = 2024;
    info.tmz_date.tm_mday = 1;
    info.external_fa = static_cast<uLong>((entry.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644))) << 16;
    bool raw = entry.stored || entry.badChecksum || entry.undecodable;
    int method = raw && !entry.undecodable ? 0 : Z_DEFLATED;
    int level = raw ? 0 : Z_DEFAULT_COMPRESSION;
    if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                level, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kUnixMadeBy, 0, 0) != ZIP_OK) {
        return false;
    }
    bool ok = entry.data.empty() ||
              zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK;
    if (raw) {
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(entry.data.data()),
                          static_cast<uInt>(entry.data.size()));
        if (entry.badChecksum) crc ^= 0x5a5a5a5aUL;
        ok = zipCloseFileInZipRaw64(zip, entry.data.size(), crc) == ZIP_OK && ok;
    } else {
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    }
    return ok;
}

}  // namespace

bool writeZip(const std::string& zipPath, const std::vector<ZipEntrySpec>& entries) {
    forgetOpenPackage();  // the file is rewritten in place
    zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntrySpec& entry : entries) {
        if (!addEntry(zip, entry)) {
            ok = false;
            break;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool buildAppPackage(const std::string& fixtureFolder, const std::string& packagePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(fixtureFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    if (error) return false;
    std::sort(files.begin(), files.end());
    std::vector<ZipEntrySpec> entries;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream data;
        data << in.rdbuf();
        ZipEntrySpec entry;
        entry.name = "assets/" + fs::relative(file, fixtureFolder).generic_string();
        entry.data = data.str();
        entries.push_back(std::move(entry));
    }
    return writeZip(packagePath, entries);
}

}  // namespace hosttest
}  // namespace engine
