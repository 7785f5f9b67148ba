#include "framework/core/ZipArchive.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {

namespace {

// Large enough that a pack's pictures go out in a few writes.
const size_t kCopyAreaSize = 64 * 1024;

// Path components of an entry name, without empty and "." ones.
std::vector<std::string> Components(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// An entry may only ever land below the destination.
bool IsUnsafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string Join(const std::string& destination, const std::vector<std::string>& parts, size_t count) {
    std::string path = destination;
    for (size_t i = 0; i < count; ++i) path += "/" + parts[i];
    return path;
}

// Before any folder is created: every folder on the way that already exists
// must be a real folder, never a link that would lead out of the destination.
// `present` tells how many of them exist already.
bool ExistingFoldersAreReal(const std::string& destination, const std::vector<std::string>& parts,
                            size_t count, size_t* present) {
    *present = 0;
    std::string path = destination;
    for (size_t i = 0; i < count; ++i) {
        path += "/" + parts[i];
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISDIR(st.st_mode)) return false;
        *present = i + 1;
    }
    return true;
}

// Opens the entry's folder one component at a time without following links,
// so a link put in place after the check above is refused as well.
int OpenFolderChain(const std::string& destination, const std::vector<std::string>& parts, size_t count) {
    int fd = open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; fd >= 0 && i < count; ++i) {
        int next = openat(fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::atomic<unsigned> g_hiddenCounter{0};

// A hidden name for the extraction's own files; it never collides with an entry's.
std::string HiddenName() {
    char buffer[64];
    snprintf(buffer, sizeof buffer, ".unzip-%ld-%u", static_cast<long>(getpid()), g_hiddenCounter++);
    return buffer;
}

// A new hidden file in the folder.
int CreateTemporaryFile(int folderFd, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = HiddenName();
        int fd =
            openat(folderFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Keeps the folder's `leaf` (a file or a link, never followed) under a new
// hidden name until the extraction ends: a second name when the file system
// takes one, so the leaf never goes missing, else the leaf moved there
// (`moved`).
bool KeepAside(int folderFd, const std::string& leaf, std::string* kept, bool* moved) {
    *moved = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = HiddenName();
        if (linkat(folderFd, leaf.c_str(), folderFd, candidate.c_str(), 0) == 0) {
            *kept = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        struct stat st;
        if (fstatat(folderFd, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) continue;
        if (renameat(folderFd, leaf.c_str(), folderFd, candidate.c_str()) != 0) return false;
        *kept = candidate;
        *moved = true;
        return true;
    }
    return false;
}

}  // namespace

struct UnpackJournal {
    // A file put in place: its folder's components below the destination and,
    // when it replaced one, the hidden name the old file is kept under.
    struct Placed {
        std::vector<std::string> folder;
        std::string leaf;
        std::string kept;
    };
    std::vector<Placed> placed;
    // The folders made, each as its components, in the order they were made.
    std::vector<std::vector<std::string>> folders;
    bool madeDestination = false;

    // The extraction stands: the old files go.
    void Keep(const std::string& destination) {
        for (const Placed& file : placed) {
            if (file.kept.empty()) continue;
            int fd = OpenFolderChain(destination, file.folder, file.folder.size());
            if (fd < 0) continue;
            unlinkat(fd, file.kept.c_str(), 0);
            close(fd);
        }
    }

    // The extraction is refused: its files go, the old ones come back and the
    // folders it made are removed, last first.
    void TakeBack(const std::string& destination) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            int fd = OpenFolderChain(destination, it->folder, it->folder.size());
            if (fd < 0) {
                engine::log("[ZipArchive] cannot take back %s",
                            Join(destination, it->folder, it->folder.size()).c_str());
                continue;
            }
            if (it->kept.empty())
                unlinkat(fd, it->leaf.c_str(), 0);
            else
                renameat(fd, it->kept.c_str(), fd, it->leaf.c_str());
            close(fd);
        }
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            int fd = OpenFolderChain(destination, *it, it->size() - 1);
            if (fd < 0) continue;
            unlinkat(fd, it->back().c_str(), AT_REMOVEDIR);
            close(fd);
        }
        if (madeDestination) rmdir(destination.c_str());
    }
};

struct ZipBytes {
    // Not zeroed first: the read fills every byte.
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
    ZPOS64_T at = 0;
};

namespace {

// The zip reader's file functions over an archive held in memory: it seeks
// back and forth through the central directory, which from a file costs a
// seek and a read for nearly every entry.
voidpf OpenBytes(voidpf opaque, const void*, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ ? opaque : nullptr;
}

uLong ReadBytes(voidpf, voidpf stream, void* buffer, uLong size) {
    ZipBytes& bytes = *static_cast<ZipBytes*>(stream);
    const ZPOS64_T left = bytes.at < bytes.size ? bytes.size - bytes.at : 0;
    const uLong n = left < size ? static_cast<uLong>(left) : size;
    if (n > 0) memcpy(buffer, bytes.data.get() + bytes.at, n);
    bytes.at += n;
    return n;
}

uLong WriteBytes(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T TellBytes(voidpf, voidpf stream) {
    return static_cast<ZipBytes*>(stream)->at;
}

long SeekBytes(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipBytes& bytes = *static_cast<ZipBytes*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = bytes.at;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = bytes.size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // As a file: a place past the end reads nothing.
    bytes.at = base + offset;
    return 0;
}

int CloseBytes(voidpf, voidpf) {
    return 0;
}

int ErrorOfBytes(voidpf, voidpf) {
    return 0;
}

// The whole file when it holds at most `largest` bytes; false when it could
// not be read or is larger.
bool ReadWhole(const std::string& path, size_t largest, ZipBytes* bytes) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<uint64_t>(st.st_size) <= largest;
    if (ok) {
        bytes->size = static_cast<size_t>(st.st_size);
        bytes->data.reset(new unsigned char[bytes->size]);
        size_t done = 0;
        while (ok && done < bytes->size) {
            const ssize_t n = read(fd, bytes->data.get() + done, bytes->size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;
            else
                done += static_cast<size_t>(n);
        }
    }
    close(fd);
    return ok;
}

}  // namespace

bool ZipArchive::IsPlainStored(const unz_file_info64& info) const {
    // Encrypted entries and sizes that do not agree are left to the zip reader.
    return (m_file >= 0 || m_bytes) && info.compression_method == 0 && (info.flag & 1) == 0 &&
           info.compressed_size == info.uncompressed_size;
}

bool ZipArchive::CopyStoredEntry(int fd, const unz_file_info64& info, unsigned char* area) {
    // The zip reader hands stored data over a byte at a time; read from the
    // file directly, the bytes are copied once and checked on the way.
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(m_archive);
    if (start == 0) return false;
    uLong crc = crc32(0L, Z_NULL, 0);
    ZPOS64_T at = start;
    ZPOS64_T left = info.uncompressed_size;
    if (m_bytes) {
        // An archive that ends before the entry does is damaged.
        if (at > m_bytes->size || left > m_bytes->size - at) return false;
        const unsigned char* data = m_bytes->data.get() + at;
        for (ZPOS64_T done = 0; done < left;) {
            const uInt piece = static_cast<uInt>(std::min<ZPOS64_T>(left - done, kCopyAreaSize));
            crc = crc32(crc, data + done, piece);
            done += piece;
        }
        return WriteAll(fd, data, static_cast<size_t>(left)) && crc == info.crc;
    }
    while (left > 0) {
        const size_t want = left < kCopyAreaSize ? static_cast<size_t>(left) : kCopyAreaSize;
        const ssize_t n = pread(m_file, area, want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        // A file that ends before the entry does is a damaged archive.
        if (n <= 0) return false;
        crc = crc32(crc, area, static_cast<uInt>(n));
        if (!WriteAll(fd, area, static_cast<size_t>(n))) return false;
        at += static_cast<ZPOS64_T>(n);
        left -= static_cast<ZPOS64_T>(n);
    }
    return crc == info.crc;
}

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() {
    UnzipCloseFile();
}

bool ZipArchive::UnzipOpenFile(const std::string& path) {
    UnzipCloseFile();
    std::unique_ptr<ZipBytes> bytes(new ZipBytes());
    unzFile zip = nullptr;
    if (ReadWhole(path, kLargestReadWhole, bytes.get())) {
        zlib_filefunc64_def functions{&OpenBytes, &ReadBytes,  &WriteBytes,   &TellBytes,
                                      &SeekBytes, &CloseBytes, &ErrorOfBytes, bytes.get()};
        zip = unzOpen2_64(path.c_str(), &functions);
    } else {
        bytes.reset();
        zip = unzOpen64(path.c_str());
    }
    if (!zip) return false;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(zip, &info) != UNZ_OK) {
        unzClose(zip);
        return false;
    }
    m_archive = zip;
    m_bytes = std::move(bytes);
    // Stored entries are copied straight from the bytes or the file (see
    // CopyStoredEntry); without either every entry goes through the zip reader.
    if (!m_bytes) m_file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (m_bytes)
        m_size = m_bytes->size;
    else
        m_size = stat(path.c_str(), &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return true;
}

bool ZipArchive::UnzipCloseFile() {
    if (m_file >= 0) close(m_file);
    m_file = -1;
    if (!m_archive) {
        m_bytes.reset();
        return true;
    }
    int status = unzClose(m_archive);
    m_archive = nullptr;
    m_bytes.reset();  // only once the zip reader is done with them
    m_size = 0;
    return status == UNZ_OK;
}

bool ZipArchive::DeclaredSizesFit() {
    uint64_t total = 0;
    int status = unzGoToFirstFile(m_archive);
    for (; status == UNZ_OK; status = unzGoToNextFile(m_archive)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        if (info.uncompressed_size > kLargestUnpacked - total) {
            engine::log("[ZipArchive] refused: its entries unpack to more than %llu bytes",
                        static_cast<unsigned long long>(kLargestUnpacked));
            return false;
        }
        total += info.uncompressed_size;
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        engine::log("[ZipArchive] refused: its entries cannot be listed");
        return false;
    }
    // The total is below the cap, so the product cannot overflow before it.
    if (total > kUnpackedFreeOfRatio && m_size <= kLargestUnpacked && total > m_size * kLargestUnpackRatio) {
        engine::log("[ZipArchive] refused: its %llu bytes unpack to %llu, more than %llu times as many",
                    static_cast<unsigned long long>(m_size), static_cast<unsigned long long>(total),
                    static_cast<unsigned long long>(kLargestUnpackRatio));
        return false;
    }
    return true;
}

bool ZipArchive::UnzipFileTo(const std::string& destination, bool overwrite) {
    if (!m_archive) return false;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(m_archive, &info) != UNZ_OK) return false;
    // Before the destination is made: a refused archive leaves no trace.
    if (!DeclaredSizesFit()) return false;
    UnpackJournal journal;
    struct stat st;
    journal.madeDestination = lstat(destination.c_str(), &st) != 0;
    ZBRFileSaverAdapter::CreateFolderInPath(destination);
    if (info.number_entry == 0) return true;
    // Not zeroed: every byte is written by a read before it is used.
    std::unique_ptr<unsigned char[]> area(new unsigned char[kCopyAreaSize]);
    bool ok = true;
    int status = unzGoToFirstFile(m_archive);
    while (ok && status == UNZ_OK) {
        ok = ExtractCurrentEntry(destination, overwrite, area.get(), &journal);
        if (ok) status = unzGoToNextFile(m_archive);
    }
    // Anything but the regular end means the directory could not be walked.
    ok = ok && status == UNZ_END_OF_LIST_OF_FILE;
    if (ok)
        journal.Keep(destination);
    else
        journal.TakeBack(destination);
    return ok;
}

// False when the archive is to be refused: the entry could not be opened,
// described, placed, read or checked. Entries with unsafe names are left out.
bool ZipArchive::ExtractCurrentEntry(const std::string& destination, bool overwrite, unsigned char* area,
                                     UnpackJournal* journal) {
    if (unzOpenCurrentFile(m_archive) != UNZ_OK) return false;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        unzCloseCurrentFile(m_archive);
        return false;
    }
    std::string name(info.size_filename, '\0');
    if (!name.empty() && unzGetCurrentFileInfo64(m_archive, nullptr, &name[0], name.size(), nullptr, 0,
                                                 nullptr, 0) != UNZ_OK) {
        unzCloseCurrentFile(m_archive);
        return false;
    }

    bool isFolder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    std::replace(name.begin(), name.end(), '\\', '/');
    std::vector<std::string> parts = Components(name);
    if (IsUnsafeName(name) || parts.empty()) {
        engine::log("[ZipArchive] entry left out: %s", name.c_str());
        unzCloseCurrentFile(m_archive);
        return true;
    }
    size_t folderCount = isFolder ? parts.size() : parts.size() - 1;
    std::string target = destination + "/" + name;

    size_t present = 0;
    if (!ExistingFoldersAreReal(destination, parts, folderCount, &present)) {
        engine::log("[ZipArchive] not a real folder on the way to %s", target.c_str());
        unzCloseCurrentFile(m_archive);
        return false;
    }
    // Most entries go into a folder an entry before them made; the chain is
    // opened below without following links either way.
    if (present < folderCount) {
        ZBRFileSaverAdapter::CreateFolderInPath(Join(destination, parts, folderCount));
        for (size_t i = present; i < folderCount; ++i)
            journal->folders.emplace_back(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    int folderFd = OpenFolderChain(destination, parts, folderCount);
    if (folderFd < 0) {
        engine::log("[ZipArchive] cannot create the folder of %s", target.c_str());
        unzCloseCurrentFile(m_archive);
        return false;
    }
    if (isFolder) {
        close(folderFd);
        unzCloseCurrentFile(m_archive);
        return true;
    }

    const std::string& leaf = parts.back();
    struct stat st;
    const bool replacing = fstatat(folderFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing) {
        // A link counts as an existing file: it is kept, or replaced by the
        // new file, and never written through.
        if (S_ISDIR(st.st_mode)) engine::log("[ZipArchive] a folder stands where %s goes", target.c_str());
        if (S_ISDIR(st.st_mode) || !overwrite) {
            close(folderFd);
            unzCloseCurrentFile(m_archive);
            return !S_ISDIR(st.st_mode);
        }
    }

    // The data goes to a temporary file that replaces the target only once
    // the whole entry was read and passed its checksum.
    std::string temporary;
    int fd = CreateTemporaryFile(folderFd, &temporary);
    bool ok = fd >= 0;
    if (ok) {
        if (IsPlainStored(info)) {
            ok = CopyStoredEntry(fd, info, area);
        } else {
            int n;
            ZPOS64_T written = 0;
            while ((n = unzReadCurrentFile(m_archive, area, static_cast<unsigned>(kCopyAreaSize))) > 0) {
                // What the entry declares is all it may write.
                if (static_cast<ZPOS64_T>(n) > info.uncompressed_size - written) {
                    engine::log("[ZipArchive] refused: %s holds more than it declares", target.c_str());
                    ok = false;
                    break;
                }
                if (!WriteAll(fd, area, static_cast<size_t>(n))) {
                    ok = false;
                    break;
                }
                written += static_cast<ZPOS64_T>(n);
            }
            // The zip reader also ends an entry whose data runs out before
            // its declared size, and then checks no checksum.
            if (n < 0 || (ok && written != info.uncompressed_size)) ok = false;
        }
        ok = close(fd) == 0 && ok;
    }
    // Closing the entry checks the checksum when the zip reader read it to
    // its end (above, every byte of its declared size came); a stored entry
    // was checked as it was copied.
    ok = unzCloseCurrentFile(m_archive) == UNZ_OK && ok;
    // The file replaced is kept until the whole archive is in.
    std::string kept;
    bool moved = false;
    if (ok && replacing) ok = KeepAside(folderFd, leaf, &kept, &moved);
    if (ok && renameat(folderFd, temporary.c_str(), folderFd, leaf.c_str()) != 0) {
        ok = false;
        if (moved)
            renameat(folderFd, kept.c_str(), folderFd, leaf.c_str());
        else if (!kept.empty())
            unlinkat(folderFd, kept.c_str(), 0);
    }
    if (!ok && fd >= 0) unlinkat(folderFd, temporary.c_str(), 0);
    close(folderFd);
    if (!ok) {
        engine::log("[ZipArchive] cannot extract %s", target.c_str());
        return false;
    }
    journal->placed.push_back({std::vector<std::string>(parts.begin(), parts.end() - 1), leaf, kept});
    ZBRFileSaverAdapter::RemoveFromBackupFlag(target);
    return true;
}

}  // namespace zobrin
