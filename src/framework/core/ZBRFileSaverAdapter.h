// Static file operations over the documents folder, the app package (whose
// "assets/" entries ship with the game) and absolute paths. Writes, copies,
// moves, folder creation and single removals in the documents folder go to
// the Java file saver; existence checks, reads, bulk removal and unzipping
// are done here, as are the durable writes and flushes a journal that must
// last a power cut needs. Safe to call from any thread.
#pragma once

#include "engine/Array.h"

#include <string>

namespace zobrin {

class ZBRFileSaverAdapter {
public:
    // The documents folder's path (asked once of the Java side, ending in its
    // separator) followed by `name`.
    static std::string GetFilePathInDocuments(const std::string& name);
    // name + "." + extension, a path relative to the packaged assets.
    static std::string GetFilePathInBundle(const std::string& name, const std::string& extension);

    // An absolute path exists when stat succeeds on it; any other path names
    // the packaged asset "assets/" + path (case-sensitive).
    static bool FileExistAtPath(const std::string& path);
    // The whole file, resolved by the engine's file utilities; "" when it
    // cannot be read.
    static std::string GetFileFileContent(const std::string& path);
    // A new, empty array owned by the caller (one reference).
    static engine::Array* GetFileFileContent(const std::string& path, const std::string& second);

    // The Java side replaces the file's whole content; `flag` is not used.
    static void SaveFileContentToDocuments(const std::string& name, const std::string& text, bool flag);
    static void AppendContentToFileInDocuments(const std::string& name, const std::string& text);
    static void SaveFileContentFromURL(const std::string& url, const std::string& name);
    // Moves a finished download into place; true on success.
    static bool SaveFileToDocumentsFromDownloads(const std::string& name);
    // Moves or renames within the documents folder; true on success.
    static bool MoveFileInDocumentFrom(const std::string& from, const std::string& to);
    // A damaged file of the documents folder is kept under its name plus this.
    static constexpr const char* kDamagedFileSuffix = ".corrupt";
    // Keeps a damaged file of the documents folder for inspection under its
    // name plus kDamagedFileSuffix before a save of the name can overwrite it:
    // moved there or, when the move fails, `text` (what was read of it)
    // written there. Returns the name it is kept under.
    static std::string KeepDamagedFileAside(const std::string& name, const std::string& text);
    // Damaged lines of a journal of the documents folder are kept, each on a
    // line of its own, under its name plus this.
    static constexpr const char* kDamagedLinesSuffix = ".corrupt-lines";

    // What a read of a file of the documents folder found.
    enum class ReadOutcome { kRead, kMissing, kUnreadable };
    // The whole file of the documents folder into `content`: kMissing when
    // nothing has the name, kUnreadable when what has it cannot be read as a
    // file (a folder, no permission, a read error).
    static ReadOutcome ReadFileInDocuments(const std::string& name, std::string* content);
    // Makes what was written to the file at `path` (absolute), and its place
    // in its folder, last a power cut. False when either could not be
    // flushed. Blocks for a disk write: off the main thread where it can be.
    static bool FlushFileToDisk(const std::string& path);
    // Replaces the file's whole content as SaveFileContentToDocuments does,
    // the new content flushed to disk before it takes the file's place and
    // the folder after, so a power cut leaves the old content or the new one.
    // False when it could not (the old file is then as it was).
    static bool SaveFileContentToDocumentsDurably(const std::string& name, const std::string& text);
    static void CreateFolderInPath(const std::string& path);
    // Copies the packaged asset into the documents folder under the same name.
    static void CopyFromAssets(const std::string& name);
    static void CopyFromAssets(const std::string& name, const std::string& relativePath);
    static void RemoveFileInDocuments(const std::string& name);
    // Nothing to do on this platform.
    static void RemoveFromBackupFlag(const std::string& path);

    // Deletes the folder's contents except entries whose names begin with "."
    // (and the folder itself when asked, which fails while it holds such
    // entries). Links are removed as links, never followed. 0 when nothing
    // failed, -1 otherwise.
    static int RemoveAllFiles(const std::string& folder, bool removeFolder);
    // Unzips the archive into the destination, overwriting; false when the
    // archive cannot be opened or the unzip fails or is refused, and then
    // nothing of the archive is left (see ZipArchive::UnzipFileTo).
    static bool ExtractFilesIn(const std::string& archivePath, const std::string& destination);

    // The web user-agent text, asked once of the Java side.
    static std::string GetUserAgent();
    // Copies "cacert.pem" from the packaged assets into the documents folder
    // and remembers its full path for the process; later calls copy it again
    // only when the file has gone.
    static void SetCACertPath();
    // The certificate bundle's path for the TLS layer; "" before SetCACertPath.
    static std::string GetCACertPath();
    static void TestFunction();
    // Empties the three texts above and the documents path, so the next use
    // asks the Java side again, as after library load.
    static void ForgetCachedTexts();

private:
    // Each is empty until first filled, then kept for the life of the process
    // (until the process-state reset).
    // An empty answer from the Java side leaves a text empty, so it is asked again.
    static std::string _docPath;
    static std::string _userAgent;
    static std::string _curlCACertPath;
};

}  // namespace zobrin
