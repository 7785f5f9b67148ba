// The web view's page as the snapshots' overlay: when the browser shows the
// page, the browser's own picture of it at the view's place in the window.
// Asked for only when a picture is taken, never on the frame's path.
#pragma once

#include "host/Snapshot.h"

#include <string>
#include <vector>

namespace snapshot {

// The page of the shown web view in a window windowHeight pixels high, as
// the browser draws it; none when the page is the C++ stand-in's (it draws
// nothing), no view is shown, or the browser's picture cannot be read (the
// reason then in *error when given).
std::vector<Overlay> WebViewOverlays(int windowHeight, std::string* error = nullptr);

}  // namespace snapshot
