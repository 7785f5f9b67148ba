/*
 * Keeps a run's pictures as PNG files in one folder and tells which of a list of screens still
 * lack one. Open has to succeed before Take, which refuses while the folder name is empty. Take
 * hands the picture to WritePNG and notes the screen only once its file is written; Has and
 * Missing go by those notes.
 */
#include "host/Gallery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace snapshot {

namespace {

bool PlainName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

}  // namespace

bool Gallery::Open(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    // Cleared first, so a failed Open also closes a gallery that was open before.
    m_folder.clear();
    if (folder.empty()) {
        *error = "the gallery needs a folder";
        return false;
    }
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (!fs::is_directory(folder)) {
        *error = "the gallery's folder " + folder + " cannot be made" +
                 (failure ? ": " + failure.message() : std::string(": a file of that name is in the way"));
        return false;
    }
    m_folder = folder;
    return true;
}

bool Gallery::Has(const std::string& screen) const {
    return std::find(m_screens.begin(), m_screens.end(), screen) != m_screens.end();
}

bool Gallery::Take(const std::string& screen, const Picture& picture, std::string* error) {
    if (!IsOpen()) {
        *error = "the gallery is not open";
        return false;
    }
    // The name becomes part of a path, so dots and slashes are refused: "../map" stops here.
    if (!PlainName(screen)) {
        *error = "not a screen name for a gallery file: \"" + screen + "\"";
        return false;
    }
    if (Has(screen)) return true;
    const std::string file = (std::filesystem::path(m_folder) / (screen + ".png")).string();
    if (!WritePNG(picture, file, error)) return false;
    m_screens.push_back(screen);
    m_written.push_back(file);
    return true;
}

std::vector<std::string> Gallery::Missing(const std::vector<std::string>& screens) const {
    std::vector<std::string> missing;
    for (const std::string& screen : screens)
        if (!Has(screen)) missing.push_back(screen);
    return missing;
}

}  // namespace snapshot
