// The engine's file utilities: where the app package (a zip whose entries are
// "assets/" + name) and the documents folder are, how a file name resolves to
// a full path, and whole-file reads from disk or from the package.
// The host program or a test sets both places (engine/FileUtilsControl.h).
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Path of the app package zip; empty until the host sets it.
    std::string getAppPackagePath() const;

    // An absolute path stays as it is. A relative name resolves to the
    // documents folder when the file exists there, else to the packaged asset
    // "assets/<name>". An empty name gives an empty path.
    std::string fullPathForFilename(const std::string& filename) const;

    // The whole file named by `filename` (resolved as above). Empty when it
    // cannot be read.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

private:
    FileUtils() = default;
    bool readResolved(const std::string& fullPath, std::string* out) const;
};

}  // namespace engine
