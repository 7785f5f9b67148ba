/*
 * Rebuilds paths by cutting off the documents folder's prefix as plain text, so a path outside
 * that folder or with a ".." component ends as "".
 */
#include "net/DocumentsPath.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "net/ServerPathCheck.h"

namespace zobrin {

std::string DocumentsPath::ReplaceTopFolder(const std::string& path, const std::string& from,
                                            const std::string& to) {
    std::string relative = RelativeToDocuments(path);
    if (relative.compare(0, from.size(), from) != 0) return std::string();
    std::string rest = relative.substr(from.size());
    // With from "Assets", "Assets/a.png" leaves "/a.png" and goes on, while "AssetsOld/a.png"
    // leaves "Old/a.png" and is refused.
    if (!rest.empty() && rest[0] != '/') return std::string();
    return ZBRFileSaverAdapter::GetFilePathInDocuments(to + rest);
}

std::string DocumentsPath::RelativeToDocuments(const std::string& path) {
    std::string documents = ZBRFileSaverAdapter::GetFilePathInDocuments("");
    if (documents.empty() || path.size() <= documents.size() ||
        path.compare(0, documents.size(), documents) != 0)
        return std::string();
    // A remainder that starts with "/" is refused below, so this relies on the documents path
    // ending with its separator.
    std::string relative = path.substr(documents.size());
    return ServerPathCheck::IsPlainRelativePath(relative) ? relative : std::string();
}

}  // namespace zobrin
