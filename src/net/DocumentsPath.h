// Places below the documents folder: the same file under another top folder
// ("Assets" and "Download"), and paths relative to the documents folder.
// Only the first folder below the documents folder is ever rewritten, so an
// "Assets" elsewhere in a path (a pack id, a file name, the documents path
// itself) stays as it is. Stateless.
#pragma once

#include <string>

namespace zobrin {

class DocumentsPath {
public:
    // documents + to + rest when `path` is documents + from + rest (rest
    // empty or starting with "/"); "" for any other path.
    static std::string ReplaceTopFolder(const std::string& path, const std::string& from,
                                        const std::string& to);
    // The part of `path` after the documents folder's path; "" when the path
    // is not below it or has a ".." component.
    static std::string RelativeToDocuments(const std::string& path);
};

}  // namespace zobrin
