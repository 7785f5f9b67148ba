/*
 * Carries out file work in two ways: most changes to the documents folder are passed to the Java
 * file saver through the Jni wrappers, while reads, durable writes, flushes and bulk removal use
 * POSIX calls directly. The documents path, user agent and certificate path are each filled on
 * first use under a lock of their own, and handed out as copies until ForgetCachedTexts empties
 * them. The direct reads and durable writes turn a name into a full path through
 * GetFilePathInDocuments. GetCACertPath has a path to give only after SetCACertPath has run.
 */
#include "framework/core/ZBRFileSaverAdapter.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/Mutex.h"
#include "framework/core/ZBRFileSaverJni.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZipArchive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>

namespace zobrin {

std::string ZBRFileSaverAdapter::_docPath;
std::string ZBRFileSaverAdapter::_userAgent;
std::string ZBRFileSaverAdapter::_curlCACertPath;

namespace {

const size_t kPathAreaSize = 1000;

// Gives "/data/files" for "/data/files/a.txt", "/" for "/a.txt" and "." for a bare "a.txt".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A write may take only part of the data, so the loop goes on from done until everything is out. A
// return of zero counts as failure, since retrying it could loop forever. Empty data succeeds
// without a write.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens the path only to flush it: fsync works on the file itself, so data written earlier through
// another descriptor is flushed too. With O_DIRECTORY in the flags it flushes a folder's entries
// instead.
bool SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    int synced;
    do {
        synced = fsync(fd);
    } while (synced != 0 && errno == EINTR);
    close(fd);
    return synced == 0;
}

// A cached text, written and read under its lock: the process-state reset
// empties it again, so no reader may take it without the lock.
struct CacheGuard {
    system_util::Mutex lock;
    bool filled = false;
};

// One lock for each text, because filling the certificate path asks for the documents path while
// its own lock is held. The order is certificate guard first, then documents guard; taking them
// the other way round anywhere could deadlock.
CacheGuard g_docPathGuard;
CacheGuard g_userAgentGuard;
CacheGuard g_certPathGuard;

// Returns a copy: while the text is empty another thread may be filling it.
template <class Fill>
std::string FillOnce(CacheGuard& guard, std::string& text, Fill fill) {
    // Held while fill runs, so threads that arrive together wait for one answer instead of each
    // asking. For the same reason fill must not come back to this guard.
    system_util::MutexGuard hold(guard.lock);
    if (!guard.filled) {
        std::string answer = fill();
        if (!answer.empty()) {
            text = answer;
            guard.filled = true;
        }
    }
    return text;
}

std::string ReadCached(CacheGuard& guard, const std::string& text) {
    system_util::MutexGuard hold(guard.lock);
    return text;
}

// Flag and text change under one lock, so FillOnce cannot find the flag set over an emptied text.
void Forget(CacheGuard& guard, std::string& text) {
    system_util::MutexGuard hold(guard.lock);
    guard.filled = false;
    text.clear();
}

}  // namespace

std::string ZBRFileSaverAdapter::GetFilePathInDocuments(const std::string& name) {
    // Only the folder is cached and the name is appended to the copy. While the Java side answers
    // with an empty text, the result is the bare name, a relative path.
    return FillOnce(g_docPathGuard, _docPath, [] { return GetFilePathInDocumentsJni(""); }) + name;
}

std::string ZBRFileSaverAdapter::GetFilePathInBundle(const std::string& name, const std::string& extension) {
    return name + "." + extension;
}

bool ZBRFileSaverAdapter::FileExistAtPath(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/') {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    // A relative path is looked up in the app package itself, which is opened and searched on each
    // call, so this costs far more than the stat above.
    std::string package = engine::FileUtils::getInstance()->getAppPackagePath();
    if (package.empty()) return false;
    unzFile zip = unzOpen64(package.c_str());
    if (!zip) return false;
    bool found = unzLocateFile(zip, ("assets/" + path).c_str(), 1) == UNZ_OK;
    unzClose(zip);
    return found;
}

std::string ZBRFileSaverAdapter::GetFileFileContent(const std::string& path) {
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

engine::Array* ZBRFileSaverAdapter::GetFileFileContent(const std::string&, const std::string&) {
    return new engine::Array();
}

void ZBRFileSaverAdapter::SaveFileContentToDocuments(const std::string& name, const std::string& text, bool) {
    // The text passes as a C string and so ends at its first zero byte;
    // SaveFileContentToDocumentsDurably writes by size instead.
    SaveFileContentToDocumentsJni(name.c_str(), text.c_str());
}

void ZBRFileSaverAdapter::AppendContentToFileInDocuments(const std::string& name, const std::string& text) {
    AppendContentToFileInDocumentsJni(name.c_str(), text.c_str());
}

void ZBRFileSaverAdapter::SaveFileContentFromURL(const std::string& url, const std::string& name) {
    SaveFileContentFromURLJni(url.c_str(), name.c_str());
}

bool ZBRFileSaverAdapter::SaveFileToDocumentsFromDownloads(const std::string& name) {
    return SaveFileToDocumentsFromDownloadsJni(name.c_str());
}

bool ZBRFileSaverAdapter::MoveFileInDocumentFrom(const std::string& from, const std::string& to) {
    return MoveFileInDocumentFromJni(from.c_str(), to.c_str());
}

std::string ZBRFileSaverAdapter::KeepDamagedFileAside(const std::string& name, const std::string& text) {
    const std::string aside = name + kDamagedFileSuffix;
    // The move comes first because it keeps the file's exact bytes. When it fails, the damaged
    // file stays under its own name and only the text is written aside.
    if (!MoveFileInDocumentFrom(name, aside)) SaveFileContentToDocuments(aside, text, false);
    return aside;
}

ZBRFileSaverAdapter::ReadOutcome ZBRFileSaverAdapter::ReadFileInDocuments(const std::string& name,
                                                                          std::string* content) {
    content->clear();
    const std::string path = GetFilePathInDocuments(name);
    // Non-blocking, so a pipe in the file's place cannot hang the read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kUnreadable;
    struct stat st;
    // Checked on the open descriptor rather than the path, so the file tested is the very one that
    // is read.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[8192];
    // Reads until a return of zero: a file of 20000 bytes typically comes as 8192, 8192 and 3616,
    // then 0 ends the loop. An error after some chunks leaves ok false, and the partial content is
    // cleared below.
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        content->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (!ok) content->clear();
    return ok ? ReadOutcome::kRead : ReadOutcome::kUnreadable;
}

bool ZBRFileSaverAdapter::FlushFileToDisk(const std::string& path) {
    // The file's data, then the folder's entry of it (new after a creation or a rename).
    const bool file = SyncPath(path, O_RDONLY);
    // The folder is flushed before file is tested, so it is attempted even when flushing the file
    // failed.
    return SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY) && file;
}

bool ZBRFileSaverAdapter::SaveFileContentToDocumentsDurably(const std::string& name,
                                                            const std::string& text) {
    const std::string target = GetFilePathInDocuments(name);
    const std::string folder = FolderOf(target);
    // For "/data/files/log.txt" the pattern is "/data/files/.log.txt.XXXXXX", whose last six
    // characters mkstemp replaces to make a unique name. The temporary file has to be in the
    // target's folder, because rename cannot cross file systems. The leading dot means
    // RemoveAllFiles passes over it.
    std::string temp = folder + "/." + target.substr(folder.size() + 1) + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    int synced = -1;
    if (ok) {
        do {
            synced = fsync(fd);
        } while (synced != 0 && errno == EINTR);
    }
    // close stands first in the condition so that the descriptor is released even after a failed
    // write or flush.
    ok = close(fd) == 0 && ok && synced == 0;
    // rename replaces the target in one step, so a reader sees the old content or the new, never a
    // mix. It must follow the fsync, or a power cut could leave the new name on unwritten data.
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself is a change to the folder, so it needs a flush of its own to last.
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

void ZBRFileSaverAdapter::CreateFolderInPath(const std::string& path) {
    CreateFolderInPathJni(path.c_str());
}

void ZBRFileSaverAdapter::CopyFromAssets(const std::string& name) {
    CopyFromAssetsJni(name.c_str());
}

void ZBRFileSaverAdapter::CopyFromAssets(const std::string& name, const std::string& relativePath) {
    CopyFromAssetsToRelativePathJni(name.c_str(), relativePath.c_str());
}

void ZBRFileSaverAdapter::RemoveFileInDocuments(const std::string& name) {
    RemoveFileInDocumentsJni(name.c_str());
}

void ZBRFileSaverAdapter::RemoveFromBackupFlag(const std::string&) {}

int ZBRFileSaverAdapter::RemoveAllFiles(const std::string& folder, bool removeFolder) {
    DIR* listing = opendir(folder.c_str());
    if (!listing) return -1;
    int result = 0;
    while (struct dirent* entry = readdir(listing)) {
        // ".", ".." and hidden files stay.
        if (entry->d_name[0] == '.') continue;
        char path[kPathAreaSize];
        int length = snprintf(path, sizeof path, "%s/%s", folder.c_str(), entry->d_name);
        if (length < 0 || static_cast<size_t>(length) >= sizeof path) continue;
        struct stat st;
        // lstat describes a link itself, so a link to a folder reaches the link branch and is not
        // walked into.
        if (lstat(path, &st) != 0) {
            result = -1;
        } else if (S_ISDIR(st.st_mode)) {
            // Subfolders are removed along with their contents. One that holds a hidden file such
            // as ".keep" cannot be removed, so its rmdir fails and the -1 passes up to the
            // outermost call.
            if (RemoveAllFiles(path, true) != 0) result = -1;
        } else if (S_ISLNK(st.st_mode)) {
            // The link goes; whatever it points at is not ours to delete.
            if (unlink(path) != 0) result = -1;
        } else {
            // Non-blocking, so a pipe or device cannot hang the walk.
            int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                close(fd);
                if (unlink(path) != 0) result = -1;
            }
        }
    }
    closedir(listing);
    if (removeFolder && rmdir(folder.c_str()) != 0) result = -1;
    return result;
}

bool ZBRFileSaverAdapter::ExtractFilesIn(const std::string& archivePath, const std::string& destination) {
    ZipArchive* archive = new ZipArchive();
    bool ok = false;
    if (archive->UnzipOpenFile(archivePath)) {
        ok = archive->UnzipFileTo(destination, true);
        archive->UnzipCloseFile();
    } else {
        engine::log("[ZBRFileSaverAdapter] cannot open the archive %s", archivePath.c_str());
    }
    // Gives up the reference taken by new on both paths, whereas UnzipCloseFile is called only
    // after a successful open.
    archive->release();
    return ok;
}

std::string ZBRFileSaverAdapter::GetUserAgent() {
    return FillOnce(g_userAgentGuard, _userAgent, [] { return GetUserAgentJni(); });
}

namespace {

const char kCertBundle[] = "cacert.pem";

// A file with at least a byte that can be read.
bool IsReadableFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    char byte;
    const bool readable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && read(fd, &byte, 1) == 1;
    close(fd);
    return readable;
}

}  // namespace

void ZBRFileSaverAdapter::SetCACertPath() {
    // The first call copies the bundle and remembers where it should be. The path is kept even if
    // that copy failed, which is why the file is checked again below.
    const std::string path = FillOnce(g_certPathGuard, _curlCACertPath, [] {
        CopyFromAssets(kCertBundle);
        return GetFilePathInDocuments(kCertBundle);
    });
    // The path is kept for the process, but the file can go with the
    // documents folder (an account deletion empties it): without it every
    // later HTTPS call would fail its verification. Checked and copied under
    // the lock, so two callers never write the bundle over each other.
    if (path.empty()) return;
    // FillOnce has already let go of this lock, so it is taken anew for the checks.
    system_util::MutexGuard hold(g_certPathGuard.lock);
    if (!FileExistAtPath(path)) CopyFromAssets(kCertBundle);
    if (IsReadableFile(path)) return;
    // What the copy cannot write over (a folder, say) is set aside first.
    CopyFromAssets(kCertBundle);
    struct stat st;
    // lstat tells whether something still occupies the name, a dangling link included; with
    // nothing there, a move would have no purpose.
    if (!IsReadableFile(path) && lstat(path.c_str(), &st) == 0) {
        MoveFileInDocumentFrom(kCertBundle, std::string(kCertBundle) + kDamagedFileSuffix);
        CopyFromAssets(kCertBundle);
    }
    if (IsReadableFile(path))
        engine::log(
            "[ZBRFileSaverAdapter] the certificate bundle %s could not be read: copied again from the app "
            "package",
            path.c_str());
    else
        engine::log(
            "[ZBRFileSaverAdapter] the certificate bundle %s cannot be read: no server can be verified",
            path.c_str());
}

// Only reads the cached path and does not start a copy, though it waits while SetCACertPath is
// checking or repairing the file.
std::string ZBRFileSaverAdapter::GetCACertPath() {
    return ReadCached(g_certPathGuard, _curlCACertPath);
}

// The guards are taken one after another, never nested, so this cannot clash with the lock order
// used when the certificate path is filled.
void ZBRFileSaverAdapter::ForgetCachedTexts() {
    Forget(g_docPathGuard, _docPath);
    Forget(g_userAgentGuard, _userAgent);
    Forget(g_certPathGuard, _curlCACertPath);
}

namespace {

const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRFileSaverAdapter",
                           &ZBRFileSaverAdapter::ForgetCachedTexts);

}  // namespace

void ZBRFileSaverAdapter::TestFunction() {
    TestFunctionJni();
}

}  // namespace zobrin
