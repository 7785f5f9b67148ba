/*
 * Writes zip archives through minizip, from a list of entry specs or from a folder whose files are
 * first read whole into memory. Ordinary entries leave compression, size and checksum to minizip.
 * Stored or deliberately wrong entries are opened raw, so this code supplies the bytes, the
 * declared size and the checksum itself. buildAppPackage only gathers specs and passes them to
 * writeZip.
 */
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

// In the zip format a high byte of 3 names Unix as the host system, which lets readers take the
// upper half of external_fa as a Unix file mode.
const int kUnixMadeBy = (3 << 8) | 20;

// The data as a raw deflate stream (no zlib header), as zip entries hold it.
std::string deflated(const std::string& data) {
    z_stream stream = {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::string();
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // the buffer is then cut to the bytes produced.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ended ? out : std::string();
}

bool addEntry(zipFile zip, const ZipEntrySpec& entry) {
    zip_fileinfo info = {};
    // A fixed date keeps the archive independent of the clock.
    info.tmz_date.tm_year = 2024;
    info.tmz_date.tm_mday = 1;
    info.external_fa = static_cast<uLong>((entry.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644))) << 16;
    const bool misdeclared = entry.declaredExtra > 0 || entry.declaredShort > 0;
    bool raw = entry.stored || entry.badChecksum || entry.undecodable || misdeclared;
    // A misdeclared entry not stored is written raw as deflated here.
    const bool deflateHere = misdeclared && !entry.stored;
    // Raw entries are labelled stored, with two exceptions: undecodable data is labelled deflated
    // though it is not, and misdeclared data really is deflated beforehand.
    int method = raw && !entry.undecodable && !deflateHere ? 0 : Z_DEFLATED;
    int level = raw ? 0 : Z_DEFAULT_COMPRESSION;
    if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                level, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kUnixMadeBy, 0, 0) != ZIP_OK) {
        return false;
    }
    const std::string written = deflateHere ? deflated(entry.data) : entry.data;
    bool ok = written.empty() ||
              zipWriteInFileInZip(zip, written.data(), static_cast<unsigned>(written.size())) == ZIP_OK;
    if (raw) {
        // In raw mode the checksum must be that of the uncompressed data, so it is taken from
        // entry.data and not from the bytes written.
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(entry.data.data()),
                          static_cast<uInt>(entry.data.size()));
        if (entry.badChecksum) crc ^= 0x5a5a5a5aUL;
        // Ten bytes of data with declaredExtra 5 are declared as 15, with declaredShort 3 as 7.
        // The sum is unsigned, so declaredShort must not exceed the data size plus declaredExtra.
        const ZPOS64_T declared = entry.data.size() + entry.declaredExtra - entry.declaredShort;
        // The close call stands before `&& ok` so that it runs even after a failed write.
        ok = zipCloseFileInZipRaw64(zip, declared, crc) == ZIP_OK && ok;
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
    // Closing comes first here too, so the handle is freed after a failed entry; the file may then
    // exist although the result is false.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool buildAppPackage(const std::string& fixtureFolder, const std::string& packagePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // The error_code forms make a missing or unreadable folder end the loop and return false
    // instead of throwing.
    for (fs::recursive_directory_iterator it(fixtureFolder, error), end; !error && it != end;
         it.increment(error)) {
        // Folders get no entry of their own, and a link to a regular file is packed as that file's
        // contents.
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
        // generic_string gives forward slashes on every platform, as zip names need: sub/a.png
        // becomes "assets/sub/a.png".
        entry.name = "assets/" + fs::relative(file, fixtureFolder).generic_string();
        entry.data = data.str();
        entries.push_back(std::move(entry));
    }
    return writeZip(packagePath, entries);
}

}  // namespace hosttest
}  // namespace engine
