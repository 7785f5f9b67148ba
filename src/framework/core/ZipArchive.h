// Unpacks a zip archive (asset packs, custom screen assets, sale downloads)
// into a folder with minizip. The object owns the open archive handle from
// UnzipOpenFile to UnzipCloseFile (or its destruction).
#pragma once

#include "engine/Object.h"

#include <memory>
#include <string>

struct unz_file_info64_s;

namespace zobrin {

// An archive's bytes read whole, with the zip reader's place in them.
struct ZipBytes;

class ZipArchive : public engine::Object {
public:
    ZipArchive();
    ~ZipArchive() override;

    static constexpr size_t kLargestReadWhole = 16 * 1024 * 1024;

    // Opens the archive and reads its global information; an archive already
    // open is closed first. True when it could be opened. An archive of up to
    // kLargestReadWhole bytes is read into memory in one go and unpacked from
    // there; a larger one is read from its file as it is unpacked.
    bool UnzipOpenFile(const std::string& path);

    // Extracts every entry below `destination`. Entries with an absolute name
    // or a ".." component are left out, and symbolic links already in the
    // destination are never followed. Existing files are kept unless
    // `overwrite`; a file is only replaced once its entry was read in full and
    // passed its checksum. False when an entry could not be opened, described,
    // read or checked, or its target could not be created; entries written
    // before that stay on disk.
    bool UnzipFileTo(const std::string& destination, bool overwrite);

    // True when no archive was open or it closed cleanly.
    bool UnzipCloseFile();

private:
    // `area` is the copy area the extraction shares between its entries.
    bool ExtractCurrentEntry(const std::string& destination, bool overwrite, unsigned char* area,
                             bool* failed);
    // An entry kept as it is (not compressed, not encrypted) that can be
    // copied from the archive's file without the zip reader.
    bool IsPlainStored(const unz_file_info64_s& info) const;
    // Copies the current stored entry into `fd` through `area`; false when
    // it cannot be read in full or fails its checksum.
    bool CopyStoredEntry(int fd, const unz_file_info64_s& info, unsigned char* area);

    void* m_archive = nullptr;          // the minizip unzFile, null when no archive is open
    int m_file = -1;                    // the same archive opened for plain reads, -1 when not open
    std::unique_ptr<ZipBytes> m_bytes;  // the archive read whole, null when read from its file
};

}  // namespace zobrin
