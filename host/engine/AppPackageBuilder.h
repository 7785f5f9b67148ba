// Test and host helper: writes zip files with minizip so that tests can build
// an app package from a fixture folder, or archives with exactly the entries a
// case needs (odd names, link entries, a wrong checksum).
// Never used from the library's own code.
#pragma once

#include <string>
#include <vector>

namespace engine {
namespace hosttest {

struct ZipEntrySpec {
    std::string name;
    std::string data;
    // Marks the entry as a symbolic link in its Unix attributes (data is the link text).
    bool symlink = false;
    // Stores the data with a checksum that does not match it.
    bool badChecksum = false;
    // Stores the data as it is but marks it deflated, so reading it fails
    // (bytes such as "\xff\xff" are not a valid deflate stream).
    bool undecodable = false;
    // Stores the data as it is, uncompressed (as the content server's packs are made).
    bool stored = false;
    // Declares the entry this many bytes longer than its data, with the data's
    // own checksum, as a damaged archive's headers may: the data runs out
    // before the declared size (stored or deflated as `stored` says).
    unsigned declaredExtra = 0;
    // Declares the entry this many bytes shorter than its data, with the whole
    // data's checksum: the data holds more than the entry declares.
    unsigned declaredShort = 0;
};

// Writes the entries in the given order. False when the zip cannot be written.
bool writeZip(const std::string& zipPath, const std::vector<ZipEntrySpec>& entries);

// Every regular file under `fixtureFolder` becomes the entry "assets/" + its
// path relative to the folder, in sorted order.
bool buildAppPackage(const std::string& fixtureFolder, const std::string& packagePath);

}  // namespace hosttest
}  // namespace engine
