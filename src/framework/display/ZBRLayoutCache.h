// The layout files (and font configurations) read and parsed, so that the
// rows of a list built in one frame, which all name the same file, read and
// parse it once. An entry
// serves only within the frame it was read in, and only while the file its
// name resolves to is unchanged (the same path, file, size and modification
// time; for a packaged file, those of the app package, examined once a frame
// or after a clear): a file written to the documents folder takes over from
// the packaged one at once. Main thread only.
#pragma once

#include "engine/Dictionary.h"

#include <string>

namespace zobrin {

class ZBRLayoutCache {
public:
    enum class Outcome { kLoaded, kUnreadable, kNotALayout };

    // The layout file's top object into `layout` (autoreleased; the caller
    // must not change it, others share it). Unreadable: missing or empty; not
    // a layout: its text is no JSON object. Failures are not kept: the next
    // load tries again.
    static Outcome Load(const std::string& path, engine::Dictionary** layout);
    // Drops every entry, and what is known of the app package.
    static void Clear();
};

}  // namespace zobrin
