// Unpacks a zip archive (asset packs, custom screen assets, sale downloads)
// into a folder with minizip. The object owns the open archive handle from
// UnzipOpenFile to UnzipCloseFile (or its destruction).
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>

struct unz_file_info64_s;

namespace zobrin {

// An archive's bytes read whole, with the zip reader's place in them.
struct ZipBytes;
// What one extraction changed below its destination, so it can be taken back.
struct UnpackJournal;

class ZipArchive : public engine::Object {
public:
    ZipArchive();
    ~ZipArchive() override;

    static constexpr size_t kLargestReadWhole = 16 * 1024 * 1024;
    // What an archive may unpack to, by the sizes its entries declare: at most
    // kLargestUnpacked bytes in all and, once that is more than
    // kUnpackedFreeOfRatio, at most kLargestUnpackRatio times the archive's
    // own size (a pack of pictures barely compresses; deflate reaches about
    // 1000 on filler).
    static constexpr uint64_t kLargestUnpacked = 256ull * 1024 * 1024;
    static constexpr uint64_t kLargestUnpackRatio = 100;
    static constexpr uint64_t kUnpackedFreeOfRatio = 1024 * 1024;

    // Opens the archive and reads its global information; an archive already
    // open is closed first. True when it could be opened. An archive of up to
    // kLargestReadWhole bytes is read into memory in one go and unpacked from
    // there; a larger one is read from its file as it is unpacked.
    bool UnzipOpenFile(const std::string& path);

    // Extracts every entry below `destination`. Entries with an absolute name
    // or a ".." component are left out, and symbolic links already in the
    // destination are never followed. Existing files are kept unless
    // `overwrite`; a file is only replaced once its entry was read in full and
    // passed its checksum. An archive whose declared sizes are beyond the
    // caps above is refused before anything is written, and an entry that
    // yields more than it declares is refused as it is written. False when
    // the archive is refused, or an entry could not be opened, described,
    // read or checked, or its target could not be created: then nothing of
    // the archive is left, the files it replaced are back and the folders it
    // made are gone.
    bool UnzipFileTo(const std::string& destination, bool overwrite);

    // True when no archive was open or it closed cleanly.
    bool UnzipCloseFile();

private:
    // True when the entries' declared sizes fit the caps; false (with a log
    // line) when they do not or the directory cannot be walked.
    bool DeclaredSizesFit();
    // `area` is the copy area the extraction shares between its entries;
    // what the entry changes goes into `journal`. False when the archive is
    // to be refused.
    bool ExtractCurrentEntry(const std::string& destination, bool overwrite, unsigned char* area,
                             UnpackJournal* journal);
    // An entry kept as it is (not compressed, not encrypted) that can be
    // copied from the archive's file without the zip reader.
    bool IsPlainStored(const unz_file_info64_s& info) const;
    // Copies the current stored entry into `fd` through `area`; false when
    // it cannot be read in full or fails its checksum.
    bool CopyStoredEntry(int fd, const unz_file_info64_s& info, unsigned char* area);

    void* m_archive = nullptr;          // the minizip unzFile, null when no archive is open
    int m_file = -1;                    // the same archive opened for plain reads, -1 when not open
    std::unique_ptr<ZipBytes> m_bytes;  // the archive read whole, null when read from its file
    uint64_t m_size = 0;                // the archive's size in bytes
};

}  // namespace zobrin
