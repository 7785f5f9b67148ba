// The desktop host's gallery: one picture for each screen the run passes,
// written into a folder as "<screen>.png" (the folder is made when missing).
// The first picture taken under a name is kept; a later one of the same
// screen (a second visit) is not written again. Main thread only.
#pragma once

#include "host/Snapshot.h"

#include <string>
#include <vector>

namespace snapshot {

class Gallery {
public:
    // Makes the folder when it is missing. False with the reason in *error
    // when it cannot be made or is not a folder; the gallery stays closed.
    bool Open(const std::string& folder, std::string* error);
    bool IsOpen() const { return !m_folder.empty(); }
    const std::string& Folder() const { return m_folder; }

    // Whether a picture of the screen was written.
    bool Has(const std::string& screen) const;
    // Writes the picture as the screen's file, unless the screen has one
    // already (true, nothing written). False with the reason in *error when
    // the gallery is closed, the name is not a plain one (letters, digits,
    // '-' and '_') or the file cannot be written.
    bool Take(const std::string& screen, const Picture& picture, std::string* error);
    // The files written, in the order they were taken.
    const std::vector<std::string>& Written() const { return m_written; }
    // The screens of the list that have no picture, in the list's order.
    std::vector<std::string> Missing(const std::vector<std::string>& screens) const;

private:
    std::string m_folder;
    std::vector<std::string> m_screens;
    std::vector<std::string> m_written;
};

}  // namespace snapshot
